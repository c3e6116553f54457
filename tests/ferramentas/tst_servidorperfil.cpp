/*
 * Checks the profile, photo, account, sign-up and postal-code replies of a server running over the
 * shipped seed, partly through the app's own classes and partly with plain HTTP requests.
 * initTestCase starts the server once and points the app's addresses at its port. init and cleanup
 * give each test, and each data row, a new global state and temporary environment, so files and
 * login do not carry over. The server itself does carry over: an uploaded photo or an accepted
 * terms version stays in its memory until the run ends.
 */
#include "Ambiente.h"
#include "Configuracao.h"
#include "EstadoGlobal.h"
#include "Servidor.h"

#include "account/Login.h"
#include "account/MeuPerfilRelatorioControle.h"
#include "account/ThumbRedondo.h"
#include "account/UploaderFotoCadastro.h"
#include "passeio/FotoExemplo.h"
#include "plataforma/Armazenamento.h"
#include "shell/Enderecos.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {
// The tests work on the shipped seed folder itself, which is why uploadEServido checks that
// nothing was written into it.
QString pastaSemente() { return QString::fromUtf8(Configuracao::FONTE_TESTES) + "/../ferramentas/servidor-local/dados"; }
} // namespace

// The level report and the photo upload of the stand-in server, through the app's own
// fetch, uploader and thumb.
class TesteServidorPerfil : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void initTestCase()
    {
        m_servidor = std::make_unique<Servidor>(pastaSemente());
        QVERIFY(m_servidor->carregarSemente());
        registrarOperacoes(*m_servidor);
        const quint16 porta = m_servidor->escutar(0);
        QVERIFY(porta != 0);
        // The system picks the port, so the base address can be built only after escutar returns.
        const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(porta);
        Enderecos::definirServico(base);
        Enderecos::definirObjetivos(base);
        Enderecos::definirConteudo(base);
    }
    void cleanupTestCase()
    {
        Enderecos::definirServico(QString());
        Enderecos::definirObjetivos(QString());
        Enderecos::definirConteudo(QString());
    }
    // Qt Test calls this before every row of a data-driven test as well, so nivelDoSemeado starts
    // its unknown user without anything stored for the known one.
    void init()
    {
        m_estado.emplace();
        m_ambiente = std::make_unique<AmbienteTemporario>();
    }
    void cleanup()
    {
        m_estado.reset();
        m_ambiente.reset();
    }

    void nivelDoSemeado_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("conhecido");
        QTest::newRow("demo.vl") << 101 << true;
        QTest::newRow("desconhecido") << 999 << false;
    }
    void nivelDoSemeado()
    {
        QFETCH(int, id);
        QFETCH(bool, conhecido);
        LoginObject l;
        l.id = id;
        // The fetch works for whoever is logged in. The object carries nothing but the id, so the
        // photo name checked further down must have come from the reply.
        Login::login = l;
        QObject contexto;
        bool resultado = false;
        // Kept apart from resultado, because a callback reporting false must be told from one that
        // has not run yet.
        bool chamado = false;
        // Set before the fetch starts, so that its outcome is not missed.
        MeuPerfilRelatorioControle::definirCallback(&contexto, [&](bool ok) {
            chamado = true;
            resultado = ok;
        });
        MeuPerfilRelatorioControle::buscarObjetivos();
        QTRY_VERIFY(chamado);
        QCOMPARE(resultado, conhecido);
        if (!conhecido) {
            // A failed fetch must not leave a stored report behind.
            QVERIFY(!QFile::exists(Armazenamento::emPrivado("perfil_999.json")));
            return;
        }
        const Perfil p = *MeuPerfilRelatorioControle::perfil;
        QCOMPARE(p.nome, QStringLiteral("Vera Lima"));
        QCOMPARE(p.pontos, 150);
        QCOMPARE(p.nivelNome, QStringLiteral("Prata"));
        // The level's range includes its lower bound and excludes its upper one, so a balance
        // equal to nivelPontosAte belongs to the next level.
        QVERIFY(p.nivelPontosDe <= p.pontos && p.pontos < p.nivelPontosAte);
        QCOMPARE(Login::login->foto, QStringLiteral("demo_vl.jpg"));
        // The demo photo named by the seed is served.
        ThumbRedondo thumb;
        // wait() counts only signals emitted after it is called, so the picture has to arrive
        // through the event loop and not during configurar.
        QSignalSpy mostrou(&thumb, &ThumbRedondo::mostrou);
        thumb.configurar(Login::login->foto);
        QVERIFY(mostrou.wait());
    }

    // An upload is kept in memory and served back under uploads/usuario/.
    void uploadEServido()
    {
        const QByteArray foto = FotoExemplo::jpeg(FotoExemplo::quadrantes({60, 60}), -1);
        // The photo is placed where the app keeps its local copies, because the uploader is given
        // just a name and reads the file itself.
        QVERIFY(Armazenamento::gravarAtomico(ThumbRedondo::caminhoFoto("nova_foto.jpg"), foto));
        UploaderFotoCadastro up;
        QSignalSpy ev(&up, &UploaderFotoCadastro::evento);
        up.enviar("vurivo/cadastro/nova_foto.jpg");
        QVERIFY(ev.wait());
        QCOMPARE(ev.first().first().value<UploaderEvents>().type, UploaderEvents::UPLOAD_SUCCESS);
        // The server keeps the photo under usuario/ and the bare file name, dropping the
        // vurivo/cadastro part of the name sent. The bytes have to match exactly, so a re-encoded
        // picture would fail here.
        QCOMPARE(m_servidor->uploadsEmMemoria().value("usuario/nova_foto.jpg"), foto);
        QVERIFY(!QFile::exists(pastaSemente() + "/uploads/usuario/nova_foto.jpg"));

        // With the local copy gone, the thumb has to download the photo; otherwise the comparison
        // below would only read back the file written at the start.
        QFile::remove(ThumbRedondo::caminhoFoto("nova_foto.jpg"));
        ThumbRedondo thumb;
        QSignalSpy mostrou(&thumb, &ThumbRedondo::mostrou);
        thumb.configurar("nova_foto.jpg");
        QVERIFY(mostrou.wait());
        QFile f(ThumbRedondo::caminhoFoto("nova_foto.jpg"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), foto);
    }

    // The account checks' operations: the record without the password digest, the
    // seeded terms versions and birth dates, the terms reply and the acceptance.
    void contaEStatus()
    {
        const QJsonObject vl = pedirJson("dados_usuario/demo.vl");
        QCOMPARE(vl.value("Id").toInt(), 101);
        QCOMPARE(vl.value("TipoUsuario").toString(), QStringLiteral("VL"));
        QVERIFY(!vl.contains("Senha"));
        QVERIFY(vl.contains("DataNascimento"));
        // The field is left out altogether when the seed has no birth date for the user.
        QVERIFY(!pedirJson("dados_usuario/demo.pr").contains("DataNascimento"));
        QVERIFY(!pedirJson("dados_usuario/ninguem").contains("Id"));
        const int atual = vl.value("TermoUsoVersao").toInt();
        // Asking with the version already in force returns no new terms; asking with 0 returns the
        // current version and its text.
        QVERIFY(!pedirJson("get_termouso/" + QString::number(atual)).contains("Versao"));
        const QJsonObject novo = pedirJson("get_termouso/0");
        QCOMPARE(novo.value("Versao").toInt(), atual);
        QVERIFY(!novo.value("Texto").toString().isEmpty());
        const QJsonObject fv = pedirJson("dados_usuario/demo.fv");
        // This user must begin behind the current version, or the acceptance below would change
        // nothing that can be seen.
        QVERIFY(fv.value("TermoUsoVersao").toInt() < atual);

        QNetworkAccessManager rede;
        QNetworkRequest pedido(QUrl(Enderecos::operacao("atualizar_usuario")));
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply *r = rede.post(pedido, "Id=102&TermoUsoVersao=" + QByteArray::number(atual));
        QSignalSpy fim(r, &QNetworkReply::finished);
        QVERIFY(fim.wait());
        // The acceptance is answered with form-style text, not JSON, so the raw bytes are
        // compared.
        QCOMPARE(r->readAll(), QByteArray("done=success"));
        delete r;
        // Reading the record again shows that the acceptance was stored and not merely
        // acknowledged.
        QCOMPARE(pedirJson("dados_usuario/demo.fv").value("TermoUsoVersao").toInt(), atual);
    }

    // Here done=success means that the value was found, so it is already taken; done=error covers
    // a free value as well as a malformed one.
    void verificacoesDeCadastro_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QByteArray>("resposta");
        QTest::newRow("cpf do semeado") << "verifica_cpf/23145678973" << QByteArray("done=success");
        QTest::newRow("cpf livre") << "verifica_cpf/11144477735" << QByteArray("done=error");
        // The seeded number without its last digit: a prefix must not count as a match.
        QTest::newRow("cpf curto") << "verifica_cpf/2314567897" << QByteArray("done=error");
        // The double slash leaves an empty path segment before the login, and the server has to
        // accept it. The next row shows that letter case is ignored.
        QTest::newRow("login tomado") << "verifica_login//demo.vl" << QByteArray("done=success");
        QTest::newRow("login outra caixa") << "verifica_login//DEMO.VL" << QByteArray("done=success");
        QTest::newRow("login livre") << "verifica_login//nova.pessoa" << QByteArray("done=error");
        // An empty login counts as not found.
        QTest::newRow("login vazio") << "verifica_login//" << QByteArray("done=error");
    }
    void verificacoesDeCadastro()
    {
        QFETCH(QString, caminho);
        QFETCH(QByteArray, resposta);
        QNetworkAccessManager rede;
        QNetworkReply *r = rede.get(QNetworkRequest(QUrl(Enderecos::operacao(caminho))));
        QSignalSpy fim(r, &QNetworkReply::finished);
        QVERIFY(fim.wait());
        QCOMPARE(r->readAll(), resposta);
        delete r;
    }

    void cep_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("localidade");
        QTest::newRow("conhecido") << "cep/ws/01310100/json/" << 200 << "São Paulo";
        // The city comes back in the lower case it was stored in; the server does not tidy it.
        QTest::newRow("outra caixa") << "cep/ws/20040020/json/" << 200 << "rio de janeiro";
        QTest::newRow("desconhecido") << "cep/ws/99999999/json/" << 404 << "";
        // The first row's code without its last digit, answered like an unknown one.
        QTest::newRow("sete digitos") << "cep/ws/0131010/json/" << 404 << "";
    }
    void cep()
    {
        QFETCH(QString, caminho);
        QFETCH(int, status);
        QFETCH(QString, localidade);
        QNetworkAccessManager rede;
        // These paths do not lie under the service operations, so they are joined to the plain
        // base address.
        const QString base = Enderecos::objetivos(); // the stand-in's own base in this test
        QNetworkReply *r = rede.get(QNetworkRequest(QUrl(base + caminho)));
        QSignalSpy fim(r, &QNetworkReply::finished);
        QVERIFY(fim.wait());
        QCOMPARE(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        // On a 404 the body is not looked at, so the empty city in those rows is a filler.
        if (status == 200)
            QCOMPARE(QJsonDocument::fromJson(r->readAll()).object().value("localidade").toString(), localidade);
        delete r;
    }

private:
    // A reply that is not a JSON object comes back as an empty object, so the callers check for
    // the presence or absence of single fields.
    QJsonObject pedirJson(const QString &operacao)
    {
        QNetworkAccessManager rede;
        QNetworkReply *r = rede.get(QNetworkRequest(QUrl(Enderecos::operacao(operacao))));
        QSignalSpy fim(r, &QNetworkReply::finished);
        fim.wait();
        const QJsonObject o = QJsonDocument::fromJson(r->readAll()).object();
        delete r;
        return o;
    }

    // Created once in initTestCase and shared by all tests, while m_ambiente is replaced for each
    // one.
    std::unique_ptr<Servidor> m_servidor;
    std::unique_ptr<AmbienteTemporario> m_ambiente;
};

QTEST_MAIN(TesteServidorPerfil)
#include "tst_servidorperfil.moc"
