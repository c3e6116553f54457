/*
 * Turns a page's list of modules into a column of texts, photos, bars and link buttons.
 * `construir` makes the components once, in module order, and `layout` stacks them and emits
 * `completou`; a photo that finishes loading asks for another pass, so a listener has to expect
 * that signal more than once. A tap brings back the module's index, and `modulos` then supplies
 * the text, photos or address to open. Reader and gallery hang on `pai`, at most one of each at a
 * time, and `dispose` takes down overlays, listeners and components.
 */
#include "content/Modulos.h"

#include "catalogue/LookTela.h"
#include "content/ConteudoComum.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/PecasLinhas.h"
#include "ui/TermoUso.h"

#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextDocument>

using PecasLinhas::retangulo;

namespace {
const QColor FUNDO_1(0xE8F0FC);
const QColor FUNDO_2(0xD3E1F7);

// The icon clip: frame k draws icon code k.
MolduraExtended *clipIcones()
{
    auto *m = new MolduraExtended();
    const QStringList glifos = {QStringLiteral("›"), QStringLiteral("✓"), QStringLiteral("✓"), QStringLiteral("✕"),
                                QStringLiteral("+"), QStringLiteral("▶"), QStringLiteral("PDF")};
    // Runs parallel to `glifos`: the loop counts the glyphs and reads a colour for each, so both
    // lists have to keep the same length and order.
    const QList<QColor> cores = {Tema::AZUL_ACAO, Tema::CINZA_ICONE, Tema::SUCESSO, Tema::ALERTA,
                                 Tema::AZUL_ACAO, Tema::ALERTA, Tema::ALERTA};
    m->adicionar(Forma::retangulo(0, 0, 44, 44, Qt::transparent), QStringLiteral("_area"));
    for (int k = 0; k < glifos.size(); ++k) {
        // `PDF` is the one glyph longer than a character and is set at 16 instead of 30 to suit
        // the 44 square.
        auto *t = m->adicionar(new Texto(glifos[k], Tema::fonte(glifos[k].size() > 1 ? 16 : 30, true), cores[k]));
        t->setPos((44 - t->boundingRect().width()) / 2, (44 - t->boundingRect().height()) / 2);
        // Frames count from 1, so the first glyph is frame 1 and `PDF`, at k = 6, is frame 7.
        m->noQuadro(k + 1, t);
    }
    m->irParaQuadro(1);
    ArteCatalogo::ignorarToque(m);
    return m;
}

Forma *botaoInvisivel(MolduraExtended *pai, const QString &nome)
{
    // The 10 x 10 outline is a start value that the owner replaces once it knows its size. The
    // fill has an alpha of 1 out of 255, which the eye does not notice.
    auto *b = pai->adicionar(Forma::retangulo(0, 0, 10, 10, QColor(255, 255, 255, 1)), nome);
    b->setZValue(2);
    return b;
}
} // namespace

// ---- ModuloFoto --------------------------------------------------------------------------

ModuloFoto::ModuloFoto() = default;

QSizeF ModuloFoto::dimensionar(QSizeF natural, double limite, bool isBanner)
{
    // Without a width there is no ratio: the size goes back unchanged and the division below is
    // not reached.
    if (natural.width() <= 0)
        return natural;
    const double r = natural.height() / natural.width();
    // Photos are shrunk to the limit but not enlarged, unless they are banners. With a limit of
    // 576, 1152 x 800 becomes 576 x 400 and 300 x 200 stays; a 320 x 100 banner with a limit of
    // 640 becomes 640 x 200.
    if (isBanner || natural.width() > limite)
        return {limite, limite * r};
    return natural;
}

QString ModuloFoto::quadroZoom() const
{
    // A static photo, or one still loading, has no zoom mark and answers with an empty name.
    if (!m_zoom || !m_zoom->isVisible())
        return QString();
    return m_zoom->quadroAtual() == 1 ? QStringLiteral("zoom-mais-icon") : QStringLiteral("zoom-icon");
}

