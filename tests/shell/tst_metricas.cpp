/*
 * Starts Main on stages of several sizes and with several device descriptions, and checks the
 * scales, offsets and layers that come out. init restores the default device before each run, a
 * test then changes what it needs, and iniciar builds the stage and waits for the preloader. The
 * order matters, because the metrics are worked out during that start. Further tests use the
 * running scene to check touches through the overlay and the timing of queued notices.
 */
#include "Ambiente.h"
#include "plataforma/Animacao.h"
#include "plataforma/Dispositivo.h"
#include "plataforma/Palco.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/Notificador.h"
#include "plataforma/Arte.h"

#include <cmath>

#include <QTest>

namespace {
// Owns the stage and points to the Main that iniciar builds on it, so main is good for use just as
// long as palco lives.
struct Cenario {
    std::unique_ptr<Palco> palco;
    Main *main = nullptr;
};

// Starts Main on a stage of the given size and lets the preloader finish.
Cenario iniciar(QSize tamanho)
{
    Cenario c;
    c.palco = std::make_unique<Palco>(tamanho);
    c.main = new Main(c.palco.get());
    // Ten passes of the event loop at most, so a start that does not finish cannot hang the test.
    // The result is returned either way, without a check of isRodando.
    for (int i = 0; i < 10 && !c.main->isRodando(); ++i)
        QCoreApplication::processEvents();
    return c;
}
} // namespace

class TesteMetricas : public QObject {
    Q_OBJECT
    // Main starts the app, which prepares its data files: on temporary storage.
    AmbienteTemporario m_ambiente;

private slots:
    void init()
    {
        // Dispositivo::atual() gives a reference to shared data, so assigning a new object wipes
        // what the previous row wrote. Main::appSize is put back for the same reason.
        Dispositivo::atual() = Dispositivo();
        Main::appSize = Main::guiSize;
    }

    void deslocamentoDaBarraDeStatus_data()
    {
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("telaNormal");
        QTest::addColumn<double>("esperado");
        QTest::newRow("android") << "Android 12" << 401 << true << 0.0;
        QTest::newRow("iOS 6") << "iPhone OS 6.1.3 iPhone5,1" << 326 << true << 0.0;
        // The rows without a notch go up in steps of 20: 20 at 246 dpi, 40 at 326 and 60 at 401.
        QTest::newRow("iOS 12 sem notch") << "iPhone OS 12.1.4 iPhone8,1" << 326 << true << 40.0;
        QTest::newRow("iOS 12 notch no fim") << "iOS 12.1 iPhone11,2" << 401 << true << 132.0;
        // Same model and density as the row before, but with text after the model. The notch is
        // recognised only at the end of the string, so the result falls from 132 to 60.
        QTest::newRow("notch fora do fim") << "iOS 12.1 iPhone11,2 (x)" << 401 << true << 60.0;
        QTest::newRow("iOS 12 baixa densidade") << "iOS 12.0 iPhone7,2" << 246 << true << 20.0;
        // A full screen gives 0 although the system and density would otherwise call for an
        // offset.
        QTest::newRow("tela cheia") << "iOS 12.0 iPhone7,2" << 326 << false << 0.0;
    }

    void deslocamentoDaBarraDeStatus()
    {
        QFETCH(QString, sistema);
        QFETCH(int, dpi);
        QFETCH(bool, telaNormal);
        QFETCH(double, esperado);
        Dispositivo::atual().sistema = sistema;
        Dispositivo::atual().dpi = dpi;
        Dispositivo::atual().isTelaNormal = telaNormal;
        // The device fields are written before this call because Main takes the offset from them
        // while it starts.
        Cenario c = iniciar(QSize(450, 800));
        QCOMPARE(c.main->calculateExtraOSStatusBarPadding(), esperado);
        QCOMPARE(Main::notchHeight, esperado);
        QCOMPARE(c.main->app()->y(), esperado); // App sits below the status bar, in pixels
    }

