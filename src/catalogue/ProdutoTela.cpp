/*
 * Builds and runs the page of one shoe. iniciar lays a column of bars into the holder from top to
 * bottom, each block starting where the running lower edge in acumulado left off, and attaches the
 * scroller once the column is filled. Touches reach the holder's listeners and are sorted by
 * object name; thumbs and related rows carry an index in their name, which onSoltar parses back.
 * pausar and reiniciar drop and restore those listeners and the scroller around the detail text
 * and other screens. The page keeps the shoe's index, not a pointer, and looks it up again for
 * each action.
 */
#include "catalogue/ProdutoTela.h"

#include "catalogue/DetalhesSlot.h"
#include "catalogue/DobraRelacionados.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoSlot.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteCatalogo.h"
#include "ui/LeitorImagem.h"
#include "ui/PecasLinhas.h"
#include "ui/SliderFotos.h"
#include "ui/TecnologiaThumb.h"
#include "ui/ZoomTela.h"

#include <QFontMetricsF>
#include <QPen>

#include <cmath>

using PecasLinhas::retangulo;

namespace {
constexpr double LADO_ESTRELA = 48;

// Takes a position in App::produtos, not a shoe's id. The sign is tested before the cast, since -1
// as size_t would become a huge number. Null means no such shoe, which callers must check.
const Produto *produtoEm(int i)
{
    return i >= 0 && std::size_t(i) < App::produtos.size() ? &App::produtos[std::size_t(i)] : nullptr;
}

} // namespace

ProdutoTela::ProdutoTela()
{
    setObjectName(QStringLiteral("produtoTela"));
}

// The scroller is destroyed before the holder it scrolls. Both are QPointers, so after limpar has
// deleted them they read as null and this does nothing more to them.
ProdutoTela::~ProdutoTela()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (scroll)
        scroll->destroy();
    delete m_holder.data();
}

// Returns the bar's lower edge, so calls can be chained: a bar at y 464 returns 528, and the
// caller adds its own gap. Bars without a value pass empty strings for the last two texts.
double ProdutoTela::barra(const QString &sufixo, const QString &nomeIcone, const QString &nomeTitulo,
                          const QString &glifo, const QString &legenda, const QString &nomeValor, const QString &valor,
                          double y)
{
    ArteCatalogo::barraPagina(m_holder, y, ALTURA_BARRA, QStringLiteral("_tarja") + sufixo, nomeIcone, nomeTitulo, glifo,
                              legenda, nomeValor, valor);
    return y + ALTURA_BARRA;
}

