/*
 * Checks how a density is turned into a scale by a set of density buckets, where the midpoint
 * between neighbouring buckets decides which one wins. The tests start from the same three-bucket
 * calculator or from an empty one, and build it anew, so changes made in one test do not reach
 * another. Together they cover lookup, ordering, duplicates, the empty case and removal.
 */
#include "utils/ScreenDensityScaleCalculator.h"

#include <QObject>
#include <QTest>

#include <limits>

namespace {
ScreenDensityScaleCalculator calculadoraPadrao()
{
    ScreenDensityScaleCalculator c;
    // Added out of order on purpose: the buckets keep themselves sorted.
    c.addScaleForDensity(326, 2);
    c.addScaleForDensity(401, 3);
    c.addScaleForDensity(168, 1);
    return c;
}
} // namespace

class TesteDensidade : public QObject {
    Q_OBJECT
private slots:
    // Midpoints are 247 for 168 and 326, and 363.5 for 326 and 401; a density exactly on one takes
    // the upper bucket, so 247 gives 2. Fractions are cut before comparing: 363.7 becomes 363 and
    // stays at 2, though uncut it would pass 363.5.
    void escalaPorDensidade_data()
    {
        QTest::addColumn<double>("densidade");
        QTest::addColumn<double>("escala");
        QTest::newRow("0") << 0.0 << 1.0;
        QTest::newRow("120") << 120.0 << 1.0;
        QTest::newRow("168") << 168.0 << 1.0;
        QTest::newRow("246") << 246.0 << 1.0;
        QTest::newRow("246.9 cortado") << 246.9 << 1.0;
        QTest::newRow("247") << 247.0 << 2.0;
        QTest::newRow("326") << 326.0 << 2.0;
        QTest::newRow("363") << 363.0 << 2.0;
        QTest::newRow("363.7 cortado") << 363.7 << 2.0;
        QTest::newRow("364") << 364.0 << 3.0;
        QTest::newRow("401") << 401.0 << 3.0;
        QTest::newRow("402") << 402.0 << 3.0;
        QTest::newRow("640") << 640.0 << 3.0;
        QTest::newRow("NaN vale 0") << std::numeric_limits<double>::quiet_NaN() << 1.0;
    }
    void escalaPorDensidade()
    {
        QFETCH(double, densidade);
        QFETCH(double, escala);
        QCOMPARE(calculadoraPadrao().getScale(densidade), std::optional<double>(escala));
    }

    void baldesFicamEmOrdem()
    {
        const auto c = calculadoraPadrao();
        QCOMPARE(c.buckets().size(), std::size_t(3));
        QCOMPARE(c.buckets()[0].density, 168.0);
        QCOMPARE(c.buckets()[1].density, 326.0);
        QCOMPARE(c.buckets()[2].density, 401.0);
    }

    void densidadeRepetidaRecusada()
    {
        auto c = calculadoraPadrao();
        // Must come before the call that warns; the test also fails if this exact message never
        // arrives.
        QTest::ignoreMessage(QtWarningMsg, "Screen density cannot be added more than once: 326");
        // 326.4 is cut to 326, which is taken, so the old scale 2 must survive.
        QVERIFY(!c.addScaleForDensity(326.4, 5));
        QCOMPARE(c.buckets().size(), std::size_t(3));
        QCOMPARE(c.getScale(326), std::optional<double>(2));
    }

    void semBaldeNaoHaEscala()
    {
        ScreenDensityScaleCalculator c;
        QTest::ignoreMessage(QtWarningMsg, "Cannot choose scale because none have been added");
        QCOMPARE(c.getScale(300), std::nullopt);
    }

    void remocao()
    {
        auto c = calculadoraPadrao();
        c.removeScaleForDensity(326.8); // cut to 326
        c.removeScaleForDensity(500);   // not there: nothing happens
        QCOMPARE(c.buckets().size(), std::size_t(2));
        // Now the midpoint of 168 and 401 (284.5) decides.
        QCOMPARE(c.getScale(284), std::optional<double>(1));
        QCOMPARE(c.getScale(285), std::optional<double>(3));
        // Removal frees the density for reuse; 300 then gives 2 again instead of 3.
        QVERIFY(c.addScaleForDensity(326, 2));
        QCOMPARE(c.getScale(300), std::optional<double>(2));
    }
};

QTEST_MAIN(TesteDensidade)
#include "tst_densidade.moc"
