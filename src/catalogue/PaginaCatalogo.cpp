/*
 * Runs the shared part of a product page: it lays out the head, photos and bars, then handles
 * scrolling, taps, the zoom and the look gallery. A page class calls comecar, adds its bars while
 * acumulado grows, and calls terminar, which creates the scroller over the finished holder.
 * reiniciarPagina and pausarPagina switch the tap listeners on and off, and a non-empty m_ouvintes
 * also marks the page as active when an overlay closes. A release on the holder goes to onSoltar,
 * which picks the action from the object names given during building.
 */
#include "catalogue/PaginaCatalogo.h"

#include "catalogue/DobraRelacionados.h"
#include "catalogue/LookTela.h"
#include "catalogue/ProdutoSlot.h"
#include "Componentes/TouchSheet.h"
#include "data/Vestuario.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/Tela.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/LeitorImagem.h"
#include "ui/PecasLinhas.h"
#include "ui/SliderFotos.h"
#include "ui/ZoomTela.h"

#include <QFontMetricsF>

using PecasLinhas::retangulo;

namespace {
constexpr double LADO_ESTRELA = 48;

// Reads the index out of a row name: "link12" has the prefix at 0 with size 4, so the rest is
// "12". Callers check first that the name contains the prefix, as a missing one would cut at the
// wrong place.
int numeroApos(const QString &nome, QLatin1String prefixo)
{
    return nome.mid(nome.indexOf(prefixo) + prefixo.size()).toInt();
}

} // namespace

PaginaCatalogo::PaginaCatalogo(Tela *tela)
    : m_tela(tela)
{
}

PaginaCatalogo::~PaginaCatalogo()
{
    // The listeners were registered with m_tela as context and capture this, so they go first. In
    // MochilaTela the screen base is listed before this class, so m_tela still exists here.
    if (Roteador *r = Roteador::atual())
        r->removerContexto(m_tela);
    if (scroll)
        scroll->destroy();
    // After limparPagina both pointers are already null, and deleting null does nothing.
    delete m_holder.data();
}

Forma *PaginaCatalogo::barra(const QString &nomeFaixa, const QString &nomeIcone, const QString &nomeTitulo,
                             const QString &glifo, const QString &legenda, const QString &nomeValor, const QString &valor)
{
    // Draws at the current acumulado without moving it, so callers can still place arrows and
    // buttons on the same band.
    return ArteCatalogo::barraPagina(m_holder, acumulado, ALTURA_BARRA, nomeFaixa, nomeIcone, nomeTitulo, glifo, legenda,
                                     nomeValor, valor);
}

// A transparent button spanning a band.
Forma *PaginaCatalogo::botaoSobre(const QString &nome, double y)
{
    // Alpha 1 of 255 is practically invisible. The name matters more than the look, because
    // onSoltar matches it to choose the action.
    return m_holder->adicionar(Forma::retangulo(0, y, Main::fullW, ALTURA_BARRA, QColor(255, 255, 255, 1)), nome);
}

void PaginaCatalogo::comecar(const QString &nome)
{
    const double w = Main::fullW;
    const double h = Main::fullH;
    tamanhoSlider = Main::isPhone ? 450 : 500;
    // The visible height of the scroller, from y 72 to the bottom of the screen.
    tamanhoLista = h - Y_SCROLL;

    m_tela->adicionar(Forma::retangulo(0, Y_SCROLL, w, h - Y_SCROLL, Tema::PAGINA_ESCURA), QStringLiteral("_tarjaPreta"));
    m_holder = new ListaLinhas();
    m_holder->setObjectName(QStringLiteral("_holder"));
    // The height of 10 is provisional; terminar stretches it once the bars are known.
    m_tarjaPretaInterna =
        m_holder->adicionar(Forma::retangulo(0, Y_SLIDER, w, 10, Tema::PAGINA_ESCURA), QStringLiteral("_tarjaPreta"));
    m_holder->adicionar(Forma::retangulo(0, 0, w, Y_SLIDER, Tema::BRANCO), QStringLiteral("_fundoTopo"));

    // The slider on its white panel; the photos load at the end.
    m_holder->adicionar(Forma::retangulo(0, Y_SLIDER, w, tamanhoSlider, Tema::BRANCO), QStringLiteral("_fundoBranco"));
    slider = m_holder->adicionar(new SliderFotos(tamanhoSlider, LeitorImagem::VERTICAL), QStringLiteral("_slider"));
    slider->setPos(0, Y_SLIDER);
    // Registered apart from m_ouvintes, so desarmar does not remove it.
    if (Roteador *r = Roteador::atual())
        r->ouvir(slider, Roteador::MOUSE_UP, m_tela, [this](EventoToque &) { abrirZoom(); });

    // The layout counts on the fixed photo height.
    acumulado = Y_SLIDER + tamanhoSlider + 8;

    // The head: the star at the right, the name centred unless it would reach the star.
    m_estrela = ArteCatalogo::cabecaPagina(m_holder, nome, Y_SLIDER, LADO_ESTRELA);
}