// id is a position in App::produtos. An id out of range is still stored in quem, but the page
// stays unbuilt, which is why the other methods test their pointers.
void ProdutoTela::iniciar(int id)
{
    quem = id;
    Produto *pr = (id >= 0 && std::size_t(id) < App::produtos.size()) ? &App::produtos[std::size_t(id)] : nullptr;
    if (!pr)
        return;
    // A writable reference into the catalogue: the trimmed weight, gait and video below are stored
    // back into the shoe itself.
    Produto &p = *pr;
    const double w = Main::fullW;
    const double h = Main::fullH;

    // 1. Thumb side and detail count.
    totalThumbs = Main::isPhone ? 4 : 6;
    // The 24 leaves a margin of 12 on both sides. On a phone 480 wide a thumb is (480 - 24) / 4 =
    // 114, so the columns start at 12, 126, 240 and 354 and end at 468.
    tamanhoThumb = (w - 24) / totalThumbs;
    totalDetalhes = int(p.detalhes.size());
    tamanhoLista = h - Y_SCROLL;

    adicionar(Forma::retangulo(0, Y_SCROLL, w, h - Y_SCROLL, Tema::PAGINA_ESCURA), QStringLiteral("_tarjaPreta"));
    m_holder = new ListaLinhas();
    m_holder->setObjectName(QStringLiteral("_holder"));
    // The height of 10 is provisional. The real one depends on where the last bar ends, so the
    // shape is redrawn near the end of this method.
    m_tarjaPretaInterna = m_holder->adicionar(Forma::retangulo(0, Y_SLIDER, w, 10, Tema::PAGINA_ESCURA), QStringLiteral("_tarjaPreta"));
    m_holder->adicionar(Forma::retangulo(0, 0, w, Y_SLIDER, Tema::BRANCO), QStringLiteral("_fundoTopo"));

    // 2. The photo slider on its white backdrop.
    const double alturaSlider = Main::isPhone ? 369 : 500;
    m_holder->adicionar(Forma::retangulo(0, Y_SLIDER, w, alturaSlider, Tema::BRANCO), QStringLiteral("_fundoBranco"));
    slider = m_holder->adicionar(new SliderFotos(alturaSlider, LeitorImagem::VERTICAL), QStringLiteral("_slider"));
    slider->setPos(0, Y_SLIDER);
    slider->iniciar(QStringLiteral("arquivos/produto/"), p.fotos);
    // This listener is not put in m_ouvintes, so desarmar does not remove it; abrirZoom makes its
    // own checks before opening.
    if (Roteador *r = Roteador::atual())
        r->ouvir(slider, Roteador::MOUSE_UP, this, [this](EventoToque &) { abrirZoom(); });
    // Without photos the slider takes no height and the bars move up. On a phone the price bar
    // starts at 85 + 369 + 10 = 464 with photos, and at 95 without.
    const double baseSlider = Y_SLIDER + (p.fotos.isEmpty() ? 0 : alturaSlider);

    // 4. The name in the head, centred unless it would reach the star.
    m_estrela = ArteCatalogo::cabecaPagina(m_holder, p.nome, Y_SLIDER, LADO_ESTRELA);

    // 5. Analytics.
    App::setarEventoAnalytics(EventoAnalytics::produto(p.nome));

    // 3 and 6. Price bar and title band.
    double y = barra(QStringLiteral("Preco"), QStringLiteral("_precoIcone"), QStringLiteral("_tituloPreco"),
                     QStringLiteral("R$"), QStringLiteral("PREÇO"), QStringLiteral("_preco"),
                     SlotItem::textoPreco(p.preco), baseSlider + 10);
    // The band's top is fixed here but its height follows from the texts, so it is created 10 high
    // and redrawn once they are measured.
    const double topoBanda = y + 10;
    auto *banda = m_holder->adicionar(Forma::retangulo(0, topoBanda, w, 10, Tema::BRANCO), QStringLiteral("_tarjaTitulo"));
    auto *categoria = m_holder->adicionar(ArteCatalogo::texto(App::getBomNome(p.bom_id), 30, true, Tema::AZUL_MARINHO),
                                          QStringLiteral("_tituloCorrer"));
    // Left margin 15, logo side 81 and a gap of 14: the texts start at x 110, clear of the logo.
    const double xTexto = 15 + 81 + 14;
    categoria->setPos(xTexto, topoBanda + 15);
    double baseTexto = categoria->y() + categoria->boundingRect().height();
    auto *ocasiao = m_holder->adicionar(ArteCatalogo::texto(p.ocasiao, 21, false, Tema::CINZA_TEXTO), QStringLiteral("_ocasiao"));
    // The width must be set before the height is read, because wrapping changes the bounding
    // rectangle.
    ocasiao->setLarguraTexto(w - 5 - xTexto);
    ocasiao->setPos(xTexto, baseTexto + 8);
    // An empty occasion is hidden and adds no height, so the band then ends 10 below the category
    // name.
    if (!p.ocasiao.isEmpty())
        baseTexto = ocasiao->y() + ocasiao->boundingRect().height();
    else
        ocasiao->setVisible(false);
    const double baseBanda = baseTexto + 10;
    banda->setCaminho(retangulo(0, topoBanda, w, baseBanda - topoBanda));
    imagemBom = m_holder->adicionar(new LeitorImagem(), QStringLiteral("_logoBom"));
    imagemBom->setPos(15, topoBanda - 5);
    Roteador::setMouseEnabled(imagemBom, false);
    // Connected before lerImagem is called, so that a signal sent during that call is not missed.
    // The cache is switched on only when the image has finished.
    connect(imagemBom, &LeitorImagem::terminou, this, [this] {
        if (imagemBom)
            imagemBom->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    });
    // 8. The use-category logo.
    imagemBom->lerImagem(Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/bom/") + App::getBomLogo(p.bom_id)), 81, 81);
    // The next bar must clear both the band and the logo, whose lower edge is at topoBanda - 5 +
    // 81. With topoBanda 538 and a band ending at 590, the logo ends lower, at 614, and the next
    // bar starts at 622.
    acumulado = std::max(baseBanda, topoBanda + 76) + 8; // the logo hangs 5 above the band

    // 7. The bars below the title band.
    acumulado = barra(QStringLiteral("Numeracao"), QStringLiteral("_numeracaoIcone"), QStringLiteral("_tituloNumeracao"),
                      QStringLiteral("#"), QStringLiteral("NUMERAÇÃO"), QStringLiteral("_numeracao"), p.numeracao, acumulado)
        + 8;
    // Trimming first makes a weight of blanks count as empty, so it gets no bar. Gait and video
    // are handled the same way.
    p.peso = Utilidades::trim(p.peso);
    if (!p.peso.isEmpty())
        acumulado = barra(QStringLiteral("Peso"), QStringLiteral("_pesoIcone"), QStringLiteral("_tituloPeso"),
                          QStringLiteral("g"), QStringLiteral("PESO"), QStringLiteral("_peso"), p.peso + QStringLiteral("g"),
                          acumulado)
            + 8;
    p.pisada = Utilidades::trim(p.pisada);
    if (!p.pisada.isEmpty())
        acumulado = barra(QStringLiteral("Pisada"), QStringLiteral("_pisadaIcone"), QStringLiteral("_tituloPisada"),
                          QStringLiteral("P"), QStringLiteral("PISADA"), QStringLiteral("_pisada"), p.pisada.toUpper(),
                          acumulado)
            + 8;

    // Technologies: an id that names no technology gets no thumb.
    QList<int> indices;
    // Turns technology ids into positions in App::tecnologias. From here on the positions are
    // used, both to read the technology and to name its thumb.
    for (std::int32_t t : p.tecnologias) {
        const int k = ProdutoLista::buscarTecnologia(t);
        if (k >= 0)
            indices << k;
    }
    if (!indices.isEmpty()) {
        const double base = barra(QStringLiteral("Tecnologia"), QStringLiteral("_tecnologiaIcone"),
                                  QStringLiteral("_tituloTecnologias"), QStringLiteral("T"), QStringLiteral("TECNOLOGIAS"),
                                  QString(), QString(), acumulado);
        // The cast to double keeps the division from dropping the last, partly filled row: 5
        // thumbs at 4 per row give ceil(1.25) = 2 rows, where whole-number division would give 1.
        m_holder->adicionar(Forma::retangulo(0, base, w, tamanhoThumb * std::ceil(double(indices.size()) / totalThumbs),
                                             Tema::BRANCO),
                            QStringLiteral("_fundoTecnologias"));
        for (int i = 0; i < indices.size(); ++i) {
            const Tecnologia &tec = App::tecnologias[std::size_t(indices[i])];
            // The number in the name is the position in App::tecnologias, not the thumb's place in
            // the grid. onSoltar reads it back and sends it in the event.
            auto *thumb = m_holder->adicionar(new TecnologiaThumb(), QStringLiteral("tecnologia%1").arg(indices[i]));
            thumb->iniciar(QStringLiteral("arquivos/tecnologia/") + tec.imagem);
            thumb->setWidth(tamanhoThumb);
            thumb->setHeight(tamanhoThumb);
            // Fills row by row: with 4 per row, thumb 5 goes to column 1 of row 1, one thumb side
            // right of the margin and one below base.
            thumb->setPos(12 + (tamanhoThumb + espacoThumb) * (i % totalThumbs), base + tamanhoThumb * (i / totalThumbs));
            tecnologias << thumb;
        }
        acumulado = base + 8 + tamanhoThumb * std::ceil(double(indices.size()) / totalThumbs);
    }

    // Details.
    if (totalDetalhes > 0) {
        const double base = barra(QStringLiteral("Detalhes"), QStringLiteral("_cifrao"), QStringLiteral("_tituloDetalhes"),
                                  QStringLiteral("i"), QStringLiteral("DETALHES"), QString(), QString(), acumulado);
        // Rows are 112 apart (110 plus a gap of 2), so the third starts at base + 224. Only the
        // detail's name is shown here; its text is read when abrirDetalhe runs.
        for (int i = 0; i < totalDetalhes; ++i) {
            auto *d = m_holder->adicionar(new DetalhesSlot(), QStringLiteral("detalhe%1").arg(i));
            d->setPos(0, base + (detalhesH + 2) * i);
            d->iniciar(p.detalhes[i].nome());
            detalhes << d;
        }
        acumulado = base + 8 + (detalhesH + 2) * totalDetalhes;
    }

    // Video.
    p.video = Utilidades::trim(p.video);
    if (!p.video.isEmpty()) {
        const double base = barra(QStringLiteral("Video"), QStringLiteral("_iconeVideo"), QStringLiteral("_tituloVideo"),
                                  QStringLiteral("▶"), QStringLiteral("ASSISTIR AO VÍDEO"), QString(), QString(), acumulado);
        // A nearly transparent sheet laid over the bar just drawn, hence base - ALTURA_BARRA. It
        // gives the whole bar one touch target whose name onSoltar recognises. The related bar
        // gets the same kind of sheet.
        m_holder->adicionar(Forma::retangulo(0, base - ALTURA_BARRA, w, ALTURA_BARRA, QColor(255, 255, 255, 1)),
                            QStringLiteral("_botaoVideo"));
        acumulado = base + 8;
    }

    // Description.
    if (!p.descricao.isEmpty()) {
        const double base = barra(QStringLiteral("Descritivo"), QStringLiteral("_descritivoIcone"),
                                  QStringLiteral("_tituloDescritivo"), QStringLiteral("≡"), QStringLiteral("DESCRIÇÃO"),
                                  QString(), QString(), acumulado);
        auto *painel = m_holder->adicionar(Forma::retangulo(0, base, w, 10, Tema::BRANCO), QStringLiteral("_tarjaDescritivoBranca"));
        Roteador::setMouseEnabled(painel, false);
        auto *texto = m_holder->adicionar(ArteCatalogo::texto(QString(), 21, false, Tema::TEXTO), QStringLiteral("_descritivo"));
        // Width, then text, then measurement: the panel's height is taken from the wrapped
        // description, with 12 above it and 15 below.
        texto->setLarguraTexto(w - 20);
        texto->setText(p.descricao);
        texto->setPos(10, base + 12);
        const double fimPainel = texto->y() + texto->boundingRect().height() + 15;
        painel->setCaminho(retangulo(0, base, w, fimPainel - base));
        acumulado = fimPainel + 8;
    }

    // Related shoes: shown when at least one related id names a shoe.
    bool temRelacionado = false;
    // Related ids may name no shoe in the catalogue. If none does, the bar is left out, as
    // unfolding it would show no rows.
    for (std::int32_t rid : p.produtos)
        for (const Produto &o : App::produtos)
            temRelacionado = temRelacionado || o.id == rid;
    if (temRelacionado) {
        // The bar's top and lower edge are kept for alternarRelacionados. Only the bar is built
        // here; the related rows come from montarRelacionados.
        m_topoRelacionados = acumulado;
        m_baseRelacionados = barra(QString(), QStringLiteral("_relacionadoIcone"), QStringLiteral("_tituloBotao"),
                                   QStringLiteral("+"), QStringLiteral("CALÇADOS RELACIONADOS"), QString(), QString(),
                                   acumulado);
        m_seta = m_holder->adicionar(ArteCatalogo::seta(), QStringLiteral("_seta"));
        m_seta->setPos(w - 32, m_topoRelacionados + ALTURA_BARRA / 2);
        // The arrow's initial vertical scale, kept so that the fold has a reference value to work
        // from.
        escalaSeta = m_seta->scaleY();
        m_holder->adicionar(Forma::retangulo(0, m_topoRelacionados, w, ALTURA_BARRA, QColor(255, 255, 255, 1)),
                            QStringLiteral("_botao"));
        acumulado = m_baseRelacionados;
    }

    m_over = m_holder->adicionar(new Forma(), QStringLiteral("_over"));
    m_over->setPincel(Tema::DESTAQUE_TOQUE);
    m_over->setVisible(false);
    m_over->setZValue(2);
    // The highlight must not take touches itself, or it would become the target of the release in
    // place of the item under it.
    Roteador::setMouseEnabled(m_over, false);

    // 9. The star and the inner background, down to at least the screen's bottom.
    m_estrela->irParaQuadro(p.favorito ? 1 : 2);
    // Redrawn now that the column's length is known. On a screen 800 high a short page still gets
    // a height of 715, which from y 85 reaches 800.
    m_tarjaPretaInterna->setCaminho(retangulo(0, Y_SLIDER, w, std::max(acumulado, h - Y_SLIDER)));

    // 8. The scroller.
    scroll = adicionar(new ScrollVertical(0, Y_SCROLL), QStringLiteral("_scroll"));
    scroll->setPos(0, Y_SCROLL);
    scroll->criar(w, tamanhoLista, m_holder, false, true, this);
    scroll->iniciar();

    // The detail text's layer, above everything.
    m_mascara = adicionar(Forma::retangulo(0, 0, w, h, Tema::MASCARA), QStringLiteral("_mascara"));
    // The z values 10, 11 and 12 put the mask over the page, the white panel over the mask and the
    // text over the panel. All three belong to the page rather than the holder, so they do not
    // scroll.
    m_mascara->setZValue(10);
    m_mascara->setVisible(false);
    m_detalheFundo = adicionar(Forma::retangulo(0, 0, w, 10, Tema::BRANCO), QStringLiteral("_detalheFundo"));
    m_detalheFundo->setZValue(11);
    m_detalheFundo->setVisible(false);
    Roteador::setMouseEnabled(m_detalheFundo, false);
    m_detalheTexto = adicionar(ArteCatalogo::texto(QString(), 22, false, Tema::TEXTO), QStringLiteral("_detalheTexto"));
    m_detalheTexto->setZValue(12);
    m_detalheTexto->setVisible(false);
    // Kept out of m_ouvintes on purpose of order: abrirDetalhe calls pausar, which empties that
    // group, and the tap that closes the text must still arrive.
    if (Roteador *r = Roteador::atual())
        r->ouvir(m_mascara, Roteador::MOUSE_UP, this, [this](EventoToque &) { fecharDetalhe(); });

    // 10. The visit, once per opening.
    ObjetivosControle::verificar(p.pertenceLinhaTRV == QLatin1String("N") ? Areas::PRODUTO : Areas::PRODUTO_TRV,
                                 QString::number(p.id));
    // 11.
    reiniciar();
}

// Does nothing while the group already holds listeners, so reiniciar may be called repeatedly. A
// second set would run onSoltar twice per tap, and a star toggled twice would end up unchanged.
void ProdutoTela::armar()
{
    Roteador *r = Roteador::atual();
    if (!r || !m_holder || !m_ouvintes.isEmpty())
        return;
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { onPressionar(e); });
    // A moving finger means a drag, so the press highlight goes away.
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
        if (m_over)
            m_over->setVisible(false);
    });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) { onSoltar(e); });
}

