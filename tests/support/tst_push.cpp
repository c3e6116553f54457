/*
 * Exercises the support area's unread check, the opening of screens from push notifications and
 * the sending of the device token, with the server played by a scripted peer. The classes under
 * test keep their state in statics, so init() and cleanup() reset it around each test. A test
 * scripts the replies and sets the statics, builds an App with novaApp() where screens matter,
 * then triggers the action. Results are read from the statics, from the requests the peer
 * received, and from the diary, whose lines name the screen calls made. As work finishes in the
 * event loop, tests wait on a loader flag or a request count before they compare.
 */
#include "../shell/TelasTeste.h"
#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "plataforma/ClientePush.h"
#include "plataforma/Dispositivo.h"
#include "plataforma/Log.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "support/Suporte.h"

#include <QLoggingCategory>
#include <QTest>

namespace {
const QString LISTA = QStringLiteral("/index2.php/servicos/ticket_buscar_conversas/101");
const QString TOKEN = QStringLiteral("/index2.php/servicos/atualizar_usuario");

// The test menu, with the support row's sign kept.
class MenuComSinal : public MenuTeste {
public:
    // Empty until the menu is first told anything, so a test can tell "never called" from "called
    // with false".
    std::optional<bool> sinal;
    void setTicketNovaMensagem(bool estado) override { sinal = estado; }
};

// The id 101 is the one at the end of LISTA and the one expected in the token request's Id field;
// a change here must be made there too.
void entrar()
{
    LoginObject l;
    l.id = 101;
    l.tipo = QStringLiteral("VL");
    Login::login = l;
}

// A plain function serves as message handler and can't carry a reference to a test's list, so the
// list lives in a static made on first use.
QStringList &registro()
{
    static QStringList r;
    return r;
}
// Keeps messages without passing them on, so nothing is printed while it is installed.
void guardarMensagem(QtMsgType, const QMessageLogContext &, const QString &m) { registro().append(m); }
} // namespace

class TestePush : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<PeerRede> m_peer;
    // Owned by this class: cleanup() deletes it. It stays null in tests that never call novaApp(),
    // and deleting null does nothing.
    App *m_app = nullptr;

    // Call it once per test, since m_app is simply overwritten. With comMenu false the App has no
    // main menu yet, the state in which a notification has to be kept for later.
    App *novaApp(bool comMenu)
    {
        App::fabricas = fabricasTeste();
        // Replaces the standard test menu before the App exists, so that the menu made later is
        // the recording one menu() casts to.
        App::fabricas.menuPrincipal = [] { return new MenuComSinal; };
        App::telas.clear();
        m_app = new App;
        if (comMenu)
            m_app->criarMenuPrincipal();
        // Cleared last, so the lines written while the App and its menu were built don't count as
        // results.
        diario().clear();
        return m_app;
    }
    // The cast holds because novaApp() sets the factory that makes this type. Use the result only
    // after the menu was created.
    MenuComSinal *menu() const { return static_cast<MenuComSinal *>(m_app->menuPrincipal.data()); }

