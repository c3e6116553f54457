/*
 * Serves a temporary folder through a server living in the test's own thread and checks files,
 * refused paths, field decoding and a broken seed. initTestCase builds the folder and registers an
 * echo operation, and the later slots share that one server, folder and port. Ordinary requests go
 * through pedir, which keeps the event loop turning while it waits, whereas the path escapes are
 * written to a raw socket. One slot instead starts the server executable as a separate process
 * over the same folder and reads its port from standard output.
 */
#include "Servidor.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A failed check ends this function only, not the slot that called it. Missing parent folders are
// created first, so callers may name nested paths directly.
void gravar(const QString &caminho, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(caminho).absolutePath()));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A status of 0 means that no HTTP status arrived, for example after a timeout.
struct Resposta {
    int status = 0;
    QByteArray corpo;
};
} // namespace

class TesteServidorLocal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        const QString raiz = m_pasta.path();
        gravar(raiz + QStringLiteral("/semente.json"), R"({"usuarios": [{"Login": "ana"}]})");
        gravar(raiz + QStringLiteral("/xml/catalogo.xml"), "<catalogo/>");
        gravar(raiz + QStringLiteral("/uploads/usuario/foto 1.jpg"), "JPEG");
        // Lies in the root, outside xml and uploads. It is the target of every escape attempt, and
        // its text must not turn up in a reply.
        gravar(raiz + QStringLiteral("/segredo.txt"), "SEGREDO");
        // The link points back at the root, so /xml/atalho/segredo.txt has no dot segments and yet
        // resolves to the file outside xml.
        QVERIFY(QFile::link(raiz, raiz + QStringLiteral("/xml/atalho")));

        m_servidor = std::make_unique<Servidor>(raiz);
        QString erro;
        QVERIFY2(m_servidor->carregarSemente(&erro), qPrintable(erro));
        QCOMPARE(m_servidor->dados().value(QStringLiteral("usuarios")).toArray().size(), 1);
        // An operation that echoes what it was given.
        m_servidor->adicionarOperacao(QStringLiteral("liga/eco"), [](const Servidor::Pedido &p, Servidor &) {
            // The decoded fields are copied into JSON, so a test can see exactly what the server
            // handed to the operation.
            QJsonObject campos;
            for (auto i = p.campos.cbegin(); i != p.campos.cend(); ++i)
                campos.insert(i.key(), i.value());
            return QHttpServerResponse(QJsonObject{
                {QStringLiteral("metodo"), p.metodo == QHttpServerRequest::Method::Post ? "POST" : "GET"},
                {QStringLiteral("operacao"), p.operacao},
                {QStringLiteral("resto"), p.resto},
                {QStringLiteral("campos"), campos}});
        });
        m_porta = m_servidor->escutar(0);
        QVERIFY(m_porta != 0);
    }

    void arquivos_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::newRow("xml") << "/xml/catalogo.xml" << 200 << QByteArray("<catalogo/>");
        // The file on disk is named with a space; the request carries it as %20, so the server has
        // to decode the path before looking it up.
        QTest::newRow("upload em subpasta") << "/uploads/usuario/foto%201.jpg" << 200 << QByteArray("JPEG");
        QTest::newRow("ausente") << "/xml/nada.xml" << 404 << QByteArray();
        // A folder answers 404 like a missing file; there is no listing.
        QTest::newRow("pasta") << "/uploads/usuario" << 404 << QByteArray();
        // Asked for directly, the file is merely not found. The paths that start in a served
        // folder and leave it get 403 instead.
        QTest::newRow("fora das pastas") << "/segredo.txt" << 404 << QByteArray();
        QTest::newRow("operacao desconhecida") << "/index2.php/servicos/nao_existe" << 404 << QByteArray();
        // The registered name is liga/eco, so its first segment alone must not match.
        QTest::newRow("so o nome parcial") << "/index2.php/servicos/liga" << 404 << QByteArray();
    }
    void arquivos()
    {
        QFETCH(QString, caminho);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        const Resposta r = pedir(caminho);
        QCOMPARE(r.status, status);
        // The body is compared for successful rows only; the empty value in the 404 rows is a
        // filler.
        if (status == 200)
            QCOMPARE(r.corpo, corpo);
    }

    void caminhosQueSaemDaPastaSaoRecusados_data()
    {
        QTest::addColumn<QByteArray>("alvo");
        QTest::newRow("ponto-ponto") << QByteArray("/xml/../segredo.txt");
        // %2e%2e decodes to two dots, and in the next row %2F decodes to a slash. A check made on
        // the undecoded text would miss both.
        QTest::newRow("ponto-ponto codificado") << QByteArray("/xml/%2e%2e/segredo.txt");
        QTest::newRow("barra codificada") << QByteArray("/xml/..%2Fsegredo.txt");
        QTest::newRow("ligacao para fora") << QByteArray("/xml/atalho/segredo.txt");
        // Two steps up from uploads/usuario reach the root, where segredo.txt lies.
        QTest::newRow("uploads para cima") << QByteArray("/uploads/usuario/../../segredo.txt");
    }
    void caminhosQueSaemDaPastaSaoRecusados()
    {
        // Sent over a raw socket, so that no client tidies the path first.
        QFETCH(QByteArray, alvo);
        QTcpSocket socket;
        // The server runs in this thread: wait with the event loop running.
        QByteArray resposta;
        // The reply may come in several pieces, so each one is appended.
        connect(&socket, &QTcpSocket::readyRead, this, [&] { resposta += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, m_porta);
        // The connection is still being made at this point; the socket holds the request until it
        // is up. The blank line ends the request headers.
        socket.write("GET " + alvo + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        // The blank line marks the end of the reply's headers, so by then the status line is
        // complete.
        QVERIFY(QTest::qWaitFor([&] { return resposta.contains("\r\n\r\n"); }, 5000));
        QVERIFY2(resposta.startsWith("HTTP/1.1 403"), resposta.constData());
        QVERIFY(!resposta.contains("SEGREDO"));
    }

    void operacaoRecebeCamposDeGetEPost()
    {
        // In a query a plus stands for a space and %C3%A3 is the UTF-8 form of ã, so Nome must
        // arrive as João Silva.
        Resposta r = pedir(QStringLiteral("/index2.php/servicos/liga/eco?Login=ana&Nome=Jo%C3%A3o+Silva"));
        QCOMPARE(r.status, 200);
        QJsonObject o = QJsonDocument::fromJson(r.corpo).object();
        QCOMPARE(o.value(QStringLiteral("metodo")).toString(), QStringLiteral("GET"));
        QCOMPARE(o.value(QStringLiteral("operacao")).toString(), QStringLiteral("liga/eco"));
        QCOMPARE(o.value(QStringLiteral("campos")).toObject().value(QStringLiteral("Nome")).toString(),
                 QString::fromUtf8("João Silva"));

        // The path after the registered name becomes resto, here joão/x with its encoded slash
        // decoded. In the form, %2B must stay a plus and %26 must not split the field, so Senha
        // arrives as a+b&c.
        r = pedir(QStringLiteral("/index2.php/servicos/liga/eco/jo%C3%A3o%2Fx"),
                  "Login=ana&Senha=a%2Bb%26c&versao_app=63");
        QCOMPARE(r.status, 200);
        o = QJsonDocument::fromJson(r.corpo).object();
        QCOMPARE(o.value(QStringLiteral("metodo")).toString(), QStringLiteral("POST"));
        QCOMPARE(o.value(QStringLiteral("resto")).toString(), QString::fromUtf8("joão/x"));
        const QJsonObject campos = o.value(QStringLiteral("campos")).toObject();
        QCOMPARE(campos.value(QStringLiteral("Senha")).toString(), QStringLiteral("a+b&c"));
        QCOMPARE(campos.value(QStringLiteral("versao_app")).toString(), QStringLiteral("63"));
    }

    // The array is cut short, so it does not parse: loading must return false and fill in the
    // error text.
    void sementeInvalidaImpedeOInicio()
    {
        QTemporaryDir outra;
        gravar(outra.filePath(QStringLiteral("semente.json")), "[1, 2");
        Servidor s(outra.path());
        QString erro;
        QVERIFY(!s.carregarSemente(&erro));
        QVERIFY(!erro.isEmpty());
    }

    void executavelAnunciaAPortaEServe()
    {
        QProcess processo;
        processo.start(QStringLiteral(SERVIDOR_LOCAL_EXE),
                       {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--dados"), m_pasta.path()});
        QVERIFY(processo.waitForStarted(5000));
        QByteArray linha;
        // The line can arrive in pieces, so output is collected up to the newline. The loop also
        // ends when 5 seconds pass without output or the process exits, and the next check then
        // shows what was read.
        while (!linha.contains('\n') && processo.waitForReadyRead(5000))
            linha += processo.readAllStandardOutput();
        QVERIFY2(linha.startsWith("pronto "), linha.constData());
        // "pronto " is 7 characters long, so "pronto 49152" gives 49152. Text that is not a number
        // in range gives 0, which the next line rejects.
        const quint16 porta = linha.trimmed().mid(7).toUShort();
        QVERIFY(porta != 0);
        const Resposta r = pedir(QStringLiteral("/xml/catalogo.xml"), {}, porta);
        QCOMPARE(r.status, 200);
        // The server runs until stopped; waiting for its end keeps the QProcess from being
        // destroyed while the child is still running.
        processo.kill();
        processo.waitForFinished(5000);
    }

    void cleanupTestCase() { m_servidor.reset(); }

private:
    // A null formulario means GET and anything else means POST, even an empty but non-null body.
    // Port 0 selects the in-process server; the executable's test passes its own port.
    Resposta pedir(const QString &caminho, const QByteArray &formulario = {}, quint16 porta = 0)
    {
        // caminho is inserted last, so sequences such as %20 in it are left alone and not read as
        // placeholders.
        QNetworkRequest pedido(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(porta ? porta : m_porta).arg(caminho)));
        QNetworkReply *resposta;
        if (formulario.isNull()) {
            resposta = m_rede.get(pedido);
        } else {
            pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
            resposta = m_rede.post(pedido, formulario);
        }
        QSignalSpy terminou(resposta, &QNetworkReply::finished);
        // The check comes first because wait() counts only signals emitted after it is called and
        // would otherwise sit out the full 5 seconds.
        if (!resposta->isFinished())
            terminou.wait(5000);
        Resposta r;
        r.status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.corpo = resposta->readAll();
        resposta->deleteLater();
        return r;
    }

    QTemporaryDir m_pasta;
    std::unique_ptr<Servidor> m_servidor;
    quint16 m_porta = 0;
    QNetworkAccessManager m_rede;
};

QTEST_MAIN(TesteServidorLocal)
#include "tst_servidorlocal.moc"
