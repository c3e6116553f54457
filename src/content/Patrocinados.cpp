/*
 * Draws the list of sponsored athletes and the page of one athlete, both reading App::patrocinados
 * by index. List rows start out empty: `updateState` builds a row's name and asks for its logo
 * when the row comes within the margin. A tap leaves the list through `abrir` as an event with the
 * row's index. The page's `iniciar` creates the pieces and starts the picture, and `layout` places
 * them once the picture has loaded or failed, or at once if there is none. `limpar` takes down the
 * listener, picture, scroller and holder in that order.
 */
#include "content/Patrocinados.h"

#include "data/Patrocinado.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/PecasLinhas.h"

#include <cmath>

using namespace ConteudoComum;
using namespace PecasLinhas;

namespace {
const QString PASTA = QStringLiteral("arquivos/patrocinado/");

// Not const because `layout` writes the trimmed link back into the record; null for an index
// outside the vector, -1 included.
Patrocinado *patrocinado(int i)
{
    return i >= 0 && std::size_t(i) < App::patrocinados.size() ? &App::patrocinados[std::size_t(i)] : nullptr;
}
} // namespace

// ---- Row ---------------------------------------------------------------------------------

PatrocinadosSlot::PatrocinadosSlot() = default;

void PatrocinadosSlot::montarPecas()
{
    if (m_titulo)
        return;
    const double w = Main::fullW;
    adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *linha = adicionar(Forma::retangulo(0, ALTURA - 2, w, 2, Tema::CINZA_LINHA), QStringLiteral("_separador"));
    Roteador::setMouseEnabled(linha, false);
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 24, true, Tema::TEXTO), QStringLiteral("_titulo"));
    ArteUi::semToque(m_titulo);
    const Patrocinado *p = patrocinado(id);
    // Leaves room for the logo: with fullW 640 the name gets 500, from x 24 to 524, and the logo
    // starts at 544.
    ArteCatalogo::textoCortado(m_titulo, p ? p->nome : QString(), w - 96 - 24 - 20);
    m_titulo->setPos(24, (ALTURA - m_titulo->boundingRect().height()) / 2);
}

// Just stores the index; `montarPecas` reads it once, so this must run before the row is first
// shown or its `titulo` asked for.
void PatrocinadosSlot::iniciar(int id_, SlotGrupo *) { id = id_; }

bool PatrocinadosSlot::isAtivo() const
{
    const Patrocinado *p = patrocinado(id);
    return p && p->ativo;
}

QRectF PatrocinadosSlot::limitesLinha() const { return QRectF(0, 0, Main::fullW, ALTURA); }

Texto *PatrocinadosSlot::titulo()
{
    montarPecas();
    return m_titulo;
}

void PatrocinadosSlot::updateState(double yScroll, double tamanhoLista)
{
    if (mostrarNaMargem(yScroll, tamanhoLista, MARGEM)) {
        montarPecas();
        carregarLogo();
    }
}

void PatrocinadosSlot::carregarLogo()
{
    if (m_logoPedido)
        return;
    // Set before the checks, so a row without a record or logo is not tried again on later scroll
    // updates; `limpar` leaves it set, so a cleared row does not reload its logo.
    m_logoPedido = true;
    const Patrocinado *p = patrocinado(id);
    if (!p || p->logo.isEmpty())
        return;
    m_logo = adicionar(new LeitorImagem(), QStringLiteral("_logo"));
    // 13 above, 86 of logo and 13 below make the row's 112; 10 stay free on the right.
    m_logo->setPos(Main::fullW - 96, 13);
    Roteador::setMouseEnabled(m_logo, false);
    connect(m_logo, &LeitorImagem::terminou, this, [this] {
        if (m_logo)
            disconnect(m_logo, nullptr, this, nullptr);
        ArteUi::cacheComoBitmap(this);
        m_cacheado = true;
    });
    m_logo->lerImagem(Utilidades::obterCaminhoLocal(PASTA + p->logo), LADO_LOGO, LADO_LOGO);
}

void PatrocinadosSlot::limpar()
{
    if (m_logo) {
        LeitorImagem *l = m_logo;
        m_logo = nullptr;
        disconnect(l, nullptr, this, nullptr);
        LeitorImagem::descartar(l);
    }
}

