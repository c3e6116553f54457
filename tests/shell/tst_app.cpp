// The controller's start-up on temporary storage, the access report on activation, the
// version lock, the content-version check and the background checks.
#include "TelasTeste.h"
#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "data/ControleVersao.h"
#include "data/LeitorCatalogo.h"
#include "data/XMLS.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Analytics.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/CicloVida.h"
#include "plataforma/Dispositivo.h"
#include "plataforma/Palco.h"
#include "plataforma/Permissao.h"
#include "plataforma/Rastro.h"
#include "plataforma/SemBackup.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "support/Suporte.h"
#include "ui/Aviso.h"
#include "ui/Loading.h"
#include "ui/Popup.h"
#include "ui/TermoUso.h"
#include "ui/TextosDialogos.h"

#include <QDate>
#include <QGraphicsRectItem>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <cmath>
#include <memory>

namespace {
// Paths on the test peer. Requests are counted per path, so the access report and the content
// check can be checked apart from each other.
const QString ACESSO = QStringLiteral("/index2.php/servicos/atualizar_acesso");
const QString TABELA = QStringLiteral("/index2.php/servicos/xml_update_data");

// The quiz answers live under the documents root, while login, marker and catalogue files are in
// private storage. That is why the start-up can renew the latter and leave the answers alone.
QString caminhoQuiz()
{
    return Armazenamento::emDocumentos(App::pastaRaiz + QStringLiteral("/xml/") + XMLS::QUIZ_RESULTADO);
}

// QVERIFY inside a helper returns from the helper only. A failed write marks the test as failed,
// but the calling test carries on with its next line.
void gravar(const QString &caminho, const QByteArray &bytes) { QVERIFY(Armazenamento::gravarAtomico(caminho, bytes)); }

// Leaves a login in storage and none in memory, so whatever the app later knows about user 42 it
// must have read from the file.
void guardarLogin(int contador)
{
    LoginObject l;
    l.id = 42;
    l.nome = QStringLiteral("ana");
    l.tipo = QStringLiteral("VL");
    l.contador = contador;
    Login::login = l;
    Login::salvarLogin();
    Login::login.reset();
}

bool temLoginGuardado() { return QFile::exists(Armazenamento::emPrivado(QStringLiteral("login.xml"))); }

// Reads the stored file again and does not trust the copy in memory, so it shows what a restart
// would find. As a side effect Login::login is loaded; -1 means there is no login.
int contadorGuardado()
{
    Login::getLogin();
    return Login::login ? Login::login->contador : -1;
}

// A null box and a box without a title both give an empty string, so comparing with "" also covers
// the case where no notice is shown.
QString textoDe(MolduraExtended *caixa)
{
    auto *t = caixa ? caixa->filho<Texto>(QStringLiteral("_titulo")) : nullptr;
    return t ? t->text() : QString();
}

// Keeps the order of the remaining calls, so the result can be compared with an exact sequence.
QStringList rastroSem(const QString &prefixoIgnorado)
{
    QStringList r;
    for (const QString &c : Rastro::chamadas())
        if (!c.startsWith(prefixoIgnorado))
            r << c;
    return r;
}
} // namespace

class TesteApp : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    // Members are destroyed in reverse order of declaration: the stage goes first, then the peer,
    // then the temporary storage. The app therefore never outlives what it talks to, even without
    // cleanup.
    std::unique_ptr<PeerRede> m_peer;
    std::unique_ptr<Palco> m_palco;
    // Borrowed from the stage, which deletes it. It has to be set to null wherever m_palco is
    // reset, since app() reads through it.
    Main *m_main = nullptr;
    // Addresses the app asked to open. init redirects the opener here, so no browser starts during
    // a test.
    QList<QUrl> m_abertas;

    App *app() const { return m_main ? m_main->app() : nullptr; }

    // Starts Main, which creates App and runs its start-up.
    void partir()
    {
        // The stage must exist before Main, which is built on it. Storage has to be prepared
        // before this call as well, because the start-up reads it straight away.
        m_palco = std::make_unique<Palco>(QSize(450, 800));
        m_main = new Main(m_palco.get());
        QTRY_VERIFY(m_main->isRodando());
        QVERIFY(app());
    }

    // A start on a stored login, left as soon as its catalogue read exists (before the read
    // has gone far: it goes on file by file from the event loop).
    void partirLendo()
    {
        prepararArmazenamento();
        guardarLogin(0);
        m_palco = std::make_unique<Palco>(QSize(450, 800));
        m_main = new Main(m_palco.get());
        // Returns while the read is still going, so a test can connect to the reader's signals
        // before the files are through.
        QTRY_VERIFY(app() && app()->leitor());
    }

    // Storage as a completed earlier start left it: every data file and a current marker.
    void prepararArmazenamento()
    {
        // The files go in before the marker is written, since a marker for the current version
        // stands for a finished copy.
        QVERIFY(CatalogoTeste::instalar(Armazenamento::emInstalacao(QStringLiteral("arquivos/xml"))));
        QVERIFY(ControleVersao::updateVersao());
    }

    // A running app with a login and the main menu, its start-up report answered.
    void partirComMenu()
    {
        // Begins with the counter at 0. The start counts itself and the accepted report takes the
        // counter back to 0, so later activations count from 1.
        prepararArmazenamento();
        guardarLogin(0);
        partir();
        // The longer limit covers the whole catalogue read, which goes on from the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(app()->menuPrincipal, 15000);
        QTRY_VERIFY(!app()->isEnviandoLogin());
        // Waiting for the report and the check as well leaves no request on the way, so a test may
        // count requests and trigger new ones without the start-up's own mixing in.
        QTRY_VERIFY(!app()->controleVersao());
    }

