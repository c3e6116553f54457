/*
 * Exercises asynchronous picture loading, from disk and over HTTP, through LeitorImagem and the
 * thumbnail that wraps it. Tests write PNG fixtures into one temporary folder or fetch them from a
 * local peer scripted before the first test. A request returns at once and its outcome arrives
 * through the event loop as terminou or erro, so tests attach spies and then spin the loop until a
 * signal comes. Where a test claims that nothing more arrives, it first drains the thread pool and
 * the queued events.
 */
#include "Ambiente.h"
#include "PeerRede.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "ui/LeitorImagem.h"
#include "ui/TecnologiaThumb.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <optional>

namespace {

// A small opaque picture of the given size, in PNG.
QByteArray png(int w, int h, QColor cor = QColor(0x0066CC))
{
    QImage img(w, h, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so it is filled before it is saved.
    img.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    // A buffer has no file suffix to tell the format from, so the format is named.
    img.save(&b, "PNG");
    return bytes;
}

// Writes a fixture and returns its full path. An existing file of that name is overwritten, and
// the file is closed on return, so a load started afterwards reads it whole.
QString gravar(const QTemporaryDir &pasta, const QString &nome, const QByteArray &bytes)
{
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    // A short write counts as a failure too. QVERIFY returns without a value, which a function
    // returning QString can't do, so qFatal ends the run instead.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("fixture não gravada: %s", qPrintable(caminho));
    return caminho;
}

// Lets every decode job finish and its outcome be delivered.
void drenar()
{
    // The wait comes first, so that what the workers posted is already queued when the events run.
    // Several rounds follow because handling one event may post another.
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TesteLeitorImagem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // The trailing underscore keeps this name from hiding the function png(), called on the
        // next line.
        const CabecalhosHttp png_ = {{"Content-Type", "image/png"}};
        m_peer.responder(QStringLiteral("/foto.png"), RespostaRoteiro(200, png(120, 60), png_));
        // The header claims a PNG, so this load has to fail on its body.
        m_peer.responder(QStringLiteral("/lixo.png"), RespostaRoteiro(200, "isto não é uma imagem", png_));
        QVERIFY(m_peer.porta() != 0);
    }

    // Boxes win over the mode; a square picture takes the box width on both sides.
    void dimensiona_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("altura");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QSizeF>("caixa"); // empty: no box
        QTest::addColumn<QSizeF>("esperado");
        // A default QSizeF is -1 by -1, which isEmpty() reports as empty, so rows using it pass no
        // box.
        const QSizeF sem;
        QTest::newRow("quadrada na caixa larga") << QSize(300, 300) << -1.0 << -1.0 << "NONE" << QSizeF(200, 100) << QSizeF(200, 200);
        QTest::newRow("larga cabe pela largura") << QSize(400, 200) << -1.0 << -1.0 << "NONE" << QSizeF(200, 300) << QSizeF(200, 100);
        // Filling the width would give 200 by 50, over the 40 allowed. The height rules instead:
        // 40 / 100 = 0.4, and 400 * 0.4 = 160.
        QTest::newRow("larga limitada pela altura") << QSize(400, 100) << -1.0 << -1.0 << "NONE" << QSizeF(200, 40) << QSizeF(160, 40);
        QTest::newRow("alta cabe pela altura") << QSize(200, 400) << -1.0 << -1.0 << "NONE" << QSizeF(150, 200) << QSizeF(100, 200);
        // Filling the height would give 25 by 100, wider than 20. The width rules instead: 20 /
        // 100 = 0.2, and 400 * 0.2 = 80.
        QTest::newRow("alta limitada pela largura") << QSize(100, 400) << -1.0 << -1.0 << "NONE" << QSizeF(20, 100) << QSizeF(20, 80);
        QTest::newRow("caixa vence o modo") << QSize(400, 200) << 369.0 << 369.0 << "VERTICAL" << QSizeF(200, 300) << QSizeF(200, 100);
        // The height sets the scale and the requested width is ignored: 369 / 400 = 0.9225, and
        // 600 * 0.9225 = 553.5.
        QTest::newRow("vertical") << QSize(600, 400) << 369.0 << 369.0 << "VERTICAL" << sem << QSizeF(553.5, 369);
        QTest::newRow("horizontal") << QSize(400, 100) << 200.0 << -1.0 << "HORIZONTAL" << sem << QSizeF(200, 50);
        // With NONE each side is set on its own, so the 2:1 proportion is lost.
        QTest::newRow("none esticada") << QSize(60, 30) << 136.0 << 136.0 << "NONE" << sem << QSizeF(136, 136);
        // The side left at -1 keeps its natural 60; it does not follow the height.
        QTest::newRow("none só altura") << QSize(60, 30) << -1.0 << 50.0 << "NONE" << sem << QSizeF(60, 50);
        QTest::newRow("none natural") << QSize(60, 30) << -1.0 << -1.0 << "NONE" << sem << QSizeF(60, 30);
        // A mode that isn't recognised ignores the requested sizes.
        QTest::newRow("modo desconhecido") << QSize(60, 30) << 10.0 << 10.0 << "OUTRO" << sem << QSizeF(60, 30);
    }

