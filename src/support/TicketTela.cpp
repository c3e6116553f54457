/*
 * Runs the conversation list screen: fetches the list, shows it, keeps a copy on disk and reports
 * the row the user opens. buscarConversas clears the old list and sends the request; aoResponder
 * chooses between the server's list, the cached one and the connection dialog; criarListagem
 * builds the rows, and clicar emits ABRIR_CONVERSA with a row's index. That index refers to
 * conversas, so m_linhas and conversas must keep the same order. The loading box, dialog, notice
 * and new conversation window share m_mascara, which is raised first and the window after it.
 * pausar and reiniciar release and restore the list's listeners around an opened conversation, and
 * limpar takes the whole screen down.
 */
#include "support/TicketTela.h"

#include "account/Login.h"
#include "Componentes/ScrollVertical.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/SemBackup.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/NavegacaoBase.h"
#include "shell/Resposta.h"
#include "shell/Utilidades.h"
#include "support/ArquivoSuporte.h"
#include "support/NovaConversaWindow.h"
#include "support/PedidoSuporte.h"
#include "support/RegrasSuporte.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/JanelaOpcoes.h"
#include "ui/JanelaOpcoesEvent.h"
#include "ui/Loading.h"
#include "ui/LoginErro.h"
#include "ui/TextosDialogos.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {
const char *const RAIZ_CACHE = "Conversa";
const char *const LISTA_CACHE = "conversas";
const QString VAZIA = QStringLiteral("Você não tem conversas registradas, para iniciar uma toque no botão +.");

MolduraExtended *desenharReload()
{
    auto *m = new MolduraExtended();
    const double l = TicketTela::LADO_RELOAD;
    m->adicionar(Forma::arredondado(0, 0, l, l, 8, Tema::AZUL_ACAO), QStringLiteral("_fundo"));
    QPainterPath arco;
    // arcMoveTo sets the starting point; without it arcTo would draw a line from the origin. Qt
    // counts angles counter-clockwise from three o'clock, so 300 degrees from 60 end at 360 and
    // leave the gap at the upper right, where the arrow head goes.
    arco.arcMoveTo(14, 14, l - 28, l - 28, 60);
    arco.arcTo(14, 14, l - 28, l - 28, 60, 300);
    auto *seta = m->adicionar(ArteCatalogo::icone(arco, Tema::BRANCO, 4));
    QPainterPath ponta;
    ponta.moveTo(l - 20, 10);
    ponta.lineTo(l - 19, 22);
    ponta.lineTo(l - 31, 20);
    auto *p = m->adicionar(ArteCatalogo::icone(ponta, Tema::BRANCO, 4));
    ArteUi::semToque(seta);
    ArteUi::semToque(p);
    return m;
}
} // namespace

// ---- The cache file ----------------------------------------------------------------------

QByteArray TicketTela::xmlConversas(const std::vector<Conversa> &lista)
{
    using namespace ArquivoSuporte;
    // Element names and flag texts must match lerXmlConversas. Flags are written as 1 and 0
    // because RegrasSuporte::flag accepts the text "1" alone; "true" would be read back as false.
    return escreverLista(RAIZ_CACHE, LISTA_CACHE, "conversa", lista, [](QByteArray &x, const Conversa &c) {
        elementoNumero(x, "Id", c.id);
        elementoTexto(x, "Nome", c.nome);
        elemento(x, "Ativo", c.ativo ? "1" : "0");
        elementoTexto(x, "DataCriacao", c.dataCriacao);
        elemento(x, "TemMensagemParaLer", c.temMensagemParaLer ? "1" : "0");
    });
}

std::optional<std::vector<Conversa>> TicketTela::lerXmlConversas(const QString &caminho)
{
    return ArquivoSuporte::lerLista<Conversa>(caminho, LISTA_CACHE, "conversa", [](const pugi::xml_node &no) {
        Conversa c;
        c.id = ArquivoSuporte::inteiro(no, "Id");
        c.nome = ArquivoSuporte::texto(no, "Nome");
        c.ativo = RegrasSuporte::flag(ArquivoSuporte::texto(no, "Ativo"));
        // Taken as stored: the cache already holds dd/mm/yyyy, and tratarData would turn that form
        // into an empty text.
        c.dataCriacao = ArquivoSuporte::texto(no, "DataCriacao");
        c.temMensagemParaLer = RegrasSuporte::flag(ArquivoSuporte::texto(no, "TemMensagemParaLer"));
        return c;
    });
}

