/*
 * Builds the two-level main menu from a table of links and turns taps into ids for the controller.
 * The constructor fills the table; iniciar makes every row once, and changing level only shows,
 * hides and places those rows. Touches on the row holder are traced back to a row, whose object
 * name is its id: the two group ids open their sub-level, while the others leave through despachar
 * as an evento. Search and the context menu send their choices out the same way. pausar and
 * reiniciar form a pair that drops and restores the row listeners, the scroll and the banner.
 */
#include "shell/MenuPrincipal.h"

#include "Componentes/EscutaPalco.h"
#include "Componentes/ScrollVertical.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/BannerControle.h"
#include "shell/App.h"
#include "shell/BarraMenuInicial.h"
#include "shell/Main.h"
#include "shell/MenuPrincipalSlot.h"
#include "ui/ArteMenu.h"
#include "ui/ArteUi.h"
#include "ui/BotaoInvisivel.h"
#include "ui/PopupBusca.h"

namespace {
constexpr double BOTAO_CONTEXTO = 72;
constexpr double LADO_EXCLAMACAO = 18;
} // namespace

// Wider than the table of rows: MENU_BUSCA, MENU_ATUALIZACAO and MENU_LOGIN, for example, have no
// row and are sent by the search popup and the context menu.
const QStringList &MenuPrincipal::ids()
{
    static const QStringList todos = {
        MENU_PRODUTOS, MENU_PRODUTOS_CALCADOS, MENU_PRODUTOS_TRV, MENU_PRODUTOS_VESTUARIO, MENU_PRODUTOS_MOCHILAS,
        MENU_CONHECIMENTOS, MENU_CONHECIMENTOS_TECNOLOGIA, MENU_CONHECIMENTOS_TENDENCIA,
        MENU_CONHECIMENTOS_PARTES_TENIS, MENU_CONHECIMENTOS_VIDEOS, MENU_CONHECIMENTOS_ENCICLOPEDIA,
        MENU_CONHECIMENTOS_PLANOGRAMA, MENU_LIGA, MENU_VOCE_TREVANTA, MENU_MEU_PERFIL,
        MENU_MEU_PERFIL_DADOS_PESSOAIS, MENU_MEU_PERFIL_OBJETIVOS, MENU_MEU_PERFIL_MEDALHAS, MENU_MEU_PERFIL_CODIGO,
        MENU_BUSCA, MENU_ATUALIZACAO, MENU_LOGIN, TELA_ENCICLOPEDIA, MENU_PLANOGRAMA_CONTEUDO,
        MENU_PLANOGRAMA_EXEMPLOS, MENU_PLANOGRAMA_TREINE};
    return todos;
}

MenuPrincipal::MenuPrincipal(double x, double y)
    : MenuPrincipalBase(x, y)
{
    setObjectName(QStringLiteral("menuPrincipal"));
    setPos(x, y);
    montarTabelas();
}

MenuPrincipal::~MenuPrincipal()
{
    // removerContexto drops the listeners registered with this object as context; the stage-wide
    // release listener is held by its own id and is removed through EscutaPalco.
    if (Roteador *r = Roteador::atual()) {
        r->removerContexto(this);
        EscutaPalco::remover(r, m_idSolturaPalco);
    }
    if (m_popupBusca)
        m_popupBusca->limpar();
}