void PaginaCatalogo::barraLooks()
{
    const QList<Look> *looks = looksPagina();
    // Without this bar there is no `_botaoLook` to tap, so the gallery is not opened for an empty
    // list.
    if (!looks || looks->isEmpty())
        return;
    barra(QStringLiteral("_tarjaTitulo"), QStringLiteral("_correrIcone"), QStringLiteral("_tituloCorrer"), QStringLiteral("◉"),
          QStringLiteral("LOOKS"), QString(), QString());
    auto *s = m_holder->adicionar(ArteCatalogo::seta(), QStringLiteral("_setaLook"));
    s->setRotation(-90);
    s->setPos(Main::fullW - 32, acumulado + ALTURA_BARRA / 2);
    botaoSobre(QStringLiteral("_botaoLook"), acumulado);
    acumulado += ALTURA_BARRA + 8;
}

void PaginaCatalogo::barraHtml(const QString &nomeFaixa, const QString &nomeIcone, const QString &nomeTitulo,
                               const QString &glifo, const QString &legenda, const QString &nomeTexto, const QString &html)
{
    const double w = Main::fullW;
    Forma *faixa = barra(nomeFaixa, nomeIcone, nomeTitulo, glifo, legenda, QString(), QString());
    auto *texto = m_holder->adicionar(ArteCatalogo::texto(QString(), 21, false, Tema::BRANCO), nomeTexto);
    texto->setLarguraTexto(w - 20);
    texto->setHtmlText(html);
    texto->setPos(10, acumulado + ALTURA_BARRA + 8);
    // Measured only after the width and the HTML are set, since both decide the wrapping. With
    // acumulado 600 and a text 100 high, the text starts at 672, the band is 672 + 100 + 8 - 600 =
    // 180 high and the next bar starts at 788.
    const double altura = texto->y() + texto->boundingRect().height() + 8 - acumulado;
    faixa->setCaminho(retangulo(0, acumulado, w, altura));
    acumulado += altura + 8;
}

void PaginaCatalogo::barraVideo(QString &video)
{
    // Trimmed in the caller's own string, so a link of blanks counts as none and the tap later
    // opens the trimmed link through itemPagina.
    video = Utilidades::trim(video);
    if (video.isEmpty())
        return;
    barra(QStringLiteral("_tarjaVideo"), QStringLiteral("_iconeVideo"), QStringLiteral("_tituloVideo"), QStringLiteral("▶"),
          QStringLiteral("ASSISTIR AO VÍDEO"), QString(), QString());
    botaoSobre(QStringLiteral("_botaoVideo"), acumulado);
    acumulado += ALTURA_BARRA + 8;
}

void PaginaCatalogo::barraDescricao(const QString &descricao)
{
    if (descricao.isEmpty())
        return;
    const double w = Main::fullW;
    barra(QStringLiteral("_tarjaDescritivo"), QStringLiteral("_descritivoIcone"), QStringLiteral("_tituloDescritivo"),
          QStringLiteral("≡"), QStringLiteral("DESCRIÇÃO"), QString(), QString());
    const double base = acumulado + ALTURA_BARRA;
    auto *painel =
        m_holder->adicionar(Forma::retangulo(0, base + 8, w, 10, Tema::BRANCO), QStringLiteral("_tarjaDescritivoBranca"));
    Roteador::setMouseEnabled(painel, false);
    auto *texto = m_holder->adicionar(ArteCatalogo::texto(QString(), 21, false, Tema::TEXTO), QStringLiteral("_descritivo"));
    texto->setLarguraTexto(w - 20);
    texto->setText(descricao);
    texto->setPos(10, base + 20);
    // With acumulado 600 the panel starts at 672 and the text at 684. A text 100 high gives a
    // panel of 684 + 100 + 15 - 672 = 127, and the next bar starts at 600 + 64 + 8 + 127 + 15 =
    // 814, which is 15 below the panel.
    const double alturaPainel = texto->y() + texto->boundingRect().height() + 15 - (base + 8);
    painel->setCaminho(retangulo(0, base + 8, w, alturaPainel));
    acumulado += ALTURA_BARRA + 8 + alturaPainel + 15;
}

