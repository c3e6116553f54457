/*
 * Exercises the shared network manager against small local peers that answer normally, stay
 * silent, drip bytes or send raw responses. Requests are built by Rede::requisicao, which ties
 * them to the idle time-out, the overall deadline and the size limit held in static members of
 * Main. Tests that shorten those limits first create a Limites object, so the next test starts
 * from the old values. A reply ended by a limit shows up as OperationCanceledError, and
 * Rede::motivoDoFim tells which limit it was.
 */
#include "PeerRede.h"
#include "plataforma/Rede.h"
#include "shell/Main.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTest>

namespace {
// A reply of the shared manager followed to its end: how long it took, its error, which
// limit ended it and the most bytes it ever held.
struct Fim {
    qint64 ms = 0;
    QNetworkReply::NetworkError erro = QNetworkReply::NoError;
    QString motivo;
    qint64 maiorRecebido = 0;
};

// Blocks in a local event loop until the reply ends or 20 seconds pass, then copies what the tests
// need and deletes the reply. Nothing reads the body on the way, so bytesAvailable grows with the
// data received and its maximum shows how much was held in memory.
Fim seguir(const QString &url, Rede::Tipo tipo = Rede::Tipo::Servico)
{
    QElapsedTimer relogio;
    relogio.start();
    QNetworkReply *r = Rede::gerenciador()->get(Rede::requisicao(QUrl(url), tipo));
    Fim fim;
    QObject::connect(r, &QNetworkReply::downloadProgress, r,
                     [&fim, r](qint64) { fim.maiorRecebido = qMax(fim.maiorRecebido, r->bytesAvailable()); });
    QSignalSpy terminou(r, &QNetworkReply::finished);
    // The spy waits for a new emission, so waiting on a reply that has already finished would use
    // up the whole 20 seconds.
    if (!r->isFinished())
        terminou.wait(20000);
    fim.ms = relogio.elapsed();
    fim.erro = r->error();
    // The reason is looked up through the reply itself, so it has to be read before the delete.
    fim.motivo = Rede::motivoDoFim(r);
    delete r;
    return fim;
}

// The limits of the request layer, put back after each test.
struct Limites {
    // The current values are copied when the object is created, so it must be declared before a
    // test changes any of them.
    double ocioso = Main::idleTime, prazoS = Main::prazoServico, prazoD = Main::prazoDownload;
    qint64 limiteS = Main::limiteServico, limiteD = Main::limiteDownload;
    // A failed QCOMPARE returns from the test function at once; restoring in the destructor covers
    // that path too.
    ~Limites()
    {
        Main::idleTime = ocioso;
        Main::prazoServico = prazoS;
        Main::prazoDownload = prazoD;
        Main::limiteServico = limiteS;
        Main::limiteDownload = limiteD;
    }
};
} // namespace

// The shared client and the test peer that every network test relies on.
class TesteRede : public QObject {
    Q_OBJECT
private slots:
    void umSoGerenciadorSemRedirecionamento()
    {
        QNetworkAccessManager *g = Rede::gerenciador();
        QCOMPARE(Rede::gerenciador(), g);
        QCOMPARE(g->redirectPolicy(), QNetworkRequest::ManualRedirectPolicy);

        const double anterior = Main::idleTime;
        // The manager already exists here, so this shows that the time-out is read from
        // Main::idleTime when asked for and not fixed at creation.
        Main::idleTime = 1234;
        QCOMPARE(Rede::tempoOciosoMs(), 1234);
        Main::idleTime = anterior;
    }