// ---- Creation ----------------------------------------------------------------------------

TicketTela::TicketTela()
{
    setObjectName(QStringLiteral("ticket"));
    lerMensagensNaoEnviadas();
    // Without a user prefix m_cache stays empty, which turns the cache off; each use of the path
    // tests for that.
    if (const auto prefixo = ArquivoSuporte::prefixoUsuario())
        m_cache = Armazenamento::emPrivado(*prefixo + QStringLiteral("_conversas.xml"));

    const double w = Main::fullW;
    const double h = Main::fullH;
    m_fundo = adicionar(Forma::retangulo(0, Y_BARRA, w, h - Y_BARRA, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    Roteador::setMouseEnabled(m_fundo, false);

    m_addBTN = adicionar(new NovaConversaBotao(), QStringLiteral("_addBTN"));
    m_addBTN->iniciar();

    m_titulo = adicionar(ArteCatalogo::texto(QStringLiteral("CONVERSAS"), 30, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    m_titulo->setPos(20, Y_RELOAD + (LADO_RELOAD - m_titulo->boundingRect().height()) / 2);
    ArteUi::semToque(m_titulo);
    m_reloadBTN = adicionar(desenharReload(), QStringLiteral("_reloadBTN"));
    m_reloadBTN->setPos(w - 8 - LADO_RELOAD, Y_RELOAD);
    m_addBTN->setY(Y_RELOAD + LADO_RELOAD + 8);
    // The layout is stacked from the top: the list starts at Y_RELOAD + LADO_RELOAD + 8 + 96 + 8
    // and takes the rest of the screen height.
    m_yLista = m_addBTN->y() + NovaConversaBotao::ALTURA + 8;
    m_tamanhoLista = h - m_yLista;

    m_texto = adicionar(ArteCatalogo::texto(VAZIA, 22, false, Tema::CINZA_TEXTO), QStringLiteral("_texto"));
    m_texto->setLarguraTexto(w - 60);
    m_texto->setAlinhamento(Qt::AlignHCenter);
    m_texto->setPos(30, m_yLista + 15);
    m_texto->setVisible(false);
    ArteUi::semToque(m_texto);

    // Starts at Y_BARRA, so the strip above that height is never covered.
    m_mascara = adicionar(Forma::retangulo(0, Y_BARRA, w, h - Y_BARRA, Tema::MASCARA), QStringLiteral("_mascara"));
    m_mascara->setVisible(false);

    armarBotoes();
    ObjetivosControle::verificar(Areas::VOCE_TREVANTA);
    // Comes last because the fetch uses the mask and its answer uses the empty-list text, both
    // made above.
    buscarConversas();
}

TicketTela::~TicketTela()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    // The scroll was given the holder as its content, so it is shut down before the holder is
    // deleted.
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

// ---- Listeners -----------------------------------------------------------------------------

void TicketTela::armarBotoes()
{
    Roteador *r = Roteador::atual();
    // A filled group means the buttons are already armed; arming twice would start two fetches per
    // tap.
    if (!r || !m_ouvintesBotoes.isEmpty())
        return;
    m_ouvintesBotoes << r->ouvir(m_reloadBTN, Roteador::CLICK, this, [this](EventoToque &) { buscarConversas(); });
    m_ouvintesBotoes << r->ouvir(m_addBTN, Roteador::CLICK, this, [this](EventoToque &) { onNovaConversa(); });
}

void TicketTela::desarmarBotoes() { m_ouvintesBotoes.limpar(); }

void TicketTela::armarLista()
{
    Roteador *r = Roteador::atual();
    // The listeners hang on the holder, so there is nothing to arm until criarListagem has made
    // one.
    if (!r || !m_holder || !m_ouvintesLista.isEmpty())
        return;
    m_ouvintesLista << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { onPressionar(e); });
    // Movement means the finger may be dragging the list, so the pressed look goes away.
    m_ouvintesLista << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
        if (m_over)
            m_over->setVisible(false);
    });
    m_ouvintesLista << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) { onSoltar(e); });
}

