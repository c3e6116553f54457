/*
 * Drives the login screen with taps and key presses on a stage shown in a graphics view, while a
 * test peer answers in place of the service. Each test gets a new environment, peer, stage and
 * screen from init, which also resets process-wide values that an earlier test may have changed. A
 * typical test fills fields by object name, taps the button, waits for isAguardando to fall, and
 * then checks the message box, the cover, the stored login and the requests the peer received.
 * Events from the screen are collected by type in m_eventos, so a test can also show that nothing
 * was announced.
 */
#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"
#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Dispositivo.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "ui/TermoUso.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "ui/Loading.h"
#include "ui/LoginErro.h"
#include "ui/Mascara.h"

#include <QFile>
#include <QKeyEvent>
#include <QGraphicsView>
#include <QLoggingCategory>
#include <QTest>

#include <memory>

namespace {
// The display state and the stage are both built with this size, and the centring check measures
// against W / 2, so the three must stay in step.
constexpr double W = 563;
constexpr double H = 1000;

const QString AUTENTICAR = QStringLiteral("/index2.php/servicos/autenticar_usuario");
const QString RECUPERAR = QStringLiteral("/index2.php/servicos/recuperar_senha");
const QString CONEXAO = QStringLiteral("Favor verificar sua conexão com a internet!");

// Every message written to the debug log while a test runs (all categories switched on).
QStringList *g_log = nullptr;
// The handler that was installed before guardarLog. Anything above debug level is passed on to it,
// so warnings still reach the test output.
QtMessageHandler g_anterior = nullptr;
// Puts the category in front of the text, so a secret in either part would be found. The category
// pointer can be null and is then replaced by an empty text. Debug messages are kept in the list
// but not passed on.
void guardarLog(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (g_log)
        g_log->append(QString::fromUtf8(contexto.category ? contexto.category : "") + ' ' + texto);
    if (tipo != QtDebugMsg && g_anterior)
        g_anterior(tipo, contexto, texto);
}
} // namespace

