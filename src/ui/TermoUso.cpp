/*
 * Lays out a full-screen dialog from top to bottom, each piece placed from the measured end of the
 * one above, and shows its long text in one of two ways. The constructor places the icon, title
 * and buttons and prepares the text hidden. criarTexto then either moves that text into a scroller
 * or opens a separate view on the scene, both filling the space between m_tituloBaixo and
 * topoBotoes(). limpar takes down whichever was built.
 */
#include "ui/TermoUso.h"

#include "Componentes/ScrollVertical.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/VisualizadorHtml.h"

#include <QGraphicsScene>

namespace {
constexpr double TOPO_CAIXA = 72.35;
constexpr double FAIXAS = 144; // the navigation bar's band above the box and one as tall below it
constexpr double LADO_ICONE = 64;
constexpr double MARGEM_TITULO = 30;
} // namespace

TermoUso::TermoUso(const QString &modo, const QString &titulo, const QString &texto, const QStringList &textoBotoes,
                   bool isWebView, double altura, int icone)
    : DialogoResposta(modo, SIM_NAO, textoBotoes)
    , m_isWebView(isWebView)
    , m_altura(altura == -1 ? Main::fullH : altura)
    , m_texto(texto)
{
    const double w = Main::fullW;
    adicionar(Forma::retangulo(0, 0, w, m_altura, Tema::MASCARA), QStringLiteral("_mascara"));
    m_caixaTopo = TOPO_CAIXA;
    // For a height of 568 the box is 424 tall, from 72.35 to 496.35, which leaves 71.65 below it.
    const double caixaAltura = m_altura - FAIXAS;
    adicionar(Forma::retangulo(0, m_caixaTopo, w, caixaAltura, Tema::BRANCO), QStringLiteral("_fundo"));

    // Header: the icon (one drawing per frame), then the title, centred in the box.
    auto *iconeClip = adicionar(new MolduraExtended(), QStringLiteral("_icone"));
    iconeClip->noQuadro(EXCLAMACAO, Icones::exclamacao(LADO_ICONE));
    iconeClip->setPos((w - LADO_ICONE) / 2, m_caixaTopo + 10);
    double yTitulo = m_caixaTopo + 10;
    if (icone > 0) {
        iconeClip->irParaQuadro(icone);
        // With an icon the title starts at 82.35 + 64 + 10 = 156.35, without one at 82.35.
        yTitulo = iconeClip->y() + LADO_ICONE + 10;
    } else {
        iconeClip->setVisible(false);
    }
    auto *tituloTexto = adicionar(new Texto(titulo, Tema::fonte(Tema::TAMANHO_TITULO, true), Tema::AZUL_MARINHO),
                                  QStringLiteral("_titulo"));
    ArteUi::semToque(tituloTexto);
    const double larguraMax = w - 2 * MARGEM_TITULO;
    // Only a title too wide for one line gets a fixed width and wraps; a shorter one keeps its
    // natural width and is centred by its position alone.
    if (ArteUi::larguraNatural(tituloTexto) > larguraMax) {
        tituloTexto->setLarguraTexto(larguraMax);
        tituloTexto->setAlinhamento(Qt::AlignHCenter);
    }
    tituloTexto->setPos((w - tituloTexto->boundingRect().width()) / 2, yTitulo);
    // Taken after any wrapping, since the text area of either mode starts 8 units below this.
    m_tituloBaixo = yTitulo + tituloTexto->boundingRect().height();

    const double caixaBaixo = m_caixaTopo + caixaAltura;
    criarBotoes(0, w, w * 0.8, caixaBaixo - 4 * Tema::ALTURA_BOTAO - 30);

    m_descritivo = adicionar(new TextoHtml(Tema::fonte(Tema::TAMANHO_TEXTO), Tema::TEXTO), QStringLiteral("_descritivo"));
    m_descritivo->setLarguraTexto(w - 70);
    m_descritivo->setHtmlText(m_texto);
    m_descritivo->setPos(30, m_tituloBaixo + 8);
    // Until criarTexto builds the text area, the text is not shown; in web-view mode the
    // view shows it instead.
    m_descritivo->setVisible(false);
}

