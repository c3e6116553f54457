#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "Componentes/TouchSheet.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"
#include "ui/LeitorImagem.h"
#include "ui/ZoomTela.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

// The zoom view on a 1000 by 600 stage at scale 1, placed at y 100 with height 400, over
// a 600 by 400 photo in private storage.
class TesteZoom : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        m_estado.emplace().tela(1000, 563);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_ambiente->usarInstalacaoVazia();
        QDir().mkpath(Armazenamento::emPrivado(QStringLiteral("arquivos/produto")));
        QImage img(600, 400, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QVERIFY(img.save(Armazenamento::emPrivado(QStringLiteral("arquivos/produto/foto.png"))));
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(1000, 600));
    }

    void cleanup()
    {
        m_palco.reset();
        m_relogio.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_ambiente.reset();
        m_estado.reset();
    }

    // Built when added: background and mask of fullW by the height, the close button at
    // the top right, the photo fitted into 0.6 x fullW by 0.7 x height and centred on the
    // middle of the usable screen.
    void montagem()
    {
        ZoomTela *z = abrir(QStringLiteral("arquivos/produto/foto.png"));
        QCOMPARE(z->filho<QGraphicsObject>(QStringLiteral("_fundo"))->boundingRect(), QRectF(0, 0, 1000, 400));
        QCOMPARE(z->filho<QGraphicsObject>(QStringLiteral("_mascara"))->boundingRect(), QRectF(0, 0, 1000, 400));
        auto *fechar = z->filho<MolduraExtended>(QStringLiteral("_fechar"));
        QCOMPARE(fechar->x(), 1000 - fechar->width() - 10);
        QCOMPARE(fechar->y(), 10.0);
        QCOMPARE(z->childItems().last(), fechar);
        QCOMPARE(z->caixa(), QSizeF(600, 280));

        // 600 by 400 into 600 by 280: the height limits, 420 by 280.
        QCOMPARE(Exibicao::largura(z->imagem()), 420.0);
        QCOMPARE(Exibicao::altura(z->imagem()), 280.0);
        QCOMPARE(z->holder()->pos(), QPointF(500, 563 / 2.0 - 100));
        QCOMPARE(z->imagem()->pos(), QPointF(-210, -140));
        QVERIFY(!Roteador::mouseEnabled(z->imagem()));

        QSignalSpy fechou(z, &ZoomTela::fechou);
        m_palco->roteador()->tocar(fechar->mapToScene(QPointF(20, 20)) );
        QCOMPARE(fechou.size(), 1);
    }

    // Pinches with touch points of either parity stay between 1x and 3x, about the
    // photo's centre.
    void escalaEntreUmETres_data()
    {
        QTest::addColumn<int>("idA");
        QTest::addColumn<int>("idB");
        QTest::addColumn<QList<double>>("distancias"); // from 100, one per frame
        QTest::addColumn<double>("escala");
        QTest::newRow("amplia") << 2 << 4 << QList<double>{150} << 1.5;
        QTest::newRow("ate tres") << 1 << 3 << QList<double>{200, 400, 800} << 3.0;
        QTest::newRow("nao abaixo de um") << 2 << 6 << QList<double>{50, 25} << 1.0;
        QTest::newRow("amplia e reduz") << 1 << 2 << QList<double>{300, 200} << 2.0;
    }
    void escalaEntreUmETres()
    {
        QFETCH(int, idA);
        QFETCH(int, idB);
        QFETCH(QList<double>, distancias);
        QFETCH(double, escala);
        ZoomTela *z = abrir(QStringLiteral("arquivos/produto/foto.png"));
        const QPointF centro = z->holder()->scenePos();
        Roteador *r = m_palco->roteador();
        r->pressionar(QPointF(400, 300), idA);
        r->pressionar(QPointF(500, 300), idB);
        r->mover(QPointF(400, 300), idA);
        r->mover(QPointF(500, 300), idB);
        m_relogio->avancar(16);
        for (double d : distancias) {
            r->mover(QPointF(400 + d, 300), idB);
            m_relogio->avancar(16);
        }
        QCOMPARE(Exibicao::escalaX(z->holder()), escala);
        QCOMPARE(Exibicao::escalaY(z->holder()), escala);
        QCOMPARE(z->holder()->scenePos(), centro);
        QCOMPARE(z->imagem()->mapToScene(QPointF(210, 140)), centro); // the photo's centre stays
    }

    // With a mouse: two wheel notches over the photo scale it by 1.1 twice about its centre;
    // the grey beside the photo is no part of it.
    void rodaSobreAFoto()
    {
        ZoomTela *z = abrir(QStringLiteral("arquivos/produto/foto.png"));
        const QPointF centro = z->holder()->scenePos();
        Roteador *r = m_palco->roteador();
        r->rodar(centro, 2 * JanelaPalco::PASSO_ENTALHE);
        QCOMPARE(Exibicao::escalaX(z->holder()), 1.21);
        QCOMPARE(z->imagem()->mapToScene(QPointF(210, 140)), centro);
        r->rodar(QPointF(50, centro.y()), JanelaPalco::PASSO_ENTALHE);
        QCOMPARE(Exibicao::escalaX(z->holder()), 1.21);
    }

    // limpar ends the touch sheet and drops the picture; a photo that cannot be read
    // leaves an empty view that still closes.
    void limparEFalha()
    {
        ZoomTela *z = abrir(QStringLiteral("arquivos/produto/foto.png"));
        z->limpar();
        QVERIFY(!z->sheet()->contents());
        QVERIFY(z->imagem()->myBitmap->pixmap().isNull());
        Roteador *r = m_palco->roteador();
        r->pressionar(QPointF(400, 300), 1);
        r->mover(QPointF(400, 300), 1);
        m_relogio->avancar(16);
        r->mover(QPointF(450, 350), 1);
        m_relogio->avancar(16);
        QCOMPARE(z->holder()->pos(), QPointF(500, 563 / 2.0 - 100));
        r->soltar(QPointF(450, 350), 1);
        QSignalSpy fechou(z, &ZoomTela::fechou);
        r->tocar(QPointF(960, 130));
        QCOMPARE(fechou.size(), 0); // no longer listening

        ZoomTela *vazia = abrir(QStringLiteral("arquivos/produto/nao-existe.png"), false);
        QTRY_VERIFY(!vazia->imagem()->isCarregando());
        QVERIFY(vazia->imagem()->myBitmap->pixmap().isNull());
        QSignalSpy fechouVazia(vazia, &ZoomTela::fechou);
        r->tocar(QPointF(960, 130));
        QCOMPARE(fechouVazia.size(), 1);
    }

private:
    ZoomTela *abrir(const QString &caminho, bool esperar = true)
    {
        auto *z = m_palco->raiz()->adicionar(new ZoomTela(400, caminho), QStringLiteral("zoom"));
        z->setPos(0, 100);
        if (esperar) {
            QSignalSpy carregou(z->imagem(), &LeitorImagem::terminou);
            [&] { QTRY_COMPARE(carregou.size(), 1); }();
        }
        return z;
    }

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
};

QTEST_MAIN(TesteZoom)
#include "tst_zoom.moc"
