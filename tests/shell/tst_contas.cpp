#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "account/VerificacaoConta.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "ui/TermoUso.h"
#include "ui/TermoUsoEvent.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtTest>

namespace {
constexpr double W = 500;
constexpr double H = 900;
const QString STATUS = QStringLiteral("/index2.php/servicos/dados_usuario/demo.vl");
const QString ACEITE = QStringLiteral("/index2.php/servicos/atualizar_usuario");
QString termo(int v) { return QStringLiteral("/index2.php/servicos/get_termouso/%1").arg(v); }

QByteArray respostaStatus(const QString &st, const QString &tipo, const QJsonValue &termoVersao, bool nascimento)
{
    QJsonObject o{{"Id", "101"}, {"Status", st}, {"TipoUsuario", tipo}, {"Login", "demo.vl"}};
    if (!termoVersao.isUndefined())
        o.insert("TermoUsoVersao", termoVersao);
    if (nascimento)
        o.insert("DataNascimento", "1990-04-02");
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
const QByteArray TERMO_NOVO = R"({"Versao":"4","Texto":"<p>Novos termos</p>"})";
} // namespace

// The account checks of the controller against a loopback peer.
class TstContas : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        m_estado.emplace().tela(W, H);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
        m_peer = std::make_unique<PeerRede>();
        m_peer->responder("/index2.php/servicos/xml_update_data", 200, "[]");
        Enderecos::definirServico(m_peer->base());
        entrar(101, "demo.vl", "VL");
        Rastro::limpar();
        App::fabricas = FabricasTelas::registradas();
        App::telas.clear();
        m_app = new App;
        m_palco->raiz()->adicionar(m_app.data());
        m_app->criarMenuPrincipal();
    }
    void cleanup()
    {
        delete m_app.data();
        App::telas.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        Enderecos::definirServico(QString());
        m_estado.reset();
        m_peer.reset();
        m_ambiente.reset();
    }

    // Status "0" logs out silently; a changed type logs out and shows "Aviso"; the same
    // type saves the login and asks for the terms of the accepted version (0 for none).
    void estado_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<bool>("saiu");
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<int>("versaoPedida");
        QTest::newRow("desativada") << respostaStatus("0", "VL", 3, true) << true << "" << -1;
        QTest::newRow("tipo mudou") << respostaStatus("1", "FV", 3, true) << true << "avisoConta" << -1;
        QTest::newRow("mesmo tipo") << respostaStatus("1", "VL", 3, true) << false << "" << 3;
        QTest::newRow("versao em texto") << respostaStatus("1", "VL", "5", true) << false << "" << 5;
        QTest::newRow("sem versao aceita") << respostaStatus("1", "VL", QJsonValue(), true) << false << "" << 0;
        QTest::newRow("sem Id") << QByteArray(R"({"Status":"0"})") << false << "" << -1;
        QTest::newRow("nao JSON") << QByteArray("<html>") << false << "" << -1;
    }
    void estado()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(bool, saiu);
        QFETCH(QString, dialogo);
        QFETCH(int, versaoPedida);
        m_peer->responder(STATUS, 200, resposta);
        m_peer->responder(termo(qMax(versaoPedida, 0)), 200, "{}");
        m_app->verificarAtualizacao();
        QVERIFY(m_peer->esperarPedidos(2)); // the status and the content table
        QTest::qWait(150);
        QCOMPARE(!Login::login.has_value(), saiu);
        QCOMPARE(QFile::exists(Armazenamento::emPrivado("login.xml")), !saiu);
        QCOMPARE(!m_app->login.isNull(), saiu);
        QCOMPARE(m_app->termoUso ? m_app->termoUso->objectName() : QString(), dialogo);
        // The terms request follows the status reply; on a loaded machine it may reach the
        // peer after the pause above.
        if (versaoPedida >= 0)
            QTRY_COMPARE(m_peer->pedidos(termo(versaoPedida)).size(), 1);
        else
            QCOMPARE(m_peer->pedidos(termo(0)).size(), 0);
        if (!dialogo.isEmpty()) {
            emit m_app->termoUso->evento(TermoUsoEvent(TermoUsoEvent::OK));
            QVERIFY(!m_app->termoUso);
        }
    }

    // Current terms: the quiz upload only with stored results, then the address request
    // (once per run, never over another dialog).
    void termosAtuais_data()
    {
        QTest::addColumn<bool>("resultados");
        QTest::newRow("com resultados") << true;
        QTest::newRow("sem resultados") << false;
    }
    void termosAtuais()
    {
        QFETCH(bool, resultados);
        if (resultados)
            QVERIFY(Armazenamento::gravarAtomico(Armazenamento::emDocumentos("vurivo/xml/quiz_resultado.xml"), "<x/>"));
        m_peer->responder(STATUS, 200, respostaStatus("1", "VL", 3, false));
        m_peer->responder(termo(3), 200, "{}");
        m_app->verificarAtualizacao();
        QTRY_VERIFY(m_app->termoUso);
        QCOMPARE(m_app->termoUso->objectName(), QStringLiteral("pedidoEndereco"));
        QCOMPARE(Rastro::chamadas().contains("App::enviarQuiz"), resultados);
        emit m_app->termoUso->evento(TermoUsoEvent(TermoUsoEvent::NEGOU)); // "MAIS TARDE"
        QVERIFY(!m_app->termoUso);
        m_app->verificarAtualizacao();
        QTRY_COMPARE(m_peer->pedidos(termo(3)).size(), 2);
        QTest::qWait(100);
        QVERIFY(!m_app->termoUso); // once per run
    }

    // Newer terms: one dialog for two runs; "ACEITO" sends one acceptance, then the
    // address request; "NÃO ACEITO" logs out.
    void termosNovos_data()
    {
        QTest::addColumn<bool>("aceita");
        QTest::newRow("aceito") << true;
        QTest::newRow("nao aceito") << false;
    }
    void termosNovos()
    {
        QFETCH(bool, aceita);
        m_peer->responder(STATUS, 200, respostaStatus("1", "VL", 3, false));
        m_peer->responder(termo(3), 200, TERMO_NOVO);
        m_peer->responder(ACEITE, 200, "done=success");
        m_app->verificarAtualizacao();
        m_app->verificarAtualizacao();
        QTRY_COMPARE(m_peer->pedidos(termo(3)).size(), 2);
        QTest::qWait(100);
        QVERIFY(m_app->termoUso);
        QCOMPARE(m_app->termoUso->objectName(), QStringLiteral("termoUsoConta"));
        int dialogos = 0;
        for (QGraphicsItem *i : m_app->childItems())
            dialogos += qgraphicsitem_cast<QGraphicsObject *>(i) && qobject_cast<TermoUso *>(i->toGraphicsObject());
        QCOMPARE(dialogos, 1);
        emit m_app->termoUso->evento(TermoUsoEvent(aceita ? TermoUsoEvent::ACEITOU : TermoUsoEvent::NEGOU));
        if (aceita) {
            QVERIFY(m_app->termoUso);
            QCOMPARE(m_app->termoUso->objectName(), QStringLiteral("pedidoEndereco"));
            QVERIFY(m_peer->esperarPedidos(m_peer->pedidos().size() + 1));
            const auto aceites = m_peer->pedidos(ACEITE);
            QCOMPARE(aceites.size(), 1);
            QCOMPARE(aceites.first().campo("Id"), QStringLiteral("101"));
            QCOMPARE(aceites.first().campo("TermoUsoVersao"), QStringLiteral("4"));
            QVERIFY(Login::login);
        } else {
            QVERIFY(!Login::login);
            QVERIFY(m_app->login);
            QVERIFY(!m_app->termoUso);
            QCOMPARE(m_peer->pedidos(ACEITE).size(), 0);
        }
    }

    // A logout of the chain closes a terms dialog it holds, so nothing can answer for the
    // login that is gone; the version notice stays.
    void saidaComDialogoAberto_data()
    {
        QTest::addColumn<bool>("avisoVersao");
        QTest::newRow("termos abertos") << false;
        QTest::newRow("aviso de versao") << true;
    }
    void saidaComDialogoAberto()
    {
        QFETCH(bool, avisoVersao);
        m_peer->responder(STATUS, 200, respostaStatus("1", "VL", 3, true));
        m_peer->responder(termo(3), 200, TERMO_NOVO);
        if (avisoVersao) {
            m_app->abrirAvisoVersao("<p>Atualize</p>");
        } else {
            m_app->verificarAtualizacao();
            QTRY_VERIFY(m_app->termoUso);
        }
        m_peer->responder(STATUS, 200, respostaStatus("0", "VL", 3, true));
        m_app->verificarAtualizacao();
        QTRY_VERIFY(!Login::login);
        if (avisoVersao) {
            QVERIFY(m_app->termoUso);
            QCOMPARE(m_app->termoUso->objectName(), QStringLiteral("avisoVersao"));
        } else {
            QVERIFY(!m_app->termoUso);
        }
    }

    // A reply about the user who was logged in when the check started is about nobody else:
    // when another user has logged in meanwhile, it neither logs that user out, nor asks
    // for terms, nor asks for an address; the new user's own check still runs in full.
    void respostaDeOutroUsuario_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QByteArray>("termos");
        QTest::newRow("tipo do anterior") << respostaStatus("1", "VL", 3, true) << QByteArray("{}");
        QTest::newRow("anterior desativado") << respostaStatus("0", "VL", 3, true) << QByteArray("{}");
        QTest::newRow("termos do anterior") << respostaStatus("1", "FV", 3, false) << TERMO_NOVO;
    }
    void respostaDeOutroUsuario()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(QByteArray, termos);
        const bool soTermos = termos == TERMO_NOVO;
        const QString outro = QStringLiteral("/index2.php/servicos/dados_usuario/outra.fv");
        // The first user's status (or, in the last row, terms) reply is slow; the second
        // user logs in while it is out.
        m_peer->responder(STATUS, {200, resposta, {}, soTermos ? 0 : 400});
        m_peer->responder(termo(3), {200, termos, {}, soTermos ? 400 : 0});
        m_peer->responder(outro, 200, respostaStatus("1", "FV", 7, true));
        m_peer->responder(termo(7), 200, "{}");
        if (soTermos) // the first user is of type FV on both sides in this row
            Login::login->tipo = "FV";
        m_app->verificarAtualizacao();
        QVERIFY(m_peer->esperarPedidos(soTermos ? 3 : 2));
        entrar(202, "outra.fv", "FV");
        QTest::qWait(700);
        QVERIFY(Login::login);
        QCOMPARE(Login::login->id, 202);
        QCOMPARE(Login::login->tipo, QStringLiteral("FV"));
        QVERIFY(QFile::exists(Armazenamento::emPrivado("login.xml")));
        QVERIFY(m_app->login.isNull());
        QVERIFY(!m_app->termoUso);
        // The second user's own check: its status, then the terms of its own version.
        m_app->verificarAtualizacao();
        QTRY_COMPARE(m_peer->pedidos(termo(7)).size(), 1);
        QTest::qWait(100);
        QVERIFY(Login::login);
        QVERIFY(!m_app->termoUso);
    }

    // The account check asks for its own deadline, not the service's: with the service
    // deadline at 200 ms, a status reply that trickles a byte every 50 ms for a second still
    // counts (here it disables the account).
    void statusLentoAindaConta()
    {
        const auto volta = qScopeGuard([p = Main::prazoServico] { Main::prazoServico = p; });
        Main::prazoServico = 200;
        const QByteArray corpo = respostaStatus("0", "VL", 3, true);
        PeerGotejando lento("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: "
                                + QByteArray::number(corpo.size() + 20) + "\r\n\r\n" + corpo,
                            50, " ");
        Enderecos::definirServico(lento.base());
        m_app->verificarAtualizacao();
        QTRY_VERIFY_WITH_TIMEOUT(!Login::login, 5000);
    }

private:
    // The stored login of a user, as a successful login leaves it.
    static void entrar(std::int32_t id, const QString &nome, const QString &tipo)
    {
        LoginObject l;
        l.id = id;
        l.nome = nome;
        l.tipo = tipo;
        Login::login = l;
        Login::salvarLogin();
    }

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<PeerRede> m_peer;
    QPointer<App> m_app;
};

QTEST_MAIN(TstContas)
#include "tst_contas.moc"