// ---- List --------------------------------------------------------------------------------

PatrocinadosLista::PatrocinadosLista()
{
    setObjectName(QStringLiteral("patrocinadosLista"));
    _instance = this;
}

void PatrocinadosLista::montar()
{
    for (int i = 0; i < int(App::patrocinados.size()); ++i) {
        auto *linha = tomarLinha(new PatrocinadosSlot(), QStringLiteral("link%1").arg(i));
        linha->iniciar(i);
        // The step is 112 - 2 = 110: rows 0, 1 and 2 sit at 0, 110 and 220.
        linha->setY(i * (linha->altura() - 2));
    }
}

void PatrocinadosLista::aoLimpar()
{
    for (PatrocinadosSlot *l : std::as_const(linhas))
        l->limpar();
}

void PatrocinadosLista::abrir(int indice)
{
    PatrocinadosListaEvent e(PatrocinadosListaEvent::ABRIR_PATROCINADO);
    e.id = indice;
    emit evento(e);
}

// ---- Page --------------------------------------------------------------------------------

PatrocinadosTela::PatrocinadosTela()
{
    setObjectName(QStringLiteral("patrocinadosTela"));
}

PatrocinadosTela::~PatrocinadosTela()
{
    // Listeners that capture the page go before anything they touch; the holder is deleted last,
    // and its pointer is null if `limpar` already ran.
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (scroll)
        scroll->destroy();
    delete m_holder.data();
}

// One page object serves one athlete: each call adds another background and holder, and
// `m_layoutFeito` is never set back.
void PatrocinadosTela::iniciar(int id)
{
    quem = id;
    const double w = Main::fullW;
    auto *fundo = adicionar(Forma::retangulo(0, Y_SCROLL, w, Main::fullH - Y_SCROLL, Tema::PAGINA_ESCURA), QStringLiteral("_fundo"));
    Roteador::setMouseEnabled(fundo, false);
    // 1. The art.
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_holder"));
    m_tarjaPreta = m_holder->adicionar(Forma::retangulo(0, 0, w, ALTURA_TARJA, Tema::AZUL_MARINHO), QStringLiteral("_tarjaPreta"));
    m_tarjaPreta->setZValue(-1);
    Roteador::setMouseEnabled(m_tarjaPreta, false);
    m_titulo = m_holder->adicionar(ArteCatalogo::texto(QString(), 30, true, Tema::BRANCO), QStringLiteral("_titulo"));
    m_descricao = m_holder->adicionar(new TextoHtml(Tema::fonte(21), Tema::BRANCO), QStringLiteral("_descricao"));
    m_video.criar(m_holder, QStringLiteral("_tarjaVideo"), QStringLiteral("_iconeVideo"), QStringLiteral("_tituloVideo"),
                  QStringLiteral("_botaoVideo"), QStringLiteral("ASSISTIR AO VÍDEO"), false);
    // 2. The name, centred at y 12, and the body; neither takes touches.
    const Patrocinado *p = patrocinado(quem);
    m_titulo->setLarguraTexto(w - 40);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    m_titulo->setText(p ? p->nome : QString());
    m_titulo->setPos(20, 12);
    ArteUi::semToque(m_titulo);
    m_descricao->setLarguraTexto(w - 5);
    m_descricao->setHtmlText(p ? p->descricao : QString());
    m_descricao->setVisible(false);
    ArteUi::semToque(m_descricao);
    // 4. The scroller, no culling; the video button's listener.
    scroll = adicionar(new ScrollVertical(0, Y_SCROLL), QStringLiteral("_scroll"));
    scroll->setPos(0, Y_SCROLL);
    scroll->criar(w, Main::fullH - Y_SCROLL, m_holder, true, false, this);
    m_tarjaPreta->setPos(0, 0);
    if (Roteador *r = Roteador::atual()) {
        // The record is looked up at the tap, not captured, so the link opened is the one `layout`
        // has trimmed.
        m_ouvinte = r->ouvir(m_video.botao, Roteador::CLICK, this, [this](EventoToque &) {
            const Patrocinado *atual = patrocinado(quem);
            // Anything but http, https, tel and mailto is refused (and logged) by the opener.
            if (atual)
                AbridorUrl::abrir(atual->video);
        });
    }
    reiniciar();
    m_titulo->setVisible(false);
    m_descricao->setPos(0, m_titulo->y() + m_titulo->boundingRect().height() + 30);
    // 3 and 5. The featured picture; without one the page lays out at once.
    if (!p || p->imagem.isEmpty()) {
        layout();
        return;
    }
    m_imagem = m_holder->adicionar(new LeitorImagem(), QStringLiteral("_imagem"));
    Roteador::setMouseEnabled(m_imagem, false);
    connect(m_imagem, &LeitorImagem::terminou, this, [this](const LeitorImagemEvent &e) {
        if (!m_imagem)
            return;
        disconnect(m_imagem, nullptr, this, nullptr);
        // On a tablet with fullW 1000, a picture of 1400 x 1000 becomes 700 x 500 at x 150; on a
        // phone it fills the width at x 0. The test on e.width avoids a division by zero.
        const double largura = Main::isPhone ? Main::fullW : Main::fullW * 0.7;
        if (e.width > 0) {
            m_imagem->setWidth(largura);
            m_imagem->setHeight(e.height * largura / e.width);
        }
        m_imagem->setPos(std::floor((Main::fullW - largura) / 2),
                         m_titulo->y() + m_titulo->boundingRect().height() + 30);
        m_imagem->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        layout();
    });
    connect(m_imagem, &LeitorImagem::erro, this, [this] {
        if (m_imagem)
            LeitorImagem::descartar(m_imagem);
        // Null tells `layout` to place the rest as if there were no picture.
        m_imagem = nullptr;
        layout();
    });
    m_imagem->lerImagem(Utilidades::obterCaminhoLocal(PASTA + p->imagem));
}