// QTest calls init and cleanup around each test function and around each of its data rows, so the
// members below hold the world of one single row.
class TesteTelaLogin : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    // The order matters. The temporary environment comes before anything that may touch storage,
    // the peer exists before its base address is used, and the event connection is made before
    // iniciar so that no early event is missed.
    void init()
    {
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_estado.emplace().tela(W, H);
        // Far longer than the 400 ms replies some tests ask for, so those are not cut off. The
        // test of missing replies lowers it to 300.
        Main::idleTime = 10000;
        Login::login.reset();
        Rastro::limpar();
        // The controller, for its keyboard shift.
        m_app = std::make_unique<App>();
        App::isAppDeslocado = false;
        m_peer = std::make_unique<PeerRede>();
        Enderecos::definirServico(m_peer->base());
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
        m_vista = std::make_unique<QGraphicsView>(m_palco->cena());
        m_vista->show();
        // Counted before the screen is added, so that limparETrocaDeEstagio can check that limpar
        // takes away every listener the screen registered.
        m_ouvintesAntes = m_palco->roteador()->totalOuvintes();
        m_tela = m_palco->raiz()->adicionar(new Login());
        m_tela->centralizar();
        m_eventos.clear();
        connect(m_tela, &Login::evento, this, [this](const LoginEvent &e) { m_eventos << e.type; });
        m_tela->iniciar(Login::LOGIN);
    }
    // Runs after a failed test as well, so it cannot rely on how far the test got: the app may or
    // may not be on the stage, and the screen may already be gone.
    void cleanup()
    {
        // Process-wide and switched on by entrarComOAppDeslocado; left on, it would carry over
        // into the tests that follow.
        Dispositivo::atual().isTecladoVirtual = false;
        // A scene deletes the items still in it. Without taking the app out first, it would be
        // deleted once with the stage and again by m_app.
        if (m_app && m_app->scene()) { // the test owns the app, not the stage
            m_app->setParentItem(nullptr);
            m_app->scene()->removeItem(m_app.get());
            m_app->setY(0);
        }
        // The screen is cleared while the stage's router still exists, because limpar removes its
        // listeners from there. Deleting it here also comes before m_app.reset(), which matters
        // when the screen is a child of the app.
        if (m_tela) {
            m_tela->limpar();
            delete m_tela.data();
        }
        m_vista.reset();
        m_palco.reset();
        m_peer.reset();
        m_estado.reset();
        m_app.reset();
        Enderecos::definirServico(QString());
        m_ambiente.reset();
    }

    // The enter button's test, run on every edit of either field.
    void botaoEntrar_data()
    {
        QTest::addColumn<QString>("usuario"); // empty: the prompt left in place
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("só os prompts") << "" << "" << false;
        QTest::newRow("cinco letras, senha no prompt") << "maria" << "" << false;
        // Four and five characters mark the limit for the password: "abcd" leaves the button off,
        // "abcde" turns it on.
        QTest::newRow("senha de quatro") << "maria" << "abcd" << false;
        QTest::newRow("senha de cinco") << "maria" << "abcde" << true;
        // Both this name and the next are five characters long. A space at the end counts towards
        // the minimum and one at the start does not, so "mari " passes and " mari" fails.
        QTest::newRow("quatro letras e um espaço no fim") << "mari " << "abcde" << true;
        QTest::newRow("espaço e quatro letras") << " mari" << "abcde" << false;
        // Typing a prompt's own word counts as leaving the field unfilled, whatever the case.
        // "LOGIN" and "SENHA" have the five letters needed and are still refused.
        QTest::newRow("LOGIN digitado") << "LOGIN" << "abcde" << false;
        QTest::newRow("Senha digitada") << "maria" << "Senha" << false;
        QTest::newRow("SENHA digitada") << "maria" << "SENHA" << false;
    }
    void botaoEntrar()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        // An empty cell means that the field is not touched at all, so its prompt is still there
        // when the button is judged.
        if (!usuario.isEmpty())
            digitar("_usuario", usuario);
        if (!senha.isEmpty())
            digitar("_senha", senha);
        QFETCH(bool, habilitado);
        QCOMPARE(Roteador::mouseEnabled(m_tela->filho<MolduraExtended>("_botao")), habilitado);
        QCOMPARE(m_tela->filho<MolduraExtended>("_entrar")->opacity(), habilitado ? 1.0 : 0.5);
        // The tap is made in the disabled rows too, to show that the button really does nothing
        // and does not just look dimmed.
        tocar("_botao");
        QCOMPARE(m_tela->isAguardando(), habilitado);
    }

    // One long walk through the fields, where each step starts from the state the previous one
    // left. Moving or removing a step changes what the later checks see.
    void promptsMascaraERestricao()
    {
        CampoTexto *senha = campo("_senha");
        CampoTexto *usuario = campo("_usuario");
        QCOMPARE(usuario->text(), QStringLiteral("Login"));
        QCOMPARE(senha->text(), QStringLiteral("Senha"));
        QVERIFY(!senha->displayAsPassword());

        // A tap on the password's prompt empties and masks it and shifts the app up.
        tocar("_senha");
        QCOMPARE(senha->text(), QString());
        QVERIFY(senha->displayAsPassword());
        QVERIFY(App::isAppDeslocado);

        // Only letters, digits, "-" and "." can be typed into it.
        QTest::keyClicks(senha->campo(), QStringLiteral("ab c@d-1."));
        // The accented letter is sent as a ready-made event carrying its own text, so the check
        // does not depend on how keyClicks maps characters to keys. Of everything typed here, the
        // space, "@", "é" and "_" are dropped, which leaves "abcd-1.Z".
        QKeyEvent acento(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
        QCoreApplication::sendEvent(senha->campo(), &acento);
        QTest::keyClicks(senha->campo(), QStringLiteral("_Z"));
        QCOMPARE(senha->text(), QStringLiteral("abcd-1.Z"));
        // Emptied again, since the next step is about Enter in an empty field.
        senha->setText(QString());

        // Enter with the field empty: the prompt comes back unmasked, the app goes back in
        // place, the focus goes, and nothing is sent.
        senha->focar();
        QTest::keyClick(senha->campo(), Qt::Key_Return);
        QCOMPARE(senha->text(), QStringLiteral("Senha"));
        QVERIFY(!senha->displayAsPassword());
        QVERIFY(!senha->temFoco());
        QVERIFY(!App::isAppDeslocado);

        // The login's prompt goes on a tap and comes back on a release outside any field.
        tocar("_usuario");
        QCOMPARE(usuario->text(), QString());
        QVERIFY(App::isAppDeslocado);
        Rastro::limpar();
        m_palco->roteador()->tocar(QPointF(5, 5)); // the background
        QCOMPARE(usuario->text(), QStringLiteral("Login"));
        QCoreApplication::processEvents(); // the app goes back once the release's tap is delivered
        QVERIFY(!App::isAppDeslocado);

        // A release on a field leaves things as they are.
        tocar("_usuario");
        Rastro::limpar();
        m_palco->roteador()->soltar(centro(usuario)); // no press: nothing at all
        m_palco->roteador()->pressionar(centro(usuario));
        m_palco->roteador()->soltar(centro(usuario));
        QCOMPARE(usuario->text(), QString());
        QVERIFY(App::isAppDeslocado);

        // Enter with a login name and password typed sends nothing either.
        digitar("_usuario", "maria");
        digitar("_senha", "abcde");
        QTest::keyClick(senha->campo(), Qt::Key_Return);
        // Gives a request time to reach the peer. Without the pause, a count of zero would pass
        // even if one had just been sent.
        QTest::qWait(50);
        QVERIFY(!m_tela->isAguardando());
        QCOMPARE(m_peer->pedidos().size(), 0);
    }

    // The login reply, decided in order: no Id, blocked, this version locked, success.
    void respostaLogin_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("titulo"); // empty: no message
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("aviso");  // the version notice's text, when it opens
        QTest::addColumn<int>("id");         // 0: nothing stored
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("foto");

        const QString erro = QStringLiteral("Erro de login");
        const QString bloqueado = QStringLiteral("Usuário Bloqueado");
        const QString suspensa = QStringLiteral("Conta suspensa por violar os termos de uso!");
        const QString verificar = QStringLiteral("Favor verificar login e senha!");
        QTest::newRow("sem Id") << 200 << QByteArray(R"({"Status":"1"})") << erro << verificar << "" << 0 << "" << "";
        QTest::newRow("Id nulo") << 200 << QByteArray(R"({"Id":null,"Status":"1"})") << erro << verificar << "" << 0
                                 << "" << "";
        // With both faults present the missing Id decides, so the user is told to check login and
        // password and not that the account is blocked.
        QTest::newRow("sem Id e Status 0") << 200 << QByteArray(R"({"Status":"0"})") << erro << verificar << "" << 0
                                           << "" << "";
        // Status is accepted as text here and as a number in the next row; both forms of zero
        // block the account.
        QTest::newRow("Status \"0\"") << 200 << QByteArray(R"({"Id":7,"Status":"0","TipoUsuario":"VL"})") << bloqueado
                                      << suspensa << "" << 0 << "" << "";
        QTest::newRow("Status 0") << 200 << QByteArray(R"({"Id":7,"Status":0})") << bloqueado << suspensa << "" << 0
                                  << "" << "";
        QTest::newRow("bloqueado antes da trava")
            << 200 << QByteArray(R"({"Id":7,"Status":"0","travas":[{"Versao":63,"Texto":"x"}]})") << bloqueado
            << suspensa << "" << 0 << "" << "";
        // Version 62 is passed over, "63" matches although it is text, and the first match wins
        // over the later entry with the text "outra". The reply has a valid Id, yet nothing is
        // stored, because the lock is decided before success.
        QTest::newRow("travas com a versão 63")
            << 200
            << QByteArray(R"({"Id":42,"Status":"1","TipoUsuario":"PR","travas":[{"Versao":62,"Texto":"velha"},)"
                          R"({"Versao":"63","Texto":"<b>Atualize</b>"},{"Versao":63,"Texto":"outra"}]})")
            << "" << "" << "<b>Atualize</b>" << 0 << "" << "";
        // A lock for another version does not stop the login, and a null photo is stored as an
        // empty text.
        QTest::newRow("sucesso")
            << 200
            << QByteArray(R"({"Id":42,"Status":"1","TipoUsuario":"PR","Foto":null,"travas":[{"Versao":62,"Texto":"x"}]})")
            << "" << "" << "" << 42 << "PR" << "";
        // The Id may arrive as text and is stored as the number 15. A missing TipoUsuario becomes
        // VL, and a missing Status does not count as blocked.
        QTest::newRow("sucesso sem tipo, Id em texto")
            << 200 << QByteArray(R"({"Id":"15","Foto":"foto_15.jpg"})") << "" << "" << "" << 15 << "VL"
            << "foto_15.jpg";
        QTest::newRow("500 com HTML") << 500 << QByteArray("<html><body>Internal Server Error</body></html>") << erro
                                      << CONEXAO << "" << 0 << "" << "";
        QTest::newRow("404") << 404 << QByteArray() << erro << CONEXAO << "" << 0 << "" << "";
        // Status 200 is not enough: a body that is not a JSON object, even a valid array such as
        // [42], is reported like a failed connection and not like a wrong password.
        QTest::newRow("texto que não é JSON") << 200 << QByteArray("Id=42&Status=1") << erro << CONEXAO << "" << 0
                                              << "" << "";
        QTest::newRow("JSON que não é objeto") << 200 << QByteArray("[42]") << erro << CONEXAO << "" << 0 << ""
                                               << "";
        QTest::newRow("corpo vazio") << 200 << QByteArray() << erro << CONEXAO << "" << 0 << "" << "";
    }
    // One body serves every row. The row's titulo, aviso and id pick the expected outcome: a
    // message box, the version notice or a stored login.
    void respostaLogin()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, titulo);
        QFETCH(QString, aviso);
        QFETCH(int, id);
        m_peer->responder(AUTENTICAR, status, corpo);
        // The trailing space is deliberate: the name must be sent, stored and left in the field
        // exactly as typed.
        digitar("_usuario", "Maria Souza ");
        digitar("_senha", "abc.12");
        entrarEEsperar();

        const PedidoRecebido p = m_peer->ultimo();
        QCOMPARE(p.metodo, QByteArray("POST"));
        // The comparison covers the order of the variables too. The 63 sent here is the version
        // that the lock entries in the data rows are matched against.
        QCOMPARE(p.campos, (QList<QPair<QString, QString>>{
                               {"Login", "Maria Souza "}, {"Senha", "abc.12"}, {"versao_app", "63"}}));

        QCOMPARE(erroAberto(), !titulo.isEmpty());
        if (!titulo.isEmpty()) {
            QCOMPARE(textoDe(erroBox(), "_titulo"), titulo);
            QTEST(textoDe(erroBox(), "_texto"), "texto");
            QVERIFY(m_tela->filho<Mascara>("_mascara")->isVisible());
            QVERIFY(!m_tela->filho<Loading>("_loading"));
            QCOMPARE(m_tela->quadroAtual(), 1);
        }
        TermoUso *avisoVersao = m_app->termoUso;
        if (!aviso.isEmpty()) {
            // Beneath the notice, for good: the loading box and the cover stay.
            QVERIFY(avisoVersao);
            QCOMPARE(avisoVersao->objectName(), QStringLiteral("avisoVersao"));
            QVERIFY(m_tela->filho<Loading>("_loading"));
            QVERIFY(m_tela->filho<Mascara>("_mascara")->isVisible());
        } else {
            QVERIFY(!avisoVersao);
        }

        // The event, the file and the value in memory must agree: a success produces all three,
        // any other outcome none of them.
        const bool sucesso = id != 0;
        QCOMPARE(m_eventos, sucesso ? QStringList({LoginEvent::LOGIN_OK}) : QStringList());
        QCOMPARE(QFile::exists(Armazenamento::emPrivado("login.xml")), sucesso);
        QCOMPARE(Login::login.has_value(), sucesso);
        if (sucesso) {
            QCOMPARE(Login::login->id, id);
            QCOMPARE(Login::login->nome, QStringLiteral("Maria Souza "));
            QTEST(Login::login->tipo, "tipo");
            QTEST(Login::login->foto, "foto");
            QCOMPARE(Login::login->contador, 1);
            QCOMPARE(m_tela->quadroAtual(), Login::QUADRO_VAZIO);
            QVERIFY(!m_tela->filho<Mascara>("_mascara")->isVisible());
            QVERIFY(!m_tela->filho<Loading>("_loading"));
            // What was stored is what the file gives back.
            Login::login.reset();
            // The value in memory was dropped just before, so getLogin has to read the file. The
            // counter must still be 1, which shows that reading it back does not count as another
            // login.
            Login::getLogin();
            QCOMPARE(Login::login->id, id);
            QCOMPARE(Login::login->contador, 1);
        }

        if (!titulo.isEmpty()) {
            // OK closes the box and the cover; the typed values stay.
            tocarEm(erroBox(), "_ok");
            QVERIFY(!erroAberto());
            QVERIFY(!m_tela->filho<Mascara>("_mascara")->isVisible());
            QCOMPARE(campo("_senha")->text(), QStringLiteral("abc.12"));
            QCOMPARE(campo("_usuario")->text(), QStringLiteral("Maria Souza "));
            QVERIFY(m_eventos.isEmpty());
        }
    }

    void semRespostaOuSemServidor_data()
    {
        // The three modes need different limits: a stalled reply is ended by idleTime, a refused
        // connection fails by itself, and a trickle keeps the line busy, so only the overall
        // deadline can end it.
        QTest::addColumn<int>("modo"); // 0 stalls, 1 refused, 2 trickles past the deadline
        QTest::addColumn<bool>("recuperacao");
        QTest::newRow("tempo esgotado") << 0 << false;
        QTest::newRow("conexão recusada") << 1 << false;
        QTest::newRow("gotejando no login") << 2 << false;
        QTest::newRow("gotejando na recuperação") << 2 << true;
    }
    void semRespostaOuSemServidor()
    {
        QFETCH(int, modo);
        QFETCH(bool, recuperacao);
        Main::idleTime = 300;
        // Kept so that the normal deadline can be put back after the wait.
        const double prazo = Main::prazoServico;
        Main::prazoServico = 800;
        // Promises a body of 100000 bytes and hands it out so slowly that the 800 deadline passes
        // long before it is complete.
        PeerGotejando lento("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", 50);
        if (modo == 1)
            Enderecos::definirServico(urlRecusada());
        else if (modo == 2)
            Enderecos::definirServico(lento.base());
        else
            m_peer->responder(AUTENTICAR, 200, R"({"Id":1})", 5000);
        if (recuperacao) {
            irParaRecuperacao();
            digitar("_email", "maria@x.com.br");
        } else {
            digitar("_usuario", "maria");
            digitar("_senha", "abcde");
        }
        tocar("_botao");
        QVERIFY(m_tela->filho<Loading>("_loading"));
        QCOMPARE(textoDe(m_tela->filho<Loading>("_loading"), "_titulo"),
                 recuperacao ? QStringLiteral("Enviando dados...") : QStringLiteral("Verificando..."));
        // The limit of 4000 lies above both time limits set here and below the 5000 delay of the
        // stalled reply, so a pass cannot come from that reply arriving after all.
        QTRY_VERIFY_WITH_TIMEOUT(!m_tela->isAguardando(), 4000);
        Main::prazoServico = prazo;
        QVERIFY(erroAberto());
        // The title tells which request failed, while the text is the same connection message for
        // both.
        QCOMPARE(textoDe(erroBox(), "_titulo"),
                 recuperacao ? QStringLiteral("Erro de cadastro") : QStringLiteral("Erro de login"));
        QCOMPARE(textoDe(erroBox(), "_texto"), CONEXAO);
        QVERIFY(!m_tela->filho<Loading>("_loading"));
        QVERIFY(!Login::login);
    }

    // Back while the request runs: the box and the cover go, the late reply does nothing,
    // and enter sends again.
    void voltarDuranteOLogin()
    {
        // The 400 ms delay leaves room to press Back while the reply is still on its way.
        m_peer->responder(AUTENTICAR, 200, R"({"Id":42,"Status":"1"})", 400);
        digitar("_usuario", "maria");
        digitar("_senha", "abcde");
        tocar("_botao");
        // Back is pressed only once the peer has the request; otherwise the test might cancel
        // something that had not been sent yet.
        QVERIFY(m_peer->esperarPedidos(1));
        m_tela->voltar();
        QVERIFY(!m_tela->isAguardando());
        QVERIFY(!m_tela->filho<Loading>("_loading"));
        QVERIFY(!m_tela->filho<Mascara>("_mascara")->isVisible());
        // 700 ms outlasts the delayed reply, so the checks below run after the moment it would
        // have taken effect.
        QTest::qWait(700);
        QVERIFY(m_eventos.isEmpty());
        QVERIFY(!Login::login);
        QVERIFY(!erroAberto());
        QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);

        m_peer->responder(AUTENTICAR, 200, R"({"Id":42,"Status":"1"})");
        entrarEEsperar();
        // Two requests: the one Back abandoned and the new one. No retyping was needed, since Back
        // left both fields filled.
        QCOMPARE(m_peer->pedidos(AUTENTICAR).size(), 2);
        QCOMPARE(m_eventos, QStringList({LoginEvent::LOGIN_OK}));
    }

    // The screen inside the app, as the controller places it, on a phone with a soft
    // keyboard: a tap on the enter button while the app is shifted up for the keyboard sends
    // the login; the app goes back in place once the tap has reached the button, not under
    // the finger.
    void entrarComOAppDeslocado()
    {
        // The shift is tested as on a phone that is not iOS and shows an on-screen keyboard; the
        // app has to be on the stage to move, with the screen as its child so that both move
        // together.
        Main::isIOS = false;
        Main::isPhone = true;
        Dispositivo::atual().isTecladoVirtual = true;
        m_palco->raiz()->adicionar(m_app.get());
        m_app->adicionar(m_tela.data());
        m_peer->responder(AUTENTICAR, 200, R"({"Id":42,"Status":"1"})");
        digitar("_usuario", "maria");
        digitar("_senha", "abcde");
        QVERIFY(App::isAppDeslocado);
        QVERIFY(m_app->y() < 0);
        tocar("_botao");
        // Checked before events are processed. At this point the tap has already started the
        // request, and the pending move back into place is carried out only by processEvents
        // below.
        QVERIFY(m_tela->isAguardando());
        QCoreApplication::processEvents();
        QCOMPARE(m_app->y(), 0.0);
        QVERIFY(!App::isAppDeslocado);
        QTRY_COMPARE(m_eventos, QStringList({LoginEvent::LOGIN_OK}));
        // Moving the app under the finger must not turn one tap into two requests.
        QCOMPARE(m_peer->pedidos(AUTENTICAR).size(), 1);
    }

    void voltarNoLogin()
    {
        // Nothing open: Back does nothing.
        m_tela->voltar();
        QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);
        QCOMPARE(m_tela->quadroAtual(), 1);
        QVERIFY(m_eventos.isEmpty());

        // With the failure message open: it closes and the password's prompt comes back.
        m_peer->responder(AUTENTICAR, 200, R"({"Status":"1"})");
        digitar("_usuario", "maria");
        digitar("_senha", "abcde");
        entrarEEsperar();
        QVERIFY(erroAberto());
        m_tela->voltar();
        QVERIFY(!erroAberto());
        QVERIFY(!m_tela->filho<Mascara>("_mascara")->isVisible());
        // Closing the message with Back discards the password but keeps the login name. Its OK
        // button, tested in respostaLogin, keeps both.
        QCOMPARE(campo("_senha")->text(), QStringLiteral("Senha"));
        QVERIFY(!campo("_senha")->displayAsPassword());
        QCOMPARE(campo("_usuario")->text(), QStringLiteral("maria"));
        // A closed box must also be disarmed, not merely hidden.
        QVERIFY(!erroBox()->isArmado());
    }

    // Back depends on what is open: a message is closed first and the stage stays, a running
    // request is dropped and the stage left, and the bar's own button leaves the stage as well.
    void voltarNaRecuperacao()
    {
        irParaRecuperacao();
        QCOMPARE(m_tela->quadroAtual(), 2);
        auto *barra = m_tela->filho<MolduraExtended>("_barraNavegacao");
        QVERIFY(barra && barra->isVisible());
        QCOMPARE(textoDe(barra, "_titulo"), QStringLiteral("RECUPERAR SENHA"));
        QVERIFY(!barra->filho<QGraphicsObject>("_homeBTN")->isVisible()); // no Home on this bar
        QVERIFY(!barra->filho<QGraphicsObject>("_homeMC")->isVisible());
        // The bar is a child of the screen, so its scene position is compared: it has to sit in
        // the display's corner wherever the screen itself is placed.
        QCOMPARE(barra->mapToScene(QPointF(0, 0)), QPointF(0, 0)); // top left of the display

        // With a message open, Back only closes it.
        m_peer->responder(RECUPERAR, 200, "done=error");
        digitar("_email", "maria@x.com.br");
        tocar("_botao");
        QTRY_VERIFY(!m_tela->isAguardando());
        QVERIFY(erroAberto());
        m_tela->voltar();
        QVERIFY(!erroAberto());
        QVERIFY(!m_tela->filho<Mascara>("_mascara")->isVisible());
        QCOMPARE(m_tela->estagioAtual(), Login::RECUPERACAO);
        QCOMPARE(campo("_email")->text(), QStringLiteral("maria@x.com.br"));

        // While the request runs, Back drops it and returns to LOGIN.
        m_peer->responder(RECUPERAR, 200, "done=success", 400);
        // The address is still in the field after the message was closed, so a tap alone sends
        // again. The delay keeps this request open while Back is pressed.
        tocar("_botao");
        QVERIFY(m_tela->isAguardando());
        m_tela->voltar();
        QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);
        QVERIFY(!m_tela->isAguardando());
        QVERIFY(!m_tela->filho<Loading>("_loading"));
        QVERIFY(!m_tela->filho<MolduraExtended>("_barraNavegacao"));
        // Waits past the 400 ms reply, which must neither open a message nor change the stage.
        QTest::qWait(700);
        QVERIFY(!erroAberto());
        QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);

        // The bar's own Back button does the same.
        irParaRecuperacao();
        tocarEm(m_tela->filho<MolduraExtended>("_barraNavegacao"), "_voltarBTN");
        QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);
        QCOMPARE(campo("_usuario")->text(), QStringLiteral("Login"));
        QCOMPARE(campo("_senha")->text(), QStringLiteral("Senha"));
    }

    void cadastroMostraSeuQuadro_data()
    {
        QTest::addColumn<bool>("alterar");
        QTest::newRow("novo cadastro") << false;
        QTest::newRow("edição") << true;
    }
    void cadastroMostraSeuQuadro()
    {
        QFETCH(bool, alterar);
        if (alterar) {
            // Editing is not reached from the login stage by a tap, so the stage is cleared and
            // started directly, with the flag that marks an edit.
            m_tela->limpar();
            m_tela->iniciar(Login::CADASTRO, true);
        } else {
            tocar("_cadastrar");
        }
        QCOMPARE(m_tela->estagioAtual(), Login::CADASTRO);
        QCOMPARE(m_tela->isAlterar(), alterar);
        QCOMPARE(m_tela->quadroAtual(), 3);
        // The registration stage starts at the display's origin instead of being centred as the
        // login stage is.
        QCOMPARE(m_tela->pos(), QPointF(0, 0));
        QCOMPARE(textoDe(m_tela->filho<MolduraExtended>("_barraNavegacao"), "_titulo"),
                 alterar ? QStringLiteral("MEU CADASTRO") : QStringLiteral("CADASTRO"));
        QVERIFY(m_tela->filho<QGraphicsObject>("_overBom"));
        QVERIFY(!m_tela->filho<QGraphicsObject>("_overBom")->isVisible());

        m_tela->voltar();
        // Leaving an edit announces LOGIN_OK, since the user is already logged in. Leaving a new
        // registration announces nothing and goes back to the login stage.
        if (alterar) {
            QCOMPARE(m_eventos, QStringList({LoginEvent::LOGIN_OK}));
        } else {
            QVERIFY(m_eventos.isEmpty());
            QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);
            QVERIFY(!m_tela->filho<MolduraExtended>("_barraNavegacao"));
        }
    }

    // The recovery reply, by its variable done.
    void respostaRecuperacao_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("voltaAoLogin"); // after OK
        const QString sucesso = QStringLiteral("Recuperação com sucesso");
        QTest::newRow("success") << 200 << QByteArray("done=success") << sucesso
                                 << "Os dados de acesso foram enviados para seu E-MAIL." << true;
        QTest::newRow("error") << 200 << QByteArray("done=error") << "Erro de recuperação"
                               << "Os dados informados não estão cadastrados." << false;
        // A value other than "success" or "error" is shown as the address the data went to. It
        // arrives percent-encoded, %2A being "*" and %40 "@". The oversized value in the next row
        // is cut to 200 characters and ends in "…".
        QTest::newRow("o e-mail do servidor")
            << 200 << QByteArray("done=m%2A%2A%2Aa%40trevanta.com.br") << sucesso
            << "Os dados de acesso foram enviados para o E-MAIL: m***a@trevanta.com.br." << true;
        // A few hundred characters of the server's text at most.
        QTest::newRow("texto enorme do servidor")
            << 200 << "done=" + QByteArray(100000, 'm') << sucesso
            << "Os dados de acesso foram enviados para o E-MAIL: " + QString(200, u'm') + "…."
            << true;
        // A missing done and an empty one are treated alike: the sending is reported as
        // unconfirmed, not as a success.
        QTest::newRow("sem done") << 200 << QByteArray("ok=1") << "Erro de recuperação"
                                  << "Não foi possível confirmar o envio dos dados de acesso. Tente novamente." << false;
        QTest::newRow("done vazio") << 200 << QByteArray("done=") << "Erro de recuperação"
                                    << "Não foi possível confirmar o envio dos dados de acesso. Tente novamente."
                                    << false;
        QTest::newRow("500 com HTML") << 500 << QByteArray("<html>erro</html>") << "Erro de cadastro" << CONEXAO
                                      << false;
        // A 200 reply that cannot be read as variables counts as a failed connection, just like
        // the 500 above.
        QTest::newRow("fora do formato de variáveis")
            << 200 << QByteArray("<html>erro</html>") << "Erro de cadastro" << CONEXAO << false;
    }
    void respostaRecuperacao()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, voltaAoLogin);
        irParaRecuperacao();
        m_peer->responder(RECUPERAR, status, corpo);
        digitar("_email", "maria@x.com.br");
        tocar("_botao");
        // Read straight after the tap, while the request is still open; the loading box is gone
        // once the reply has been handled.
        QCOMPARE(textoDe(m_tela->filho<Loading>("_loading"), "_titulo"), QStringLiteral("Enviando dados..."));
        QTRY_VERIFY(!m_tela->isAguardando());
        QVERIFY(!m_tela->filho<Loading>("_loading"));
        QVERIFY(erroAberto());
        QTEST(textoDe(erroBox(), "_titulo"), "titulo");
        QTEST(textoDe(erroBox(), "_texto"), "texto");

        tocarEm(erroBox(), "_ok");
        QVERIFY(!erroAberto());
        QVERIFY(!m_tela->filho<Mascara>("_mascara")->isVisible());
        // Only a reported success leads back to the login stage, with both prompts restored. After
        // a failure the typed address stays, so the user can correct it and try again.
        QCOMPARE(m_tela->estagioAtual(), voltaAoLogin ? Login::LOGIN : Login::RECUPERACAO);
        if (voltaAoLogin) {
            QCOMPARE(campo("_usuario")->text(), QStringLiteral("Login"));
            QCOMPARE(campo("_senha")->text(), QStringLiteral("Senha"));
        } else {
            QCOMPARE(campo("_email")->text(), QStringLiteral("maria@x.com.br"));
        }
        QVERIFY(m_eventos.isEmpty());
    }

    // What the recovery sends for each kind of input, and when it can be sent at all.
    void variavelDaRecuperacao_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("variavel"); // empty: the send button stays hidden
        QTest::newRow("e-mail") << "maria.souza@trevanta.com.br" << "Email";
        QTest::newRow("CPF com pontos e traço") << "111.444.777-35" << "CPF";
        QTest::newRow("CPF só dígitos") << "11144477735" << "CPF";
        QTest::newRow("CPF com espaços") << "111 444 777 35" << "CPF";
        // The check digits are verified, not just the length. For 111444777 the weighted sums are
        // 162 and 204, which leave 8 and 6 modulo 11 and so give 3 and 5; an ending of 36 is
        // refused.
        QTest::newRow("CPF com dígito errado") << "111.444.777-36" << "";
        QTest::newRow("nome") << "maria" << "";
        QTest::newRow("e-mail sem domínio") << "maria@" << "";
    }
    void variavelDaRecuperacao()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, variavel);
        irParaRecuperacao();
        auto *botao = m_tela->filho<MolduraExtended>("_botao");
        QVERIFY(!botao->isVisible()); // the prompt is neither
        QCOMPARE(m_tela->filho<MolduraExtended>("_entrar")->opacity(), 0.5);
        digitar("_email", digitado);
        // Here the button is hidden until the input is valid, whereas the login stage keeps its
        // button visible and disabled.
        QCOMPARE(botao->isVisible(), !variavel.isEmpty());
        QCOMPARE(m_tela->filho<MolduraExtended>("_entrar")->opacity(), variavel.isEmpty() ? 0.5 : 1.0);
        if (variavel.isEmpty())
            return;
        m_peer->responder(RECUPERAR, 200, "done=success");
        tocar("_botao");
        QVERIFY(m_peer->esperarPedidos(1));
        // The kind of input decides only the variable's name. The value goes out as typed, so a
        // CPF keeps its dots, dash or spaces, unlike in the registration request.
        QCOMPARE(m_peer->ultimo().campos, (QList<QPair<QString, QString>>{{variavel, digitado}, {"versao_app", "63"}}));
        // Lets the reply finish before cleanup takes down the screen and the peer.
        QTRY_VERIFY(!m_tela->isAguardando());
    }

    // The password goes out only as the form variable Senha: never to the log, never to a file,
    // and it goes with the screen.
    void senhaSoNoFormulario()
    {
        const QString segredo = QStringLiteral("Segr3do.xk");
        QStringList log;
        g_log = &log;
        g_anterior = qInstallMessageHandler(guardarLog);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));

        // The peer echoes the password in an error body and, further down, as the user's Nome.
        // Logging a reply or storing that name would therefore give the password away.
        m_peer->responder(AUTENTICAR, 500, "<html>" + segredo.toUtf8() + "</html>");
        digitar("_usuario", "maria");
        digitar("_senha", segredo);
        entrarEEsperar();
        tocarEm(erroBox(), "_ok");
        m_peer->responder(AUTENTICAR, 200, "{\"Id\":9,\"Status\":\"1\",\"Nome\":\"" + segredo.toUtf8() + "\"}");
        // Sends again without retyping: the password is still in the field after OK, which is why
        // both requests are expected to carry it.
        entrarEEsperar();
        QCOMPARE(m_eventos, QStringList({LoginEvent::LOGIN_OK}));

        // Undone before the log is examined, so that nothing is added to the list while the loop
        // walks it.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        qInstallMessageHandler(g_anterior);
        g_log = nullptr;

        // An empty log would let the loop pass without having checked anything.
        QVERIFY(!log.isEmpty());
        for (const QString &linha : log)
            QVERIFY2(!linha.contains(segredo), qPrintable(linha));
        const auto pedidos = m_peer->pedidos(AUTENTICAR);
        QCOMPARE(pedidos.size(), 2);
        for (const PedidoRecebido &p : pedidos) {
            QCOMPARE(p.campo("Senha"), segredo);
            QVERIFY(p.consultaBruta.isEmpty()); // never in the address
        }
        QFile f(Armazenamento::emPrivado("login.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains(segredo.toUtf8()));

        // Clearing the screen must take the password with it. The whole scene is searched, not
        // just the screen's own children, in case a field was left behind elsewhere.
        m_tela->limpar();
        QVERIFY(!m_tela->filho<CampoTexto>("_senha"));
        for (QGraphicsItem *i : m_palco->cena()->items()) {
            if (auto *c = dynamic_cast<CampoTexto *>(i))
                QVERIFY(!c->text().contains(segredo));
        }
    }

    // limpar takes the stage's children, handlers, bar and cover; a new LOGIN shows the prompts.
    void limparETrocaDeEstagio()
    {
        // Both stages are visited before clearing, so listeners left over from either one would
        // show in the count.
        digitar("_usuario", "maria");
        irParaRecuperacao();
        digitar("_email", "maria@x.com.br");
        m_tela->limpar();
        QCOMPARE(m_palco->roteador()->totalOuvintes(), m_ouvintesAntes);
        QVERIFY(!m_tela->filho<Mascara>("_mascara"));
        QVERIFY(!m_tela->filho<MolduraExtended>("_barraNavegacao"));
        QVERIFY(!m_tela->filho<CampoTexto>("_email"));
        // The message box itself outlives limpar and can still be looked up, but it must no longer
        // be armed.
        QVERIFY(!erroBox()->isArmado());

        m_tela->iniciar(Login::LOGIN);
        QCOMPARE(m_tela->quadroAtual(), 1);
        QCOMPARE(campo("_usuario")->text(), QStringLiteral("Login"));
        QCOMPARE(campo("_senha")->text(), QStringLiteral("Senha"));
        QVERIFY(!m_tela->filho<MolduraExtended>("_barraNavegacao"));
        // Centred on the display, the cover over all of it.
        const QRectF r = Exibicao::limitesEscalados(m_tela->filho<MolduraExtended>("_quadroLogin"));
        // The frame's centre is given in the screen's coordinates, so the screen's x is added
        // before comparing with 281.5, half the width. Up to 30 units of difference are accepted.
        QVERIFY(qAbs(m_tela->x() + r.center().x() - W / 2) < 30);
        QCOMPARE(m_tela->filho<Mascara>("_mascara")->mapToScene(QPointF(0, 0)), QPointF(0, 0));
    }

private:
    CampoTexto *campo(const char *nome) { return m_tela->filho<CampoTexto>(QString::fromLatin1(nome)); }
    LoginErro *erroBox() { return m_tela->filho<LoginErro>("_erro"); }
    bool erroAberto() { return erroBox()->isVisible(); }
    // Maps through the item's parents at the moment of the call, so a tap still lands on its
    // target while the app is shifted up.
    static QPointF centro(const QGraphicsItem *i) { return i->mapToScene(Exibicao::limitesLocais(i).center()); }
    // A missing parent or child gives a marker such as "<sem _titulo>", which makes the comparison
    // fail with a readable name instead of following a null pointer.
    static QString textoDe(const MolduraExtended *m, const char *nome)
    {
        auto *t = m ? m->filho<Texto>(QString::fromLatin1(nome)) : nullptr;
        return t ? t->text() : QStringLiteral("<sem %1>").arg(nome);
    }

    // A failed check here returns from this helper only. QTest marks the test as failed, but the
    // calling function carries on.
    void tocarEm(MolduraExtended *dono, const char *nome)
    {
        auto *o = dono->filho<QGraphicsObject>(QString::fromLatin1(nome));
        QVERIFY2(o, nome);
        m_palco->roteador()->tocar(centro(o));
    }
    void tocar(const char *nome) { tocarEm(m_tela, nome); }

    // A tap on the field, as a finger would, then the keys.
    void digitar(const char *nome, const QString &texto)
    {
        CampoTexto *c = campo(nome);
        QVERIFY2(c, nome);
        tocar(nome);
        // Focus is set explicitly after the tap, because the keys are then sent straight to the
        // inner widget that campo() returns.
        c->focar();
        QTest::keyClicks(c->campo(), texto);
    }

    // Needs fields that already enable the button. Requests are counted beforehand and one more is
    // awaited, so it also works for a second send in the same test. It returns once the reply has
    // been handled.
    void entrarEEsperar()
    {
        const int antes = int(m_peer->pedidos().size());
        tocar("_botao");
        QVERIFY(m_tela->isAguardando());
        QVERIFY(m_tela->filho<Loading>("_loading"));
        QVERIFY(m_tela->filho<Mascara>("_mascara")->isVisible());
        QVERIFY(m_peer->esperarPedidos(antes + 1));
        QTRY_VERIFY(!m_tela->isAguardando());
    }

    // Must be called from the login stage, where the link is. The prompt is checked as well, so
    // callers start from an untouched field.
    void irParaRecuperacao()
    {
        tocar("_recuperar");
        QCOMPARE(m_tela->estagioAtual(), Login::RECUPERACAO);
        QCOMPARE(campo("_email")->text(), QStringLiteral("E-mail ou CPF"));
    }

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<App> m_app;
    std::unique_ptr<PeerRede> m_peer;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<QGraphicsView> m_vista;
    // The screen belongs to its parent item, not to the test. A QPointer turns null when it is
    // deleted, which cleanup relies on.
    QPointer<Login> m_tela;
    QStringList m_eventos;
    int m_ouvintesAntes = 0;
};

// Unlike plain data tests, these need a full application object for the view, the key events and
// the event loop that waits on replies.
QTEST_MAIN(TesteTelaLogin)
#include "tst_telalogin.moc"