void TicketTela::desarmarLista() { m_ouvintesLista.limpar(); }

TicketSlot *TicketTela::linhaDe(QGraphicsItem *alvo) const
{
    // Climbs from the touched piece to the holder's direct child. A child that is not a row fails
    // the cast, and a touch outside the holder's children runs out of parents; both give null.
    for (QGraphicsItem *i = alvo; i; i = i->parentItem())
        if (i->parentItem() == m_holder.data())
            return dynamic_cast<TicketSlot *>(i->toGraphicsObject());
    return nullptr;
}

void TicketTela::onPressionar(EventoToque &e)
{
    TicketSlot *linha = linhaDe(e.alvo);
    if (!linha || !m_over)
        return;
    // One highlight serves the whole list: it is resized and moved onto the pressed row.
    ArteUi::redimensionar(m_over, Main::fullW, linha->altura());
    m_over->setPos(linha->pos());
    m_over->setVisible(true);
}

void TicketTela::onSoltar(EventoToque &e)
{
    if (m_over)
        m_over->setVisible(false);
    // The row is looked up again at release, so the one opened is the one under the release, if
    // there is one.
    if (TicketSlot *linha = linhaDe(e.alvo))
        clicar(linha);
}

// ---- Life cycle --------------------------------------------------------------------------

void TicketTela::reiniciar()
{
    if (m_holder) {
        // Safe to repeat: armarLista does nothing while its listeners are still registered.
        armarLista();
        if (m_scroll)
            m_scroll->iniciar();
    }
    updateStateLista();
}

void TicketTela::pausar()
{
    if (m_holder) {
        // Rows and scroll position stay, so reiniciar can continue from the same place. The reload
        // and new conversation buttons are not affected.
        desarmarLista();
        if (m_scroll)
            m_scroll->pausar();
    }
}

void TicketTela::limpar()
{
    // The request goes first, so a late answer cannot build a list on a screen being taken down.
    // The buttons disarmed below are not armed again by reiniciar, which restores just the list.
    limparLoader();
    limparLista();
    removerLoading();
    onFecharAviso();
    fecharConexao();
    desarmarBotoes();
    removerJanelaNova();
    conversas.clear();
    Utilidades::limparMemoria();
}

void TicketTela::updateTela() { buscarConversas(); }

void TicketTela::updateStateLista()
{
    // The holder culls only the rows in reach of the window.
    if (m_holder)
        m_holder->atualizar(m_scroll ? m_scroll->getY() : 0, m_tamanhoLista);
}

// An index out of range gives null instead of failing.
TicketSlot *TicketTela::linha(qsizetype i) { return m_linhas.value(i, nullptr); }

// ---- The fetch ---------------------------------------------------------------------------

void TicketTela::limparLista()
{
    // The listeners refer to the holder deleted at the end, so they go first.
    desarmarLista();
    // The rows go with their holder, below.
    for (TicketSlot *l : std::as_const(m_linhas))
        l->limpar();
    // These are plain pointers to rows the holder owns; left in place they would dangle after the
    // delete below.
    m_linhas.clear();
    conversas.clear();
    if (m_scroll) {
        m_scroll->destroy();
        delete m_scroll.data();
    }
    // Deleting null is harmless when there was no list. The guarded pointer then reads as null,
    // and the m_holder tests elsewhere depend on that.
    delete m_holder.data();
}

void TicketTela::mostrarMascara(bool visivel)
{
    m_mascara->setVisible(visivel);
    // The mask rises above the siblings, so a caller must bring its own window forward after this
    // call, not before.
    if (visivel)
        trazerParaFrente(m_mascara);
}