// The order of the calls is the order on screen, since iniciar numbers the rows as it meets them.
// A sub-level entry names its parent by id and is shown only under that one. Entries are appended,
// so a second call would duplicate every row.
void MenuPrincipal::montarTabelas()
{
    auto link = [this](const char *titulo, const char *subtitulo, int frame, bool ticket, const QString &id,
                       const QString &pai, int nivel) {
        Link l;
        l.titulo = QString::fromUtf8(titulo);
        l.subtitulo = QString::fromUtf8(subtitulo);
        l.ativo = true;
        l.frame = frame;
        l.isTicket = ticket;
        l.id = id;
        l.pai = pai;
        l.nivel = nivel;
        links.append(l);
    };
    link("PRODUTOS", "CONHEÇA NOSSA COLEÇÃO", 1, false, MENU_PRODUTOS, QString(), 0);
    link("CALÇADOS TREVANTA", "TUDO SOBRE CADA TÊNIS", 2, false, MENU_PRODUTOS_CALCADOS, MENU_PRODUTOS, 1);
    link("VESTUÁRIO", "TECNOLOGIAS E BENEFÍCIOS", 4, false, MENU_PRODUTOS_VESTUARIO, MENU_PRODUTOS, 1);
    link("MOCHILAS E ACESSÓRIOS", "DESCUBRA AS VANTAGENS", 5, false, MENU_PRODUTOS_MOCHILAS, MENU_PRODUTOS, 1);
    link("CONHECIMENTOS", "SAIBA TUDO SOBRE NOSSOS PRODUTOS", 6, false, MENU_CONHECIMENTOS, QString(), 0);
    link("TECNOLOGIAS", "BUSCAMOS SEMPRE INOVAR", 8, false, MENU_CONHECIMENTOS_TECNOLOGIA, MENU_CONHECIMENTOS, 1);
    link("TENDÊNCIAS", "O QUE VAMOS USAR", 9, false, MENU_CONHECIMENTOS_TENDENCIA, MENU_CONHECIMENTOS, 1);
    link("PARTES DO TÊNIS", "DETALHES FAZEM A DIFERENÇA", 10, false, MENU_CONHECIMENTOS_PARTES_TENIS,
         MENU_CONHECIMENTOS, 1);
    link("VÍDEOS", "VISITE NOSSA GALERIA", 11, false, MENU_CONHECIMENTOS_VIDEOS, MENU_CONHECIMENTOS, 1);
    link("ENCICLOPÉDIA", "INFORMAÇÕES E DICAS", 12, false, MENU_CONHECIMENTOS_ENCICLOPEDIA, MENU_CONHECIMENTOS, 1);
    link("LIGA TREVANTA", "CONHECIMENTOS VALEM PRÊMIOS", 13, false, MENU_LIGA, QString(), 0);
    link("VOCÊ E A TREVANTA", "COMPARTILHE E TIRE DÚVIDAS", 14, true, MENU_VOCE_TREVANTA, QString(), 0);
    link("MEU PERFIL", "SUAS INFORMAÇÕES E PONTOS", 15, false, MENU_MEU_PERFIL, QString(), 0);

    // The leading numbers correspond to the cases of aoEscolherContexto; change both together.
    contextoArray = {{0, QStringLiteral("Atualizar"), 1}, {1, QStringLiteral("Meu cadastro"), 1}, {2, QStringLiteral("Sair"), 1}};
}