    void peerRegistraPartesDeUmEnvioMultipart()
    {
        PeerRede peer;
        peer.responder("/upload", 200, "done=success");

        // Binary data that holds what a careless reader would take for a boundary.
        static const char bruto[] = "\xFF\xD8\r\n--x\r\n\0fim";
        // The explicit length keeps the zero byte in the middle of the data, where a plain C
        // string would end; the - 1 drops the terminator that the compiler adds to the literal.
        const QByteArray foto(bruto, sizeof bruto - 1);
        auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart campo;
        campo.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"Id\"");
        campo.setBody("15");
        QHttpPart arquivo;
        arquivo.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
        arquivo.setHeader(QNetworkRequest::ContentDispositionHeader,
                          "form-data; name=\"Filedata\"; filename=\"foto_15.jpg\"");
        arquivo.setBody(foto);
        multi->append(campo);
        multi->append(arquivo);

        QNetworkReply *r = Rede::gerenciador()->post(Rede::requisicao(QUrl(peer.url("upload"))), multi);
        // The upload reads from the multipart object while it runs, so that object must live as
        // long as the reply; as its child it is deleted along with it.
        multi->setParent(r);
        QSignalSpy fim(r, &QNetworkReply::finished);
        QVERIFY(fim.wait(5000));
        QCOMPARE(r->readAll(), QByteArray("done=success"));
        r->deleteLater();