// An empty group also serves as the sign that the page is paused; armar and onFecharZoomTela both
// read it.
void ProdutoTela::desarmar()
{
    m_ouvintes.limpar();
}

// Undoes pausar and redraws the stars, since a favourite may have been changed elsewhere while the
// page was paused.
void ProdutoTela::reiniciar()
{
    armar();
    // With the zoom open the scroller stays stopped; onFecharZoomTela starts it later.
    if (scroll && !zoomTela)
        scroll->iniciar();
    // Frame 1 is the star of a favourite, frame 2 that of any other shoe.
    if (const Produto *p = produtoEm(quem); p && m_estrela)
        m_estrela->irParaQuadro(p->favorito ? 1 : 2);
    for (ProdutoSlot *l : std::as_const(produtosLista))
        l->updateEstrela();
}

void ProdutoTela::pausar()
{
    desarmar();
    if (scroll)
        scroll->pausar();
}

// Releases what sits in the holder before the holder itself, and clears each raw pointer list
// right after its items are dealt with, so that no list keeps pointers to deleted rows.
void ProdutoTela::limpar()
{
    desarmar();
    if (slider) {
        slider->limpar();
        delete slider.data();
    }
    // Runs after desarmar, so the listener group is empty and closing the zoom does not restart
    // the scroller that is about to be destroyed.
    onFecharZoomTela();
    if (imagemBom) {
        imagemBom->removerImagem();
        delete imagemBom.data();
    }
    for (TecnologiaThumb *t : std::as_const(tecnologias)) {
        t->limpar();
        delete t;
    }
    tecnologias.clear();
    qDeleteAll(detalhes);
    detalhes.clear();
    // Related rows are only cleaned here; their deletion is left to the holder.
    for (ProdutoSlot *l : std::as_const(produtosLista))
        l->limpar();
    produtosLista.clear();
    if (scroll) {
        scroll->destroy();
        delete scroll.data();
    }
    delete m_holder.data();
    Utilidades::limparMemoria();
}