// Builds the whole display from the tables and the metrics in Main, so those must be computed
// before. m_barra doubles as the "already built" mark. The finished menu starts listening through
// reiniciar, the same path used after a pause.
void MenuPrincipal::iniciar()
{
    if (m_barra)
        return; // built once
    // 1. The instance and the top bar.
    _instance = this;
    adicionar(Forma::retangulo(0, 0, Main::fullW, Main::fullH, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    m_barra = adicionar(new BarraMenuInicial(), QStringLiteral("barraMenuInicial"));
    m_barra->iniciar();
    connect(m_barra, &BarraMenuInicial::evento, this, [this](const BarraNavegacaoEvent &e) { aoBarra(e); });

    // 2. The row holder and its scroll window.
    const double yLista = (Main::isPhone ? 326.1 : 410) + 72;
    tamanhoLista = Main::fullH - yLista;
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("holder"));

    // 3. The rows: top level in table order, each followed by its hidden sub-level.
    int c = 0;
    for (Link &l : links) {
        if (!l.ativo || l.nivel != 0)
            continue;
        auto *row = new MenuPrincipalSlot();
        row->iniciar(l.titulo, l.subtitulo, l.frame);
        ArteUi::cacheComoBitmap(row);
        m_holder->adicionar(row, l.id);
        row->setY(c * (row->height() - 2));
        row->setHeight(row->height() + 2);
        slots_.append(row);
        l.item = row;
        l.posicao = c;
        // slots_ holds top-level rows only, so the counter is also the index there. With the
        // present table, MENU_VOCE_TREVANTA is the fourth top-level row and ticketIndex becomes 3.
        if (l.isTicket)
            ticketIndex = c;
        // Restarts for each parent, so posicao counts within one sub-level: VESTUÁRIO is 1 under
        // PRODUTOS and TENDÊNCIAS is 1 under CONHECIMENTOS.
        int c2 = 0;
        for (Link &s : links) {
            if (!s.ativo || s.nivel != 1 || s.pai != l.id)
                continue;
            auto *sub = new MenuPrincipalSlot();
            sub->iniciar(s.titulo, s.subtitulo, s.frame);
            ArteUi::cacheComoBitmap(sub);
            m_holder->adicionar(sub, s.id);
            sub->setY(0);
            sub->setHeight(sub->height() + 2);
            s.posicao = c2++;
            s.item = sub;
            sub->setVisible(false);
        }
        ++c;
    }

    // 4. The pressed-row highlight, above the rows, hidden and deaf.
    m_destaque = m_holder->adicionar(Forma::retangulo(0, 0, 1, 1, QColor(0x00, 0x66, 0xCC, 40)), QStringLiteral("_destaque"));
    m_destaque->setVisible(false);
    Roteador::setMouseEnabled(m_destaque, false);

    m_scroll = adicionar(new ScrollVertical(0, yLista), QStringLiteral("scroll"));
    m_scroll->setPos(0, yLista);
    // On a very low screen tamanhoLista can be negative (fullH 450 less 482 is -32); the window
    // then gets a height of 1.
    m_scroll->criar(Main::fullW, qMax(1.0, tamanhoLista), m_holder, true, false);

    // 5. The banner carousel between the bar and the list.
    m_banner = adicionar(new BannerControle(), QStringLiteral("banner"));
    m_banner->setPos(0, m_barra->y() + 72);
    // Kept in a member because reiniciarBanner needs the same height again. With the bar at y 0 it
    // is 326.1 on a phone and 410 elsewhere.
    m_alturaBanner = yLista - m_banner->y();
    m_banner->iniciar(m_alturaBanner);

    // 6. The context button and the exclamation sign.
    m_botaoContexto = adicionar(new MolduraExtended(), QStringLiteral("_contextoBTN"));
    // The almost transparent square gives the button its full 72 × 72 extent, from which its width
    // and place at the right edge follow; the dots alone measure 40. Their margin is (72 - 40) / 2
    // = 16 on each side.
    m_botaoContexto->adicionar(Forma::retangulo(0, 0, BOTAO_CONTEXTO, BOTAO_CONTEXTO, QColor(0, 0, 0, 1)));
    auto *pontos = m_botaoContexto->adicionar(ArteMenu::pontos(40, Tema::BRANCO));
    pontos->setPos((BOTAO_CONTEXTO - 40) / 2, (BOTAO_CONTEXTO - 40) / 2);
    Roteador::setMouseChildren(m_botaoContexto, false);
    m_botaoContexto->setPos(Main::fullW - m_botaoContexto->width(), 0);
    m_exclamacao = adicionar(Icones::exclamacao(LADO_EXCLAMACAO), QStringLiteral("_exclamacao"));
    m_exclamacao->setVisible(false);
    m_exclamacao->setPos(Main::fullW - 20, 25);
    ArteUi::semToque(m_exclamacao);
    // This listener is not among those pausar removes; it lasts until the destructor drops the
    // whole context.
    if (Roteador *r = Roteador::atual())
        m_idToqueContexto = r->ouvir(m_botaoContexto, Roteador::CLICK, this, [this](EventoToque &) { abrirContexto(); });
    // The sign sits over the right part of the button, so it is raised last to stay visible; being
    // deaf, it lets taps there reach the button.
    trazerParaFrente(m_botaoContexto);
    trazerParaFrente(m_exclamacao);

    // 7.
    reiniciar();
}

// Safe to repeat for the row listeners: they are registered only while m_idPressao is 0, so a
// second call without a pausar between does not make one tap count twice. The context menu is
// connected again only if it has been created.
void MenuPrincipal::reiniciar()
{
    Roteador *r = Roteador::atual();
    if (r && m_holder && !m_idPressao) {
        m_idPressao = r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { aoPressionar(e); });
        m_idMovimento = r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &e) { aoMover(e); });
        m_idSoltura = r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) { aoSoltar(e); });
    }
    if (m_scroll)
        m_scroll->iniciar();
    if (m_banner)
        m_banner->reiniciar();
    if (m_contexto)
        ouvirContexto(true);
}

