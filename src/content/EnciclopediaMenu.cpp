/*
 * Presents the encyclopedia as a list of grouped rows and, for the chosen row, as a page of
 * modules with a foldable list of related shoes. List and page meet in two statics: `lerObjeto`
 * fills `objeto`, and a tap or `idAbrirAutomatico` sets `selecionado`, which has to happen before
 * the page's `iniciar` copies that entry. Rows of the list build their pieces once culling shows
 * them. On the page, each layout pass of the modules signals `colocarBarra`, which moves the
 * related bar and its open rows below them.
 */
#include "content/EnciclopediaMenu.h"

#include "account/Login.h"
#include "data/Produto.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteCatalogo.h"
#include "ui/PecasLinhas.h"
#include "ui/SlotGrupo.h"

using namespace ConteudoComum;
using namespace PecasLinhas;

namespace {
// Compares as numbers: " 12 " and "12.0" both match 12, while "12a" and an empty text match
// nothing. A double holds each 32-bit integer exactly, so the equality needs no tolerance.
bool isShoeId(const QString &texto, std::int32_t id)
{
    bool ok = false;
    const double d = texto.trimmed().toDouble(&ok);
    return ok && d == double(id);
}
} // namespace

// ---- EnciclopediaSlot --------------------------------------------------------------------

EnciclopediaSlot::EnciclopediaSlot() { setVisible(false); }

void EnciclopediaSlot::iniciar(int id_, SlotGrupo *) { id = id_; }

void EnciclopediaSlot::updateState(double yScroll, double tamanhoLista)
{
    if (mostrarNaMargem(yScroll, tamanhoLista, MARGEM))
        construir();
}

QRectF EnciclopediaSlot::limitesLinha() const { return QRectF(0, 0, Main::fullW, ALTURA); }

void EnciclopediaSlot::construir()
{
    // The title doubles as the mark that the row is built, since culling, `titulo` and
    // `novidadeMC` may all come through here.
    if (m_titulo)
        return;
    const double w = Main::fullW;
    // An id outside `objeto` still builds a whole row, with empty texts and the badge hidden.
    const PaginaArquivo *p = id >= 0 && id < EnciclopediaMenu::objeto.size() ? &EnciclopediaMenu::objeto[id] : nullptr;
    adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *linha = adicionar(Forma::retangulo(0, ALTURA - 2, w, 2, Tema::CINZA_LINHA), QStringLiteral("_separador"));
    Roteador::setMouseEnabled(linha, false);
    auto *seta = adicionar(new MolduraExtended(), QStringLiteral("_seta"));
    QPainterPath s;
    s.moveTo(0, 0);
    s.lineTo(10, 12);
    s.lineTo(0, 24);
    seta->adicionar(ArteCatalogo::icone(s, Tema::AZUL_ACAO, 4));
    seta->setPos(w - seta->width() - 30, (ALTURA - 24) / 2);
    ArteCatalogo::ignorarToque(seta);
    const double x = 24;
    // Measured from the arrow's final x, so the arrow has to be placed before the texts; both get
    // a width that ends 30 short of it.
    const double largura = seta->x() - x - 30;
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 24, true, Tema::TEXTO), QStringLiteral("_titulo"));
    ArteCatalogo::textoCortado(m_titulo, p ? p->titulo : QString(), largura);
    m_titulo->setPos(x, 22);
    auto *sub = adicionar(ArteCatalogo::texto(QString(), 19, false, Tema::CINZA_TEXTO), QStringLiteral("_subtitulo"));
    ArteCatalogo::textoCortado(sub, p ? p->subtitulo : QString(), largura);
    sub->setPos(x, 60);
    m_novidade = adicionar(ArteCatalogo::novidade(), QStringLiteral("_novidade"));
    m_novidade->setPos(w - m_novidade->width(), 0);
    m_novidade->setVisible(p && p->novidade);
    // Runs last so that it reaches each piece added above; a piece that only moves is then drawn
    // from its cached image.
    for (QGraphicsItem *f : childItems())
        f->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

// ---- EnciclopediaMenu --------------------------------------------------------------------

EnciclopediaMenu::EnciclopediaMenu(double x, double y)
    : EnciclopediaMenuBase(x, y)
{
    setObjectName(QStringLiteral("enciclopediaMenu"));
}

EnciclopediaMenu::~EnciclopediaMenu()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    // Both are guarded pointers: after `limpar` they read null, and nothing is taken down twice.
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

void EnciclopediaMenu::lerObjeto() { objeto = ArquivoPaginas::ler(); }