private slots:
    void init()
    {
        m_estado.emplace();
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_peer = std::make_unique<PeerRede>();
        // The peer must exist by now, since its address is read here.
        Enderecos::definirServico(m_peer->base());
        entrar();
        // Without these resets, a token sent or a push delivered in one test would count as
        // already done in the next, because both happen once per run.
        PushNotification::reiniciar();
        ClientePush::reiniciar();
        VerificadorMensagens::isNovaMensagem = false;
        App::isAbrirMensagem = false;
        Dispositivo::atual().push.clear();
    }
    void cleanup()
    {
        // The App goes while the peer and the environment still exist. The objects it left to
        // deleteLater() are then destroyed by the explicit send of DeferredDelete events, before
        // anything they may use is taken down.
        delete m_app;
        m_app = nullptr;
        App::telas.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PushNotification::reiniciar();
        ClientePush::reiniciar();
        Dispositivo::atual().push.clear();
        m_estado.reset();
        m_peer.reset();
        Enderecos::definirServico(QString());
        m_ambiente.reset();
    }

    // ---- The unread check ------------------------------------------------------------------

    void verificacao_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("antes");
        QTest::addColumn<bool>("depois");
        // One unread conversation among several is enough to turn the sign on.
        QTest::newRow("uma não lida") << 200 << QByteArray(R"([{"TemMensagemParaLer":"0"},{"TemMensagemParaLer":"1"}])") << false << true;
        // The number 0 and an object without the key both count as read. The sign starts on, so
        // the row proves that it was turned off.
        QTest::newRow("nenhuma não lida") << 200 << QByteArray(R"([{"TemMensagemParaLer":0},{}])") << true << false;
        QTest::newRow("lista vazia") << 200 << QByteArray("[]") << true << false;
        // A failed check is no answer: the sign starts on and must still be on.
        QTest::newRow("500 deixa ligado") << 500 << QByteArray() << true << true;
        QTest::newRow("não é lista deixa desligado") << 200 << QByteArray("{}") << false << false;
    }
    void verificacao()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, antes);
        QFETCH(bool, depois);
        novaApp(true);
        VerificadorMensagens::isNovaMensagem = antes;
        // The delay of 50 keeps the first check running when the second call comes, so the second
        // must be dropped and the peer sees one request.
        m_peer->responder(LISTA, RespostaRoteiro(status, corpo, {}, 50));
        VerificadorMensagens::buscarConversas();
        VerificadorMensagens::buscarConversas(); // one check at a time
        QTRY_VERIFY(!VerificadorMensagens::loader);
        QCOMPARE(m_peer->pedidos(LISTA).size(), 1);
        QCOMPARE(VerificadorMensagens::isNovaMensagem, depois);
        // The menu is told only when a list came. For "{}" with status 200 it must not be called
        // at all, though the flag has the expected value either way.
        QCOMPARE(menu()->sinal.has_value(), status == 200 && corpo.startsWith('['));
        if (menu()->sinal)
            QCOMPARE(*menu()->sinal, depois);
    }

    void verificacaoInalcancavel()
    {
        novaApp(true);
        // Replaces the peer's address after init() set it, so the check fails without any scripted
        // reply.
        Enderecos::definirServico(urlRecusada());
        VerificadorMensagens::isNovaMensagem = true;
        VerificadorMensagens::buscarConversas();
        QTRY_VERIFY(!VerificadorMensagens::loader);
        QVERIFY(VerificadorMensagens::isNovaMensagem);
        QVERIFY(!menu()->sinal);
    }

    // The sign is the user's own: a logout turns it off, and a check still running for the
    // user who left neither keeps the next user's check from going out nor sets that
    // user's sign when its reply comes late.
    void verificacaoDeOutroUsuario()
    {
        novaApp(true);
        const QString outra = QStringLiteral("/index2.php/servicos/ticket_buscar_conversas/202");
        // The two replies disagree on purpose: if the first user's late "1" were taken, the second
        // user's sign would end up on and the last checks would fail.
        m_peer->responder(LISTA, RespostaRoteiro(200, R"([{"TemMensagemParaLer":"1"}])", {}, 300));
        m_peer->responder(outra, 200, R"([{"TemMensagemParaLer":"0"}])");
        VerificadorMensagens::isNovaMensagem = true;
        m_app->menuPrincipal->setTicketNovaMensagem(true);
        VerificadorMensagens::buscarConversas();
        // Makes sure the first check is really on its way before the logout; otherwise nothing
        // would be left to arrive late.
        QVERIFY(m_peer->esperarPedidos(1));
        App::esquecerLogin();
        m_app->onMenuPrincipalLogin();
        QVERIFY(!VerificadorMensagens::isNovaMensagem);
        QCOMPARE(menu()->sinal, std::optional<bool>(false));

        LoginObject b;
        b.id = 202;
        Login::login = b;
        VerificadorMensagens::buscarConversas();
        QTRY_COMPARE(m_peer->pedidos(outra).size(), 1);
        // 400 ms outlasts the 300 ms delay of the first reply.
        QTest::qWait(400); // past the first user's reply
        QVERIFY(!VerificadorMensagens::loader);
        QVERIFY(!VerificadorMensagens::isNovaMensagem);
        QCOMPARE(menu()->sinal, std::optional<bool>(false));
    }

    // ---- Selected notifications ------------------------------------------------------------

    void notificacao_data()
    {
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QString>("chaves");
        QTest::addColumn<bool>("comMenu");
        QTest::addColumn<bool>("logado");
        QTest::addColumn<QString>("aberta");   // the diary line of the screen opened now
        QTest::addColumn<bool>("mensagemDepois");
        QTest::addColumn<QString>("areaDepois");
        // Two systems, with and without menu, and six cases each give 24 rows.
        for (const bool ios : {true, false}) {
            const char *so = ios ? "iOS" : "Android";
            for (const bool comMenu : {true, false}) {
                const char *m = comMenu ? "menu" : "sem menu";
                // Builds the row's name from its parameters, adding ", sem login" so that the same
                // case with and without a login stays distinct.
                auto linha = [&](const char *caso, const char *chaves, bool logado, const char *aberta, bool msg, const char *area) {
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3%4").arg(so, caso, m, logado ? "" : ", sem login")))
                        << ios << QString(chaves) << comMenu << logado << QString(aberta) << msg << QString(area);
                };
                // With a menu the ticket screen opens at once and no flag remains; without one
                // nothing opens and isAbrirMensagem stays on as the reminder.
                linha("código 1", R"({"codigo":"1"})", true, comMenu ? "ticket.iniciar" : "", !comMenu, "");
                linha("código 1 número", R"({"codigo":1})", true, comMenu ? "ticket.iniciar" : "", !comMenu, "");
                // The area works the same way, but is remembered through isAbrirPush and
                // tipo_area, here "LIGA".
                linha("liga", R"({"tipo_area":"LIGA","valor_area":"3"})", true, comMenu ? "quizLista.iniciar" : "",
                      false, comMenu ? "" : "LIGA");
                linha("vazio", R"({"tipo_area":""})", true, "", false, "");
                // Without a login the request is dropped, not remembered: both flags stay off even
                // when there is no menu.
                linha("código 1", R"({"codigo":"1"})", false, "", false, "");
                linha("liga", R"({"tipo_area":"LIGA"})", false, "", false, "");
            }
        }
    }
    void notificacao()
    {
        QFETCH(bool, ios);
        QFETCH(QString, chaves);
        QFETCH(bool, comMenu);
        QFETCH(bool, logado);
        QFETCH(QString, aberta);
        QFETCH(bool, mensagemDepois);
        QFETCH(QString, areaDepois);
        Main::isIOS = ios;
        if (!logado)
            Login::login.reset();
        novaApp(comMenu);
        PushNotification::iniciar();
        diario().clear();
        // On iOS the keys sit at the top of the JSON; otherwise they are inside "notification".
        // The wrong-place delivery further down swaps the two shapes.
        const QString payload = ios ? chaves : QStringLiteral("{\"notification\":%1}").arg(chaves);
        // A notification only received opens nothing.
        ClientePush::instancia().entregarRecebida(payload);
        QVERIFY(diario().filter(QStringLiteral(".iniciar")).isEmpty());
        // Read from the wrong place for the system: nothing either.
        ClientePush::instancia().entregarSelecionada(ios ? QStringLiteral("{\"notification\":%1}").arg(chaves) : chaves);
        QVERIFY(diario().filter(QStringLiteral(".iniciar")).isEmpty());
        QVERIFY(!App::isAbrirMensagem && !PushNotification::isAbrirPush);

        ClientePush::instancia().entregarSelecionada(payload);
        // The whole list is compared, so a second screen opened by the same tap would fail too.
        const QStringList abertas = diario().filter(QStringLiteral(".iniciar"));
        QCOMPARE(abertas, aberta.isEmpty() ? QStringList() : QStringList{aberta});
        if (!aberta.isEmpty())
            QVERIFY(diario().contains(QStringLiteral("menu.zerar"))); // Home first
        QCOMPARE(App::isAbrirMensagem, mensagemDepois);
        QCOMPARE(PushNotification::isAbrirPush, !areaDepois.isEmpty());
        if (!areaDepois.isEmpty()) {
            QCOMPARE(PushNotification::tipo_area, areaDepois);
            // The area opens once the menu is made.
            m_app->criarMenuPrincipal();
            QVERIFY(diario().contains(QStringLiteral("quizLista.iniciar")));
            QVERIFY(!PushNotification::isAbrirPush);
        }
    }

    // `--push JSON`: delivered once the service is set up, once per run.
    void pushDaLinhaDeComando()
    {
        Main::isIOS = false;
        // Must be set before iniciar(), which picks it up.
        Dispositivo::atual().push = QStringLiteral(R"({"notification":{"codigo":"1"}})");
        novaApp(true);
        PushNotification::iniciar();
        QTRY_COMPARE(diario().filter(QStringLiteral("ticket.iniciar")).size(), 1);
        PushNotification::iniciar();
        // Gives a wrong second delivery time to show before the count is compared again.
        QTest::qWait(50);
        QCOMPARE(diario().filter(QStringLiteral("ticket.iniciar")).size(), 1);
        // iniciar() has run twice by now, so a size of one also shows that the category isn't
        // added again.
        const auto &c = ClientePush::instancia();
        QCOMPARE(c.categorias().size(), 1);
        QCOMPARE(c.categorias().first().identificador, QStringLiteral("INVITE_CATEGORY"));
        QCOMPARE(c.categorias().first().acoes.at(1).identificador, QStringLiteral("DELETE_IDENTIFIER"));
        QVERIFY(c.categorias().first().acoes.at(1).destrutiva);
        QCOMPARE(*c.servico(), ClientePush::Servico::Apple);
        QVERIFY(c.isPrimeiroPlano());
    }

    // ---- The token ---------------------------------------------------------------------------

    void tokenUmaVezPorExecucao_data()
    {
        QTest::addColumn<bool>("ios");
        QTest::addColumn<int>("status");
        QTest::newRow("iOS, aceito") << true << 200;
        QTest::newRow("Android, aceito") << false << 200;
        // A refused token is not sent again within the run: the count below must be 1 for this row
        // as well.
        QTest::newRow("falha não repetida") << true << 500;
    }
    void tokenUmaVezPorExecucao()
    {
        QFETCH(bool, ios);
        QFETCH(int, status);
        Main::isIOS = ios;
        m_peer->responder(TOKEN, status, "done=success");
        ClientePush::tokenDispositivo = QStringLiteral("tok-SEGREDO-123");
        // The category functions return const references while setEnabled() is not const. Debug
        // output is switched on so that a line that would reveal the token is really produced and
        // caught.
        const_cast<QLoggingCategory &>(logSuporte()).setEnabled(QtDebugMsg, true);
        const_cast<QLoggingCategory &>(logServico()).setEnabled(QtDebugMsg, true);
        registro().clear();
        const auto anterior = qInstallMessageHandler(guardarMensagem);
        PushNotification::iniciar();
        QVERIFY(m_peer->esperarPedidos(1));
        QTRY_VERIFY(!PushNotification::tentandoEnviar);
        // Two ways to cause a second sending, another start and a repeated registration signal;
        // neither may reach the peer.
        PushNotification::iniciar();
        emit ClientePush::instancia().registroSucesso(QStringLiteral("tok-SEGREDO-123"));
        QTest::qWait(100);
        qInstallMessageHandler(anterior);
        const_cast<QLoggingCategory &>(logSuporte()).setEnabled(QtDebugMsg, false);
        const_cast<QLoggingCategory &>(logServico()).setEnabled(QtDebugMsg, false);
        QCOMPARE(m_peer->pedidos(TOKEN).size(), 1);
        const PedidoRecebido p = m_peer->ultimo();
        QCOMPARE(p.campo(QStringLiteral("Id")), QStringLiteral("101"));
        QCOMPARE(p.campo(QStringLiteral("SO")), ios ? QStringLiteral("IOS") : QStringLiteral("ANDROID"));
        QCOMPARE(p.campo(QStringLiteral("Token")), QStringLiteral("tok-SEGREDO-123"));
        QCOMPARE(p.campo(QStringLiteral("versao_app")), QStringLiteral("63"));
        // enviadoPush tells that the server accepted, pushParaServer only that this run had its
        // turn: it is true after a 500 as well.
        QCOMPARE(PushNotification::enviadoPush, status == 200);
        QVERIFY(PushNotification::pushParaServer);
        // With nothing recorded the loop below would pass without checking anything.
        QVERIFY(!registro().isEmpty());
        for (const QString &linha : std::as_const(registro()))
            QVERIFY2(!linha.contains(QStringLiteral("SEGREDO")), qPrintable(linha));
    }

    // Before the user has answered the authorisation nothing is sent in this run; the next
    // run, authorised, sends once. Nobody logged in: nothing sent.
    void autorizacaoPrimeiro()
    {
        ClientePush::tokenDispositivo = QStringLiteral("tok");
        ClientePush::autorizacaoInicial = ClientePush::Autorizacao::NaoDeterminado;
        m_peer->responder(TOKEN, 200, "done=success");
        PushNotification::iniciar();
        QTest::qWait(100);
        QCOMPARE(ClientePush::instancia().pedidosAutorizacao(), 1);
        QCOMPARE(m_peer->pedidos(TOKEN).size(), 0);

        // The resets stand in for a new process. The token is set again, while the authorisation
        // is left as the reset puts it, which lets this start send.
        PushNotification::reiniciar(); // the next start
        ClientePush::reiniciar();
        ClientePush::tokenDispositivo = QStringLiteral("tok");
        PushNotification::iniciar();
        QVERIFY(m_peer->esperarPedidos(1));

        PushNotification::reiniciar();
        ClientePush::reiniciar();
        ClientePush::tokenDispositivo = QStringLiteral("tok");
        Login::login.reset();
        PushNotification::iniciar();
        QTest::qWait(100);
        // Still the one request of the second start. pushParaServer is on all the same, so having
        // nobody logged in uses up the run's turn.
        QCOMPARE(m_peer->pedidos(TOKEN).size(), 1);
        QVERIFY(PushNotification::pushParaServer);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestePush)
#include "tst_push.moc"
