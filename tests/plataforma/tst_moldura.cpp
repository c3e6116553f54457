/*
 * Checks how a MolduraExtended measures, scales, searches and places itself, using plain
 * rectangles of known size as content. Sizes are read from the children, and setting a width or
 * height changes the scale rather than the content. The placement tests are table driven: each row
 * names an operation, says whether a base item is passed, and gives the position expected
 * afterwards. They first set the global screen sizes, which the operations use when no base is
 * given.
 */
#include "EstadoGlobal.h"

#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/MolduraExtended.h"
#include "shell/Main.h"

#include <QTest>

class TesteMoldura : public QObject {
    Q_OBJECT
private slots:
    void larguraLeLimitesEscaladosEEscreveEscala()
    {
        MolduraExtended m;
        // The rectangle starts at x = 10, yet the width is 100 and not 110: the extent of the
        // content counts, not its distance from the origin.
        m.adicionar(Forma::retangulo(10, 0, 100, 50, Qt::red));
        auto *oculto = m.adicionar(Forma::retangulo(0, 0, 900, 900, Qt::red));
        oculto->setVisible(false); // hidden children take no room
        QCOMPARE(m.width(), 100.0);
        QCOMPARE(m.height(), 50.0);
        // The scale comes from the unscaled content: 300 / 100 = 3 across, while the height keeps
        // its own scale of 1.
        m.setWidth(300);
        QCOMPARE(m.scaleX(), 3.0);
        QCOMPARE(m.width(), 300.0);
        QCOMPARE(m.height(), 50.0);
        m.setHeight(25);
        QCOMPARE(m.scaleY(), 0.5);
        m.setVisible(false); // a hidden object still measures its own content
        QCOMPARE(m.width(), 300.0);
        // With a depth of 1 the hidden 900 x 900 child joins the union, which then spans x from 0
        // to 900.
        QCOMPARE(Exibicao::limitesLocais(&m, 1).width(), 900.0); // one level of hidden children counted
        MolduraExtended vazio;
        vazio.setWidth(10); // nothing to scale
        QCOMPARE(vazio.width(), 0.0);
    }

    void filhosPorNomeEQuadros()
    {
        MolduraExtended m;
        auto *fundo = m.adicionar(Forma::retangulo(0, 0, 10, 10, Qt::red), QStringLiteral("_fundo"));
        auto *grupo = m.adicionar(new MolduraExtended(), QStringLiteral("grupo"));
        auto *texto = grupo->adicionar(new Texto(), QStringLiteral("_mensagem"));
        QCOMPARE(m.filho<Forma>(QStringLiteral("_fundo")), fundo);
        // The text sits inside grupo, so the search has to go below the direct children.
        QCOMPARE(m.filho<Texto>(QStringLiteral("_mensagem")), texto);
        QVERIFY(!m.filho<Texto>(QStringLiteral("_fundo"))); // wrong type

        auto *q1 = Forma::retangulo(0, 0, 10, 10, Qt::red);
        auto *q2 = Forma::retangulo(0, 0, 20, 20, Qt::red);
        m.noQuadro(1, q1);
        m.noQuadro(2, q2);
        QCOMPARE(m.totalQuadros(), 2);
        QVERIFY(q1->isVisible() && !q2->isVisible());
        m.irParaQuadro(2);
        QVERIFY(!q1->isVisible() && q2->isVisible());
        QVERIFY(fundo->isVisible()); // not tied to a frame: always shown
        QCOMPARE(m.quadroAtual(), 2);
    }

    void posicionamento_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<bool>("comBase");
        QTest::addColumn<QPointF>("esperado");
        // object 100x50 with xOriginal 500, yOriginal 281.5; base 400x200 at (30, 30);
        // screen: appSize 1000x563, fullW 563, fullH 1000
        QTest::newRow("horizontal tela") << "posicionarHorizontal" << false << QPointF(500, 0);
        QTest::newRow("horizontal base") << "posicionarHorizontal" << true << QPointF(200, 0);
        QTest::newRow("vertical base") << "posicionarVertical" << true << QPointF(0, 100);
        // Centring on the screen uses fullW and fullH: (563 - 100) / 2 = 231.5 and (1000 - 50) / 2
        // = 475.
        QTest::newRow("centralizar tela") << "centralizar" << false << QPointF(231.5, 475);
        QTest::newRow("centralizar base") << "centralizar" << true << QPointF(150, 75);
        QTest::newRow("baixo direita base") << "posicionarDireitaBaixo" << true << QPointF(300, 150);
        // The corner uses appSize instead: 1000 - 100 = 900 and 563 - 50 = 513.
        QTest::newRow("baixo direita tela") << "posicionarDireitaBaixo" << false << QPointF(900, 513);
    }

    void posicionamento()
    {
        QFETCH(QString, operacao);
        QFETCH(bool, comBase);
        QFETCH(QPointF, esperado);
        EstadoGlobal estado;
        estado.tela(563, 1000);
        Main::appSize = QRectF(0, 0, 1000, 563);
        MolduraExtended m(500, 281.5);
        m.adicionar(Forma::retangulo(0, 0, 100, 50, Qt::red));
        // Starting at the origin shows which axis an operation leaves alone: the horizontal rows
        // expect y to stay 0.
        m.setPos(0, 0);
        MolduraExtended base;
        base.adicionar(Forma::retangulo(0, 0, 400, 200, Qt::red));
        base.setPos(30, 30); // the base's position does not count
        const QGraphicsItem *b = comBase ? &base : nullptr;
        // A misspelt operation would match no branch and leave the object at (0, 0), which no row
        // expects, so the row would fail.
        if (operacao == QLatin1String("posicionarHorizontal"))
            m.posicionarHorizontal(b);
        else if (operacao == QLatin1String("posicionarVertical"))
            m.posicionarVertical(b);
        else if (operacao == QLatin1String("centralizar"))
            m.centralizar(b);
        else if (operacao == QLatin1String("posicionarDireitaBaixo"))
            m.posicionarDireitaBaixo(b);
        QCOMPARE(m.pos(), esperado);
    }
};

QTEST_MAIN(TesteMoldura)
#include "tst_moldura.moc"
