#include "PeerRede.h"
#include "plataforma/Rede.h"
#include "shell/Main.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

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
        Main::idleTime = 1234;
        QCOMPARE(Rede::requisicao(QUrl("http://127.0.0.1/")).transferTimeout(), 1234);
        Main::idleTime = anterior;
    }

    void peerRegistraPartesDeUmEnvioMultipart()
    {
        PeerRede peer;
        peer.responder("/upload", 200, "done=success");

        // Binary data that holds what a careless reader would take for a boundary.
        static const char bruto[] = "\xFF\xD8\r\n--x\r\n\0fim";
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
        QCOMPARE(parte->dados, foto);
    }

    void respostaAtrasadaNaoSegueAsOutras()
    {
        PeerRede peer;
        peer.responder("/lento", 200, "lento", 300);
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
        QTRY_COMPARE_WITH_TIMEOUT(ordem.size(), 2, 5000);
        pedir("rapido");
        QTRY_COMPARE_WITH_TIMEOUT(ordem.size(), 3, 5000);
        QCOMPARE(ordem, (QStringList{"rapido:204:", "lento:200:lento", "rapido:200:depois"}));
        QCOMPARE(peer.pedidos("/rapido").size(), 2);
    }
};

QTEST_MAIN(TesteRede)
#include "tst_rede.moc"