void ProdutoTela::updateStateLista()
{
    if (!scroll)
        return;
    // Gives the holder the current scroll position and the height of the visible window.
    if (m_holder)
        m_holder->atualizar(scroll->getY(), tamanhoLista);
}

// Highlights the pressed thumb or detail row. The target is a piece inside the row, so the row is
// recognised by the parent's name; other targets get no highlight.
void ProdutoTela::onPressionar(EventoToque &e)
{
    if (!e.alvo || e.alvo->objectName() == QLatin1String("_estrela") || !m_over)
        return;
    QGraphicsObject *pai = e.alvo->parentObject();
    if (!pai)
        return;
    if (pai->objectName().contains(QLatin1String("tecnologia"))) {
        m_over->setCaminho(retangulo(0, 0, tamanhoThumb, tamanhoThumb));
    } else if (pai->objectName().contains(QLatin1String("detalhe"))) {
        m_over->setCaminho(retangulo(0, 0, Main::fullW, DetalhesSlot::ALTURA));
    } else {
        return;
    }
    // The highlight and the row are both children of the holder, so the row's position can be
    // copied without conversion.
    m_over->setPos(pai->pos());
    m_over->setVisible(true);
}

// Acts on the release according to the names of the target and its parent. Every handled case
// returns, so one tap leads to one action.
void ProdutoTela::onSoltar(EventoToque &e)
{
    if (m_over)
        m_over->setVisible(false);
    if (!e.alvo)
        return;
    const QString nome = e.alvo->objectName();
    QGraphicsObject *pai = e.alvo->parentObject();
    const QString nomePai = pai ? pai->objectName() : QString();

    // Tested before the rows: a star inside a related row also has a "link" parent and would
    // otherwise open that shoe.
    if (nome == QLatin1String("_estrela")) {
        if (nomePai.contains(QLatin1String("link"))) {
            // The index follows the four letters of "link": "link12" gives 12. It is checked
            // against the catalogue before use.
            const int i = nomePai.mid(nomePai.indexOf(QLatin1String("link")) + 4).toInt();
            if (i < 0 || std::size_t(i) >= App::produtos.size())
                return;
            Produto &o = App::produtos[std::size_t(i)];
            o.favorito = !o.favorito;
            // The catalogue entry is changed first, then App is told by the shoe's id, not by its
            // index.
            App::updateFavoritos(o.id);
            if (auto *linha = qobject_cast<ProdutoSlot *>(pai))
                linha->updateEstrela();
        } else {
            if (quem < 0 || std::size_t(quem) >= App::produtos.size())
                return;
            Produto &p = App::produtos[std::size_t(quem)];
            p.favorito = !p.favorito;
            App::updateFavoritos(p.id);
            // The shoe list may hold a row for this same shoe, so its star is redrawn too. Either
            // the list or the row can be absent.
            if (ProdutoLista *lista = ProdutoLista::_instance)
                if (ProdutoSlot *l = lista->linhaDoProduto(quem))
                    l->updateEstrela();
            m_estrela->irParaQuadro(p.favorito ? 1 : 2);
        }
        return;
    }
    // An exact comparison, so "_botaoVideo" does not match here and reaches its own test below.
    if (nome == QLatin1String("_botao")) {
        alternarRelacionados();
        return;
    }
    if (nome == QLatin1String("_botaoVideo")) {
        if (const Produto *p = produtoEm(quem))
            AbridorUrl::abrir(p->video);
        return;
    }
    if (nomePai.contains(QLatin1String("tecnologia"))) {
        // Skips the ten letters of "tecnologia": "tecnologia7" gives 7, a position in
        // App::tecnologias.
        const int i = nomePai.mid(nomePai.indexOf(QLatin1String("tecnologia")) + 10).toInt();
        // The page is paused and hidden before the signal goes out, so it is already inactive when
        // the receiver reacts.
        pausar();
        setVisible(false);
        emit eventoTecnologia(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, i));
        return;
    }
    if (nomePai.contains(QLatin1String("detalhe"))) {
        abrirDetalhe(nomePai.mid(nomePai.indexOf(QLatin1String("detalhe")) + 7).toInt());
        return;
    }
    if (nomePai.contains(QLatin1String("link"))) {
        const int i = nomePai.mid(nomePai.indexOf(QLatin1String("link")) + 4).toInt();
        pausar();
        setVisible(false);
        emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, i));
    }
}