void TicketTela::buscarConversas()
{
    // The old rows go before the answer is known; if the fetch fails, the list returns from the
    // cache or not at all.
    limparLista();
    // Repeated reloads leave one current request, and the answer of an earlier one is dropped.
    limparLoader();
    delete m_loading.data();
    m_loading = adicionar(new Loading(TextosDialogos::BUSCANDO_CONVERSAS), QStringLiteral("_loading"));
    mostrarMascara(true);
    m_loading->setPos((Main::fullW - m_loading->width()) / 2, (Main::fullH - m_loading->height()) / 2);
    trazerParaFrente(m_loading);

    auto *pedido = new PedidoSuporte(this);
    pedido->rotulo = QStringLiteral("ticket_buscar_conversas");
    m_loader = pedido;
    connect(pedido, &PedidoSuporte::terminado, this, [this, pedido](const std::optional<QByteArray> &corpo) {
        // The request frees itself even when it is no longer the current one, hence before the
        // test.
        pedido->deleteLater();
        if (m_loader != pedido)
            return;
        m_loader = nullptr;
        aoResponder(corpo);
    });
    const QString id = Login::login ? QString::number(Login::login->id) : QString();
    pedido->get(Enderecos::operacao(QStringLiteral("ticket_buscar_conversas/") + Resposta::segmento(id)));
}

void TicketTela::aoResponder(const std::optional<QByteArray> &corpo)
{
    // Also lowers the mask; abrirConexao raises it again when the dialog is needed.
    removerLoading();
    // A failed request and an unreadable reply both end as no list and share the fallback. An
    // empty list is a valid answer, handled separately.
    const auto lista = corpo ? RegrasSuporte::lerConversas(*corpo) : std::nullopt;
    if (!lista) {
        qCDebug(logSuporte) << "conversas: falha na busca" << (corpo ? "(resposta fora do formato)" : "");
        // The cached list may predate the conversation just created, so its last row must not be
        // opened in its place.
        m_abrirNova = false;
        const auto cache = m_cache.isEmpty() ? std::nullopt : lerXmlConversas(m_cache);
        // An empty cached list counts as none, and the user gets the dialog.
        if (cache && !cache->empty()) {
            conversas = *cache;
            criarListagem();
        } else {
            abrirConexao();
        }
        return;
    }
    if (lista->empty()) {
        // Nothing to open by itself: a later fetch must not open its last row by surprise.
        m_abrirNova = false;
        // The text tells the user to tap the + button, so it stays hidden once that button has
        // been turned off.
        m_texto->setVisible(!m_addDesativado);
        // The server says there are no conversations; an old cache would bring them back at the
        // next failed fetch.
        if (!m_cache.isEmpty() && QFileInfo::exists(m_cache) && !QFile::remove(m_cache))
            qCWarning(logSuporte) << "conversas: não foi possível apagar o cache";
        return;
    }
    conversas = *lista;
    criarListagem();
    // Written from a server list only; the cached path returned earlier.
    if (!m_cache.isEmpty())
        ArquivoSuporte::gravarSemBackup(m_cache, xmlConversas(conversas), "conversas: cache:");
}

