/*
 * Fetches the objectives and lists them in two groups of rows. iniciar and onReload show the
 * loading notice, register onResultado and start the fetch; onResultado then picks the list or the
 * message. mostrarLista rebuilds the holder, the rows and the scroll from scratch, and reiniciar
 * and pausar switch touch and scrolling on and off together. A tap is recognised by comparing the
 * row pressed with the row released, through m_pressionada. The rows belong to the holder but are
 * also kept in objetivosLista, so they are deleted before it.
 */
#include "training/ObjetivoTela.h"

#include "account/Login.h"
#include "Componentes/ScrollVerticalGroup.h"
#include "data/LocalFiles.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/Loading.h"
#include "ui/PecasLinhas.h"

using PecasLinhas::filhoDe;

namespace {
constexpr double MARGEM = 20;
// Slightly more than the height of one row (120).
constexpr double MARGEM_VISIVEL = 125;

} // namespace

// ---- The row ----------------------------------------------------------------------------

ObjetivoSlot::ObjetivoSlot()
{
    const double w = Main::fullW;
    m_fundo = adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    m_fundo->setCaneta(QPen(Tema::CINZA_LINHA, 2));
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 24, true, Tema::TEXTO), QStringLiteral("_titulo"));
    m_subtitulo = adicionar(ArteCatalogo::texto(QString(), 19, false, Tema::CINZA_TEXTO), QStringLiteral("_subtitulo"));
    m_preco = adicionar(ArteCatalogo::texto(QString(), 22, true, Tema::AZUL_ACAO), QStringLiteral("_preco"));
    m_titulo->setPos(MARGEM, 12);
    m_subtitulo->setPos(MARGEM, 46);
    m_preco->setPos(MARGEM, 78);
    m_badge = adicionar(new ThumbObjetivo(), QStringLiteral("_badge"));
    // Sits 15 from the right edge and is centred in the row's height.
    m_badge->setPos(w - 15 - m_badge->width(), (ALTURA - m_badge->height()) / 2);
    ArteCatalogo::ignorarToque(m_badge);
}

ObjetivoSlot::~ObjetivoSlot() = default;

void ObjetivoSlot::iniciarSlot(const Objetivo &obj, SlotGrupo *grupo)
{
    objetivo = obj;
    grupoSlot = grupo;
    // The texts start at MARGEM and end 20 before the badge. With a screen of 640 and a badge 90
    // wide, the badge is at x 535 and the texts get 495.
    const double largura = m_badge->x() - 20 - MARGEM;
    ArteCatalogo::textoCortado(m_titulo, obj.tituloTexto(), largura);
    ArteCatalogo::textoCortado(m_subtitulo, obj.textoTexto(), largura);
    ArteCatalogo::textoCortado(m_preco, QString::number(obj.pontos) + QStringLiteral("pts"), largura);
    for (QGraphicsObject *t : {static_cast<QGraphicsObject *>(m_titulo), static_cast<QGraphicsObject *>(m_subtitulo),
                               static_cast<QGraphicsObject *>(m_preco)})
        Roteador::setMouseEnabled(t, false);
    // isConcluido is read only here, for the colours, so it must be set before iniciarSlot is
    // called.
    if (isConcluido) {
        m_fundo->setPincel(Tema::CINZA_FUNDO);
        m_titulo->setCor(Tema::CINZA_TEXTO);
        m_preco->setCor(Tema::CINZA_TEXTO);
    }
}

void ObjetivoSlot::lerImagem()
{
    m_badge->limpar();
    m_badge->configurar(objetivo);
}

void ObjetivoSlot::updateState(double yScroll, double tamanhoLista)
{
    mostrarNaMargem(yScroll, tamanhoLista, MARGEM_VISIVEL);
}

// The row only refers to its group and does not delete it.
void ObjetivoSlot::limpar()
{
    m_badge->limpar();
    grupoSlot = nullptr;
}

// ---- The screen -------------------------------------------------------------------------

ObjetivoTela::ObjetivoTela()
{
    setObjectName(QStringLiteral("objetivoTela"));
    const double w = Main::fullW;
    const double h = Main::fullH;
    m_fundoBranco = adicionar(Forma::retangulo(0, Y_LISTA, w, h - Y_LISTA, Tema::BRANCO), QStringLiteral("fundoBrancoMC"));

    m_mensagem = adicionar(ArteCatalogo::texto(SEM_CONEXAO, 24, true, Tema::CINZA_TEXTO), QStringLiteral("_mensagem"));
    m_mensagem->setLarguraTexto(w - 2 * MARGEM);
    m_mensagem->setAlinhamento(Qt::AlignHCenter);
    m_mensagem->setPos(MARGEM, Y_LISTA + 72);
    m_mensagem->setVisible(false);

    m_reload = ArteUi::criarBotaoRecarregar(this);
    m_reload->setVisible(false);
}