// The web view is added to the scene itself, not to this dialog, so it would outlive the dialog if
// it were not closed here.
TermoUso::~TermoUso() { fecharWebView(); }

ScrollVertical *TermoUso::scroller() const { return m_scroller; }

VisualizadorHtml *TermoUso::visualizador() const
{
    return m_webView ? qobject_cast<VisualizadorHtml *>(m_webView->widget()) : nullptr;
}

void TermoUso::criarTexto()
{
    if (m_isWebView)
        abrirWebView();
    else
        criarScroller();
}

void TermoUso::criarScroller()
{
    // A second call keeps the scroller already there, and after limpar has dropped the text there
    // is nothing to scroll.
    if (m_scroller || !m_descritivo)
        return;
    const double topo = m_tituloBaixo + 8;
    // A title long enough to reach the buttons gives a height of 0, not a negative one.
    const double altura = qMax(0.0, topoBotoes() - 8 - topo);

    m_holder = new MolduraExtended();
    m_descritivo->setParentItem(m_holder);
    // The scroller's own window already starts at topo, so inside the holder the text begins at 0
    // and keeps only its left margin.
    m_descritivo->setPos(30, 0);
    m_descritivo->setVisible(true);

    // The text scrolls in a window as wide as the screen, from below the title to above
    // the buttons.
    m_scroller = adicionar(new ScrollVertical(0, topo), QStringLiteral("_scroller"));
    m_scroller->criar(Main::fullW, altura, m_holder);
    m_scroller->iniciar();
}

void TermoUso::abrirWebView()
{
    if (m_webView)
        return;
    QGraphicsScene *cena = scene();
    if (!cena) {
        qCWarning(logUi) << "web view do termo pedida fora do palco: ignorada";
        return;
    }
    // The view is a surface of its own, placed in screen coordinates above everything.
    const QPointF inicio = mapToScene(QPointF(10, m_tituloBaixo + 8));
    const QPointF fim = mapToScene(QPointF(0, topoBotoes() - 10));
    const double largura = cena->sceneRect().width() - 20;
    const double altura = qMax(0.0, fim.y() - inicio.y());

    auto *vista = new VisualizadorHtml();
    QFont f = Tema::fonte(Tema::TAMANHO_TEXTO);
    // The view does not inherit the dialog's scale, so the font is scaled by hand: at a vertical
    // scale of 2 the size doubles. Qt needs a pixel size above zero, hence the minimum of 1.
    f.setPixelSize(qMax(1, qRound(Tema::TAMANHO_TEXTO * sceneTransform().m22())));
    vista->setFont(f);
    vista->documento()->setDefaultFont(f);
    vista->setHtml(m_texto);

    auto *proxy = new QGraphicsProxyWidget();
    proxy->setObjectName(QStringLiteral("_webView"));
    proxy->setWidget(vista);
    proxy->setMinimumSize(0, 0);
    // Scene items start at z 0, so 1 puts the view over the dialog and its siblings.
    proxy->setZValue(1);
    cena->addItem(proxy);
    proxy->setPos(inicio);
    proxy->resize(largura, altura);
    m_webView = proxy;
}

void TermoUso::fecharWebView()
{
    if (!m_webView)
        return;
    QGraphicsProxyWidget *p = m_webView;
    m_webView = nullptr;
    Exibicao::desanexar(p);
    delete p; // disposes the view with it
}

void TermoUso::limpar()
{
    desarmarBotoes();
    // The order matters: destroy gives the holder back before the scroller is deleted, and only
    // then can the holder be deleted here, once.
    if (m_scroller) {
        ScrollVertical *s = m_scroller;
        m_scroller = nullptr;
        s->destroy(); // hands the holder back
        delete s;
    }
    // There is a holder only in scroller mode. In web-view mode the hidden text is still a child
    // of the dialog and goes with it.
    if (m_holder) {
        delete m_holder.data(); // with the text inside it
        m_holder = nullptr;
        m_descritivo = nullptr;
    }
    fecharWebView();
    m_texto.clear();
}