void MenuPrincipal::pausar()
{
    if (Roteador *r = Roteador::atual()) {
        for (int id : {m_idPressao, m_idMovimento, m_idSoltura}) {
            if (id)
                r->remover(id);
        }
    }
    // Zeroed even when there is no router, because reiniciar takes a nonzero m_idPressao to mean
    // that the rows are still being listened to.
    m_idPressao = m_idMovimento = m_idSoltura = 0;
    if (m_scroll)
        m_scroll->pausar();
    if (m_banner)
        m_banner->pausar();
    if (m_contexto) {
        m_contexto->setVisible(false);
        ouvirContexto(false);
    }
    if (m_destaque)
        m_destaque->setVisible(false);
    if (m_botaoContexto)
        m_botaoContexto->setVisible(true);
    pararSolturaPalco();
}

// Goes back one step: an open context menu is closed first and the level stays as it is; otherwise
// the top level returns.
void MenuPrincipal::voltar()
{
    if (isContexto())
        fecharContexto();
    else
        zerar();
}

void MenuPrincipal::zerar() { mostrarNivel(QString()); }

// The context menu is kept after closing, so its existence alone does not mean it is open. The
// search popup is deleted when it closes, which is why isPopupBusca tests only the pointer.
bool MenuPrincipal::isContexto() const { return m_contexto && m_contexto->isVisible(); }

bool MenuPrincipal::isPopupBusca() const { return !m_popupBusca.isNull(); }

// Serves both the popup's own cancel and outside callers; the event is not used. The member is
// cleared before limpar runs, so a nested call finds nothing to remove and abrirBusca can already
// make a new popup.
void MenuPrincipal::onRemoverBusca(const std::optional<EventoGenerico> &)
{
    PopupBusca *p = m_popupBusca;
    if (!p)
        return;
    m_popupBusca = nullptr;
    p->limpar();
    disconnect(p, nullptr, this, nullptr);
    // It may be closing from inside its own tap: off the display now, deleted after.
    p->setVisible(false);
    Exibicao::desanexar(p);
    p->deleteLater();
}

// Before iniciar has made the rows slots_ is empty, and the call has no effect.
void MenuPrincipal::setTicketNovaMensagem(bool estado)
{
    if (ticketIndex >= 0 && ticketIndex < slots_.size() && slots_.at(ticketIndex))
        slots_.at(ticketIndex)->mostrarSinal(estado);
}

void MenuPrincipal::mostrarIconeExclamacao(bool estado)
{
    if (m_exclamacao)
        m_exclamacao->setVisible(estado);
}

void MenuPrincipal::reiniciarBanner()
{
    if (!m_banner)
        return;
    m_banner->limpar();
    m_banner->iniciar(m_alturaBanner);
}

MenuPrincipalSlot *MenuPrincipal::linha(const QString &id) const
{
    for (const Link &l : links) {
        if (l.id == id)
            return l.item;
    }
    return nullptr;
}