    void metricas_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSize>("tela");
        QTest::addColumn<double>("appScale");
        QTest::addColumn<double>("fullW");
        QTest::addColumn<double>("fullH");
        QTest::addColumn<double>("escalaApp");
        // 450x800: longer than the design (800/450 > 1000/563), so the short side fits.
        QTest::newRow("telefone retrato") << false << QSize(450, 800) << 450.0 / 563 << 563.0 << 800 / (450.0 / 563) << 450.0 / 563;
        // Turning the phone keeps the scale and swaps the sides: 800 / (450 / 563) is about 1000.9
        // for fullW, and fullH is 563.
        QTest::newRow("telefone paisagem") << false << QSize(800, 450) << 450.0 / 563 << 800 / (450.0 / 563) << 563.0 << 450.0 / 563;
        // 600x800 is shorter than the design: the long side fits.
        QTest::newRow("tablet retrato") << true << QSize(600, 800) << 0.8 << 750 * 1.6666 << 1000 * 1.6666 << 0.8 * 0.6;
        // fullW is 1000 * 1.6666 = 1666.6 and the scale 0.8 * 0.6 = 0.48, which gives 799.97
        // pixels. That is why the width check below allows a difference of 0.1.
        QTest::newRow("tablet paisagem") << true << QSize(800, 600) << 0.8 << 1000 * 1.6666 << 750 * 1.6666 << 0.8 * 0.6;
    }

    void metricas()
    {
        QFETCH(bool, tablet);
        QFETCH(QSize, tela);
        Dispositivo::atual().isPhone = !tablet;
        Cenario c = iniciar(tela);
        QTEST(Main::appScale, "appScale");
        QTEST(Main::fullW, "fullW");
        QTEST(Main::fullH, "fullH");
        QTEST(c.main->app()->scaleX(), "escalaApp");
        QCOMPARE(c.main->holder()->scaleX(), c.main->app()->scaleX());
        QCOMPARE(c.main->holder()->y(), 0.0);
        // Content laid out to fullW fills the screen's width.
        QVERIFY(qAbs(Main::fullW * c.main->app()->scaleX() - tela.width()) < 0.1);
    }

    void preloaderCentradoAteTerminar()
    {
        // Built by hand because iniciar would run past the preloader, and its position has to be
        // read before the event loop turns.
        Palco palco(QSize(450, 800));
        auto *main = new Main(&palco);
        Carregador *car = main->meuCarregador();
        QVERIFY(car);
        QVERIFY(!main->isRodando());
        QCOMPARE(car->x(), (450 - car->width()) / 2);
        QCOMPARE(car->y(), (800 - car->height()) / 2);
        // Runs the event loop until Main is up or the wait times out; the preloader must be gone
        // by then.
        QTRY_VERIFY(main->isRodando());
        QVERIFY(!main->meuCarregador());
        QVERIFY(main->app());
        // The overlay is above App.
        QVERIFY(main->childItems().indexOf(main->holder()) > main->childItems().indexOf(main->app()));
    }

    void sobreposicaoComecaSemToqueEDeixaPassar()
    {
        Cenario c = iniciar(QSize(450, 800));
        auto *alvo = c.main->app()->adicionar(Forma::retangulo(0, 0, 563, 1000, Qt::white), QStringLiteral("tela"));
        c.main->holder()->adicionar(Forma::retangulo(0, 0, 563, 1000, Qt::black), QStringLiteral("placa"));
        Roteador *r = c.palco->roteador();
        // The black plate covers the same area and lies above, yet the touch finds the screen
        // below, because the overlay starts without touch.
        QCOMPARE(r->alvoEm(QPointF(100, 100)), alvo);
        c.main->setHolderTouch(true);
        QCOMPARE(r->alvoEm(QPointF(100, 100))->objectName(), QStringLiteral("placa"));
        c.main->setHolderTouch(false);
        int toques = 0;
        r->ouvir(alvo, Roteador::CLICK, this, [&](EventoToque &) { ++toques; });
        r->tocar(QPointF(100, 100));
        QCOMPARE(toques, 1);
    }

    void avisosEmFilaNoTempoVirtual()
    {
        // The clock exists before Main and the notices do, so their movement follows avancar and
        // not real time.
        RelogioVirtual relogio;
        Cenario c = iniciar(QSize(450, 800));
        c.main->showNotificador(QStringLiteral("primeiro"));
        Notificador *n = c.main->notificador();
        QVERIFY(n);
        // The resting place is above the top edge, out of view by the notice's height plus 10.
        const double fora = -n->height() - 10;
        QCOMPARE(n->y(), fora);
        relogio.avancar(2000);
        c.main->showNotificador(QStringLiteral("segundo"));
        c.main->showNotificador(QStringLiteral("terceiro"));
        QCOMPARE(n->mensagem()->text(), QStringLiteral("primeiro")); // undisturbed
        QCOMPARE(n->y(), n->x());                                     // top margin = side margin
        QCOMPARE(n->lista, QStringList({"segundo", "terceiro"}));
        relogio.avancar(3900); // 5.9 s: on its way out
        QCOMPARE(n->mensagem()->text(), QStringLiteral("primeiro"));
        QVERIFY(n->y() < n->x());
        relogio.avancar(200); // 6.1 s: the second came in
        QCOMPARE(n->mensagem()->text(), QStringLiteral("segundo"));
        relogio.avancar(6000);
        QCOMPARE(n->mensagem()->text(), QStringLiteral("terceiro"));
        // The total is now 18.2 seconds, past three turns of about 6 seconds, so the queue has run
        // dry and the notice is back at rest.
        relogio.avancar(6100);
        QVERIFY(!n->isAnimando);
        QCOMPARE(n->y(), fora);
        // The notice is as wide as 95% of fullW and centred.
        QCOMPARE(n->fundo()->boundingRect().width(), Main::fullW * 0.95);
        QCOMPARE(n->x(), std::trunc((Main::fullW - n->width()) / 2));
    }
};

QTEST_MAIN(TesteMetricas)
#include "tst_metricas.moc"