void EnciclopediaMenu::iniciar()
{
    // 1 and 2.
    lerObjeto();
    const double w = Main::fullW;
    const double h = Main::fullH;
    adicionar(Forma::retangulo(0, Y_LISTA, w, h - Y_LISTA, Tema::CINZA_FUNDO), QStringLiteral("_fundoLista"));
    m_holder = new ListaLinhas();
    m_holder->setObjectName(QStringLiteral("_holder"));
    m_tamanhoLista = h - Y_LISTA;
    m_scroll = adicionar(new ScrollVerticalGroup(0, Y_LISTA), QStringLiteral("_scroll"));
    m_scroll->setPos(0, Y_LISTA);
    // 3 and 4.
    const QString tipo = Login::login ? Login::login->tipo : QString();
    double y = 0, topo = 0, fim = 0;
    // Differs from an empty category, so that a first page without one still opens a group.
    QString atual = QStringLiteral("_");
    QList<SlotGrupo *> grupos;
    for (int i = 0; i < objeto.size(); ++i) {
        const PaginaArquivo &p = objeto[i];
        // Skipped pages leave gaps in the row names: if only pages 0 and 3 are kept, the rows are
        // `link0` and `link3`. The number read back from a tap therefore indexes `objeto`, not
        // `linhas`.
        if (!p.isParaTipo(tipo) || p.area != ArquivoPaginas::ENCICLOPEDIA)
            continue;
        // Compares with the last page kept, not with all earlier groups: categories A, A, B, A
        // give three headers.
        if (p.categoria != atual) {
            grupos << new SlotGrupo(p.categoria.toUpper(), y, 0x072365);
            grupos.last()->setVisible(false); // culling shows the ones near the window
            y += SlotGrupo::grupoHeight;
            atual = p.categoria;
        }
        // Off the stage until it shows: a drag then moves only the rows on show.
        auto *linha = m_holder->tomar(new EnciclopediaSlot(), QStringLiteral("link%1").arg(i));
        linha->iniciar(i);
        linha->setY(y);
        if (linhas.isEmpty())
            topo = y;
        // Rows are 110 high but start 108 apart, so each begins on the last 2 units of the one
        // before. `fim` keeps the full height, so the content does not end 2 short.
        fim = y + linha->altura();
        y += linha->altura() - 2;
        linhas << linha;
    }
    // The rows off the stage are not in the holder's limits: it spans them for the scroller.
    if (!linhas.isEmpty())
        m_holder->estender(topo, fim);
    // 5.
    m_over = criarDestaque(m_holder);
    m_scroll->criar(w, m_tamanhoLista, m_holder, true, true);
    for (SlotGrupo *g : std::as_const(grupos))
        m_scroll->addGrupo(g);
    updateStateLista();
    // 6.
    reiniciar();
    // 7 and 8: any area, any audience.
    if (idAbrirAutomatico != -1) {
        for (int i = 0; i < objeto.size(); ++i) {
            if (objeto[i].isId(idAbrirAutomatico)) {
                // The search covers `objeto` unfiltered, and the first match wins. Both statics
                // are settled before the signal, because a directly connected slot runs inside the
                // emit and may already read them.
                selecionado = i;
                idAbrirAutomatico = -1;
                emit menuEvento(MenuPrincipal::TELA_ENCICLOPEDIA);
                break;
            }
        }
    }
    // An id that matched no page is dropped as well, or a later `iniciar` could open a page nobody
    // asked for.
    idAbrirAutomatico = -1;
}

void EnciclopediaMenu::reiniciar()
{
    ObjetivosControle::verificar(Areas::ENCICLOPEDIA);
    m_toques.armar(this, m_holder, m_over, [](EnciclopediaSlot *l) { return l->altura(); }, [this](EnciclopediaSlot *l) {
        // A name without a number after the prefix gives -1, and the tap is ignored.
        const int i = indiceDoNome(l->objectName(), QStringLiteral("link"));
        if (i < 0)
            return;
        selecionado = i;
        emit menuEvento(MenuPrincipal::TELA_ENCICLOPEDIA);
    });
    if (m_scroll)
        m_scroll->iniciar();
    updateStateLista();
}

void EnciclopediaMenu::updateStateLista()
{
    // Before `iniciar` and after `limpar` there is nothing to cull, and the call does nothing.
    if (!m_holder || !m_scroll)
        return;
    m_holder->atualizar(m_scroll->getY(), m_tamanhoLista);
    m_scroll->mostrarUteis(m_tamanhoLista, EnciclopediaSlot::MARGEM);
}

void EnciclopediaMenu::desarmar() { m_toques.desarmar(); }

// Rows and pieces stay as they are; `reiniciar` arms the taps and starts the scroller again.
void EnciclopediaMenu::pausar()
{
    desarmar();
    if (m_scroll)
        m_scroll->pausar();
}

void EnciclopediaMenu::limpar()
{
    desarmar();
    // The rows go with their holder, below.
    linhas.clear();
    // The scroller was given the holder in `criar`, so it is shut down and deleted first, and the
    // holder after it.
    if (m_scroll) {
        m_scroll->destroy();
        delete m_scroll.data();
    }
    delete m_holder.data();
    Utilidades::limparMemoria();
}