void TicketTela::criarListagem()
{
    const double w = Main::fullW;
    m_holder = new ListaLinhas();
    m_holder->setObjectName(QStringLiteral("_holder"));
    // The whole list's height, for the container's limits (the rows wait off the stage).
    m_holder->estender(0, conversas.empty() ? 0 : double(conversas.size()) * (TicketSlot::ALTURA - 2) + 2);
    m_linhas.reserve(qsizetype(conversas.size()));
    for (std::size_t i = 0; i < conversas.size(); ++i) {
        // Off the stage until it shows: a drag then moves only the rows on show.
        auto *l = m_holder->tomar(new TicketSlot(), QStringLiteral("link%1").arg(i));
        // Rows advance 112 - 2 = 110 units: three rows start at 0, 110 and 220 and end at 332, the
        // 3 * 110 + 2 given to the holder as its height.
        l->setY(double(i) * (l->altura() - 2));
        l->iniciarConversa(conversas[i]);
        m_linhas << l;
    }
    m_over = m_holder->adicionar(new Forma(), QStringLiteral("_over"));
    m_over->setPincel(Tema::DESTAQUE_TOQUE);
    m_over->setZValue(3); // above the rows
    m_over->setVisible(false);
    // The highlight lies over the pressed row; if it took touches, the release would land on it
    // and linhaDe would find no row.
    Roteador::setMouseEnabled(m_over, false);

    m_scroll = new ScrollVertical(0, m_yLista);
    m_scroll->setObjectName(QStringLiteral("_scroll"));
    m_scroll->setParentItem(this);
    m_scroll->setPos(0, m_yLista);
    // The scroll is added after the mask and would cover it, so it is moved beneath.
    m_scroll->stackBefore(m_mascara);
    m_scroll->criar(w, m_tamanhoLista, m_holder, false, true, this);

    m_texto->setVisible(false);
    armarLista();
    m_scroll->iniciar();
    // The list opens at its end. The position must be set before updateStateLista, which shows
    // rows according to the scroll offset.
    m_scroll->posicionarFim();
    updateStateLista();

    if (m_abrirNova && !m_linhas.isEmpty()) {
        // Cleared before the row opens, so the request to open is used once.
        m_abrirNova = false;
        clicar(linha(m_linhas.size() - 1));
    }
}

// ---- Opening a row -----------------------------------------------------------------------

void TicketTela::clicar(TicketSlot *linha)
{
    if (m_over)
        m_over->setVisible(false);
    // Stops the list's touches, so a second tap cannot open another conversation; reiniciar
    // restores them.
    pausar();
    bool ok = false;
    // Skips the four letters of "link": the row named "link12" gives 12, its index in conversas.
    // Renaming the rows in criarListagem would break this.
    const int indice = linha->objectName().mid(4).toInt(&ok);
    if (!ok)
        return;
    // Hides the mark on the row; the record in conversas keeps its unread flag until the next
    // fetch.
    linha->esconderSinal();
    if (App::_instance && App::_instance->menuPrincipal)
        App::_instance->menuPrincipal->setTicketNovaMensagem(false);
    emit evento(TicketEvent(TicketEvent::ABRIR_CONVERSA, indice));
}

// ---- Connection dialog, notice box, loading box --------------------------------------------

void TicketTela::abrirConexao()
{
    // Replaces a dialog still open, so there is one at a time.
    fecharConexao();
    m_janelaConexao = adicionar(new JanelaOpcoes(TextosDialogos::PROBLEMAS_CONEXAO, TextosDialogos::SEM_VERIFICAR_CONVERSAS,
                                                 {TextosDialogos::TENTAR_NOVAMENTE, TextosDialogos::CANCELAR}),
                                QStringLiteral("_janelaConexao"));
    m_janelaConexao->centralizar();
    mostrarMascara(true);
    trazerParaFrente(m_janelaConexao);
    connect(m_janelaConexao, &JanelaOpcoes::evento, this, [this](const JanelaOpcoesEvent &e) {
        fecharConexao();
        // Index 0 is the first option given above, try again; any other choice is treated as
        // cancel.
        if (e.clicado == 0) {
            buscarConversas();
            return;
        }
        mostrarMascara(false);
        m_texto->setVisible(false);
        // Cancelling turns off new conversations, because onNovaConversa cannot tell without a
        // list whether one is already active. The reload button keeps working.
        m_addDesativado = true;
        m_addBTN->setOpacity(0.25);
        Roteador::setMouseEnabled(m_addBTN, false);
        Roteador::setMouseChildren(m_addBTN, false);
    });
}

void TicketTela::fecharConexao()
{
    if (!m_janelaConexao)
        return;
    JanelaOpcoes *j = m_janelaConexao;
    m_janelaConexao = nullptr;
    disconnect(j, nullptr, this, nullptr);
    j->limpar();
    j->setVisible(false);
    // The dialog may still be emitting the event that led here, so it is deleted later and not on
    // the spot.
    j->deleteLater();
}

bool TicketTela::isLoader() const { return !m_loader.isNull(); }