        const PedidoRecebido p = peer.ultimo();
        QVERIFY(p.multipartValido);
        QCOMPARE(p.partes.size(), 2);
        QCOMPARE(p.campo("Id"), QString("15"));
        const ParteMultipart *parte = p.parte("Filedata");
        QVERIFY(parte);
        QCOMPARE(parte->nomeArquivo, QByteArray("foto_15.jpg"));
        QCOMPARE(parte->cabecalho("content-type"), QByteArray("image/jpeg"));
        // An exact match proves that the CR LF, the "--x" and the zero byte inside the photo did
        // not cut the part short.
        QCOMPARE(parte->dados, foto);
    }

    void respostaAtrasadaNaoSegueAsOutras()
    {
        PeerRede peer;
        peer.responder("/lento", 200, "lento", 300);
        // A queued answer is used up by one request, after which the standing answer for the same
        // path applies: the first request for /rapido gets 204 and the second gets 200.
        peer.enfileirar("/rapido", {204});
        peer.responder("/rapido", 200, "depois");

        QStringList ordem;
        const auto pedir = [&](const QString &caminho) {
            QNetworkReply *r = Rede::gerenciador()->get(Rede::requisicao(QUrl(peer.url(caminho))));
            connect(r, &QNetworkReply::finished, this, [&ordem, r, caminho] {
                ordem << caminho + ":" + r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toString()
                             + ":" + QString::fromUtf8(r->readAll());
                r->deleteLater();
            });
        };
        pedir("lento");
        pedir("rapido");
        // The third request waits for the first two to end; otherwise its place in ordem would
        // depend on timing.
        QTRY_COMPARE_WITH_TIMEOUT(ordem.size(), 2, 5000);
        pedir("rapido");
        QTRY_COMPARE_WITH_TIMEOUT(ordem.size(), 3, 5000);
        // /lento was asked for first but is held back 300 ms, so the 204 arrives before it: a
        // delayed answer does not hold up the others.
        QCOMPARE(ordem, (QStringList{"rapido:204:", "lento:200:lento", "rapido:200:depois"}));
        QCOMPARE(peer.pedidos("/rapido").size(), 2);
    }

    // Qt's own transfer time-out sits on a coarse timer and fires up to 5% early.
    void tempoOciosoNuncaAntesDaHora()
    {
        Limites limites;
        Main::idleTime = 400;
        // The braces matter: with round brackets this line would declare a function instead of
        // creating a peer.
        PeerTcpBruto mudo{QByteArray()};
        QList<QElapsedTimer> relogios(8);
        // A value of -1 marks a reply that has not finished; the wait below ends when none is
        // left.
        QList<qint64> duracoes(8, -1);
        QList<QNetworkReply *> respostas;
        for (int i = 0; i < 8; ++i) {
            relogios[i].start();
            QNetworkReply *r = Rede::gerenciador()->get(Rede::requisicao(QUrl(mudo.url("x"))));
            connect(r, &QNetworkReply::finished, this, [&, i] { duracoes[i] = relogios[i].elapsed(); });
            respostas << r;
            // The eight requests start about 37 ms apart, the last some 259 ms after the first.
            // Each has its own stopwatch, so the stagger does not count towards its duration.
            QTest::qWait(37); // spread over the coarse timer's slots
        }
        QTRY_VERIFY_WITH_TIMEOUT(!duracoes.contains(-1), 5000);
        for (int i = 0; i < 8; ++i) {
            QVERIFY2(duracoes[i] >= 400, qPrintable(QString::number(duracoes[i])));
            QCOMPARE(respostas[i]->error(), QNetworkReply::OperationCanceledError);
            QCOMPARE(Rede::motivoDoFim(respostas[i]), QStringLiteral("tempo ocioso"));
        }
        qDeleteAll(respostas);
    }

    // Each byte restarts the idle time-out; the overall deadline ends the reply anyway.
    void respostaQueGotejaTermina()
    {
        Limites limites;
        Main::idleTime = 300;
        Main::prazoServico = 900;
        // Bytes come well within the 300 ms idle limit, and 100000 of them are announced, so
        // neither silence nor a complete body can end this reply before the 900 ms deadline.
        PeerGotejando lento("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", 40);
        const Fim fim = seguir(lento.url("x"));
        QCOMPARE(fim.erro, QNetworkReply::OperationCanceledError);
        QCOMPARE(fim.motivo, QStringLiteral("prazo total"));
        QVERIFY2(fim.ms >= 900 && fim.ms < 3000, qPrintable(QString::number(fim.ms)));
        // The peer must also see its connection closed, which shows that ending the reply does not
        // leave the socket open.
        QTRY_COMPARE_WITH_TIMEOUT(lento.fechadas(), 1, 2000);
    }

    // A request built with a deadline of its own keeps it, however short the service's is.
    void prazoProprioDoPedido()
    {
        Limites limites;
        Main::prazoServico = 200;
        PeerGotejando lento("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n", 50);
        lento.gotejarCorpo("abcdefghijklmnopqrst"); // a byte every 50 ms for a second
        QElapsedTimer relogio;
        relogio.start();
        QNetworkReply *r = Rede::gerenciador()->get(Rede::requisicao(QUrl(lento.url("x")), 2000, 1024));
        QSignalSpy terminou(r, &QNetworkReply::finished);
        QVERIFY(terminou.wait(5000));
        QCOMPARE(r->error(), QNetworkReply::NoError);
        QCOMPARE(r->readAll(), QByteArray("abcdefghijklmnopqrst"));
        // Twenty bytes at 50 ms each take about a second. Passing 900 ms proves that the reply
        // outlived the service deadline of 200 ms, while its own 2000 ms was enough.
        QVERIFY2(relogio.elapsed() >= 900, qPrintable(QString::number(relogio.elapsed())));
        delete r;
    }

    // The one test of a reply's success: no network error and a status its caller takes.
    // A redirect is never an answer, whatever its body (its target would say success too).
    void sucesso_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("so200");
        QTest::addColumn<bool>("qualquer2xx");
        QTest::newRow("200") << 200 << true << true;
        QTest::newRow("201") << 201 << false << true;
        QTest::newRow("204") << 204 << false << true;
        QTest::newRow("301") << 301 << false << false;
        QTest::newRow("302") << 302 << false << false;
        QTest::newRow("307") << 307 << false << false;
        QTest::newRow("308") << 308 << false << false;
        QTest::newRow("401") << 401 << false << false;
        QTest::newRow("404") << 404 << false << false;
        QTest::newRow("500") << 500 << false << false;
        // The -1 is no status: it selects the raw peer, which announces 50 bytes and sends 12. The
        // status line says 200, yet the reply must not count as a success.
        QTest::newRow("200 cortado") << -1 << false << false;
    }
    void sucesso()
    {
        QFETCH(int, status);
        QFETCH(bool, so200);
        QFETCH(bool, qualquer2xx);
        PeerRede peer;
        PeerTcpBruto cortado("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\ndone=success");
        // A 204 has no body by definition, so it gets an empty one. The Location header goes out
        // with every status, and it is the redirect rows that would act on it.
        peer.responder("/x", {status, status == 204 ? QByteArray() : QByteArray("done=success"),
                              {{"Location", peer.url("y").toUtf8()}}});
        peer.responder("/y", 200, "done=success");
        QNetworkReply *r = Rede::gerenciador()->get(Rede::requisicao(QUrl(status < 0 ? cortado.url("x") : peer.url("x"))));
        QSignalSpy terminou(r, &QNetworkReply::finished);
        QVERIFY(terminou.wait(5000));
        QCOMPARE(Rede::isSucesso(r, Rede::Aceitos::So200), so200);
        QCOMPARE(Rede::isSucesso(r, Rede::Aceitos::Qualquer2xx), qualquer2xx);
        // The target of the redirect would answer with success, so a followed redirect would show
        // here as a request for /y.
        QCOMPARE(peer.pedidos("/y").size(), 0);
        delete r;
        // A null reply counts as a failure, so callers may pass one.
        QVERIFY(!Rede::isSucesso(nullptr, Rede::Aceitos::Qualquer2xx));
    }

    void respostaGrandeDemais_data()
    {
        QTest::addColumn<bool>("comTamanho"); // Content-Length announced, or a body until the close
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint64>("tamanho");
        QTest::addColumn<bool>("aceita");
        const int s = int(Rede::Tipo::Servico), d = int(Rede::Tipo::Download);
        // The cast to qint64 is needed because QTest requires the value streamed in to have
        // exactly the type of its column.
        QTest::newRow("50 MB anunciados") << true << s << qint64(50) * 1024 * 1024 << false;
        QTest::newRow("50 MB até fechar") << false << s << qint64(50) * 1024 * 1024 << false;
        QTest::newRow("5 MB num serviço") << false << s << qint64(5) * 1024 * 1024 << false;
        QTest::newRow("5 MB num download") << false << d << qint64(5) * 1024 * 1024 << true;
        // This body is exactly as large as the service limit set in the test, so the limit itself
        // is still accepted.
        QTest::newRow("4 MB num serviço") << true << s << qint64(4) * 1024 * 1024 << true;
    }

    void respostaGrandeDemais()
    {
        QFETCH(bool, comTamanho);
        QFETCH(int, tipo);
        QFETCH(qint64, tamanho);
        QFETCH(bool, aceita);
        Limites limites;
        Main::limiteServico = 4 * 1024 * 1024;
        Main::limiteDownload = 32 * 1024 * 1024;
        // Without a Content-Length the end of the body is marked by closing the connection, so the
        // size cannot be known in advance.
        QByteArray bytes = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
        if (comTamanho)
            bytes += "Content-Length: " + QByteArray::number(tamanho) + "\r\n";
        bytes += "\r\n" + QByteArray(tamanho, 'a');
        PeerTcpBruto peer(bytes);
        const Fim fim = seguir(peer.url("x"), Rede::Tipo(tipo));
        if (aceita) {
            QCOMPARE(fim.erro, QNetworkReply::NoError);
            QCOMPARE(fim.maiorRecebido, tamanho);
            return;
        }
        QCOMPARE(fim.erro, QNetworkReply::OperationCanceledError);
        QCOMPARE(fim.motivo, QStringLiteral("resposta grande demais"));
        // Data arrives in blocks, so a reply may pass the limit slightly before it is stopped. One
        // extra megabyte is tolerated: at most 5 MB held out of the 50 MB sent.
        QVERIFY2(fim.maiorRecebido <= Main::limiteServico + 1024 * 1024, qPrintable(QString::number(fim.maiorRecebido)));
    }
};

QTEST_MAIN(TesteRede)
#include "tst_rede.moc"