void PaginaCatalogo::barraRelacionados()
{
    // Shown when one related id names an apparel item.
    bool tem = false;
    for (std::int32_t rid : relacionadosPagina())
        for (const Vestuario &o : App::vestuarios)
            tem = tem || o.id == rid;
    // Leaving here also leaves m_seta null, which is harmless because no `_botao` exists to start
    // the fold.
    if (!tem)
        return;
    m_topoRelacionados = acumulado;
    barra(QStringLiteral("_tarja"), QStringLiteral("_relacionadoIcone"), QStringLiteral("_tituloBotao"), QStringLiteral("+"),
          QStringLiteral("VESTUÁRIO RELACIONADO"), QString(), QString());
    // The bottom edge of the band; together with m_topoRelacionados it gives the fold its place.
    m_baseRelacionados = acumulado + ALTURA_BARRA;
    m_seta = m_holder->adicionar(ArteCatalogo::seta(), QStringLiteral("_seta"));
    m_seta->setPos(Main::fullW - 32, acumulado + ALTURA_BARRA / 2);
    // The arrow's original scale, kept so the fold has a fixed reference however often it is
    // toggled.
    escalaSeta = m_seta->scaleY();
    botaoSobre(QStringLiteral("_botao"), acumulado);
    acumulado = m_baseRelacionados + 10;
}

void PaginaCatalogo::terminar()
{
    const double w = Main::fullW;
    m_over = m_holder->adicionar(new Forma(), QStringLiteral("_over"));
    m_over->setPincel(Tema::DESTAQUE_TOQUE);
    m_over->setVisible(false);
    m_over->setZValue(3);
    // The highlight lies above the rows (z 3), so it must not become the target of the taps meant
    // for them.
    Roteador::setMouseEnabled(m_over, false);

    // The page's backdrop, never shorter than the screen (before the scroller measures).
    m_tarjaPretaInterna->setCaminho(retangulo(0, Y_SLIDER, w, std::max(acumulado, Main::fullH - Y_SLIDER)));
    // A press on `_slider` starts no drag.
    scroll = m_tela->adicionar(new ScrollVertical(0, Y_SCROLL), QStringLiteral("_scroll"));
    scroll->setPos(0, Y_SCROLL);
    scroll->criar(w, tamanhoLista, m_holder, false, true, m_tela);
    scroll->iniciar();

    if (const ItemBase *item = itemPagina()) {
        // Frame 1 is the marked star and frame 2 the unmarked one, here and wherever the page star
        // is set.
        m_estrela->irParaQuadro(item->favorito ? 1 : 2);
        slider->iniciar(pastaFotos(), item->fotos);
    }
}

void PaginaCatalogo::armar()
{
    Roteador *r = Roteador::atual();
    // Does nothing on an unbuilt page, and nothing when already armed: a second set of listeners
    // would handle one tap twice and flip a favourite back.
    if (!r || !m_holder || !m_ouvintes.isEmpty())
        return;
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, m_tela, [this](EventoToque &e) { onPressionar(e); });
    // A moving finger means a drag, so the row no longer looks pressed.
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, m_tela, [this](EventoToque &) { esconderOver(); });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, m_tela, [this](EventoToque &e) { onSoltar(e); });
}

void PaginaCatalogo::desarmar()
{
    m_ouvintes.limpar();
}

void PaginaCatalogo::esconderOver()
{
    if (m_over)
        m_over->setVisible(false);
}