void ModuloFoto::configurar(const QString &foto, double limiteLargura, double limiteAltura, bool isGaleria, int quemSou,
                            bool isEstatica, bool isBanner)
{
    _foto = foto;
    _limiteLargura = limiteLargura;
    _limiteAltura = limiteAltura;
    _isGaleria = isGaleria;
    _quemSou = quemSou;
    _isEstatica = isEstatica;
    _isBanner = isBanner;
    m_leitor = adicionar(new LeitorImagem(), QStringLiteral("_imagem"));
    Roteador::setMouseEnabled(m_leitor, false);
    // Connected before `lerImagem` is called, so that a load which ends inside that call is still
    // noticed.
    connect(m_leitor, &LeitorImagem::terminou, this, [this] {
        // Only the first end of a load counts: a second one would add another target and another
        // zoom mark.
        if (!m_leitor || m_carregada)
            return;
        m_tamanho = dimensionar(QSizeF(m_leitor->originalW, m_leitor->originalH), _limiteLargura, _isBanner);
        m_leitor->setWidth(m_tamanho.width());
        m_leitor->setHeight(m_tamanho.height());
        m_leitor->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        m_carregada = true;
        // A static photo gets neither target nor mark, so it never emits `clicado`.
        if (!_isEstatica) {
            m_botao = botaoInvisivel(this, QStringLiteral("_botao"));
            m_botao->setCaminho(retangulo(0, 0, m_tamanho.width(), m_tamanho.height()));
            m_zoom = adicionar(new MolduraExtended(), QStringLiteral("_zoom"));
            auto *mais = m_zoom->adicionar(Forma::elipse(0, 0, 44, 44, Tema::AZUL_ACAO));
            auto *t = m_zoom->adicionar(new Texto(QStringLiteral("+"), Tema::fonte(26, true), Tema::BRANCO));
            t->setPos((44 - t->boundingRect().width()) / 2, (44 - t->boundingRect().height()) / 2);
            auto *um = m_zoom->adicionar(Forma::elipse(0, 0, 44, 44, Tema::AZUL_MARINHO));
            m_zoom->noQuadro(1, mais);
            m_zoom->noQuadro(1, t);
            m_zoom->noQuadro(2, um);
            // Frame 1, the disc with the plus, stands for a module with several photos; frame 2 is
            // a plain disc.
            m_zoom->irParaQuadro(_isGaleria ? 1 : 2);
            // Keeps the 44-wide mark 5 inside the lower right corner: on a photo of 576 x 400 it
            // lies at 527, 351.
            m_zoom->setPos(m_tamanho.width() - 44 - 5, m_tamanho.height() - 44 - 5);
            m_zoom->setZValue(3);
            ArteCatalogo::ignorarToque(m_zoom);
            if (Roteador *r = Roteador::atual())
                r->ouvir(m_botao, Roteador::CLICK, this, [this](EventoToque &) {
                    IdEvento e;
                    // `construir` passes the module's index as `quemSou`, and `abrirGaleria` gets
                    // it back through this event.
                    e.id = _quemSou;
                    emit clicado(e);
                });
        }
        emit completou();
    });
    m_leitor->lerImagem(Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/modulo/") + foto));
}

void ModuloFoto::dispose()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_leitor) {
        LeitorImagem *l = m_leitor;
        // The pointer is cleared and the signals are cut before the loader is given up, so a load
        // that ends late cannot build pieces on a photo being taken down.
        m_leitor = nullptr;
        disconnect(l, nullptr, this, nullptr);
        LeitorImagem::descartar(l);
    }
    delete m_zoom.data();
    delete m_botao.data();
}

// ---- ButtonModulo ------------------------------------------------------------------------