    void dimensiona()
    {
        QFETCH(QSize, natural);
        QFETCH(double, largura);
        QFETCH(double, altura);
        QFETCH(QString, modo);
        QFETCH(QSizeF, caixa);
        QFETCH(QSizeF, esperado);
        // The name carries the size, so rows that share a size rewrite the same picture.
        const QString caminho = gravar(m_pasta, QStringLiteral("n%1x%2.png").arg(natural.width()).arg(natural.height()),
                                       png(natural.width(), natural.height()));
        std::optional<QRectF> bounds;
        if (!caixa.isEmpty())
            bounds = QRectF(QPointF(7, 9), caixa); // only the size counts

        // The same picture by path and by file URL.
        for (const QString &nome : {caminho, QUrl::fromLocalFile(caminho).toString()}) {
            LeitorImagem leitor;
            QSignalSpy terminou(&leitor, &LeitorImagem::terminou);
            QSignalSpy erro(&leitor, &LeitorImagem::erro);
            leitor.lerImagem(nome, largura, altura, modo, bounds);
            QCOMPARE(terminou.count(), 0); // the outcome comes after the call
            QVERIFY(leitor.isCarregando());
            QTRY_COMPARE(terminou.count(), 1);
            QCOMPARE(erro.count(), 0);
            QVERIFY(!leitor.isCarregando());
            const auto ev = terminou.at(0).at(0).value<LeitorImagemEvent>();
            QCOMPARE(ev.type, LeitorImagemEvent::TERMINOU);
            QCOMPARE(QSizeF(ev.width, ev.height), esperado);
            // The size on display must agree with the one reported in the event.
            QCOMPARE(Exibicao::largura(&leitor), esperado.width());
            QCOMPARE(Exibicao::altura(&leitor), esperado.height());
            // The box starts at (7, 9), yet the bitmap stays at the view's origin.
            QCOMPARE(leitor.myBitmap->pos(), QPointF(0, 0));
            // These keep the file's own pixel size, whatever scale is shown.
            QCOMPARE(leitor.originalW, double(natural.width()));
            QCOMPARE(leitor.originalH, double(natural.height()));
        }
    }