void PaginaCatalogo::reiniciarPagina()
{
    armar();
    // While the zoom or the gallery covers the page the scroller stays stopped; closing the
    // overlay starts it.
    if (scroll && !zoomTela && !lookTela)
        scroll->iniciar();
    // Favourites can change on other screens while this page is paused, so the page star and the
    // related stars are read again.
    if (const ItemBase *item = itemPagina(); item && m_estrela)
        m_estrela->irParaQuadro(item->favorito ? 1 : 2);
    for (VestuarioSlot *l : std::as_const(vestuariosLista))
        l->updateEstrela();
}

void PaginaCatalogo::pausarPagina()
{
    // Emptying the group also tells fecharZoom and fecharLook not to restart the scroller.
    desarmar();
    if (scroll)
        scroll->pausar();
}

void PaginaCatalogo::limparPagina()
{
    // Comes first so that closing the overlays below leaves the scroller stopped.
    desarmar();
    fecharLook();
    fecharZoom();
    if (slider) {
        slider->limpar();
        delete slider.data();
    }
    // The rows sit in the holder, so they are cleaned and their pointers dropped before the holder
    // is deleted.
    for (VestuarioSlot *l : std::as_const(vestuariosLista))
        l->limpar();
    vestuariosLista.clear();
    if (scroll) {
        scroll->destroy();
        delete scroll.data();
    }
    // A QPointer, so this does nothing if the holder already went with the scroller.
    delete m_holder.data();
    Utilidades::limparMemoria();
}

void PaginaCatalogo::updateStateLista()
{
    if (!scroll)
        return;
    // Tells the holder which stretch is in view: the scroll offset and the visible height.
    if (m_holder)
        m_holder->atualizar(scroll->getY(), tamanhoLista);
}

void PaginaCatalogo::onPressionar(EventoToque &e)
{
    // A press on a star is not passed on to the page's own press handling.
    if (!e.alvo || e.alvo->objectName() == QLatin1String("_estrela"))
        return;
    pressionarProprio(e);
}

void PaginaCatalogo::onSoltar(EventoToque &e)
{
    esconderOver();
    if (!e.alvo)
        return;
    const QString nome = e.alvo->objectName();
    // The parent tells apart pieces that share a name: a related row's star has a parent named
    // "link" plus a number, the page star does not.
    QGraphicsObject *pai = e.alvo->parentObject();
    const QString nomePai = pai ? pai->objectName() : QString();
    const QLatin1String link("link");

    // 1. A related row's star: the apparel item's favourite.
    if (nome == QLatin1String("_estrela") && nomePai.contains(link)) {
        // The number is an index in App::vestuarios, as montarRelacionados wrote it, not an
        // apparel id.
        const int j = numeroApos(nomePai, link);
        if (j < 0 || std::size_t(j) >= App::vestuarios.size())
            return;
        Vestuario &o = App::vestuarios[std::size_t(j)];
        o.favorito = !o.favorito;
        App::updateFavoritosVestuario(o.id);
        if (auto *linha = qobject_cast<VestuarioSlot *>(pai))
            linha->updateEstrela();
        return;
    }
    // 2. The page star.
    if (nome == QLatin1String("_estrela")) {
        alternarFavoritoPagina();
        // Read again after the flip, so the star shows the stored state.
        if (const ItemBase *item = itemPagina())
            m_estrela->irParaQuadro(item->favorito ? 1 : 2);
        return;
    }
    // 3.
    if (nome == QLatin1String("_botao")) {
        alternarRelacionados();
        return;
    }
    // 4. Only through the URL opener (http, https, tel, mailto).
    if (nome == QLatin1String("_botaoVideo")) {
        if (const ItemBase *item = itemPagina())
            AbridorUrl::abrir(item->video);
        return;
    }
    // 5.
    if (nome == QLatin1String("_botaoLook")) {
        abrirLook();
        return;
    }
    // 6. The page's own pieces (technology pictures).
    if (soltarProprio(nome, pai))
        return;
    // 7. A related row; the page keeps its own item.
    if (nomePai.contains(link)) {
        const int j = numeroApos(nomePai, link);
        // Paused and hidden before the call, as abrirRelacionado expects.
        m_tela->pausar();
        m_tela->setVisible(false);
        abrirRelacionado(j);
    }
}

