/*
 * Drives the main menu on a stage with taps and drags, then compares the rows on view and the
 * events sent out. Before each test init builds the global state, temporary storage, virtual
 * clock, stage and menu in that order, and cleanup drops them in reverse. Gestures enter through
 * the stage's router at points worked out from the objects themselves, and the menu's answers
 * collect in m_eventos. The top left corner point is used throughout: it opens the search on the
 * top level and goes back inside a sub-level.
 */
#include "Ambiente.h"
#include "EstadoGlobal.h"

#include "account/Login.h"
#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "shell/BarraMenuInicial.h"
#include "shell/BarraNavegacao.h"
#include "shell/ContextoMenu.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "ui/PopupBusca.h"

#include <QFile>
#include <QTest>

namespace {
constexpr double W = 1000;
constexpr double H = 1777; // a phone in portrait: the design fitted by its short side

// The stage point at the middle of a display object whose own box starts at its origin.
QPointF meio(const QGraphicsObject *o, double w, double h) { return o->mapToScene(QPointF(w / 2, h / 2)); }
// meio halves both sizes, so the tap lands at x = 250 and y = 0.4 times ALTURA in the row's own
// coordinates.
QPointF meioLinha(const QGraphicsObject *linha) { return meio(linha, W * 0.5, MenuPrincipalSlot::ALTURA * 0.8); }
} // namespace