// ---- EnciclopediaTela --------------------------------------------------------------------

EnciclopediaTela::EnciclopediaTela()
    : PaginaConteudo(this)
{
    setObjectName(QStringLiteral("enciclopediaTela"));
}

EnciclopediaTela::~EnciclopediaTela() = default;

const PaginaArquivo *EnciclopediaTela::pagina() const { return m_temPagina ? &m_pagina : nullptr; }

void EnciclopediaTela::iniciar()
{
    const int s = EnciclopediaMenu::selecionado;
    // The entry is copied, so a later `lerObjeto` cannot change the page on show. Without a valid
    // selection the screen still starts, on an empty page, and `pagina` returns null.
    m_temPagina = s >= 0 && s < EnciclopediaMenu::objeto.size();
    if (m_temPagina)
        m_pagina = EnciclopediaMenu::objeto[s];
    const double w = Main::fullW;
    // 1 to 5.
    criarMoldura(QString(), QStringLiteral("CALÇADOS RELACIONADOS"));
    auto *fundoTela = filho<Forma>(QStringLiteral("_fundo"));
    if (fundoTela)
        fundoTela->setPincel(FUNDO);
    eventoAnalytics(EventoAnalytics::enciclopedia(m_pagina.titulo));
    m_tarjaPreta->setPincel(FUNDO);
    m_tarjaPreta->setCaminho(retangulo(0, 0, w, 40));
    m_layoutFeito = true;
    criarScroll(true);
    // 6 and 7: the module page, subscribed before its first pass.
    modulos = new Modulos(m_pagina.modulos, this, QRectF(0, 72, w, tamanhoLista));
    m_holder->adicionar(modulos.data(), QStringLiteral("_modulos"));
    modulos->setY(Main::PULO);
    connect(modulos, &Modulos::completou, this, &EnciclopediaTela::colocarBarra);
    // The build ends in a layout pass that emits `completou` directly, so `colocarBarra` has
    // already run once when this returns.
    modulos->construir();
    // 8.
    ObjetivosControle::verificar(Areas::ENCICLOPEDIA, m_pagina.id);
    // 9.
    const bool relacionados = std::any_of(m_pagina.produtos.begin(), m_pagina.produtos.end(), [](const QString &t) {
        return std::any_of(App::produtos.begin(), App::produtos.end(), [&t](const Produto &p) { return isShoeId(t, p.id); });
    });
    // One listed id found in the catalogue is enough to show the bar; the rows are left to
    // `construirRelacionados`.
    m_dobra.mostrar(relacionados);
    // 10.
    reiniciar();
}

void EnciclopediaTela::colocarBarra()
{
    if (!modulos)
        return;
    // Runs again after each photo that finishes loading. With the modules at 20 and an extent of
    // 500 the bar goes to 520, the backdrop reaches 614 and the first open row starts at 594.
    const double topo = modulos->y() + modulos->extensao();
    m_dobra.posicionar(topo);
    m_dobra.seta->setX(Main::fullW - 1.5 * 24);
    m_dobra.titulo->setX(10);
    m_tarjaPreta->setCaminho(retangulo(0, 0, Main::fullW, topo + Barra::ALTURA + 30));
    if (isAberto) {
        double y = m_dobra.base() + 10;
        for (SlotItem *l : std::as_const(produtosLista)) {
            l->setY(y);
            y += l->altura() - 2;
        }
        // The rows have moved without a scroll, so which of them lie near the window is worked out
        // anew.
        updateStateLista();
    }
}

void EnciclopediaTela::construirRelacionados()
{
    // The rows follow the order of the page's ids, not that of the catalogue. An id with no
    // product gives no row, and the first product that matches ends the search. The row's name
    // holds the index in `App::produtos`.
    for (const QString &t : m_pagina.produtos) {
        for (std::size_t i = 0; i < App::produtos.size(); ++i) {
            if (!isShoeId(t, App::produtos[i].id))
                continue;
            auto *l = m_holder->adicionar(new ProdutoSlot(), QStringLiteral("link%1").arg(i));
            l->iniciar(int(i));
            produtosLista << l;
            break;
        }
    }
}

void EnciclopediaTela::abrirItem(int indice)
{
    emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, indice));
}

void EnciclopediaTela::reiniciar()
{
    armar();
    ObjetivosControle::verificar(Areas::ENCICLOPEDIA, m_pagina.id);
    redesenharEstrelas();
}

void EnciclopediaTela::pausar() { desarmar(); }

void EnciclopediaTela::fecharGaleria()
{
    if (modulos)
        modulos->fecharGaleria();
}

void EnciclopediaTela::fecharLeitor()
{
    if (modulos)
        modulos->fecharLeitor();
}

void EnciclopediaTela::limpar()
{
    // The modules give up their overlays, listeners and photo loads first, while the screen those
    // overlays hang on is still whole.
    if (modulos)
        modulos->dispose();
    liberar();
}