void PaginaCatalogo::montarRelacionados()
{
    // Rows follow the order of the related ids. With ids 40, 12 and apparel ids 12, 30, 40 the
    // rows are named "link2" and "link0". An id without an item adds no row.
    for (std::int32_t rid : relacionadosPagina()) {
        for (std::size_t j = 0; j < App::vestuarios.size(); ++j) {
            if (App::vestuarios[j].id != rid)
                continue;
            auto *linha = m_holder->adicionar(new VestuarioSlot(), QStringLiteral("link%1").arg(j));
            linha->iniciar(int(j));
            vestuariosLista << linha;
            break;
        }
    }
}

void PaginaCatalogo::alternarRelacionados()
{
    // The row building is passed as a callback, so a page whose fold stays closed need not create
    // the rows.
    dobrarRelacionados(vestuariosLista, isAberto, m_seta, escalaSeta, m_topoRelacionados, m_baseRelacionados, scroll,
                       tamanhoLista, [this] { montarRelacionados(); });
}

void PaginaCatalogo::abrirZoom()
{
    const ItemBase *item = itemPagina();
    // One overlay at a time. The check for empty photos also protects the clamp below, whose upper
    // bound would otherwise be -1.
    if (zoomTela || lookTela || !item || !slider || item->fotos.isEmpty())
        return;
    // With 3 photos, a slider position of 5 becomes 2 and -1 becomes 0.
    const int atual = std::clamp(slider->imagemCorrente, 0, int(item->fotos.size()) - 1);
    if (scroll) {
        // Back to the top, so the photos lie at 72 + 85 = 157, exactly where the zoom is placed.
        scroll->setarPosicao(0);
        scroll->pausar();
    }
    zoomTela = m_tela->adicionar(new ZoomTela(Main::fullH - Y_INTERNA, pastaFotos() + item->fotos[atual]),
                                 QStringLiteral("_zoom"));
    zoomTela->setPos(0, Y_INTERNA);
    QObject::connect(zoomTela, &ZoomTela::fechou, m_tela, [this] { fecharZoom(); });
}

void PaginaCatalogo::fecharZoom()
{
    if (!zoomTela)
        return;
    // Disconnected before the cleaning, so a late signal cannot call this method again.
    QObject::disconnect(zoomTela, nullptr, m_tela, nullptr);
    zoomTela->limpar();
    ZoomTela *z = zoomTela;
    // Cleared at once, since deleteLater leaves the object alive for a while and isZoomVisible
    // must already say no.
    zoomTela = nullptr;
    m_tela->remover(z);
    z->deleteLater(); // the close may come from the zoom's own button
    // Only an active page scrolls again; a paused page or one being cleaned stays still.
    if (scroll && !m_ouvintes.isEmpty())
        scroll->iniciar();
}

void PaginaCatalogo::abrirLook()
{
    const QList<Look> *looks = looksPagina();
    if (zoomTela || lookTela || !looks)
        return;
    if (scroll) {
        // The gallery also starts at y 157, so the page is brought back to the top and held there.
        scroll->setarPosicao(0);
        scroll->pausar();
    }
    lookTela = m_tela->adicionar(new LookTela(Main::fullH - Y_INTERNA, *looks, pastaLooks()), QStringLiteral("_look"));
    lookTela->setPos(0, Y_INTERNA);
    QObject::connect(lookTela, &LookTela::fechou, m_tela, [this] { fecharLook(); });
}

void PaginaCatalogo::fecharLook()
{
    if (!lookTela)
        return;
    // Same order as fecharZoom: cut the signal, clean, clear the pointer, detach, and delete
    // later.
    QObject::disconnect(lookTela, nullptr, m_tela, nullptr);
    lookTela->limpar();
    LookTela *l = lookTela;
    lookTela = nullptr;
    m_tela->remover(l);
    l->deleteLater(); // the close may come from the gallery's own button
    if (scroll && !m_ouvintes.isEmpty())
        scroll->iniciar();
}

// Together with fecharPopupLook this serves the first Back step: the popup inside the gallery
// closes while the gallery stays open.
bool PaginaCatalogo::popupAberto() const { return lookTela && lookTela->isPopupVisible(); }

void PaginaCatalogo::fecharPopupLook()
{
    if (lookTela)
        lookTela->isFecharPopup();
}