// Adds one row per related id found, in the order of the shoe's own list; unknown ids are skipped.
// With ids 7 and 99, where 7 sits at index 3 and 99 nowhere, the result is a single row "link3".
// Rows are not positioned here.
void ProdutoTela::montarRelacionados()
{
    const Produto *p = produtoEm(quem);
    if (!p)
        return;
    for (std::int32_t rid : p->produtos) {
        for (std::size_t i = 0; i < App::produtos.size(); ++i) {
            if (App::produtos[i].id != rid)
                continue;
            auto *linha = m_holder->adicionar(new ProdutoSlot(), QStringLiteral("link%1").arg(i));
            linha->iniciar(int(i));
            produtosLista << linha;
            break;
        }
    }
}

// The folding itself is done by dobrarRelacionados, which receives the page's fold data and
// montarRelacionados as a callback for making the rows.
void ProdutoTela::alternarRelacionados()
{
    dobrarRelacionados(produtosLista, isAberto, m_seta, escalaSeta, m_topoRelacionados, m_baseRelacionados, scroll,
                       tamanhoLista, [this] { montarRelacionados(); });
}

void ProdutoTela::abrirZoom()
{
    const Produto *p = produtoEm(quem);
    // A zoom already open blocks a second one. The test for photos also matters to the clamp
    // below, whose upper bound would be -1 for an empty list.
    if (zoomTela || !p || !slider || p->fotos.isEmpty())
        return;
    const int atual = std::clamp(slider->imagemCorrente, 0, int(p->fotos.size()) - 1);
    // The page goes back to its top and stops scrolling while the zoom covers it from y 157 down.
    if (scroll) {
        scroll->setarPosicao(0);
        scroll->pausar();
    }
    zoomTela = adicionar(new ZoomTela(Main::fullH - 157, QStringLiteral("arquivos/produto/") + p->fotos[atual]),
                         QStringLiteral("_zoom"));
    zoomTela->setPos(0, 157);
    connect(zoomTela, &ZoomTela::fechou, this, &ProdutoTela::onFecharZoomTela);
}