    // Two requests in a row: only the second is shown and reported, whichever finishes first.
    void soUltimoPedidoReporta()
    {
        const QString a = gravar(m_pasta, QStringLiteral("a.png"), png(50, 50));
        const QString b = gravar(m_pasta, QStringLiteral("b.png"), png(80, 40));
        const QString web = m_peer.url(QStringLiteral("foto.png"));
        // Disk after disk, web after disk and disk after web, so the replaced request may be the
        // faster or the slower one.
        const QList<QPair<QString, QString>> pares = {{a, b}, {a, web}, {web, b}};
        for (const auto &[primeiro, segundo] : pares) {
            LeitorImagem leitor;
            QSignalSpy terminou(&leitor, &LeitorImagem::terminou);
            leitor.lerImagem(primeiro);
            leitor.lerImagem(segundo);
            QTRY_COMPARE(terminou.count(), 1);
            // A stale outcome could still be on its way after the first signal; draining gives it
            // the chance to be counted.
            drenar();
            QCOMPARE(terminou.count(), 1);
            QCOMPARE(leitor.nomeImagem(), segundo);
            QCOMPARE(leitor.originalW, segundo == web ? 120.0 : 80.0);
        }

        // removerImagem silences the pending load and leaves the view empty.
        LeitorImagem leitor;
        QSignalSpy terminou(&leitor, &LeitorImagem::terminou);
        QSignalSpy erro(&leitor, &LeitorImagem::erro);
        leitor.lerImagem(a);
        // This load must complete, so that removerImagem has a picture to clear as well as a
        // pending load to silence.
        QTRY_COMPARE(terminou.count(), 1);
        leitor.lerImagem(b);
        leitor.removerImagem();
        drenar();
        QCOMPARE(terminou.count(), 1);
        QCOMPARE(erro.count(), 0);
        QVERIFY(leitor.myBitmap->pixmap().isNull());
        QCOMPARE(Exibicao::largura(&leitor), 0.0);
        leitor.removerImagem(); // on an empty view: nothing happens
    }