QGraphicsObject *MenuPrincipal::botaoContexto() const { return m_botaoContexto; }
QGraphicsObject *MenuPrincipal::exclamacao() const { return m_exclamacao; }
QGraphicsObject *MenuPrincipal::destaque() const { return m_destaque; }
// Asks for visibility relative to the menu, so the answer does not depend on whether the menu
// itself is hidden at the moment.
bool MenuPrincipal::isExclamacaoVisivel() const { return m_exclamacao && m_exclamacao->isVisibleTo(this); }

void MenuPrincipal::aoBarra(const BarraNavegacaoEvent &e)
{
    if (e.type == BarraNavegacaoEvent::VOLTAR)
        zerar();
    else if (e.type == BarraNavegacaoEvent::BUSCAR)
        abrirBusca();
}

void MenuPrincipal::abrirBusca()
{
    // One popup at a time: a second search request while one is open is ignored.
    if (m_popupBusca)
        return;
    m_popupBusca = adicionar(new PopupBusca(PopupBusca::MODO_MENU_PRINCIPAL), QStringLiteral("popupBusca"));
    connect(m_popupBusca, &PopupBusca::evento, this, [this](const EventoGenerico &e) {
        if (e.type == EventoGenerico::CANCEL)
            onRemoverBusca(e);
        else if (e.type == EventoGenerico::COMPLETE)
            despachar(MENU_BUSCA); // the popup stays until the controller closes it
    });
}

// An empty pai means the top level; otherwise the rows whose parent is that id are shown. Rows are
// spaced by their height less 2, so neighbours overlap by 2 units: at height 102, position 2 lands
// at y 200. Hidden rows are parked at 0. The search icon belongs to the top level only, and the
// scroll returns to the start because the new level may be shorter.
void MenuPrincipal::mostrarNivel(const QString &pai)
{
    m_nivel = pai;
    for (Link &l : links) {
        if (!l.item)
            continue;
        const bool mostra = pai.isEmpty() ? l.nivel == 0 : l.pai == pai;
        if (mostra) {
            l.item->setVisible(true);
            l.item->setY(l.posicao * (l.item->height() - 2));
        } else {
            l.item->setVisible(false);
            l.item->setY(0);
        }
    }
    if (m_barra)
        m_barra->setBuscarIcon(pai.isEmpty());
    if (m_scroll)
        m_scroll->setarPosicao(0);
}

// The touched item may be a text or a picture deep inside a row, so the search climbs to the
// ancestor that is a direct child of the holder. The holder itself, anything outside it and
// children that are no row give null.
MenuPrincipalSlot *MenuPrincipal::linhaDoAlvo(const QGraphicsObject *alvo) const
{
    for (const QGraphicsItem *i = alvo; i; i = i->parentItem()) {
        if (i->parentItem() == m_holder.data()) {
            auto *o = const_cast<QGraphicsItem *>(i)->toGraphicsObject();
            return qobject_cast<MenuPrincipalSlot *>(o);
        }
    }
    return nullptr;
}

void MenuPrincipal::aoPressionar(EventoToque &e)
{
    MenuPrincipalSlot *l = linhaDoAlvo(e.alvo);
    m_pressionada = l;
    if (!l || !m_destaque)
        return;
    QPainterPath c;
    c.addRect(0, 0, l->width(), l->height());
    m_destaque->setCaminho(c);
    m_destaque->setPos(l->x(), l->y());
    m_destaque->setVisible(true);
    // Rows and highlight are siblings in the holder, so it is raised to be drawn over the pressed
    // row.
    m_holder->trazerParaFrente(m_destaque);
}

void MenuPrincipal::aoMover(EventoToque &)
{
    if (m_destaque)
        m_destaque->setVisible(false);
}

void MenuPrincipal::aoSoltar(EventoToque &e)
{
    MenuPrincipalSlot *l = linhaDoAlvo(e.alvo);
    if (l)
        tocarLinha(l);
    else if (m_destaque)
        m_destaque->setVisible(false);
}