ButtonModulo::ButtonModulo(int id_)
    : id(id_)
{
    m_fundo = adicionar(new MolduraExtended(), QStringLiteral("_fundo"));
    // Both backgrounds start at a token size; the bar has no real dimensions until `updateSize` is
    // called.
    m_fundo->noQuadro(1, m_fundo->adicionar(Forma::retangulo(0, 0, 10, 10, FUNDO_1)));
    m_fundo->noQuadro(2, m_fundo->adicionar(Forma::retangulo(0, 0, 10, 10, FUNDO_2)));
    m_fundo->irParaQuadro(1);
    ArteCatalogo::ignorarToque(m_fundo);
    m_titulo = adicionar(new TextoHtml(Tema::fonte(24, true), Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    Roteador::setMouseEnabled(m_titulo, false);
    m_titulo->setPos(MARGEM_TITULO, MARGEM_TITULO);
    m_icone = adicionar(clipIcones(), QStringLiteral("_icone"));
    m_botao = botaoInvisivel(this, QStringLiteral("_botao"));
}

// Does not measure again. The bar's height follows the wrapped title, so `updateSize` has to come
// after a change of text, as it does in `construir`.
void ButtonModulo::setText(const QString &texto) { m_titulo->setHtmlText(texto); }
void ButtonModulo::setIcon(int quem) { m_icone->irParaQuadro(quem); }
void ButtonModulo::configurar(const QString &texto, int icone)
{
    setText(texto);
    setIcon(icone);
}

void ButtonModulo::updateSize(double largura)
{
    m_largura = largura;
    const double xIcone = largura - 44 - 10;
    // On a bar 640 wide the icon stands at 586 and the title wraps at 566. The floor of 10 keeps a
    // very narrow bar from asking for a zero or negative text width.
    m_titulo->setLarguraTexto(std::max(10.0, xIcone - m_titulo->x() - 20));
    m_altura = m_titulo->boundingRect().height() + 2 * MARGEM_TITULO;
    // Resizes both frames, not just the one on show, so that `setFundo` can switch later without a
    // new measurement.
    for (QGraphicsItem *f : m_fundo->childItems())
        if (auto *forma = dynamic_cast<Forma *>(f))
            forma->setCaminho(retangulo(0, 0, largura, m_altura));
    m_botao->setCaminho(retangulo(0, 0, largura, m_altura));
    m_icone->setPos(xIcone, (m_altura - 44) / 2);
}

void ButtonModulo::setFundo(int frameDestino) { m_fundo->irParaQuadro(frameDestino); }
int ButtonModulo::getFundo() const { return m_fundo->quadroAtual(); }

// ---- ButtonExtended ----------------------------------------------------------------------

ButtonExtended::ButtonExtended(int id_, const QString &tipo_)
    : id(id_)
    , tipo(tipo_)
{
    // Decides more than the width: a full button hides its icon, centres its title vertically and
    // gets a row of its own in `Modulos::layout`. The other types are half as wide and pair up.
    isFull = tipo == QLatin1String("WWW") || tipo == QLatin1String("EMAIL") || tipo == QLatin1String("TELEFONE");
    m_fundo = adicionar(new MolduraExtended(), QStringLiteral("_fundo"));
    m_fundo->noQuadro(1, m_fundo->adicionar(Forma::arredondado(4, 4, 10, 10, 8, Tema::AZUL_MARINHO)));
    m_fundo->noQuadro(2, m_fundo->adicionar(Forma::arredondado(4, 4, 10, 10, 8, Tema::AZUL_ACAO)));
    m_fundo->irParaQuadro(1);
    ArteCatalogo::ignorarToque(m_fundo);
    m_titulo = adicionar(new TextoHtml(Tema::fonte(21, true), Tema::BRANCO), QStringLiteral("_titulo"));
    Roteador::setMouseEnabled(m_titulo, false);
    m_icone = adicionar(clipIcones(), QStringLiteral("_icone"));
    m_botao = botaoInvisivel(this, QStringLiteral("_botaoExtended"));
    // Sizing here, with the title still empty, sets `m_largura`, which `setText` reuses to fit
    // each new title.
    updateSize(isFull ? Main::fullW : Main::fullW / 2);
}

void ButtonExtended::setText(const QString &texto)
{
    m_texto = texto;
    updateSize(m_largura);
}
void ButtonExtended::setIcon(int quem) { m_icone->irParaQuadro(quem); }
void ButtonExtended::configurar(const QString &texto, int icone)
{
    setIcon(icone);
    setText(texto);
}

void ButtonExtended::updateSize(double largura)
{
    m_largura = largura;
    const double h = altura();
    for (QGraphicsItem *f : m_fundo->childItems())
        if (auto *forma = dynamic_cast<Forma *>(f)) {
            QPainterPath p;
            // The box is inset by 4 on each side. Two halves of 320 side by side show boxes from 4
            // to 316 and from 324 to 636, 8 apart.
            p.addRoundedRect(4, 4, std::max(0.0, largura - 8), h - 8, 8, 8);
            forma->setCaminho(p);
        }
    m_botao->setCaminho(retangulo(0, 0, largura, h));
    m_icone->setPos((largura - 44) / 2, 4);
    m_icone->setVisible(!isFull);
    // One line, 0.9 of the width, centred; a longer title is cut there and ends in "…".
    m_titulo->setLarguraTexto(-1);
    // Starts from the full stored text each time, so a title cut at a narrow width comes back
    // whole when the button grows.
    m_titulo->setHtmlText(m_texto);
    QTextDocument *d = m_titulo->document();
    QTextOption linha = d->defaultTextOption();
    linha.setWrapMode(QTextOption::NoWrap);
    d->setDefaultTextOption(linha);
    const double limite = 0.9 * largura;
    if (!d->isEmpty() && m_titulo->boundingRect().width() > limite) {
        QTextCursor c(d);
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("…"));
        // Drop the characters before the ellipsis until the line fits.
        for (int antes = c.position() - 1; antes > 0 && m_titulo->boundingRect().width() > limite; --antes) {
            // `antes` is the position just before the ellipsis. With "abcdef…" the cursor goes to
            // 6 and removes "f", then to 5 and removes "e", until the line fits or only the
            // ellipsis is left. Editing through the cursor keeps the formatting of the remaining
            // text.
            c.setPosition(antes);
            c.deletePreviousChar();
        }
    }
    const double wt = std::min(m_titulo->boundingRect().width(), limite);
    // Takes the height of one line from the font, so the title's y does not vary with the markup
    // inside it.
    const double ht = QFontMetricsF(m_titulo->font()).height() + 2 * m_titulo->document()->documentMargin();
    // On a button 320 wide the limit is 288, and a title 200 wide starts at 60. Half buttons carry
    // the title at the bottom, under the icon; full ones centre it.
    m_titulo->setPos((largura - wt) / 2, isFull ? (h - ht) / 2 : h - ht - 2);
}

void ButtonExtended::setFundo(int frameDestino) { m_fundo->irParaQuadro(frameDestino); }
int ButtonExtended::getFundo() const { return m_fundo->quadroAtual(); }

// ---- Modulos -----------------------------------------------------------------------------

Modulos::Modulos(const QList<ModuloPagina> &modulos_, MolduraExtended *pai_, const QRectF &areaUtil_)
    : modulos(modulos_)
    , pai(pai_)
    , areaUtil(areaUtil_)
{
    setObjectName(QStringLiteral("_modulos"));
}

Modulos::~Modulos()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

void Modulos::construir()
{
    // `dispose` leaves this flag set, so a body that has been taken down is not built a second
    // time.
    if (m_construido)
        return;
    m_construido = true;
    const double w = Main::fullW;
    for (int i = 0; i < modulos.size(); ++i) {
        const ModuloPagina &m = modulos[i];
        QGraphicsObject *c = nullptr;
        if (m.tipo == QLatin1String("TD") || m.tipo == QLatin1String("TC")) {
            const bool titulo = m.tipo == QLatin1String("TD");
            auto *t = new Texto(m.texto, Tema::fonte(titulo ? 30 : 25, titulo), Qt::black);
            t->setText(QString(m.texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            t->setTextInteractionFlags(Qt::NoTextInteraction);
            Roteador::setMouseEnabled(t, false);
            t->setLarguraTexto(w - 2 * Main::GAP);
            t->setAlinhamento(titulo ? Qt::AlignHCenter : Qt::AlignLeft);
            c = t;
        } else if (m.tipo == QLatin1String("F")) {
            // The call to `first` below needs at least one photo, so a photo module without any
            // gives no component.
            if (m.fotos.isEmpty())
                continue;
            auto *f = new ModuloFoto();
            f->setParentItem(this);
            const double limite = m.isBanner ? w : 0.9 * w;
            // A load that ends inside this call signals before the connection below exists; the
            // `layout` at the end of `construir` then takes the photo's size into account.
            f->configurar(m.fotos.first(), limite, limite, m.fotos.size() > 1, i, m.estatica, m.isBanner);
            connect(f, &ModuloFoto::completou, this, [this, f] {
                // A photo asks for one pass only, so the connection is dropped before the column
                // is laid out.
                disconnect(f, &ModuloFoto::completou, this, nullptr);
                layout();
            });
            connect(f, &ModuloFoto::clicado, this, [this](const IdEvento &e) { abrirGaleria(e.id); });
            c = f;
        } else if (m.tipo == QLatin1String("DT") || m.tipo == QLatin1String("DF")) {
            auto *b = new ButtonModulo(i);
            b->setText(m.titulo);
            b->updateSize(w);
            b->setIcon(ICONES::CRUZ);
            // Bars in a run alternate: bar, bar, bar, text, bar get 1, 2, 1, none, 2. A bar after
            // another kind of component starts with 2, and only the page's first module starts
            // with 1.
            int fundo = 2;
            if (i == 0)
                fundo = 1;
            else if (auto *antes = componentes.isEmpty() ? nullptr : qobject_cast<ButtonModulo *>(componentes.last()))
                fundo = antes->getFundo() == 2 ? 1 : 2;
            b->setFundo(fundo);
            // Both types look the same and differ in what a tap opens: `DT` the module's text in
            // the reader, `DF` its photos in the gallery.
            const bool texto = m.tipo == QLatin1String("DT");
            if (Roteador *r = Roteador::atual())
                r->ouvir(b->botao(), Roteador::CLICK, this, [this, i, texto](EventoToque &) {
                    if (texto)
                        abrirLeitor(i);
                    else
                        abrirGaleria(i);
                });
            c = b;
        } else if (m.tipo == QLatin1String("V") || m.tipo == QLatin1String("PDF") || m.tipo == QLatin1String("WWW")
                   || m.tipo == QLatin1String("TELEFONE") || m.tipo == QLatin1String("EMAIL")) {
            auto *b = new ButtonExtended(i, m.tipo);
            // The three full-width types set no icon, as theirs is hidden.
            if (m.tipo == QLatin1String("V"))
                b->setIcon(ICONES::YOUTUBE);
            else if (m.tipo == QLatin1String("PDF"))
                b->setIcon(ICONES::PDF);
            b->setText(m.titulo);
            if (Roteador *r = Roteador::atual())
                r->ouvir(b->botao(), Roteador::CLICK, this, [this, i](EventoToque &) { abrirLink(i); });
            c = b;
        } else {
            // Skipped modules have no component, so a place in `componentes` can be lower than the
            // module's index. That is why the tap handlers carry `i`.
            continue;
        }
        c->setParentItem(this);
        componentes << c;
    }
    // An unseen marker: `layout` puts it where the column ends, and `extensao` reads the end from
    // it.
    quadFinal = adicionar(Forma::retangulo(0, 0, 20, 40, Qt::transparent), QStringLiteral("_quadFinal"));
    quadFinal->setVisible(false);
    Roteador::setMouseEnabled(quadFinal, false);
    layout();
}

void Modulos::layout()
{
    const double w = Main::fullW;
    const double pulo = Main::PULO;
    double y = 10;
    // True only for a half-width button; for other components the cast gives null.
    auto meia = [](QGraphicsObject *c) {
        auto *b = qobject_cast<ButtonExtended *>(c);
        return b && !b->isFull;
    };
    for (int k = 0; k < componentes.size(); ++k) {
        QGraphicsObject *c = componentes[k];
        if (auto *t = qobject_cast<Texto *>(c)) {
            t->setLarguraTexto(w - 2 * Main::GAP);
            t->setPos(Main::GAP, y);
            y += t->boundingRect().height() + 15 + pulo;
        } else if (auto *f = qobject_cast<ModuloFoto *>(c)) {
            f->setPos((w - f->larguraFoto()) / 2, y);
            y += f->alturaFoto() + 2 * pulo;
        } else if (auto *b = qobject_cast<ButtonModulo *>(c)) {
            b->setPos((w - b->width()) / 2, y);
            y += b->altura();
            // Bars in a run touch each other, and the gap comes only where another kind of
            // component follows.
            if (k + 1 < componentes.size() && !qobject_cast<ButtonModulo *>(componentes[k + 1]))
                y += pulo;
        } else if (auto *e = qobject_cast<ButtonExtended *>(c)) {
            if (e->isFull) {
                e->setPos((w - e->largura()) / 2, y);
                y += e->altura() + pulo;
                continue;
            }
            // `a` and `b2` count the half buttons directly before and after this one. In a run of
            // three at a width of 640, the first is centred on 160, the second on 480, and the
            // third, with a = 2, on 160 again in a new row.
            int a = 0;
            for (int j = k - 1; j >= 0 && meia(componentes[j]); --j)
                ++a;
            int b2 = 0;
            for (int j = k + 1; j < componentes.size() && meia(componentes[j]); ++j)
                ++b2;
            if (a == 0 && b2 == 0) {
                e->setPos((w - e->largura()) / 2, y);
                y += e->altura() + pulo;
            } else if (a % 2 == 0) {
                // The left one of a pair leaves y alone so that its partner lands on the same row;
                // it moves on only when it ends the run.
                e->setPos(w / 4 - e->largura() / 2, y);
                if (b2 == 0)
                    y += e->altura() + pulo;
            } else {
                e->setPos(3 * w / 4 - e->largura() / 2, y);
                const auto *antes = qobject_cast<ButtonExtended *>(componentes[k - 1]);
                // The right one closes the row by the taller of the two. An odd `a` means there is
                // a component at k - 1.
                y += std::max(e->altura(), antes ? antes->altura() : 0.0) + pulo;
            }
        }
    }
    if (quadFinal)
        quadFinal->setPos(0, y);
    emit completou();
}

double Modulos::extensao() const
{
    if (!quadFinal)
        return 0;
    // The column starts at 10, so a marker at 500 gives an extent of 530, its own 40 included. An
    // empty page gives just those 40.
    const double topo = componentes.isEmpty() ? quadFinal->y() : 10;
    return quadFinal->y() + 40 - topo;
}

QString Modulos::enderecoDoLink(const ModuloPagina &m)
{
    // Phone numbers and mail addresses are stored bare and get their scheme here; "123" becomes
    // "tel:123". Other types pass their link on as stored.
    if (m.tipo == QLatin1String("TELEFONE"))
        return QStringLiteral("tel:") + m.link;
    if (m.tipo == QLatin1String("EMAIL"))
        return QStringLiteral("mailto:") + m.link;
    return m.link;
}

void Modulos::abrirLink(int modulo)
{
    if (modulo < 0 || modulo >= modulos.size())
        return;
    // Only http, https, tel and mailto leave the app; the opener logs anything else.
    AbridorUrl::abrir(enderecoDoLink(modulos[modulo]));
}

void Modulos::abrirLeitor(int modulo)
{
    // While a reader is open a further tap changes nothing, so there are never two of them over
    // the page.
    if (leitor || !pai || modulo < 0 || modulo >= modulos.size())
        return;
    const ModuloPagina &m = modulos[modulo];
    leitor = new TermoUso(TermoUso::OK, m.titulo, m.texto, {QStringLiteral("OK")}, false, Main::fullH - 72);
    leitor->setPos(0, 72);
    connect(leitor, &TermoUso::evento, this, [this](const TermoUsoEvent &) { fecharLeitor(); });
    leitor->criarTexto();
    pai->adicionar(leitor.data(), QStringLiteral("_leitor"));
    leitor->setZValue(20);
}

bool Modulos::isLeitorAtivo() const { return leitor && leitor->isVisible(); }

void Modulos::fecharLeitor()
{
    if (!leitor)
        return;
    TermoUso *l = leitor;
    // Cleared before the teardown, so that a call coming back here meanwhile returns at once.
    leitor = nullptr;
    disconnect(l, nullptr, this, nullptr);
    l->limpar();
    l->setVisible(false);
    Exibicao::desanexar(l);
    // The close can arrive through the reader's own signal, whose code is still running, so the
    // object is deleted only from the event loop.
    l->deleteLater();
}

void Modulos::abrirGaleria(int modulo)
{
    if (galeria || !pai || modulo < 0 || modulo >= modulos.size())
        return;
    QList<Look> looks;
    for (const QString &foto : modulos[modulo].fotos) {
        Look l;
        // The gallery works on looks, so each photo is wrapped in one with nothing but its
        // `fotoUrl` set.
        l.fotoUrl = foto;
        looks << l;
    }
    // Height and top come from `areaUtil`, so the gallery fills the area its owner named and
    // leaves what lies above it in view.
    galeria = new LookTela(areaUtil.height(), looks, QStringLiteral("modulo"));
    galeria->setPos(0, areaUtil.top());
    connect(galeria, &LookTela::fechou, this, &Modulos::fecharGaleria);
    pai->adicionar(galeria.data(), QStringLiteral("_galeria"));
    galeria->setZValue(20);
}

bool Modulos::isGaleriaAberta() const { return galeria != nullptr; }

void Modulos::fecharGaleria()
{
    if (!galeria)
        return;
    LookTela *g = galeria;
    galeria = nullptr;
    disconnect(g, nullptr, this, nullptr);
    g->limpar();
    g->setVisible(false);
    Exibicao::desanexar(g);
    // The close may come from the gallery's own button.
    g->deleteLater();
}

void Modulos::dispose()
{
    // The overlays go first, while `pai` and the listeners are still in place; the components go
    // last.
    fecharGaleria();
    fecharLeitor();
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    for (QGraphicsObject *c : std::as_const(componentes)) {
        // A photo has to give up its loader and its own listeners before it is deleted.
        if (auto *f = qobject_cast<ModuloFoto *>(c))
            f->dispose();
        delete c;
    }
    componentes.clear();
    delete quadFinal;
    // With the marker gone, `extensao` answers 0 and `layout` has no end to place.
    quadFinal = nullptr;
}
