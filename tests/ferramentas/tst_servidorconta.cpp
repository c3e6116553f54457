/*
 * Exercises login and password recovery on a Servidor running in the test process, loaded from the
 * seed folder. Most tests post a form through pedir and check the HTTP status and body, while the
 * seed test reads the stored accounts directly. The last test drives the real Login screen with
 * taps and typed keys against the same server, for which it redirects Enderecos for the length of
 * one row. The server is started once in initTestCase, and later tests depend on the port kept
 * there.
 */
#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "Configuracao.h"
#include "OperacoesConta.h"
#include "Servidor.h"
#include "account/Login.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "ui/LoginErro.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {
// Shared by all seeded accounts: sementeGuardaSoDigestsComSal checks it against each stored
// digest, and the login rows build on that.
const QString SENHA_DEMO = QStringLiteral("demo123");

QString pastaSemente() { return QString::fromUtf8(Configuracao::FONTE_TESTES) + "/../ferramentas/servidor-local/dados"; }

// Encodes names and values one by one before joining them, so an ampersand or equals sign inside a
// value cannot be read as a separator. For example, Login with "demo.vl " and versao_app with 63
// give Login=demo.vl%20&versao_app=63, and the trailing space reaches the server.
QByteArray formulario(const QList<QPair<QString, QString>> &campos)
{
    QByteArray f;
    for (const auto &c : campos) {
        if (!f.isEmpty())
            f += '&';
        f += QUrl::toPercentEncoding(c.first) + '=' + QUrl::toPercentEncoding(c.second);
    }
    return f;
}
} // namespace