ObjetivoTela::~ObjetivoTela()
{
    // The callback captures this screen, so a result arriving later must not reach it once it is
    // destroyed.
    ObjetivosControle::soltarCallback(this);
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

void ObjetivoTela::iniciar()
{
    App::setarEventoAnalytics(EventoAnalytics(QStringLiteral("Objetivos"), QStringLiteral("visualizar")));
    m_tamanhoLista = Main::fullH - Y_LISTA;
    m_mensagem->setVisible(false);
    // Placed here from the message's wrapped height, so the button stays 40 below it however many
    // lines the text takes.
    m_reload->setPos((Main::fullW - m_reload->width()) / 2,
                     m_mensagem->y() + m_mensagem->boundingRect().height() + 40);
    m_reload->setVisible(false);
    if (Roteador *r = Roteador::atual())
        m_idReload = r->ouvir(m_reload, Roteador::CLICK, this, [this](EventoToque &) { onReload(); });
    // The notice goes up and the callback is registered before the fetch starts, so a result that
    // came at once would still be received and would find the notice to remove.
    colocarLoading();
    ObjetivosControle::aguardar(this, [this](ObjetivosControle::Resultado r) { onResultado(r); });
    ObjetivosControle::buscarObjetivos();
}

void ObjetivoTela::colocarLoading()
{
    // Keeps at most one notice on the screen.
    removerLoading();
    m_loading = adicionar(new Loading(ATUALIZANDO), QStringLiteral("loading"));
    m_loading->setPos((Main::fullW - m_loading->width()) / 2, (Main::fullH - m_loading->height()) / 2);
}

void ObjetivoTela::removerLoading()
{
    if (!m_loading)
        return;
    // Deleting the notice also nulls the QPointer, so a second call returns at the test above.
    remover(m_loading);
    delete m_loading.data();
}

void ObjetivoTela::onReload()
{
    colocarLoading();
    ObjetivosControle::aguardar(this, [this](ObjetivosControle::Resultado r) { onResultado(r); });
    ObjetivosControle::buscarObjetivos();
    m_mensagem->setVisible(false);
    m_reload->setVisible(false);
}

void ObjetivoTela::onResultado(ObjetivosControle::Resultado r)
{
    removerLoading();
    if (r == ObjetivosControle::Resultado::COMPLETE) {
        mostrarLista();
        return;
    }
    // The cache file is named by the user's id, so without a login there is no cache to look for.
    const bool temCache =
        Login::login && LocalFiles::isExiste(ObjetivosControle::arquivoCache(Login::login->id));
    if (temCache) {
        mostrarLista();
        if (Main::_instance)
            Main::_instance->showNotificador(AVISO_OFFLINE);
        return;
    }
    m_mensagem->setVisible(true);
    m_reload->setVisible(true);
    // Puts both above siblings left at the default level 0.
    m_mensagem->setZValue(10);
    m_reload->setZValue(10);
}

// Removing the old listeners comes first because armar returns early while m_ouvintes holds any,
// and the new holder would then get none. The lists are read again from storage, so a fresh fetch
// and an offline start share this path.
void ObjetivoTela::mostrarLista()
{
    // A reload after a list was shown starts from an empty content.
    desarmar();
    for (ObjetivoSlot *l : std::as_const(objetivosLista)) {
        l->limpar();
        delete l;
    }
    objetivosLista.clear();
    if (m_scroll)
        m_scroll->destroy();
    delete m_scroll.data();
    delete m_holder.data();

    ObjetivosControle::lerObjetivos();
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_holder"));
    // The highlight is a child of the holder, so it scrolls with the rows. It ignores the mouse,
    // so the row beneath remains the target of a press.
    m_over = m_holder->adicionar(new Forma(), QStringLiteral("_over"));
    m_over->setPincel(Tema::DESTAQUE_TOQUE);
    m_over->setVisible(false);
    Roteador::setMouseEnabled(m_over, false);
    m_scroll = new ScrollVerticalGroup(0, Y_LISTA);
    m_scroll->setObjectName(QStringLiteral("_scroll"));
    m_scroll->setParentItem(this);
    m_scroll->setPos(0, Y_LISTA);
    m_scroll->stackBefore(m_mensagem);
    // construirLinhas calls criar itself once the rows are in the holder; with both lists empty
    // the scroll is created around a holder without rows.
    if (!ObjetivosControle::objetivos.isEmpty() || !ObjetivosControle::objetivosConcluidos.isEmpty())
        construirLinhas();
    else
        m_scroll->criar(Main::fullW, m_tamanhoLista, m_holder, true, true, this);
    // The rows were added after the highlight and would be drawn over it at the same level.
    if (m_over)
        m_over->setZValue(1);
    reiniciar();
}

// Stacks everything from the top down with one running y, which both helpers advance: a heading
// takes its start from it and adds grupoHeight, a row adds its own step. A heading is created only
// for a list that has records.
void ObjetivoTela::construirLinhas()
{
    QList<SlotGrupo *> grupos;
    double y = 0;
    auto grupo = [&](const QString &titulo, const QColor &cor) {
        auto *g = new SlotGrupo(titulo, y, cor.rgb());
        grupos << g;
        y += SlotGrupo::grupoHeight;
        return g;
    };
    auto linha = [&](const Objetivo &o, SlotGrupo *g, bool concluido) {
        auto *l = new ObjetivoSlot();
        // Set before iniciarSlot, which chooses the colours from it.
        l->isConcluido = concluido;
        // The size is read before the row is appended, so the numbering starts at 0 and runs on
        // across both groups.
        l->setObjectName(QStringLiteral("link%1").arg(objetivosLista.size()));
        l->iniciarSlot(o, g);
        l->lerImagem();
        l->setParentItem(m_holder);
        l->setY(y);
        // The step is 118, not 120: neighbouring rows overlap by the outline's width of 2, so
        // their borders fall together instead of looking double.
        y += l->altura() - 2;
        objetivosLista << l;
    };
    if (!ObjetivosControle::objetivos.isEmpty()) {
        SlotGrupo *g = grupo(QStringLiteral("ATIVOS"), QColor(0x0B205A));
        for (const Objetivo &o : std::as_const(ObjetivosControle::objetivos))
            linha(o, g, false);
    }
    if (!ObjetivosControle::objetivosConcluidos.isEmpty()) {
        SlotGrupo *g = grupo(QStringLiteral("CONCLUÍDOS"), QColor(0xAAAAAA));
        for (const Objetivo &o : std::as_const(ObjetivosControle::objetivosConcluidos))
            linha(o, g, true);
    }
    // The groups are added after criar, when the rows are already in the holder.
    m_scroll->criar(Main::fullW, m_tamanhoLista, m_holder, true, true, this);
    for (SlotGrupo *g : std::as_const(grupos))
        m_scroll->addGrupo(g);
    for (ObjetivoSlot *l : std::as_const(objetivosLista))
        l->updateState(m_scroll->getY(), m_tamanhoLista);
}

// Safe to repeat as regards listeners, since armar adds none while some exist.
void ObjetivoTela::reiniciar()
{
    armar();
    if (m_scroll)
        m_scroll->iniciar();
    updateStateLista();
}

void ObjetivoTela::pausar()
{
    desarmar();
    if (m_scroll)
        m_scroll->pausar();
}

void ObjetivoTela::updateStateLista()
{
    if (!m_scroll)
        return;
    for (ObjetivoSlot *l : std::as_const(objetivosLista))
        l->updateState(m_scroll->getY(), m_tamanhoLista);
}

// Finds the row a touch fell in, starting from the item touched. A child of the holder that is not
// a row fails the cast and gives null, as does a touch without a target.
ObjetivoSlot *ObjetivoTela::linhaDe(const EventoToque &e) const
{
    if (!m_holder || !e.alvo)
        return nullptr;
    QGraphicsItem *i = filhoDe(e.alvo.data(), m_holder);
    return i ? qobject_cast<ObjetivoSlot *>(i->toGraphicsObject()) : nullptr;
}

void ObjetivoTela::armar()
{
    Roteador *r = Roteador::atual();
    // Listening twice would handle one tap two times, and without a holder there is nothing to
    // listen to.
    if (!r || !m_ouvintes.isEmpty() || !m_holder)
        return;
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) {
        ObjetivoSlot *l = linhaDe(e);
        // A concluded row is remembered too but gets no highlight. The QPointer becomes null if
        // the row is deleted before the release.
        m_pressionada = l;
        if (!l || l->isConcluido || !m_over)
            return;
        QPainterPath p;
        p.addRect(0, 0, Main::fullW, l->altura());
        m_over->setCaminho(p);
        // Row and highlight share the holder as parent, so the row's position can be used
        // unchanged.
        m_over->setPos(l->pos());
        m_over->setVisible(true);
    });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
        // Movement takes away only the highlight; the release decides whether it was a tap.
        if (m_over)
            m_over->setVisible(false);
    });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) {
        if (m_over)
            m_over->setVisible(false);
        ObjetivoSlot *l = linhaDe(e);
        // Pressing one row and releasing on another opens nothing.
        const bool mesma = l && l == m_pressionada;
        m_pressionada = nullptr;
        if (!mesma || l->isConcluido)
            return;
        // A copy, because opening another screen may take down this one with its rows. Pausing
        // first stops the list from taking further touches.
        const Objetivo o = l->objetivo;
        pausar();
        if (App *app = App::_instance)
            app->abrirTela(o.tipoArea.value_or(QString()), o.valorArea.value_or(QString()));
    });
}

void ObjetivoTela::desarmar()
{
    m_ouvintes.limpar();
}

void ObjetivoTela::limpar()
{
    // The reload listener is not part of m_ouvintes, so desarmar does not remove it. Setting the
    // id to 0 keeps it from being removed twice.
    if (m_idReload) {
        if (Roteador *r = Roteador::atual())
            r->remover(m_idReload);
        m_idReload = 0;
    }
    for (ObjetivoSlot *l : std::as_const(objetivosLista)) {
        l->limpar();
        delete l;
    }
    objetivosLista.clear();
    desarmar();
    if (m_scroll)
        m_scroll->destroy();
    delete m_scroll.data();
    delete m_holder.data();
    removerLoading();
    // Drops a result still awaited, which would otherwise build a list on a cleared screen.
    ObjetivosControle::soltarCallback(this);
    Utilidades::limparMemoria();
}