// Reached from the zoom's own signal, from fecharZoom and from limpar, so it must accept that no
// zoom is open.
void ProdutoTela::onFecharZoomTela()
{
    if (!zoomTela)
        return;
    zoomTela->limpar();
    delete zoomTela.data();
    zoomTela = nullptr;
    // Restarts the scroller only if the listeners are armed; a paused page stays still.
    if (scroll && !m_ouvintes.isEmpty())
        scroll->iniciar();
}

// The mask's visibility is the state of the whole detail layer. The mask is null until iniciar has
// built the page.
bool ProdutoTela::isDetalheVisible() const { return m_mascara && m_mascara->isVisible(); }

void ProdutoTela::abrirDetalhe(int i)
{
    const Produto *p = produtoEm(quem);
    if (!p || i < 0 || i >= p->detalhes.size())
        return;
    // Stops the scroller and the holder's listeners under the mask; fecharDetalhe brings them back
    // through reiniciar.
    pausar();
    const double w = Main::fullW;
    m_mascara->setVisible(true);
    m_detalheTexto->setLarguraTexto(w - 30);
    m_detalheTexto->setHtmlText(p->detalhes[i].texto());
    const double alturaTexto = m_detalheTexto->boundingRect().height();
    // Centres the text on the screen and gives the panel 50 more above and below. On a screen 800
    // high, a text of 200 starts at 300 and the panel runs from 250 to 550.
    m_detalheTexto->setPos(15, (Main::fullH - alturaTexto) / 2);
    m_detalheFundo->setCaminho(retangulo(0, m_detalheTexto->y() - 50, w, alturaTexto + 100));
    m_detalheFundo->setVisible(true);
    m_detalheTexto->setVisible(true);
}

void ProdutoTela::fecharDetalhe()
{
    if (!m_mascara)
        return;
    m_mascara->setVisible(false);
    m_detalheTexto->setVisible(false);
    m_detalheFundo->setVisible(false);
    reiniciar();
}