void TicketTela::limparLoader()
{
    if (m_loader) {
        // Its late answer reaches nobody; the request itself ends on its own.
        PedidoSuporte *p = m_loader;
        m_loader = nullptr;
        disconnect(p, nullptr, this, nullptr);
        connect(p, &PedidoSuporte::terminado, p, &QObject::deleteLater);
    }
}

void TicketTela::removerLoading()
{
    // The mask is lowered only if a loading box was there; otherwise it may belong to another
    // window.
    if (m_loading) {
        delete m_loading.data();
        mostrarMascara(false);
    }
}

bool TicketTela::isAviso() const { return m_aviso && m_aviso->isVisible(); }

void TicketTela::onFecharAviso()
{
    // Returns with the mask untouched, since without a notice it may be serving something else.
    if (!m_aviso)
        return;
    LoginErro *a = m_aviso;
    m_aviso = nullptr;
    disconnect(a, nullptr, this, nullptr);
    a->limpar();
    a->setVisible(false);
    a->deleteLater();
    mostrarMascara(false);
}

// ---- New conversation --------------------------------------------------------------------

void TicketTela::onNovaConversa()
{
    // Repeated taps must not stack windows or notices.
    if (m_addDesativado || m_novaConversa || m_aviso)
        return;
    // Judged on the list in memory, which may have come from the cache; one active conversation is
    // enough to show the notice instead of the window.
    const bool temAtiva = std::any_of(conversas.begin(), conversas.end(), [](const Conversa &c) { return c.ativo; });
    if (temAtiva) {
        m_aviso = adicionar(new LoginErro(), QStringLiteral("_aviso"));
        m_aviso->configurar(TextosDialogos::CONVERSA_ATIVA, TextosDialogos::FECHE_A_ATUAL);
        m_aviso->setPos((Main::fullW - m_aviso->width()) / 2, (Main::fullH - m_aviso->height()) / 2);
        mostrarMascara(true);
        trazerParaFrente(m_aviso);
        connect(m_aviso, &LoginErro::evento, this, [this](const LoginEvent &e) {
            if (e.type == LoginEvent::LOGIN_OK)
                onFecharAviso();
        });
        return;
    }
    mostrarMascara(true);
    m_novaConversa = adicionar(new NovaConversaWindow(), QStringLiteral("_novaConversa"));
    m_novaConversa->setPos((Main::fullW - m_novaConversa->width()) / 2, 100);
    trazerParaFrente(m_novaConversa);
    connect(m_novaConversa, &NovaConversaWindow::evento, this, [this](const TicketEvent &e) {
        if (e.type == TicketEvent::OK) {
            ObjetivosControle::verificar(Areas::VOCE_TREVANTA, QString::number(e.idAssunto));
            // Set before the fetch: criarListagem reads it when the new list arrives and opens the
            // last row.
            m_abrirNova = true;
            removerJanelaNova();
            mostrarMascara(false);
            // Runs after the window is gone, because it raises the mask again for its loading box.
            buscarConversas();
        } else if (e.type == TicketEvent::CANCELAR) {
            removerJanelaNova();
            mostrarMascara(false);
        }
    });
}

void TicketTela::removerJanelaNova()
{
    if (!m_novaConversa)
        return;
    NovaConversaWindow *j = m_novaConversa;
    m_novaConversa = nullptr;
    // Disconnected before the cleanup, so an event sent while the window closes cannot come back
    // to this screen.
    disconnect(j, nullptr, this, nullptr);
    j->limparBomSimples();
    j->limpar();
    j->setVisible(false);
    j->deleteLater();
}

bool TicketTela::isNovaConversaAberta() const { return !m_novaConversa.isNull(); }

void TicketTela::removerNovaConversa()
{
    if (!m_novaConversa)
        return;
    // Closing takes two steps when holderBom is present: the first call removes just that and
    // keeps the window and mask, and the next one closes the window.
    if (m_novaConversa->holderBom) {
        m_novaConversa->limparBomSimples();
        return;
    }
    removerJanelaNova();
    mostrarMascara(false);
}