// Depends on the object name that iniciar gave the row; a renamed row would send an unknown id.
// Only the two groups stay inside the menu, every other id goes to the controller.
void MenuPrincipal::tocarLinha(MenuPrincipalSlot *row)
{
    if (m_contexto) {
        m_contexto->setVisible(false);
        if (m_botaoContexto)
            m_botaoContexto->setVisible(true);
    }
    if (m_destaque)
        m_destaque->setVisible(false);
    const QString id = row->objectName();
    if (id == MENU_PRODUTOS || id == MENU_CONHECIMENTOS)
        mostrarNivel(id);
    else
        despachar(id);
}

// The context menu is created on the first opening and then only shown again. While it is open its
// button is hidden, and a release anywhere on the stage closes it.
void MenuPrincipal::abrirContexto()
{
    if (!m_contexto) {
        m_contexto = adicionar(new ContextoMenu(contextoArray), QStringLiteral("contextoMenu"));
        m_contexto->setPos(Main::fullW - m_contexto->width(), 0);
        ouvirContexto(true);
    }
    m_contexto->setVisible(true);
    trazerParaFrente(m_contexto);
    if (m_botaoContexto)
        m_botaoContexto->setVisible(false);
    if (m_exclamacao)
        trazerParaFrente(m_exclamacao);
    Roteador *r = Roteador::atual();
    if (!r)
        return;
    // Drops a listener left from an earlier opening, so that at most one is active.
    pararSolturaPalco();
    m_idSolturaPalco = EscutaPalco::ouvir(r, Roteador::MOUSE_UP, this, [this](EventoToque &e) {
        // A release on an entry lets its tap through first: the choice closes the menu.
        for (const QGraphicsItem *i = e.alvo.data(); i; i = i->parentItem()) {
            if (i == m_contexto.data()) {
                // Queued, so the entry handles its tap while the menu is still shown. The choice
                // may have closed it by the time this runs, hence the second look; a release that
                // chose nothing closes it here.
                QMetaObject::invokeMethod(this, [this] { if (isContexto()) fecharContexto(); }, Qt::QueuedConnection);
                return;
            }
        }
        fecharContexto();
    });
}

void MenuPrincipal::fecharContexto()
{
    if (m_contexto)
        m_contexto->setVisible(false);
    if (m_botaoContexto)
        m_botaoContexto->setVisible(true);
    pararSolturaPalco();
}

void MenuPrincipal::pararSolturaPalco() { EscutaPalco::remover(Roteador::atual(), m_idSolturaPalco); }

// Cuts the previous connection in either case, so that turning it on twice does not deliver one
// choice twice.
void MenuPrincipal::ouvirContexto(bool ligar)
{
    disconnect(m_conexaoContexto);
    if (ligar && m_contexto)
        m_conexaoContexto = connect(m_contexto, &ContextoMenu::evento, this,
                                    [this](const ContextoMenuEvent &e) { aoEscolherContexto(e); });
}

void MenuPrincipal::aoEscolherContexto(const ContextoMenuEvent &e)
{
    // Closed before anything is sent, so the controller receives the event with the button back
    // and the stage listener gone.
    fecharContexto();
    switch (e.id) {
    case 0:
        despachar(MENU_ATUALIZACAO);
        break;
    case 1:
        despachar(MENU_MEU_PERFIL_DADOS_PESSOAIS);
        break;
    case 2:
        // Log out at once: nobody in memory, no stored login; the controller takes it on.
        qCInfo(logShell) << "menu: saída do usuário";
        // The login is forgotten before the event goes out, so whoever handles MENU_LOGIN already
        // finds the user logged out.
        App::esquecerLogin();
        despachar(MENU_LOGIN);
        break;
    default:
        break;
    }
}

void MenuPrincipal::despachar(const QString &id) { emit evento(MenuPrincipalEvents(id)); }