    // A web load still pending when a new request comes is cancelled, and its late reply
    // reports nothing.
    void pedidoWebPendenteCancelado()
    {
        // Accepts the connection but sends no answer by itself, which keeps the load pending for
        // as long as the test needs. Port 0 lets the system pick a free one.
        QTcpServer parado;
        QVERIFY(parado.listen(QHostAddress::LocalHost, 0));
        LeitorImagem leitor;
        QSignalSpy terminou(&leitor, &LeitorImagem::terminou);
        QSignalSpy erro(&leitor, &LeitorImagem::erro);
        leitor.lerImagem(QStringLiteral("http://127.0.0.1:%1/lenta.png").arg(parado.serverPort()));
        QTRY_VERIFY(parado.hasPendingConnections());
        QTcpSocket *conexao = parado.nextPendingConnection();
        // Without this wait the next request could replace the load before anything was sent.
        QTRY_VERIFY(conexao->bytesAvailable() > 0); // the request arrived and waits for a reply

        leitor.lerImagem(gravar(m_pasta, QStringLiteral("c.png"), png(30, 20)));
        QTRY_COMPARE(terminou.count(), 1);
        // The server's end sees the connection drop, which shows that the load was aborted and not
        // merely ignored.
        QTRY_COMPARE(conexao->state(), QAbstractSocket::UnconnectedState);
        // A size unlike the 30 by 20 file, so that originalW would reveal this picture if it were
        // shown.
        const QByteArray corpo = png(500, 500);
        conexao->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(corpo.size())
                       + "\r\n\r\n" + corpo);
        drenar();
        QCOMPARE(terminou.count(), 1);
        QCOMPARE(erro.count(), 0);
        QCOMPARE(leitor.originalW, 30.0);
    }

    // One row for each way to fail: no file, undecodable file, HTTP error, undecodable body, no
    // name.
    void erroUmaVez_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("arquivo ausente") << m_pasta.filePath(QStringLiteral("nao-existe.png"));
        QTest::newRow("arquivo que não é imagem") << gravar(m_pasta, QStringLiteral("texto.png"), "nada");
        QTest::newRow("404") << m_peer.url(QStringLiteral("falta.png"));
        QTest::newRow("corpo que não é imagem") << m_peer.url(QStringLiteral("lixo.png"));
        QTest::newRow("nome vazio") << QString();
    }

    void erroUmaVez()
    {
        QFETCH(QString, nome);
        LeitorImagem leitor;
        // A picture shown before stays gone after the failed request.
        leitor.lerImagem(gravar(m_pasta, QStringLiteral("antes.png"), png(10, 10)));
        QSignalSpy terminou(&leitor, &LeitorImagem::terminou);
        // The first load has to end here; a new request would silence it while pending.
        QTRY_COMPARE(terminou.count(), 1);

        QSignalSpy erro(&leitor, &LeitorImagem::erro);
        // Registered before the request that triggers it, and the test fails if the warning never
        // comes. Web rows expect the same wording. The name is escaped because paths and URLs
        // contain dots, which a pattern would treat as wildcards.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^erro ao ler imagem do disco ")
                                                              + QRegularExpression::escape(nome) + QLatin1Char('$')));
        leitor.lerImagem(nome, 100, 100);
        // Even an empty name must not report from inside the call.
        QCOMPARE(erro.count(), 0);
        QTRY_COMPARE(erro.count(), 1);
        drenar();
        QCOMPARE(erro.count(), 1);
        // Still the count from the first picture: a failed request sends erro without a terminou.
        QCOMPARE(terminou.count(), 1);
        QCOMPARE(erro.at(0).at(0).value<LeitorImagemEvent>().type, LeitorImagemEvent::ERRO);
        QVERIFY(leitor.myBitmap->pixmap().isNull());
        QVERIFY(!leitor.isCarregando());
    }

    // Hits on the picture land on the view itself (the bitmap is never a target).
    void toqueNaImagemAcertaOLeitor()
    {
        Palco palco(QSize(200, 200));
        auto *leitor = palco.raiz()->adicionar(new LeitorImagem(), QStringLiteral("foto"));
        QSignalSpy terminou(leitor, &LeitorImagem::terminou);
        leitor->lerImagem(gravar(m_pasta, QStringLiteral("alvo.png"), png(20, 20)), 100, 100);
        QTRY_COMPARE(terminou.count(), 1);
        // The point lies outside the natural 20 by 20, where only the enlarged picture reaches.
        QCOMPARE(palco.roteador()->alvoEm(QPointF(50, 50)), leitor);
    }

    void thumb()
    {
        AmbienteTemporario ambiente;
        ambiente.usarInstalacaoVazia();
        const QString rel = QStringLiteral("arquivos/tecnologia/t.png");
        // Opening a QFile for writing does not create missing folders.
        QDir().mkpath(QFileInfo(Armazenamento::emPrivado(rel)).path());
        QFile f(Armazenamento::emPrivado(rel));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(png(40, 80));
        // Flushes the bytes before the thumbnail reads them; f itself lives until the test ends.
        f.close();

        TecnologiaThumb vazio;
        // With no path there is a frame of 136 by 136 and no reader.
        vazio.iniciar(QString());
        QVERIFY(!vazio.leitor());
        QCOMPARE(vazio.width(), 136.0);
        QCOMPARE(vazio.height(), 136.0);

        TecnologiaThumb thumb;
        thumb.iniciar(rel);
        QVERIFY(thumb.leitor());
        // Attaching the spy after iniciar misses nothing, because the outcome is delivered later
        // by the event loop.
        QSignalSpy terminou(thumb.leitor(), &LeitorImagem::terminou);
        QTRY_COMPARE(terminou.count(), 1);
        // The 40 by 80 picture is stretched to the square frame, not fitted inside it.
        QCOMPARE(Exibicao::largura(thumb.leitor()), 136.0);
        QCOMPARE(Exibicao::altura(thumb.leitor()), 136.0);
        QCOMPARE(thumb.leitor()->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
        thumb.limpar();
        QVERIFY(!thumb.leitor());

        TecnologiaThumb ausente;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^erro ao ler imagem do disco .*falta\\.png$")));
        ausente.iniciar(QStringLiteral("arquivos/tecnologia/falta.png"));
        // A missing file still creates a reader, unlike an empty path, and the failure is reported
        // through it.
        QSignalSpy erro(ausente.leitor(), &LeitorImagem::erro);
        QTRY_COMPARE(erro.count(), 1);
        QCOMPARE(ausente.width(), 136.0); // only the frame
    }

private:
    // Shared by the tests and deleted with its contents when this object is destroyed. Reusing a
    // file name replaces the earlier fixture.
    QTemporaryDir m_pasta;
    // Answers with the replies scripted in initTestCase; falta.png has none and serves as the 404
    // case.
    PeerRede m_peer;
};

QTEST_MAIN(TesteLeitorImagem)
#include "tst_leitorimagem.moc"
