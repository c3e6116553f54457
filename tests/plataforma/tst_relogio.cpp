/*
 * Tests tweens and delayed calls on a virtual clock that moves when a test calls avancar, so
 * seconds of animation need no real waiting. Each test gets a fresh RelogioVirtual, created before
 * any animation starts and destroyed after the test. Callbacks write to local variables, which are
 * compared between two advances of the clock.
 */
#include "plataforma/Animacao.h"

#include <QObject>
#include <QTest>

class TesteRelogio : public QObject {
    Q_OBJECT
private slots:
    void init() { m_relogio = std::make_unique<RelogioVirtual>(); }
    void cleanup() { m_relogio.reset(); }

    void tweenSegueOTempoVirtual()
    {
        QObject dono;
        qreal valor = -1;
        bool terminou = false;
        Animacao::tween(&dono, 0, 100, 1000, Animacao::linear(), [&](qreal v) { valor = v; },
                        [&] { terminou = true; });
        m_relogio->avancar(500);
        // Half of the duration should give 50; the tolerance of 2 leaves room for the clock moving
        // in steps.
        QVERIFY(qAbs(valor - 50) <= 2);
        QVERIFY(!terminou);
        // The total is now 1020 ms, just past the duration, so the last step must land exactly on
        // 100 and run the end callback.
        m_relogio->avancar(520);
        QCOMPARE(valor, 100.0);
        QVERIFY(terminou);
    }

    void atrasoDoTweenEsperaAntesDeAplicar()
    {
        QObject dono;
        qreal valor = -1;
        Animacao::tween(&dono, 10, 20, 1000, Animacao::quadIn(), [&](qreal v) { valor = v; }, {}, 5000);
        m_relogio->avancar(4900);
        // Still -1: during the delay not even the start value 10 is applied.
        QCOMPARE(valor, -1.0);
        // At 5500 ms the tween is 500 ms into its 1000, so the value is about 10 + 10 * 0.25 =
        // 12.5.
        m_relogio->avancar(600);
        // quadratic ease-in: half-way through is a quarter of the way
        QVERIFY(valor > 12 && valor < 13.5);
    }

    void chamadaAtrasadaRodaUmaVezESoNoTempo()
    {
        QObject dono;
        int chamadas = 0;
        Animacao::atrasar(&dono, 7000, [&] { ++chamadas; });
        m_relogio->avancar(6990);
        QCOMPARE(chamadas, 0);
        m_relogio->avancar(20);
        QCOMPARE(chamadas, 1);
        m_relogio->avancar(10000);
        QCOMPARE(chamadas, 1);
    }

    void donoDestruidoNaoRecebeChamada()
    {
        int chamadas = 0;
        auto dono = std::make_unique<QObject>();
        auto a = Animacao::atrasar(dono.get(), 100, [&] { ++chamadas; });
        dono.reset();
        // The returned handle turns null once the owner is gone, so it can be kept and tested
        // without dangling.
        QVERIFY(a.isNull());
        m_relogio->avancar(200);
        QCOMPARE(chamadas, 0);
    }

    void pararNaoRodaOFim()
    {
        QObject dono;
        bool terminou = false;
        auto t = Animacao::tween(&dono, 0, 1, 100, Animacao::linear(), [](qreal) {}, [&] { terminou = true; });
        m_relogio->avancar(50);
        Animacao::parar(t);
        // The clock passes the 100 ms duration after the stop, so an end callback still pending
        // would have fired here.
        m_relogio->avancar(100);
        QVERIFY(!terminou);
    }

    void tweenDepoisDeTempoOcioso()
    {
        // A tween started after idle virtual time still takes its whole duration, also
        // after other animations have come and gone.
        m_relogio->avancar(3000);
        QObject dono0;
        // This short animation starts and ends during the next advance, so the tween below begins
        // with the clock at 5000 ms and no other animation running.
        Animacao::atrasar(&dono0, 100, [] {});
        m_relogio->avancar(2000);
        QObject dono;
        qreal valor = -1;
        Animacao::tween(&dono, 0, 100, 1000, Animacao::linear(), [&](qreal v) { valor = v; });
        m_relogio->avancar(500);
        QVERIFY(qAbs(valor - 50) <= 2);
    }

    void relogioDeMilissegundos()
    {
        const qint64 t0 = Animacao::agoraMs();
        m_relogio->avancar(250);
        QCOMPARE(Animacao::agoraMs() - t0, 250);
    }

private:
    std::unique_ptr<RelogioVirtual> m_relogio;
};

QTEST_MAIN(TesteRelogio)
#include "tst_relogio.moc"