private slots:
    void init()
    {
        // The storage comes first because what follows may already read or write files.
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_peer = std::make_unique<PeerRede>();
        // The plain answers: the report is accepted and the table lists no modules, so neither a
        // lock nor an update shows up unless a test changes the reply.
        m_peer->responder(ACESSO, 200, R"({"done":"success"})");
        m_peer->responder(TABELA, 200, "[]");
        Enderecos::definirServico(m_peer->base());
        Dispositivo::atual() = Dispositivo();
        Permissao::instancia().definirResposta(true);
        Login::login.reset();
        Rastro::limpar();
        // These are static and would otherwise carry over from the previous test, as would the
        // version tables below.
        App::isAbrirMensagem = false;
        App::isAppDeslocado = false;
        ControleVersao::tabelaLocal.clear();
        ControleVersao::tabelaWEB.reset();
        ControleVersao::tabelaAtualizar.clear();
        m_abertas.clear();
        AbridorUrl::definirDestino([this](const QUrl &u) { m_abertas << u; });
    }

    void cleanup()
    {
        m_palco.reset(); // Main and App go with the scene
        m_main = nullptr;
        // Lets events still queued after the stage is gone run while the peer and the storage
        // exist.
        QCoreApplication::processEvents();
        Enderecos::definirServico(QString());
        m_peer.reset();
        m_ambiente.reset();
        Login::login.reset();
    }

    // ---- start-up ---------------------------------------------------------------------

    void partida_data()
    {
        // Each row gives a storage state by name and what must be left at the end. Notice, login
        // screen and main menu exclude each other: a row with no notice and no login screen
        // expects the menu.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("preparando");   // "Preparando Arquivos..." shows
        QTest::addColumn<QString>("aviso");     // the notice left on the screen, "" for none
        QTest::addColumn<bool>("telaLogin");    // the login screen opens
        QTest::addColumn<bool>("marcador63");   // a marker for 63 exists at the end
        QTest::addColumn<bool>("loginGuardado");

        QTest::newRow("primeira execução") << "primeira" << true << "" << true << true << false;
        // A version change costs the stored login: the login file is gone afterwards and the login
        // screen opens. The same happens when a single data file is missing.
        QTest::newRow("versão nova (marcador 62)") << "versao62" << true << "" << true << true << false;
        QTest::newRow("arquivo de dados ausente") << "ausente" << true << "" << true << true << false;
        QTest::newRow("tudo em ordem") << "normal" << false << "" << false << true << true;
        QTest::newRow("permissão recusada") << "recusada" << false << TextosDialogos::PERMITIR_ARQUIVOS << false
                                            << true << true;
        // The stored login is gone although nothing could be copied, and no marker is written, so
        // the next start sees an unfinished preparation.
        QTest::newRow("cópia falha") << "falha" << true << App::FALHA_PREPARAR_ARQUIVOS << false << false << false;
    }

    // Sets up the storage for the case, holds back background work to observe the caption, then
    // lets the start finish and checks screen, files and requests.
    void partida()
    {
        QFETCH(QString, caso);
        QFETCH(bool, preparando);
        QFETCH(QString, aviso);
        QFETCH(bool, telaLogin);
        QFETCH(bool, marcador63);
        QFETCH(bool, loginGuardado);

        const QByteArray quiz = "<quizFeito><quiz/></quizFeito>";
        // A first run has neither a login nor quiz answers. In the other cases both exist
        // beforehand, so their loss or survival can be seen.
        if (caso != QLatin1String("primeira")) {
            guardarLogin(3);
            gravar(caminhoQuiz(), quiz);
        }
        // "falha" is left out: it has a login but no catalogue files, so the start has to copy.
        if (caso == QLatin1String("versao62") || caso == QLatin1String("ausente") || caso == QLatin1String("normal")
            || caso == QLatin1String("recusada"))
            prepararArmazenamento();
        // Replaces the current marker just written, so only the version differs and all the data
        // files are in place.
        if (caso == QLatin1String("versao62"))
            gravar(ControleVersao::caminhoMarcador(),
                   "<catalogoVersao><versoes><versao>62</versao></versoes></catalogoVersao>");
        // Here the marker stays current, so only a check of the files themselves can notice the
        // gap.
        if (caso == QLatin1String("ausente"))
            QVERIFY(QFile::remove(Armazenamento::emPrivado(QStringLiteral("arquivos/xml/bom.xml"))));
        if (caso == QLatin1String("recusada"))
            Permissao::instancia().definirResposta(false);
        if (caso == QLatin1String("falha")) {
            m_ambiente->usarInstalacaoVazia(); // nothing to copy
        }

        // The copy waits until the caption has been seen.
        QThreadPool *pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        // With a single thread occupied by the task below, anything the app gives to the global
        // pool has to wait its turn. Otherwise a quick copy could finish before the caption is
        // looked at.
        pool->setMaxThreadCount(1);
        QSemaphore liberar;
        pool->start([&liberar] { liberar.acquire(); });

        partir();
        if (preparando) {
            QTRY_VERIFY(app()->filho<Loading>(QStringLiteral("loading")));
            auto *loading = app()->filho<Loading>(QStringLiteral("loading"));
            QCOMPARE(textoDe(loading), TextosDialogos::PREPARANDO_ARQUIVOS);
            // The position is cut to whole units: with 101 units of free width the box stands at
            // 50, not at 50.5.
            QCOMPARE(loading->pos(), QPointF(std::trunc((Main::fullW - loading->width()) / 2),
                                             std::trunc((Main::fullH - loading->height()) / 2)));
            QCOMPARE(app()->childItems().last(), loading); // above everything
            // The login screen must not appear while the files are still being prepared.
            QVERIFY(!app()->login);
        }
        // The order is fixed: first the blocker is let go, then the pool runs empty, and only then
        // does it get its old thread count back for the tests that follow.
        liberar.release();
        pool->waitForDone();
        pool->setMaxThreadCount(threads);

        // Waits for the one result the row expects. The menu gets 15 seconds because the whole
        // catalogue is read before it.
        if (telaLogin) {
            QTRY_VERIFY(app()->login);
            QCOMPARE(app()->login->estagioAtual(), Login::LOGIN);
        } else if (aviso.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(app()->menuPrincipal, 15000);
        } else {
            QTRY_VERIFY(app()->filho<Aviso>(QStringLiteral("aviso")));
        }
        // A few more rounds of the event loop give an unexpected second screen the chance to
        // appear before the checks.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();

        QVERIFY(!app()->filho<Loading>(QStringLiteral("loading")));
        auto *caixa = app()->filho<Aviso>(QStringLiteral("aviso"));
        QCOMPARE(textoDe(caixa), aviso);
        if (caixa) {
            QCOMPARE(caixa->pos(), QPointF(std::trunc((Main::fullW - caixa->width()) / 2),
                                           std::trunc((Main::fullH - caixa->height()) / 2)));
            QVERIFY(!app()->login);
            QVERIFY(!app()->menuPrincipal);
            // A start that ends in a notice must not have contacted the server at all.
            QVERIFY(m_peer->pedidos().isEmpty());
        }
        QCOMPARE(bool(app()->login), telaLogin);
        // isNovaVersao is false exactly when a marker for the current version is found, hence the
        // negation.
        QCOMPARE(!ControleVersao::isNovaVersao(), marcador63);
        QCOMPARE(temLoginGuardado(), loginGuardado);
        if (marcador63)
            QVERIFY(ControleVersao::isXMLIntacto());
        // Only the starts that copied are checked here: the marker and a copied data file both
        // have to be flagged as excluded from backup.
        if (marcador63 && preparando) {
            QVERIFY(SemBackup::isMarcado(ControleVersao::caminhoMarcador()));
            QVERIFY(SemBackup::isMarcado(Armazenamento::emPrivado(QStringLiteral("arquivos/xml/produto.xml"))));
        }
        // The stored quiz answers are never deleted by the start-up.
        if (caso != QLatin1String("primeira")) {
            QFile f(caminhoQuiz());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), quiz);
        }
        // Only a start with a stored login reports the access.
        if (caso == QLatin1String("normal")) {
            // The stored count was 3 and this start adds its own access, so 4 is sent.
            QTRY_COMPARE(m_peer->pedidos(ACESSO).size(), 1);
            QCOMPARE(m_peer->pedidos(ACESSO).first().campo(QStringLiteral("Contador")), QStringLiteral("4"));
        } else {
            QCOMPARE(m_peer->pedidos(ACESSO).size(), 0);
        }
    }

    // A failed copy writes no marker, so the next start copies again and gets through.
    // Writes a kill cut off leave temporary files in both roots; a start removes them all.
    void partidaRemoveTemporariosDeGravacoes()
    {
        // Two name forms are covered, one with ".gravando." before the random ending and one with
        // the random ending directly after the file name. One of them lies in a subfolder, so the
        // search has to go down into folders.
        const QStringList privados = {"login.xml.gravando.Ab12Cd", "login.xml.Qx9Z1a",
                                      "arquivos/xml/produtos.xml.gravando.k2J9aa", "analytics.jsonl.gravando.000001"};
        const QString favoritos = App::pastaRaiz + "/xml/favoritos.xml.gravando.Zz0Zz0";
        for (const QString &n : privados)
            gravar(Armazenamento::emPrivado(n), "x");
        gravar(Armazenamento::emDocumentos(favoritos), "x");
        // The documents root is shared with files that are not the app's. A matching name outside
        // App::pastaRaiz must survive.
        gravar(Armazenamento::emDocumentos("outra.txt.gravando.Ab12Cd"), "x"); // not in our folder
        // Reaching the menu also shows that the real login.xml and the catalogue files were not
        // swept away with the leftovers.
        partirComMenu();
        for (const QString &n : privados)
            QVERIFY2(!QFile::exists(Armazenamento::emPrivado(n)), qPrintable(n));
        QVERIFY(!QFile::exists(Armazenamento::emDocumentos(favoritos)));
        QVERIFY(QFile::exists(Armazenamento::emDocumentos("outra.txt.gravando.Ab12Cd")));
    }

    void copiaFalhaETentaDeNovo()
    {
        // Kept before the switch to the empty installation, because it is needed again for the
        // second start.
        const QString instalacao = Armazenamento::instalacao();
        m_ambiente->usarInstalacaoVazia();
        partir();
        QTRY_VERIFY(app()->filho<Aviso>(QStringLiteral("aviso")));
        QVERIFY(!QFile::exists(ControleVersao::caminhoMarcador()));
        // Ends the first app but leaves the storage as it is, so the second start meets exactly
        // what the failed copy left.
        m_palco.reset();
        m_main = nullptr;

        Armazenamento::definirInstalacao(instalacao);
        partir();
        // No login was ever stored here, so a successful copy leads to the login screen.
        QTRY_VERIFY(app()->login);
        QVERIFY(!ControleVersao::isNovaVersao());
        QVERIFY(ControleVersao::isXMLIntacto());
    }

    // ---- login hand-offs ----------------------------------------------------------------

    void loginOkLeCatalogoEReporta()
    {
        // The data is complete but no login is stored, so the start goes to the login screen
        // without copying.
        prepararArmazenamento();
        partir();
        QTRY_VERIFY(app()->login);
        QPointer<Login> tela = app()->login;
        // A failed stage opens a fresh login screen.
        emit tela->evento(LoginEvent(LoginEvent::LOGIN_ERRO));
        // The new screen is there as soon as the signal returns, while the old one is deleted
        // later from the event loop. That is why the pointer comparison comes first and the QTRY
        // after it.
        QVERIFY(app()->login);
        QVERIFY(app()->login != tela);
        QTRY_VERIFY(!tela);

        tela = app()->login;
        guardarLogin(1); // the login screen stores the login with its counter at 1
        Login::getLogin();
        emit tela->evento(LoginEvent(LoginEvent::LOGIN_OK));
        QVERIFY(!app()->login);
        QTRY_VERIFY(!tela);
        // The counter goes out as 1, as stored at login: the hand-over must not count the same
        // access again.
        QTRY_COMPARE(m_peer->pedidos(ACESSO).size(), 1);
        QCOMPARE(m_peer->pedidos(ACESSO).first().campo(QStringLiteral("Contador")), QStringLiteral("1"));
        QTRY_VERIFY_WITH_TIMEOUT(app()->menuPrincipal, 15000);
        QVERIFY(!App::produtos.empty());
    }

    void edicaoDoCadastro()
    {
        // The stored login stays in force here. The login screen opens at its registration stage
        // in edit mode, over a hidden menu.
        partirComMenu();
        app()->onMenuPrincipalMeuCadastro();
        QVERIFY(!app()->menuPrincipal->isVisible());
        QVERIFY(app()->login);
        QCOMPARE(app()->login->estagioAtual(), Login::CADASTRO);
        QVERIFY(app()->login->isAlterar());
        // For an edit the same LOGIN_OK only closes the screen and shows the existing menu again,
        // already when the signal returns.
        emit app()->login->evento(LoginEvent(LoginEvent::LOGIN_OK));
        QVERIFY(!app()->login);
        QVERIFY(app()->menuPrincipal->isVisible());
    }

    // ---- activation ---------------------------------------------------------------------

    void ativacoesSeguidasEnviamUmRelatorio()
    {
        // The late reply keeps the first report out while both extra activations arrive.
        m_peer->responder(ACESSO, {200, R"({"done":"success"})", {}, 400});
        prepararArmazenamento();
        guardarLogin(4);
        partir();
        QTRY_VERIFY(app()->isEnviandoLogin());
        QVERIFY(m_peer->esperarPedidos(1));
        CicloVida::instancia().ativar();
        CicloVida::instancia().ativar();
        // Stored 4 plus this start gives 5. The two activations in between add nothing, otherwise
        // it would be 7.
        QCOMPARE(contadorGuardado(), 5); // an activation while a report is out is not counted
        QTRY_VERIFY(!app()->isEnviandoLogin());
        QCOMPARE(m_peer->pedidos(ACESSO).size(), 1);
        QCOMPARE(contadorGuardado(), 0); // the server took it

        const PedidoRecebido p = m_peer->pedidos(ACESSO).first();
        QCOMPARE(p.metodo, QByteArray("POST"));
        QStringList nomes;
        for (const auto &c : p.campos)
            nomes << c.first;
        // Names and order of the form fields are both fixed by this comparison.
        QCOMPARE(nomes, (QStringList{"AppUsuarioId", "Contador", "UltimoAcesso", "versao_app"}));
        QCOMPARE(p.campo(QStringLiteral("AppUsuarioId")), QStringLiteral("42"));
        QCOMPARE(p.campo(QStringLiteral("Contador")), QStringLiteral("5"));
        QCOMPARE(p.campo(QStringLiteral("versao_app")), QStringLiteral("63"));
        const QDate hoje = QDate::currentDate();
        QCOMPARE(p.campo(QStringLiteral("UltimoAcesso")),
                 QStringLiteral("%1/%2/%3").arg(hoje.day()).arg(hoje.month()).arg(hoje.year()));
        // Day and month go without leading zeros, so the seventh is sent as 7 and not as 07.
        QVERIFY(QRegularExpression(QStringLiteral("^[1-9]\\d?/[1-9]\\d?/\\d{4}$"))
                    .match(p.campo(QStringLiteral("UltimoAcesso"))).hasMatch());

        // The next activation counts itself and reports again.
        CicloVida::instancia().ativar();
        QTRY_COMPARE(m_peer->pedidos(ACESSO).size(), 2);
        // The accepted report set the counter to 0, so this activation alone makes 1.
        QCOMPARE(m_peer->pedidos(ACESSO).last().campo(QStringLiteral("Contador")), QStringLiteral("1"));
    }

    // A report the server did not take keeps the count for the next one.
    void relatorioRecusadoGuardaContagem_data()
    {
        // In each of these rows the report must count as not taken, whether the status or the body
        // is the cause.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        // The body alone would mean success; the status must outweigh it.
        QTest::newRow("erro 500") << 500 << QByteArray(R"({"done":"success"})");
        QTest::newRow("não é JSON") << 200 << QByteArray("<html>");
        QTest::newRow("done diferente") << 200 << QByteArray(R"({"done":"fail"})");
        // Only a 200 is the server's answer: a redirect's body is not.
        QTest::newRow("301 com sucesso") << 301 << QByteArray(R"({"done":"success"})");
        QTest::newRow("302 com trava")
            << 302 << QByteArray(R"({"done":"success","travas":[{"Versao":63,"Texto":"x"}]})");
    }
    void relatorioRecusadoGuardaContagem()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        m_peer->responder(ACESSO, status, corpo);
        prepararArmazenamento();
        guardarLogin(0);
        partir();
        QTRY_COMPARE(m_peer->pedidos(ACESSO).size(), 1);
        QTRY_VERIFY(!app()->isEnviandoLogin());
        // The start raised 0 to 1 and the refused report leaves it there. The next activation then
        // sends 2, the sum of both.
        QCOMPARE(contadorGuardado(), 1);
        CicloVida::instancia().ativar();
        QTRY_COMPARE(m_peer->pedidos(ACESSO).size(), 2);
        QCOMPARE(m_peer->pedidos(ACESSO).last().campo(QStringLiteral("Contador")), QStringLiteral("2"));
        QTRY_VERIFY(!app()->isEnviandoLogin());
        // Also covers the 302 row: a lock inside a redirect's body must not log the user out.
        QVERIFY(temLoginGuardado());
    }

    // A server that sends its headers, then a byte now and then: the report and the
    // content check still end, and the next activation reports again.
    void relatorioQueGotejaTermina()
    {
        const double ocioso = Main::idleTime, prazo = Main::prazoServico;
        // Bytes arriving every 50 keep the idle limit of 300 from being reached, so only the
        // overall limit of 800 can end the request. Both are shortened to keep the test quick.
        Main::idleTime = 300;
        Main::prazoServico = 800;
        PeerGotejando lento("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n{", 50, " ");
        Enderecos::definirServico(lento.base());
        prepararArmazenamento();
        guardarLogin(0);
        partir();
        QTRY_VERIFY(app()->isEnviandoLogin());
        // The menu has to come while the report may still be waiting: the catalogue read does not
        // depend on the server.
        QTRY_VERIFY_WITH_TIMEOUT(app()->menuPrincipal, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!app()->isEnviandoLogin(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!app()->controleVersao(), 3000);
        // A report that ran out of time counts as not taken, so the count stays and becomes 2 with
        // the next activation.
        QCOMPARE(contadorGuardado(), 1);
        // The content check uses this server as well, so the test looks for growth and not for a
        // fixed number.
        const int antes = lento.pedidos();
        CicloVida::instancia().ativar();
        QTRY_VERIFY(lento.pedidos() > antes);
        QTRY_VERIFY_WITH_TIMEOUT(!app()->isEnviandoLogin(), 3000);
        QCOMPARE(contadorGuardado(), 2);
        // Both limits are static and have to be put back for the other tests.
        Main::idleTime = ocioso;
        Main::prazoServico = prazo;
    }

    // A report taken after its user logged out and another logged in counted that user's
    // activations, not the next user's: the next user's counter is not reset by it, and
    // that user's next report carries the login's own access too.
    void relatorioDeOutroUsuario()
    {
        partirComMenu();
        m_peer->responder(ACESSO, {200, R"({"done":"success"})", {}, 400});
        // The start-up has already sent a report, so the expected numbers are relative to this
        // one.
        const int antes = m_peer->pedidos(ACESSO).size();
        CicloVida::instancia().ativar();
        QTRY_COMPARE(m_peer->pedidos(ACESSO).size(), antes + 1);
        QVERIFY(app()->isEnviandoLogin());
        // Logs user 42 out while that user's report is still unanswered, then opens the login
        // screen as the menu does.
        App::esquecerLogin();
        app()->onMenuPrincipalLogin();
        LoginObject b; // as the login screen stores it
        b.id = 77;
        b.nome = QStringLiteral("bia");
        b.tipo = QStringLiteral("VL");
        b.contador = 1;
        Login::login = b;
        Login::salvarLogin();
        m_peer->responder(ACESSO, 200, R"({"done":"success"})");
        // The new user comes in before the old reply arrives, so the reply meets another login
        // than the one it was sent for.
        emit app()->login->evento(LoginEvent(LoginEvent::LOGIN_OK));
        QTRY_VERIFY_WITH_TIMEOUT(!app()->isEnviandoLogin(), 3000);
        // If the late reply reset the counter without comparing users, this would be 0 and the new
        // user's login would never be reported.
        QCOMPARE(contadorGuardado(), 1);
        QCOMPARE(Login::login->id, 77);
        CicloVida::instancia().ativar();
        QTRY_COMPARE(m_peer->pedidos(ACESSO).size(), antes + 2);
        QCOMPARE(m_peer->pedidos(ACESSO).last().campo(QStringLiteral("AppUsuarioId")), QStringLiteral("77"));
        // One for the login itself and one for this activation.
        QCOMPARE(m_peer->pedidos(ACESSO).last().campo(QStringLiteral("Contador")), QStringLiteral("2"));
    }

    void checagensDeFundoEmOrdem()
    {
        partirComMenu();
        // The start-up's own report ran before the menu: no checks from it.
        QVERIFY(!Rastro::chamadas().contains(QStringLiteral("VerificadorMensagens::buscarConversas")));
        // Push is started once, with the menu, and not again by later activations.
        QCOMPARE(Rastro::chamadas().count(QStringLiteral("PushNotification::iniciar")), 1);
        Rastro::limpar();
        CicloVida::instancia().ativar();
        // The sequence is compared whole, so a new background check or a changed order fails here.
        // Calls starting with "ControleQuiz" are left out of the comparison.
        QCOMPARE(rastroSem(QStringLiteral("ControleQuiz")),
                 (QStringList{"App::verificarStatus", "VerificadorMensagens::buscarConversas", "Uploader::executar",
                              "ObjetivosControle::lerObjetivos", "ObjetivosControle::updateListaEnvio -1",
                              "ObjetivosControle::buscarObjetivos"}));
        // While a report is out, a further activation does not start another, so the next step
        // waits for the end of this one.
        QTRY_VERIFY(!app()->isEnviandoLogin());

        // With the login screen open, only the report and the analytics event.
        app()->onMenuPrincipalLogin();
        Rastro::limpar();
        CicloVida::instancia().ativar();
        // With the login screen open none of the background checks may run, not even the content
        // check.
        QVERIFY(Rastro::chamadas().isEmpty());
        QFile f(Analytics::arquivo());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The start-up and the two activations above each leave an access event, which makes at
        // least three.
        QVERIFY(f.readAll().count("\"Total Acessos\"") >= 3);
    }

    // ---- version lock -------------------------------------------------------------------

    void travaDaVersao_data()
    {
        // The second column is the position of the entry for version 63 in the list, or -1 when
        // this version is not locked.
        QTest::addColumn<QByteArray>("travas");
        QTest::addColumn<int>("indice");
        QTest::newRow("62 e 63") << QByteArray(R"([{"Versao":62,"Texto":"a"},{"Versao":63,"Texto":"b"}])") << 1;
        // The version may come as text or as a number, so "63" and 63.0 both match. The text is
        // optional, as the next row has none.
        QTest::newRow("texto") << QByteArray(R"([{"Versao":"63","Texto":"b"}])") << 0;
        QTest::newRow("fração") << QByteArray(R"([{"Versao":63.0}])") << 0;
        QTest::newRow("sem 63") << QByteArray(R"([{"Versao":62},{"Versao":"64"}])") << -1;
        QTest::newRow("vazia") << QByteArray("[]") << -1;
        QTest::newRow("nula") << QByteArray("null") << -1;
        // Only a list counts: a single object naming version 63 locks nothing.
        QTest::newRow("objeto") << QByteArray(R"({"Versao":63})") << -1;
    }
    void travaDaVersao()
    {
        QFETCH(QByteArray, travas);
        QFETCH(int, indice);
        // A JSON document must have an object or an array at its top, so the value is wrapped in
        // an object; a bare null could not be parsed otherwise.
        const QJsonDocument d = QJsonDocument::fromJson("{\"t\":" + travas + "}");
        QCOMPARE(App::isVersaoTravada(d.object().value(QStringLiteral("t"))), indice);
    }

    void relatorioComTravaDesconectaEAvisa()
    {
        partirComMenu();
        // An account dialog held at that moment is closed and released first.
        QPointer<TermoUso> anterior = app()->adicionar(
            new TermoUso(TermoUso::SIM_NAO, TextosDialogos::ALTERACAO_TERMO, QStringLiteral("x"), {"A", "B"}));
        // Registered as the controller's current dialog, so the lock finds one in its way and has
        // to replace it.
        app()->termoUso = anterior;
        // Counts answers from the replaced dialog. Closing it must not look as if the user had
        // answered, so this has to stay 0.
        int respostasAnteriores = 0;
        connect(anterior.data(), &TermoUso::evento, this, [&] { ++respostasAnteriores; });

        // The entry for 62 stands first with another text, so showing the right one proves that
        // the entry was chosen by version and not by position.
        m_peer->responder(ACESSO, 200,
                          R"({"done":"success","travas":[{"Versao":62,"Texto":"velha"},{"Versao":"63","Texto":"<b>Atualize o app</b>"}]})");
        // A detail screen open at that moment goes with Home.
        App::fabricas.produtoTela = [] { return new ProdutoTelaTeste; };
        app()->onAbrirTenis(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, 0));
        // The maker is needed only for the call above; the registered makers are put back so that
        // the rest of the test uses the real screens.
        App::fabricas = FabricasTelas::registradas();
        QCOMPARE(App::telas.size(), 1);
        CicloVida::instancia().ativar();
        // The pointer is set before the lock as well, so the wait also asks for a different
        // dialog.
        QTRY_VERIFY(app()->termoUso && app()->termoUso != anterior);
        QVERIFY(App::telas.isEmpty());
        QVERIFY(!Login::login);
        // The logout has to reach the storage too, or the next start would log the same user in
        // again.
        QVERIFY(!temLoginGuardado());
        QVERIFY(!app()->menuPrincipal->isVisible());
        QVERIFY(app()->login);
        QCOMPARE(app()->login->estagioAtual(), Login::LOGIN);
        TermoUso *aviso = app()->termoUso;
        QCOMPARE(aviso->texto(), QStringLiteral("<b>Atualize o app</b>"));
        QCOMPARE(textoDe(aviso), TextosDialogos::AVISO_ATUALIZACAO);
        QVERIFY(!aviso->isSimNao());
        // Items later in the child list are drawn above earlier ones, so the notice lies over the
        // login screen.
        QVERIFY(app()->childItems().indexOf(aviso) > app()->childItems().indexOf(app()->login.data()));
        QTRY_VERIFY(!anterior);
        QCOMPARE(respostasAnteriores, 0);

        // "ABRIR LOJA" opens the store page each time; the notice stays.
        emit aviso->evento(TermoUsoEvent(TermoUsoEvent::OK));
        emit aviso->evento(TermoUsoEvent(TermoUsoEvent::OK));
        QCOMPARE(m_abertas.size(), 2);
        QCOMPARE(m_abertas.first(), QUrl(Enderecos::lojaAndroid()));
        QCOMPARE(m_abertas.first().scheme(), QStringLiteral("https"));
        // The same dialog object is still current after two taps, so it was neither closed nor
        // replaced.
        QCOMPARE(app()->termoUso.data(), aviso);

        // Locked: later activations send no report (no login).
        m_peer->esquecerPedidos();
        CicloVida::instancia().ativar();
        // An absent request cannot be waited for, so a short pause gives a wrong one time to
        // arrive.
        QTest::qWait(50);
        QVERIFY(m_peer->pedidos(ACESSO).isEmpty());
    }

    // The start-up's report goes out before the catalogue read; a lock in its reply that
    // lands while the read runs leaves the login screen and the notice on their own: the
    // end of the read shows no main menu (nor the conversations a push asked for) over
    // them. The next login's read brings the menu.
    void travaDuranteAPrimeiraLeitura()
    {
        // Set before the start, because the report leaves before the catalogue read begins.
        m_peer->responder(ACESSO, 200, R"({"done":"success","travas":[{"Versao":63,"Texto":"Atualize"}]})");
        // Stands for a push that asked for the conversations. The end of the read would normally
        // act on it, so the test can see that it does not.
        App::isAbrirMensagem = true;
        partirLendo();
        QVERIFY(app() && app()->leitor());
        QSignalSpy fim(app()->leitor(), &LeitorCatalogo::leituraTerminada);
        bool travouLendo = false;
        // The read goes on from the event loop only once this slot has returned, so the
        // reply is taken here, between two files.
        auto conexao = std::make_shared<QMetaObject::Connection>();
        *conexao = connect(app()->leitor(), &LeitorCatalogo::arquivoLido, this, [this, &travouLendo, conexao] {
            disconnect(*conexao);
            // Runs the event loop inside the slot until the notice is there, then notes whether
            // the read was still in progress at that moment.
            travouLendo = QTest::qWaitFor([this] { return bool(app()->termoUso); }, 5000) && app()->leitor()->isLendo();
        });
        QTRY_COMPARE_WITH_TIMEOUT(fim.size(), 1, 15000);
        // Makes sure the lock really landed during the read. Had it come later, the checks below
        // would pass without testing this case.
        QVERIFY(travouLendo);
        QTest::qWait(50);
        QVERIFY(!Login::login);
        QVERIFY(app()->login);
        QVERIFY(app()->termoUso);
        // Either outcome is fine here: the menu was not made, or it exists and stays hidden.
        QVERIFY(!app()->menuPrincipal || !app()->menuPrincipal->isVisible());
        QVERIFY(!app()->tela("ticket"));

        // The next login reads the catalogue again and shows the menu.
        m_peer->responder(ACESSO, 200, R"({"done":"success"})");
        guardarLogin(1);
        Login::getLogin();
        // Stored and loaded beforehand because the screen's signal carries no login; the
        // controller goes by Login::login.
        emit app()->login->evento(LoginEvent(LoginEvent::LOGIN_OK));
        QTRY_VERIFY_WITH_TIMEOUT(app()->menuPrincipal && app()->menuPrincipal->isVisible(), 15000);
        QVERIFY(!app()->login);
    }

    // The same for the read of a later login: the user logged out while it ran (an account
    // check) finds the login screen alone when it ends.
    void saidaDuranteARecargaDoLogin()
    {
        // Here a first read has already finished and the menu exists, so the danger is a hidden
        // menu coming back, not a new one being made.
        partirComMenu();
        App::esquecerLogin();
        app()->onMenuPrincipalLogin();
        guardarLogin(1);
        Login::getLogin();
        // Created after the first read ended, so it counts only the read started by the login
        // below.
        QSignalSpy fim(app()->leitor(), &LeitorCatalogo::leituraTerminada);
        auto conexao = std::make_shared<QMetaObject::Connection>();
        *conexao = connect(app()->leitor(), &LeitorCatalogo::arquivoLido, this, [this, conexao] {
            disconnect(*conexao);
            // A complete logout between two files of the running read, while the login screen of
            // that read has already been closed.
            App::esquecerLogin();
            app()->onMenuPrincipalLogin();
        });
        emit app()->login->evento(LoginEvent(LoginEvent::LOGIN_OK));
        QTRY_COMPARE_WITH_TIMEOUT(fim.size(), 1, 15000);
        QVERIFY(app()->login);
        QVERIFY(!app()->menuPrincipal->isVisible());
    }

    // A login screen opened for the user's own data while the first read runs (the address
    // request leads there) logs nobody out: the end of the read still makes the menu.
    void cadastroDuranteAPrimeiraLeitura()
    {
        partirLendo();
        QVERIFY(app() && app()->leitor());
        QSignalSpy fim(app()->leitor(), &LeitorCatalogo::leituraTerminada);
        auto conexao = std::make_shared<QMetaObject::Connection>();
        *conexao = connect(app()->leitor(), &LeitorCatalogo::arquivoLido, this, [this, conexao] {
            disconnect(*conexao);
            // Opens the same kind of screen as a logout does, but Login::login stays set. An end
            // of read that looked only for an open login screen would wrongly hold the menu back.
            app()->onMenuPrincipalMeuCadastro();
        });
        QTRY_COMPARE_WITH_TIMEOUT(fim.size(), 1, 15000);
        QVERIFY(Login::login);
        QVERIFY(app()->login);
        // Only the menu's existence is checked, since the registration screen is still open over
        // it.
        QVERIFY(app()->menuPrincipal);
    }

    // ---- content-version check ----------------------------------------------------------

    void sinalEPopupUmaVezPorExecucao()
    {
        partirComMenu();
        QCOMPARE(m_peer->pedidos(TABELA).size(), 1); // the end of the first read
        QCOMPARE(m_peer->pedidos(TABELA).first().metodo, QByteArray("POST"));
        QVERIFY(m_peer->pedidos(TABELA).first().corpo.isEmpty());
        auto *sinal = app()->menuPrincipal->filhoPorNome(QStringLiteral("_exclamacao"));
        QVERIFY(!sinal->isVisible());
        QVERIFY(!app()->popup);

        QVERIFY(!ControleVersao::tabelaLocal.empty());
        // The first local module gets a different UpdateId in the reply. That difference marks it
        // for update, and tabelaAtualizar holds its position in the local table, 0.
        const Modulo primeiro = ControleVersao::tabelaLocal.front();
        m_peer->responder(TABELA, 200,
                          QStringLiteral(R"([{"Modulo":"%1","UpdateId":"novo"}])").arg(primeiro.nome).toUtf8());
        CicloVida::instancia().ativar();
        QTRY_VERIFY(app()->popup);
        QCOMPARE(ControleVersao::tabelaAtualizar, std::vector<int>{0});
        QVERIFY(sinal->isVisible());
        Popup *popup = app()->popup;
        QVERIFY(popup->isSimNao());
        QCOMPARE(textoDe(popup), TextosDialogos::NOVA_ATUALIZACAO);
        QCOMPARE(app()->childItems().last(), popup);

        // "IGNORAR" only closes it.
        Rastro::limpar();
        emit popup->evento(TermoUsoEvent(TermoUsoEvent::NEGOU));
        QVERIFY(!app()->popup);
        QVERIFY(!app()->tela("atualizacao"));

        // Later checks move the sign but never show the popup again.
        QTRY_VERIFY(!app()->isEnviandoLogin());
        // The wait above matters: an activation during a running report would be swallowed and
        // start no check.
        CicloVida::instancia().ativar();
        // The three requests are the one after the first read, the one that raised the popup and
        // this one.
        QTRY_COMPARE(m_peer->pedidos(TABELA).size(), 3);
        QTRY_VERIFY(!app()->controleVersao());
        QVERIFY(!app()->popup);
        QVERIFY(sinal->isVisible());

        // A failed check, and a reply that is no list, hide the sign.
        for (const RespostaRoteiro &r : {RespostaRoteiro(500), RespostaRoteiro(200, R"({"Modulo":"x"})")}) {
            // Switched on by hand before each round, so that finding it hidden afterwards proves
            // the check did it.
            sinal->setVisible(true);
            m_peer->responder(TABELA, r);
            const int antes = m_peer->pedidos(TABELA).size();
            app()->verificarAtualizacao();
            QTRY_COMPARE(m_peer->pedidos(TABELA).size(), antes + 1);
            QTRY_VERIFY(!app()->controleVersao());
            QVERIFY(!sinal->isVisible());
            QVERIFY(ControleVersao::tabelaAtualizar.empty());
            QVERIFY(ControleVersao::tabelaWEB); // the last good table stays
            // The failed replies leave the web table as the last valid one set it.
            QCOMPARE(ControleVersao::tabelaWEB->front().updateId, QStringLiteral("novo"));
        }
        QVERIFY(!app()->popup);
    }

    void popupAtualizarAbreAAtualizacao()
    {
        partirComMenu();
        const Modulo primeiro = ControleVersao::tabelaLocal.front();
        m_peer->responder(TABELA, 200,
                          QStringLiteral(R"([{"Modulo":"%1","UpdateId":"B"}])").arg(primeiro.nome).toUtf8());
        app()->verificarAtualizacao();
        QTRY_VERIFY(app()->popup);
        QPointer<Popup> popup = app()->popup;
        // Put in just before the answer, because the update screen is made while the signal is
        // being handled, and taken out again right after it.
        App::fabricas.atualizacao = [] { return new AtualizacaoTeste; };
        emit popup->evento(TermoUsoEvent(TermoUsoEvent::ACEITOU));
        App::fabricas = FabricasTelas::registradas();
        QVERIFY(!app()->popup);
        // Accepting hides the menu and shows the update screen in the same step, while the popup
        // is released at once and deleted later.
        QVERIFY(app()->tela("atualizacao") && app()->tela<AtualizacaoBase>("atualizacao")->isVisible());
        QVERIFY(!app()->menuPrincipal->isVisible());
        QTRY_VERIFY(!popup);
    }

    void checagemEmCursoServeATodos()
    {
        partirComMenu();
        // The late reply keeps the check open while the second call arrives.
        m_peer->responder(TABELA, {200, "[]", {}, 300});
        const int antes = m_peer->pedidos(TABELA).size();
        Rastro::limpar();
        app()->verificarAtualizacao();
        app()->verificarAtualizacao();
        // Both calls are recorded, yet only one request goes out: the second caller shares the
        // check already running.
        QCOMPARE(Rastro::chamadas().count(QStringLiteral("App::verificarStatus")), 2);
        QTRY_VERIFY(!app()->controleVersao());
        QTest::qWait(50);
        QCOMPARE(m_peer->pedidos(TABELA).size(), antes + 1);
    }

    // ---- keyboard shift and analytics -----------------------------------------------------

    void deslocar_data()
    {
        // The last column is what App::isAppDeslocado must say, which is not always whether the
        // picture really moved.
        QTest::addColumn<bool>("ios");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("comAlvo");
        QTest::addColumn<double>("espacamento");
        QTest::addColumn<bool>("deslocado");
        QTest::newRow("campo, telefone") << false << true << true << 10.0 << true;
        QTest::newRow("campo, tablet") << false << false << true << 0.0 << true;
        // No field and no spacing is the signal that the keyboard has closed. It is the one row
        // that ends with the flag false.
        QTest::newRow("teclado fechou") << false << true << false << 0.0 << false;
        QTest::newRow("posição acima do meio") << false << true << false << 100.0 << true;
        QTest::newRow("posição abaixo do meio") << false << true << false << 700.0 << true;
        QTest::newRow("tablet, acima de 0.6") << false << false << false << 600.0 << true;
        QTest::newRow("tablet, abaixo de 0.6") << false << false << false << 400.0 << true;
        // The flag is set although the position stays at 0, and the same holds in the last row.
        QTest::newRow("iOS não move") << true << true << true << 10.0 << true;
        QTest::newRow("sem teclado virtual não move") << false << true << true << 10.0 << true;
    }
    void deslocar()
    {
        QFETCH(bool, ios);
        QFETCH(bool, phone);
        QFETCH(bool, comAlvo);
        QFETCH(double, espacamento);
        QFETCH(bool, deslocado);
        Palco palco(QSize(450, 800));
        App app;
        // No column carries this condition, so the row's name decides it; renaming that row means
        // changing the text here too.
        const bool semTeclado = QByteArray(QTest::currentDataTag()) == "sem teclado virtual não move";
        Dispositivo::atual().isTecladoVirtual = !semTeclado;
        EstadoGlobal estado;
        estado.tela(563, 1000);
        Main::isIOS = ios;
        Main::isPhone = phone;
        Main::appScale = 0.8;
        Main::escala = 1;
        // The scale is 0.8, so 1000 units of height are 800 pixels on the stage.
        const double s = Main::appScale * Main::escala;
        QGraphicsRectItem alvo;
        App::deslocar(comAlvo ? &alvo : nullptr, espacamento);
        double esperado = 0;
        if (!ios && !semTeclado) {
            // With a field the shift is a share of the height plus the spacing: (300 + 10) * 0.8 =
            // 248 up on a phone, 200 * 0.8 = 160 on a tablet. Without a field the spacing is a
            // position: on a phone 700 is 300 past the middle at 400 and 100 moves nothing; on a
            // tablet 600 is 120 past the line at 480 and 400 stays.
            if (comAlvo)
                esperado = -(Main::fullH * (phone ? 0.3 : 0.2) + espacamento) * s;
            else if (espacamento != 0 && phone)
                esperado = std::min(0.0, -(espacamento - Main::fullH * 0.5 * s)); // 1000 units are 800 px
            else if (espacamento > 800 * 0.6)
                esperado = -(espacamento - 800 * 0.6);
        }
        QCOMPARE(app.y(), esperado);
        // The app may move up or stay, but never down, which would uncover the top.
        QVERIFY(app.y() <= 0);
        QCOMPARE(App::isAppDeslocado, deslocado);
    }

    void eventosDeAnalytics()
    {
        App app;
        App::setarEventoAnalytics(EventoAnalytics::produto(QStringLiteral("antes"))); // no hook yet: dropped
        // Connects the analytics; only events sent after this call reach the file.
        app.prapararAnalytics();
        const QList<EventoAnalytics> eventos = {
            EventoAnalytics::totalAcessos(), EventoAnalytics::produto(QStringLiteral("Corre")),
            EventoAnalytics::partesTenis(), EventoAnalytics::planogramaConteudo(),
            EventoAnalytics::ligaPartidas(QStringLiteral("Copa")),
            EventoAnalytics::ligaPartida(QStringLiteral("Copa"), QStringLiteral("final")),
            EventoAnalytics::inserirCodigo()};
        for (const EventoAnalytics &e : eventos)
            App::setarEventoAnalytics(e);
        QFile f(Analytics::arquivo());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file holds one JSON object per line. Trimming removes the last line break, which
        // would otherwise give an extra empty entry and upset the count.
        const QList<QByteArray> linhas = f.readAll().trimmed().split('\n');
        // Seven events were sent after the hook, so seven lines also prove that the earlier one
        // was not stored and written later.
        QCOMPARE(linhas.size(), eventos.size());
        QCOMPARE(QJsonDocument::fromJson(linhas[0]).object().value(QStringLiteral("evento")).toString(),
                 QStringLiteral("Total Acessos"));
        QCOMPARE(QJsonDocument::fromJson(linhas[3]).object().value(QStringLiteral("parametros")).toObject(),
                 (QJsonObject{{"Nome", "Acesso ao conteúdo"}}));
        QCOMPARE(QJsonDocument::fromJson(linhas[5]).object().value(QStringLiteral("parametros")).toObject(),
                 (QJsonObject{{"Campeonato", "Campeonato COPA - Partida: FINAL"}}));
        QCOMPARE(QJsonDocument::fromJson(linhas[6]).object().value(QStringLiteral("evento")).toString(),
                 QStringLiteral("Inserir Código"));
    }

    // ---- lifetime -------------------------------------------------------------------------

    // The app may go while its report and its check are still out.
    void destruidoComPedidosNoAr()
    {
        // Both replies come late enough for the app to be destroyed in between.
        m_peer->responder(ACESSO, {200, R"({"done":"success"})", {}, 300});
        m_peer->responder(TABELA, {200, "[]", {}, 300});
        prepararArmazenamento();
        guardarLogin(0);
        partir();
        QTRY_VERIFY(app()->isEnviandoLogin());
        app()->verificarAtualizacao();
        // Deletes Main and App with the stage while the report and the check still wait for their
        // answers.
        m_palco.reset();
        m_main = nullptr;
        // Runs the event loop past the time of the late replies, so a callback into the deleted
        // app would happen here.
        QTest::qWait(500);
        // The start had raised the counter to 1. A reply that was still handled would have set it
        // to 0.
        QCOMPARE(contadorGuardado(), 1); // the late reply reached nobody
    }
};

// Creates the application object that the graphics scene needs and runs the slots. The class is
// declared in a source file, so its generated meta-object code has to be included after it.
QTEST_MAIN(TesteApp)
#include "tst_app.moc"