void PatrocinadosTela::layout()
{
    // Runs once, and not after `limpar` has deleted the holder and the pieces in it.
    if (m_layoutFeito || !m_holder)
        return;
    m_layoutFeito = true;
    const double w = Main::fullW;
    const double baseTitulo = m_titulo->y() + m_titulo->boundingRect().height();
    // With the name ending at 52, no picture gives 82; a picture at 82 and 500 tall gives 590.
    double ancora = m_imagem ? m_imagem->y() + m_imagem->height() + 8 : baseTitulo + 30;
    Patrocinado *p = patrocinado(quem);
    if (p)
        p->video = Utilidades::trim(p->video);
    if (p && !p->video.isEmpty()) {
        m_video.posicionar(ancora);
        // Half an icon's width stays free on the right: at fullW 640, an icon 40 wide runs from
        // 580 to 620. Subtracting the box's left and top corrects for art that does not start at
        // its own origin.
        const double larguraIcone = m_video.seta->width();
        const QRectF caixa = m_video.seta->childrenBoundingRect();
        m_video.seta->setPos(w - 1.5 * larguraIcone - caixa.left(),
                             ancora + (Barra::ALTURA - caixa.height()) / 2 - caixa.top());
        m_video.titulo->setPos(10, ancora + (Barra::ALTURA - m_video.titulo->boundingRect().height()) / 2);
        m_video.mostrar(true);
        ancora += Barra::ALTURA + 15;
    }
    m_descricao->setPos(0, ancora);
    // Stretches the band down to the picture's bottom edge; without a picture it keeps its 70.
    if (m_imagem)
        m_tarjaPreta->setCaminho(retangulo(0, 0, w, m_imagem->y() + m_imagem->height()));
    m_titulo->setVisible(true);
    m_descricao->setVisible(true);
}

void PatrocinadosTela::reiniciar()
{
    if (scroll)
        scroll->iniciar();
}

void PatrocinadosTela::pausar() {}

void PatrocinadosTela::limpar()
{
    if (Roteador *r = Roteador::atual(); r && m_ouvinte)
        r->remover(m_ouvinte);
    m_ouvinte = 0;
    if (m_imagem) {
        // The picture is a child of the holder, so it is discarded while the holder still exists.
        LeitorImagem *l = m_imagem;
        m_imagem = nullptr;
        LeitorImagem::descartar(l);
    }
    if (scroll) {
        scroll->destroy();
        delete scroll.data();
    }
    delete m_holder.data();
    Utilidades::limparMemoria();
}
