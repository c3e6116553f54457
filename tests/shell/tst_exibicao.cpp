/*
 * Checks three display helpers by their visible results: fitting an object into a box, centring
 * it, and mirroring an image. Fitting runs once per data row on a fresh 100 by 50 shape, centring
 * runs on a 450 by 800 stage with its own design width, and mirroring follows one red pixel.
 */
#include "EstadoGlobal.h"

#include "plataforma/Arte.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"

#include <QTest>

// The display-object helpers of Utilidades.
class TesteExibicao : public QObject {
    Q_OBJECT
private slots:
    void encaixar_data()
    {
        QTest::addColumn<QSizeF>("caixa");
        QTest::addColumn<QSizeF>("esperado");
        QTest::newRow("amplia pela largura") << QSizeF(300, 300) << QSizeF(300, 150);
        // The shape could grow 3 times by width (300 / 100) but 2 times by height (100 / 50). The
        // smaller factor wins, so neither side leaves the box.
        QTest::newRow("limitado pela altura") << QSizeF(300, 100) << QSizeF(200, 100);
        QTest::newRow("reduz") << QSizeF(50, 50) << QSizeF(50, 25);
    }

    void encaixar()
    {
        QFETCH(QSizeF, caixa);
        QFETCH(QSizeF, esperado);
        MolduraExtended m;
        m.adicionar(Forma::retangulo(0, 0, 100, 50, Qt::red));
        Utilidades::encaixar(&m, caixa.width(), caixa.height());
        QCOMPARE(QSizeF(m.width(), m.height()), esperado);
        MolduraExtended vazio;
        Utilidades::encaixar(&vazio, 10, 10); // an empty object is left alone
        QCOMPARE(vazio.scaleX(), 1.0);
    }

    void centralizar()
    {
        Palco palco(QSize(450, 800));
        const EstadoGlobal estado; // the width below is this test's alone
        Main::fullW = 563;
        MolduraExtended pai;
        pai.adicionar(Forma::retangulo(0, 0, 200, 100, Qt::red));
        pai.setPos(10, 20);
        MolduraExtended alvo;
        alvo.adicionar(Forma::retangulo(0, 0, 100, 50, Qt::red));
        Utilidades::centralizar(&alvo, &pai); // the parent's position counts here
        // x = 10 + (200 - 100) / 2 = 60 and y = 20 + (100 - 50) / 2 = 45.
        QCOMPARE(alvo.pos(), QPointF(60, 45));
        Utilidades::centralizar(&alvo);
        // With no parent the width comes from Main::fullW, not from the 450 pixels of the stage: x
        // is 231.5 and y is 375.
        QCOMPARE(alvo.pos(), QPointF((563 - 100) / 2.0, (800 - 50) / 2.0));
    }

    void espelhar()
    {
        QImage img(2, 2, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        img.setPixelColor(0, 0, Qt::red);
        // The default axis swaps columns, so the pixel at 0,0 moves to 1,0.
        const QImage x = Utilidades::flipBitmapData(img);
        QCOMPARE(x.size(), img.size());
        QCOMPARE(x.pixelColor(1, 0), QColor(Qt::red));
        QCOMPARE(x.pixelColor(0, 0).alpha(), 0);
        const QImage y = Utilidades::flipBitmapData(img, QStringLiteral("y"));
        QCOMPARE(y.pixelColor(0, 1), QColor(Qt::red));
    }
};

QTEST_MAIN(TesteExibicao)
#include "tst_exibicao.moc"