class TesteMenu : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        // The state object comes before the first change to a global such as Main::isPhone and is
        // reset last in cleanup, so its lifetime covers what the test changes.
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
        m_menu = m_palco->raiz()->adicionar(new MenuPrincipal());
        m_menu->iniciar();
        connect(m_menu, &MenuPrincipal::evento, this, [this](const MenuPrincipalEvents &e) { m_eventos << e.type; });
        // The same test object runs all the slots, so events of the previous test would still be
        // in the list. The connection is made after iniciar, which keeps start-up signals out as
        // well.
        m_eventos.clear();
    }
    void cleanup()
    {
        // The stage goes first, while the clock and the temporary storage that its objects may use
        // still exist. m_menu keeps its old address until the next init replaces it.
        m_palco.reset();
        m_relogio.reset();
        m_ambiente.reset();
        m_estado.reset();
    }

    void idsIguaisAosNomes()
    {
        QCOMPARE(MenuPrincipal::ids().size(), 26);
        // A repeated id would leave the list at 26 but shrink the set. The range takes begin and
        // end from two calls, which works because both refer to one container.
        QCOMPARE(QSet<QString>(MenuPrincipal::ids().begin(), MenuPrincipal::ids().end()).size(), 26);
        QCOMPARE(MenuPrincipal::MENU_PRODUTOS_CALCADOS, QStringLiteral("MENU_PRODUTOS_CALCADOS"));
        QCOMPARE(MenuPrincipal::TELA_ENCICLOPEDIA, QStringLiteral("TELA_ENCICLOPEDIA"));
        QCOMPARE(MenuPrincipal::_instance.data(), m_menu);
    }

    // The top level in order, each sub-level on its own, and the bar's button between them.
    void doisNiveis()
    {
        const QStringList topo = {MenuPrincipal::MENU_PRODUTOS, MenuPrincipal::MENU_CONHECIMENTOS, MenuPrincipal::MENU_LIGA,
                                  MenuPrincipal::MENU_VOCE_TREVANTA, MenuPrincipal::MENU_MEU_PERFIL};
        QCOMPARE(visiveis(), topo);
        QCOMPARE(m_menu->slots_.size(), 5);
        // Counted from zero in the order above, index 3 is MENU_VOCE_TREVANTA, the row that
        // carries the new message sign in pausarReiniciarESinais.
        QCOMPARE(m_menu->ticketIndex, 3);
        QCOMPARE(m_menu->linha(MenuPrincipal::MENU_LIGA)->titulo(), QStringLiteral("LIGA TREVANTA"));
        QCOMPARE(m_menu->linha(MenuPrincipal::MENU_MEU_PERFIL)->frame(), 15);
        QVERIFY(m_menu->barra()->isBuscarIcon());

        tocar(m_menu->linha(MenuPrincipal::MENU_CONHECIMENTOS));
        QCOMPARE(visiveis(), QStringList({MenuPrincipal::MENU_CONHECIMENTOS_TECNOLOGIA, MenuPrincipal::MENU_CONHECIMENTOS_TENDENCIA,
                                          MenuPrincipal::MENU_CONHECIMENTOS_PARTES_TENIS, MenuPrincipal::MENU_CONHECIMENTOS_VIDEOS,
                                          MenuPrincipal::MENU_CONHECIMENTOS_ENCICLOPEDIA}));
        QVERIFY(!m_menu->barra()->isBuscarIcon());
        // A row with a sub-level changes the level inside the menu and sends no event. A row
        // without one, tapped next, sends its own id.
        QVERIFY(m_eventos.isEmpty());

        tocar(m_menu->linha(MenuPrincipal::MENU_CONHECIMENTOS_VIDEOS));
        QCOMPARE(m_eventos, QStringList({MenuPrincipal::MENU_CONHECIMENTOS_VIDEOS}));

        // The back arrow returns to the top level.
        m_palco->roteador()->tocar(QPointF(30, 30));
        QCOMPARE(visiveis(), topo);
        QVERIFY(m_menu->barra()->isBuscarIcon());

        tocar(m_menu->linha(MenuPrincipal::MENU_PRODUTOS));
        QCOMPARE(visiveis(), QStringList({MenuPrincipal::MENU_PRODUTOS_CALCADOS, MenuPrincipal::MENU_PRODUTOS_VESTUARIO,
                                          MenuPrincipal::MENU_PRODUTOS_MOCHILAS}));
        // zerar returns to the top level in one call, without the back arrow.
        m_menu->zerar();
        QCOMPARE(visiveis(), topo);
    }

    void arrastoNaoAbreNada()
    {
        Roteador *r = m_palco->roteador();
        const QPointF p = meioLinha(m_menu->linha(MenuPrincipal::MENU_LIGA));
        r->pressionar(p);
        QVERIFY(m_menu->destaque()->isVisible());
        // A move of 20 pixels is enough to drop the highlight while the finger is still down, and
        // the release after 60 pixels must not count as a tap.
        r->mover(p + QPointF(0, -20));
        QVERIFY(!m_menu->destaque()->isVisible());
        r->mover(p + QPointF(0, -60));
        r->soltar(p + QPointF(0, -60));
        QVERIFY(m_eventos.isEmpty());
        // Six virtual seconds let whatever the drag left running on the clock come to an end, so
        // the tap that follows is judged alone.
        m_relogio->avancar(6000);
        tocar(m_menu->linha(MenuPrincipal::MENU_LIGA));
        QCOMPARE(m_eventos, QStringList({MenuPrincipal::MENU_LIGA}));
    }

    void contextoESair()
    {
        LoginObject l;
        l.nome = QStringLiteral("ana");
        l.tipo = QStringLiteral("FV");
        // The login is set and written to disk first, so that the checks at the end can tell a
        // removed file from one that was not there.
        Login::login = l;
        Login::salvarLogin();
        QVERIFY(QFile::exists(m_ambiente->privado() + QStringLiteral("/login.xml")));
        // Copies of the login left by writes a kill cut off, this version's and an older one's.
        const QStringList sobras = {QStringLiteral("/login.xml.gravando.Ab12Cd"), QStringLiteral("/login.xml.Qx9Z1a")};
        for (const QString &s : sobras) {
            QFile f(m_ambiente->privado() + s);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<login><nome>ana</nome></login>");
        }

        QVERIFY(!m_menu->isContexto());
        // meio turns the size 72 by 72 into the local point 36,36 of the button.
        m_palco->roteador()->tocar(meio(m_menu->botaoContexto(), 72, 72));
        QVERIFY(m_menu->isContexto());
        QVERIFY(!m_menu->botaoContexto()->isVisible());
        // A release anywhere closes it.
        m_palco->roteador()->tocar(QPointF(500, 200)); // on the banner band
        QVERIFY(!m_menu->isContexto());
        QVERIFY(m_menu->botaoContexto()->isVisible());

        m_palco->roteador()->tocar(meio(m_menu->botaoContexto(), 72, 72));
        ContextoSlot *sair = m_menu->contextoMenu()->filho<ContextoSlot>(QStringLiteral("link2"));
        QVERIFY(sair);
        QCOMPARE(sair->titulo(), QStringLiteral("Sair"));
        m_palco->roteador()->tocar(meio(sair, ContextoSlot::LARGURA, ContextoSlot::ALTURA));
        // Choosing this entry sends MENU_LOGIN, empties the login in memory and removes login.xml
        // together with both leftover copies, whose names differ after the common start.
        QCOMPARE(m_eventos, QStringList({MenuPrincipal::MENU_LOGIN}));
        QVERIFY(!Login::login.has_value());
        QVERIFY(!QFile::exists(m_ambiente->privado() + QStringLiteral("/login.xml")));
        for (const QString &s : sobras)
            QVERIFY2(!QFile::exists(m_ambiente->privado() + s), qPrintable(s));
        QVERIFY(!m_menu->isContexto());
    }

    void buscaConfirmaECancela()
    {
        QVERIFY(!m_menu->isPopupBusca());
        m_palco->roteador()->tocar(QPointF(30, 30));
        QVERIFY(m_menu->isPopupBusca());
        PopupBusca *p = m_menu->popupBusca();
        p->setText(QStringLiteral("  aurora "));
        // The right end of the bar confirms: with W = 1000 the point is 970,30.
        m_palco->roteador()->tocar(QPointF(W - 30, 30));
        QCOMPARE(m_eventos, QStringList({MenuPrincipal::MENU_BUSCA}));
        // The typed text is kept as entered, with the spaces around it; it is not trimmed here.
        QCOMPARE(PopupBusca::textoDigitado, QStringLiteral("  aurora "));
        QVERIFY(m_menu->isPopupBusca()); // until the controller closes it
        m_menu->onRemoverBusca();
        QVERIFY(!m_menu->isPopupBusca());

        m_palco->roteador()->tocar(QPointF(30, 30));
        QVERIFY(m_menu->isPopupBusca());
        m_palco->roteador()->tocar(QPointF(30, 30)); // its back button
        QVERIFY(!m_menu->isPopupBusca());
    }

    void barraNavegacao()
    {
        // The bar is added after the menu that init built, so it lies above it and receives the
        // taps in both corners.
        auto *b = m_palco->raiz()->adicionar(new BarraNavegacao());
        b->iniciar();
        QStringList vistos;
        connect(b, &BarraNavegacao::evento, this, [&](const BarraNavegacaoEvent &e) { vistos << e.type; });
        b->updateTitulo(QStringLiteral("Meu cadastro"));
        QCOMPARE(b->titulo(), QStringLiteral("MEU CADASTRO"));
        m_palco->roteador()->tocar(QPointF(30, 30));
        m_palco->roteador()->tocar(QPointF(W - 30, 30));
        QCOMPARE(vistos, QStringList({BarraNavegacaoEvent::VOLTAR, BarraNavegacaoEvent::HOME}));
        b->esconderHome();
        QVERIFY(!b->filho<QGraphicsObject>(QStringLiteral("_homeMC"))->isVisible());
        QVERIFY(!b->filho<QGraphicsObject>(QStringLiteral("_homeBTN"))->isVisible());
        m_palco->roteador()->tocar(QPointF(W - 30, 30));
        // The count stays at 2: once Home is hidden, a tap where it stood sends nothing. After
        // limpar the back corner is silent too.
        QCOMPARE(vistos.size(), 2);
        b->limpar();
        m_palco->roteador()->tocar(QPointF(30, 30));
        QCOMPARE(vistos.size(), 2);
    }

    // Hiding the menu closes the context menu and survives the level; the signs.
    void pausarReiniciarESinais()
    {
        Roteador *r = m_palco->roteador();
        tocar(m_menu->linha(MenuPrincipal::MENU_PRODUTOS));
        m_menu->setTicketNovaMensagem(true); // while a sub-level shows
        r->tocar(meio(m_menu->botaoContexto(), 72, 72));
        m_menu->mostrarIconeExclamacao(true);
        QVERIFY(m_menu->isContexto());
        // The exclamation sign stays drawn above the open context menu.
        QVERIFY(m_menu->exclamacao()->zValue() >= m_menu->contextoMenu()->zValue());
        // With equal z values Qt draws the later sibling on top, so the child order has to be
        // checked beside the z value.
        QVERIFY(m_menu->childItems().indexOf(m_menu->exclamacao()) > m_menu->childItems().indexOf(m_menu->contextoMenu()));
        QVERIFY(m_menu->isExclamacaoVisivel());

        m_menu->pausar();
        QVERIFY(!m_menu->isContexto());
        QVERIFY(m_menu->botaoContexto()->isVisible());
        tocar(m_menu->linha(MenuPrincipal::MENU_PRODUTOS_MOCHILAS));
        QVERIFY(m_eventos.isEmpty()); // deaf while paused
        m_menu->reiniciar();
        // The level open before the pause is still open afterwards; pausing changes what the menu
        // listens to, not where it stands.
        QCOMPARE(m_menu->nivelAtual(), MenuPrincipal::MENU_PRODUTOS);
        tocar(m_menu->linha(MenuPrincipal::MENU_PRODUTOS_MOCHILAS));
        QCOMPARE(m_eventos, QStringList({MenuPrincipal::MENU_PRODUTOS_MOCHILAS}));

        m_menu->zerar();
        // The sign was switched on while a sub-level covered this row, so the setting has to be
        // kept and shown when the top level returns.
        QVERIFY(m_menu->linha(MenuPrincipal::MENU_VOCE_TREVANTA)->isSinalVisivel());
        QVERIFY(!m_menu->linha(MenuPrincipal::MENU_LIGA)->isSinalVisivel());
        m_menu->setTicketNovaMensagem(false);
        QVERIFY(!m_menu->linha(MenuPrincipal::MENU_VOCE_TREVANTA)->isSinalVisivel());
        m_menu->mostrarIconeExclamacao(false);
        QVERIFY(!m_menu->isExclamacaoVisivel());
    }

    // One Back step inside the menu.
    void voltar()
    {
        tocar(m_menu->linha(MenuPrincipal::MENU_CONHECIMENTOS));
        m_palco->roteador()->tocar(meio(m_menu->botaoContexto(), 72, 72));
        // Two steps back are needed here: the first closes the context menu and keeps the level,
        // the second leaves the level. An empty nivelAtual stands for the top level.
        m_menu->voltar();
        QVERIFY(!m_menu->isContexto());
        QCOMPARE(m_menu->nivelAtual(), MenuPrincipal::MENU_CONHECIMENTOS);
        m_menu->voltar();
        QCOMPARE(m_menu->nivelAtual(), QString());
        QVERIFY(m_menu->barra()->isBuscarIcon());
    }

    // The other two entries of the context menu, and a tap on a row closing it.
    void contextoEscolhas()
    {
        Roteador *r = m_palco->roteador();
        for (const QString &link : {QStringLiteral("link0"), QStringLiteral("link1")}) {
            r->tocar(meio(m_menu->botaoContexto(), 72, 72));
            auto *s = m_menu->contextoMenu()->filho<ContextoSlot>(link);
            r->tocar(meio(s, ContextoSlot::LARGURA, ContextoSlot::ALTURA));
            QVERIFY(!m_menu->isContexto());
        }
        // The events follow the order of the taps: link0 asks for the update and link1 for the
        // personal data.
        QCOMPARE(m_eventos, QStringList({MenuPrincipal::MENU_ATUALIZACAO, MenuPrincipal::MENU_MEU_PERFIL_DADOS_PESSOAIS}));
        QCOMPARE(m_menu->contextoMenu()->linhas().size(), 3);
        QCOMPARE(m_menu->contextoMenu()->linhas().at(1)->titulo(), QStringLiteral("Meu cadastro"));

        r->tocar(meio(m_menu->botaoContexto(), 72, 72));
        // One tap on a row does two things while the context menu is open: it closes that menu and
        // still opens the row.
        tocar(m_menu->linha(MenuPrincipal::MENU_MEU_PERFIL));
        QVERIFY(!m_menu->isContexto());
        QVERIFY(m_menu->botaoContexto()->isVisible());
        QCOMPARE(m_eventos.last(), MenuPrincipal::MENU_MEU_PERFIL);
        // A press on an entry lifted elsewhere on the menu chooses nothing and closes it.
        r->tocar(meio(m_menu->botaoContexto(), 72, 72));
        auto *s = m_menu->contextoMenu()->filho<ContextoSlot>(QStringLiteral("link2"));
        r->pressionar(meio(s, ContextoSlot::LARGURA, ContextoSlot::ALTURA));
        r->soltar(QPointF(500, 200));
        QVERIFY(!m_menu->isContexto());
        // Still 3 events: two from the links and one from the row. The press and release on
        // different places added none.
        QCOMPARE(m_eventos.size(), 3);
    }

    // The search is reachable only from the top level.
    void buscaSoNoTopo()
    {
        tocar(m_menu->linha(MenuPrincipal::MENU_PRODUTOS));
        // Inside a sub-level this same point is the back arrow, so the tap leads to the top level
        // and not to the search.
        m_palco->roteador()->tocar(QPointF(30, 30));
        QVERIFY(!m_menu->isPopupBusca());
        QCOMPARE(m_menu->nivelAtual(), QString());
    }

private:
    QStringList visiveis() const
    {
        // Reads the rows from top to bottom as the user sees them. Links without a row object are
        // skipped, and isVisibleTo asks for visibility relative to the menu, so hiding the menu
        // itself would not empty the list. The stable sort leaves rows at equal height in the
        // order of links.
        QList<QPair<double, QString>> l;
        for (const MenuPrincipal::Link &k : m_menu->links) {
            if (k.item && k.item->isVisibleTo(m_menu))
                l.append({k.item->y(), k.id});
        }
        std::stable_sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList ids;
        for (const auto &p : l)
            ids << p.second;
        return ids;
    }
    void tocar(QGraphicsObject *linha) { m_palco->roteador()->tocar(meioLinha(linha)); }

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    MenuPrincipal *m_menu = nullptr;
    QStringList m_eventos;
};

QTEST_MAIN(TesteMenu)
#include "tst_menu.moc"