// The login and recovery operations of the stand-in server, over the seed that ships with it.
class TesteServidorConta : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_servidor = std::make_unique<Servidor>(pastaSemente());
        QString erro;
        QVERIFY2(m_servidor->carregarSemente(&erro), qPrintable(erro));
        registrarOperacoes(*m_servidor);
        m_porta = m_servidor->escutar(0);
        QVERIFY(m_porta != 0);
    }

    void sementeGuardaSoDigestsComSal()
    {
        QFile f(pastaSemente() + "/semente.json");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        QVERIFY(!texto.contains(SENHA_DEMO.toUtf8()));
        const QJsonArray usuarios = m_servidor->dados().value("usuarios").toArray();
        QSet<QString> tipos, sais;
        int bloqueados = 0;
        for (const QJsonValue &v : usuarios) {
            const QJsonObject u = v.toObject();
            const QJsonObject s = u.value("Senha").toObject();
            QCOMPARE(s.value("algoritmo").toString(), QStringLiteral("pbkdf2-sha256"));
            QVERIFY(s.value("iteracoes").toInt() >= 100000);
            QVERIFY(SenhaConta::conferir(s, SENHA_DEMO));
            QVERIFY(!SenhaConta::conferir(s, SENHA_DEMO + "x"));
            sais << s.value("sal").toString();
            // The type of a suspended account is not collected, so the four types checked below
            // must each come from an active one.
            if (u.value("Status").toString() == "0")
                ++bloqueados;
            else
                tipos << u.value("TipoUsuario").toString();
        }
        QCOMPARE(sais.size(), usuarios.size()); // one salt per account
        QCOMPARE(tipos, QSet<QString>({"VL", "FV", "PR", "FU"}));
        QCOMPARE(bloqueados, 1);

        const QJsonObject nova = SenhaConta::proteger("outra.senha");
        QVERIFY(SenhaConta::conferir(nova, "outra.senha"));
        // Protecting the same password twice must draw a new salt each time, or equal passwords
        // would show as equal digests.
        QVERIFY(SenhaConta::proteger("outra.senha").value("sal") != nova.value("sal"));
        // An account without a password record must not open with an empty password.
        QVERIFY(!SenhaConta::conferir(QJsonObject(), QString()));
    }

    void autenticar_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("id");      // 0: no Id in the reply
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("VL") << "demo.vl" << SENHA_DEMO << 101 << "1" << "VL";
        QTest::newRow("FV") << "demo.fv" << SENHA_DEMO << 102 << "1" << "FV";
        QTest::newRow("PR") << "demo.pr" << SENHA_DEMO << 103 << "1" << "PR";
        QTest::newRow("FU") << "demo.fu" << SENHA_DEMO << 104 << "1" << "FU";
        QTest::newRow("bloqueado") << "demo.bloqueado" << SENHA_DEMO << 105 << "0" << "VL";
        // With the right password the suspended account answers with its Id and Status 0. With a
        // wrong one the reply looks like that for an unknown login, no Id and Status 1, so the
        // suspension is told only to someone who knows the password.
        QTest::newRow("bloqueado, senha errada") << "demo.bloqueado" << "errada" << 0 << "1" << "";
        QTest::newRow("senha errada") << "demo.vl" << "demo1234" << 0 << "1" << "";
        QTest::newRow("login desconhecido") << "ninguem" << SENHA_DEMO << 0 << "1" << "";
        QTest::newRow("login com espaço no fim") << "demo.vl " << SENHA_DEMO << 0 << "1" << "";
    }
    void autenticar()
    {
        QFETCH(QString, login);
        QFETCH(QString, senha);
        QFETCH(int, id);
        const auto [status, corpo] =
            pedir("autenticar_usuario", {{"Login", login}, {"Senha", senha}, {"versao_app", "63"}});
        // A refused login also comes with status 200; only the body tells the outcome.
        QCOMPARE(status, 200);
        const QJsonObject o = QJsonDocument::fromJson(corpo).object();
        QCOMPARE(o.contains("Id"), id != 0);
        if (id != 0)
            QCOMPARE(o.value("Id").toInt(), id);
        // QTEST compares with the column of that name in the current row. A refused login has no
        // TipoUsuario, which reads as the empty text those rows expect.
        QTEST(o.value("Status").toString(), "status");
        QTEST(o.value("TipoUsuario").toString(), "tipo");
        QVERIFY(!corpo.contains(senha.toUtf8()));
        // The lock list names older versions only.
        const QJsonArray travas = o.value("travas").toArray();
        // Without this check an empty list would let the loop below pass without comparing
        // anything.
        QVERIFY(!travas.isEmpty());
        for (const QJsonValue &t : travas)
            QVERIFY(t.toObject().value("Versao").toInt() != 63);
    }

    void recuperar_data()
    {
        QTest::addColumn<QString>("variavel");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QByteArray>("resposta");
        QTest::newRow("e-mail") << "Email" << "demo.pr@trevanta.com.br" << QByteArray("done=success");
        QTest::newRow("e-mail em maiúsculas") << "Email" << "Demo.PR@trevanta.com.br" << QByteArray("done=success");
        // The first nine digits call for the check digits 09, so 00 makes the number invalid.
        QTest::newRow("CPF com dígitos errados") << "CPF" << "453.678.912-00" << QByteArray("done=error");
        QTest::newRow("e-mail desconhecido") << "Email" << "x@y.com" << QByteArray("done=error");
        // Its check digits are right, so this row reaches the other refusal: a valid CPF that no
        // account has.
        QTest::newRow("CPF desconhecido") << "CPF" << "111.444.777-35" << QByteArray("done=error");
    }
    void recuperar()
    {
        QFETCH(QString, variavel);
        QFETCH(QString, valor);
        const auto [status, corpo] = pedir("recuperar_senha", {{variavel, valor}, {"versao_app", "63"}});
        QCOMPARE(status, 200);
        QTEST(corpo, "resposta");
    }

    void recuperarPorCpfDizOEmail()
    {
        // Every seeded CPF, as typed with dots and a dash or as bare digits.
        for (const QJsonValue &v : m_servidor->dados().value("usuarios").toArray()) {
            const QJsonObject u = v.toObject();
            const QString cpf = u.value("CPF").toString();
            // The bare form is made from a copy, since remove changes the string in place.
            for (const QString &digitado : {cpf, QString(cpf).remove('.').remove('-')}) {
                const auto [status, corpo] = pedir("recuperar_senha", {{"CPF", digitado}, {"versao_app", "63"}});
                QCOMPARE(status, 200);
                // Recovery by CPF answers with the account's e-mail instead of success,
                // percent-encoded, so the @ arrives as %40.
                QCOMPARE(corpo, "done=" + QUrl::toPercentEncoding(u.value("Email").toString()));
            }
        }
    }

    // The login screen against the stand-in: a demo account logs in and is stored, the
    // suspended one is refused with its message.
    void telaDeLoginComContasDemo_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("FU") << "demo.fu" << 104 << "FU";
        QTest::newRow("bloqueado") << "demo.bloqueado" << 0 << "";
    }
    void telaDeLoginComContasDemo()
    {
        QFETCH(QString, login);
        QFETCH(int, id);
        AmbienteTemporario ambiente;
        EstadoGlobal estado;
        estado.tela(563, 1000);
        // The logged-in user is static and outlives a row: without the reset, the user stored by
        // the FU row would still be there when the suspended row expects none.
        Login::login.reset();
        Enderecos::definirServico(QStringLiteral("http://127.0.0.1:%1/").arg(m_porta));
        // A failed check returns from the function at once, so the address is restored by a guard
        // and not by a last line.
        const auto restaurar = qScopeGuard([] { Enderecos::definirServico(QString()); });
        Palco palco(QSize(563, 1000));
        auto *tela = palco.raiz()->adicionar(new Login());
        QStringList eventos;
        connect(tela, &Login::evento, this, [&](const LoginEvent &e) { eventos << e.type; });
        tela->iniciar(Login::LOGIN);
        // Taps the middle of the named item through the stage's router, in scene coordinates,
        // instead of calling the screen's handlers.
        auto tocar = [&](const QString &nome) {
            auto *o = tela->filho<QGraphicsObject>(nome);
            palco.roteador()->tocar(o->mapToScene(Exibicao::limitesLocais(o).center()));
        };
        for (const auto &[nome, texto] : {std::pair{QStringLiteral("_usuario"), login}, {QStringLiteral("_senha"), SENHA_DEMO}}) {
            tocar(nome);
            QTest::keyClicks(tela->filho<CampoTexto>(nome)->campo(), texto);
        }
        tocar(QStringLiteral("_botao"));
        // Holds right after the tap because the reply can only be handled once the event loop
        // runs, which first happens in the wait below.
        QVERIFY(tela->isAguardando());
        QTRY_VERIFY_WITH_TIMEOUT(!tela->isAguardando(), 10000);
        if (id != 0) {
            QCOMPARE(eventos, QStringList({LoginEvent::LOGIN_OK}));
            QCOMPARE(Login::login->id, id);
            QTEST(Login::login->tipo, "tipo");
            QCOMPARE(Login::login->nome, login);
        } else {
            // A refusal must leave no trace besides the message: no event sent and no user stored.
            QVERIFY(eventos.isEmpty());
            QVERIFY(!Login::login);
            QCOMPARE(tela->filho<LoginErro>("_erro")->filho<Texto>("_titulo")->text(), QStringLiteral("Usuário Bloqueado"));
        }
        tela->limpar();
        delete tela;
    }

private:
    // Posts one operation and waits up to 10 seconds for the reply, running the event loop
    // meanwhile. If no HTTP response came, the status attribute is missing and reads as 0, so the
    // callers' check for 200 fails. The address is built from m_porta, so these tests do not
    // depend on Enderecos.
    std::pair<int, QByteArray> pedir(const QString &operacao, const QList<QPair<QString, QString>> &campos)
    {
        QNetworkRequest pedido(QUrl(QStringLiteral("http://127.0.0.1:%1/index2.php/servicos/%2").arg(m_porta).arg(operacao)));
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        QNetworkReply *r = m_rede.post(pedido, formulario(campos));
        QSignalSpy terminou(r, &QNetworkReply::finished);
        if (!r->isFinished())
            terminou.wait(10000);
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray corpo = r->readAll();
        r->deleteLater();
        return {status, corpo};
    }

    std::unique_ptr<Servidor> m_servidor;
    quint16 m_porta = 0;
    QNetworkAccessManager m_rede;
};

// The login screen is made of graphics items and text widgets, so this test needs a full
// application object and not just the core one.
QTEST_MAIN(TesteServidorConta)
#include "tst_servidorconta.moc"
