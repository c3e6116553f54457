#include "Componentes/ScrollVertical.h"
#include "Componentes/Touch.h"
#include "Componentes/TouchSheet.h"
#include "Componentes/TouchSheetCadastro.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"

#include <QNativeGestureEvent>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

// The sheets on real touch points: fingers go through the stage's router, and the sheet
// applies them at each frame of the virtual clock.
class TesteTouch : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(800, 800));
        // The app is drawn at 2 stage pixels per design unit.
        m_app = m_palco->raiz()->adicionar(new MolduraExtended(), QStringLiteral("app"));
        Exibicao::definirEscala(m_app, 2);
    }
    void cleanup()
    {
        m_palco.reset();
        m_relogio.reset();
    }

    void registroDoDedo()
    {
        Touch t(7);
        QCOMPARE(t.id(), 7);
        t.setGlobal(QPointF(10, 20)); // first position: also the previous one
        QCOMPARE(t.previousGlobal(), QPointF(10, 20));
        t.setGlobal(QPointF(30, 25));
        QCOMPARE(t.previousGlobal(), QPointF(10, 20));
        QCOMPARE(t.getMovement(m_app), QPointF(20, 5)); // screen units, whatever the space
        QCOMPARE(t.getLocation(m_app), QPointF(15, 12.5));
        QCOMPARE(t.getPreviousLocation(m_app), QPointF(5, 10));
    }

    void conteudoCentrado()
    {
        auto *c = new MolduraExtended();
        c->adicionar(Forma::retangulo(0, 0, 101, 51, Qt::red));
        TouchSheet s(c);
        QCOMPARE(c->parentItem(), &s);
        QCOMPARE(c->pos(), QPointF(-50, -25)); // truncated toward zero
    }

    // One finger pans in design units on a scaled stage: 10 screen pixels are 5 units of
    // the sheet, so the content stays under the finger; resting moves nothing; a finger
    // anywhere on the screen pans.
    void panoEmUnidadesDoDesenho()
    {
        auto [sheet, conteudo] = montar(1, 3);
        const QPointF antes = conteudo->pos();
        const QPointF naTelaAntes = conteudo->scenePos();
        Roteador *r = m_palco->roteador();
        r->pressionar(QPointF(700, 700), 5); // far outside the sheet
        r->mover(QPointF(700, 700), 5);      // the first report starts the record
        m_relogio->avancar(16);
        QCOMPARE(conteudo->pos(), antes);
        r->mover(QPointF(710, 700), 5);
        m_relogio->avancar(16);
        QCOMPARE(conteudo->pos(), antes + QPointF(5, 0));
        QCOMPARE(conteudo->scenePos(), naTelaAntes + QPointF(10, 0));
        m_relogio->avancar(100);
        QCOMPARE(conteudo->pos(), antes + QPointF(5, 0));
        r->mover(QPointF(710, 740), 5);
        r->mover(QPointF(690, 760), 5); // two reports, one frame: applied once, in full
        m_relogio->avancar(16);
        QCOMPARE(conteudo->pos(), antes + QPointF(-5, 30));
        r->soltar(QPointF(690, 760), 5);
        QVERIFY(sheet->curTouchPoints().isEmpty());
        QVERIFY(!sheet->touchA() && !sheet->touchB());
    }

    // The two slots go to the first two fingers down, whatever the parity of their ids.
    void pinca_data()
    {
        QTest::addColumn<int>("idA");
        QTest::addColumn<int>("idB");
        QTest::addColumn<double>("distancia"); // from 100
        QTest::addColumn<double>("escala");
        QTest::newRow("pares") << 2 << 4 << 150.0 << 1.5;
        QTest::newRow("impares") << 1 << 3 << 150.0 << 1.5;
        QTest::newRow("mistos") << 1 << 2 << 150.0 << 1.5;
        QTest::newRow("mouse e dedo") << 0 << 6 << 150.0 << 1.5;
        QTest::newRow("acima do maximo") << 2 << 4 << 400.0 << 3.0;
        QTest::newRow("abaixo do minimo") << 2 << 4 << 50.0 << 1.0;
    }
    void pinca()
    {
        QFETCH(int, idA);
        QFETCH(int, idB);
        QFETCH(double, distancia);
        QFETCH(double, escala);
        auto [sheet, conteudo] = montar(1, 3);
        const QPointF origem = conteudo->pos();
        Roteador *r = m_palco->roteador();
        // Distances in the sheet's parent: 100 units are 200 stage pixels.
        r->pressionar(QPointF(100, 300), idA);
        r->pressionar(QPointF(300, 300), idB);
        r->mover(QPointF(100, 300), idA);
        r->mover(QPointF(300, 300), idB);
        m_relogio->avancar(16);
        QVERIFY(sheet->touchA() && sheet->touchB());
        r->mover(QPointF(300 - 2 * distancia, 300), idA);
        m_relogio->avancar(16);
        QCOMPARE(Exibicao::escalaX(conteudo), escala);
        QCOMPARE(Exibicao::escalaY(conteudo), escala);
        QCOMPARE(conteudo->pos(), origem); // scaling keeps the content's origin in place

        // After one finger lifts, the other pans from its next movement on.
        r->soltar(QPointF(300 - 2 * distancia, 300), idA);
        m_relogio->avancar(16);
        QCOMPARE(conteudo->pos(), origem);
        r->mover(QPointF(320, 300), idB);
        m_relogio->avancar(16);
        QCOMPARE(conteudo->pos(), origem + QPointF(10, 0));
    }

    void tresDedosEDistanciaZero()
    {
        auto [sheet, conteudo] = montar(1, 3);
        const QPointF origem = conteudo->pos();
        Roteador *r = m_palco->roteador();
        for (int id : {1, 2, 3}) {
            r->pressionar(QPointF(100 * id, 100), id);
            r->mover(QPointF(100 * id, 100), id);
        }
        m_relogio->avancar(16);
        for (int id : {1, 2, 3})
            r->mover(QPointF(100 * id + 40, 160), id);
        m_relogio->avancar(16);
        QCOMPARE(conteudo->pos(), origem);
        QCOMPARE(Exibicao::escalaX(conteudo), 1.0);
        for (int id : {1, 2, 3})
            r->soltar(QPointF(0, 0), id);

        // Two fingers on one point: no ratio to take.
        r->pressionar(QPointF(200, 200), 1);
        r->pressionar(QPointF(200, 200), 2);
        r->mover(QPointF(200, 200), 1);
        r->mover(QPointF(200, 200), 2);
        m_relogio->avancar(16);
        r->mover(QPointF(260, 200), 2);
        m_relogio->avancar(16);
        QCOMPARE(Exibicao::escalaX(conteudo), 1.0);
    }

    void disposeSilencia()
    {
        auto [sheet, conteudo] = montar(1, 3);
        const QPointF origem = conteudo->pos();
        sheet->dispose();
        QVERIFY(!sheet->contents());
        QCOMPARE(conteudo->parentItem(), sheet); // nothing is removed
        QCOMPARE(sheet->parentItem(), m_app);
        Roteador *r = m_palco->roteador();
        r->pressionar(QPointF(100, 100), 1);
        m_relogio->avancar(16);
        r->mover(QPointF(150, 100), 1);
        m_relogio->avancar(16);
        QCOMPARE(conteudo->pos(), origem);
        QVERIFY(sheet->curTouchPoints().isEmpty());
    }

    // The profile-photo sheet: the photo (origin at its top-left corner) must cover the
    // frame from -100 to 100 on both axes. A move that would uncover it is dropped whole;
    // a pinch that would uncover it is undone.
    void molduraCoberta()
    {
        auto *foto = new MolduraExtended();
        foto->adicionar(Forma::retangulo(0, 0, 300, 300, Qt::blue));
        auto *sheet = new TouchSheetCadastro(foto, 1, 2, QRectF(-100, -100, 100, 100));
        m_app->adicionar(sheet);
        sheet->setPos(200, 200);
        QCOMPARE(foto->pos(), QPointF(-150, -150));
        QCOMPARE(sheet->antigoX, -150.0);
        Roteador *r = m_palco->roteador();
        auto mover = [&](QPointF de, QPointF para) {
            r->pressionar(de, 1);
            r->mover(de, 1);
            m_relogio->avancar(16);
            r->mover(para, 1);
            m_relogio->avancar(16);
            r->soltar(para, 1);
        };
        mover(QPointF(400, 400), QPointF(480, 420)); // +40, +10 units: left edge at -110
        QCOMPARE(foto->pos(), QPointF(-110, -140));
        mover(QPointF(400, 400), QPointF(420, 300)); // +10 would bring the left edge to -100
        QCOMPARE(foto->pos(), QPointF(-110, -140));  // dropped, its vertical part too
        QCOMPARE(sheet->antigoX, -110.0);

        // Growing is fine; shrinking back past the frame is undone.
        r->pressionar(QPointF(300, 400), 1);
        r->pressionar(QPointF(500, 400), 2);
        r->mover(QPointF(300, 400), 1);
        r->mover(QPointF(500, 400), 2);
        m_relogio->avancar(16);
        r->mover(QPointF(600, 400), 2); // 100 -> 150 units apart
        m_relogio->avancar(16);
        QCOMPARE(Exibicao::escalaX(foto), 1.5);
        r->mover(QPointF(400, 400), 2); // 150 -> 50: 0.5 of it
        m_relogio->avancar(16);
        // At 1.0 the photo would reach x -110 + 300 = 190 > 100 and y -140 + 300 = 160 > 100:
        // still covered, so the clamp to the minimum is kept.
        QCOMPARE(Exibicao::escalaX(foto), 1.0);
        sheet->minScale = 0.5;
        r->mover(QPointF(300 + 100 * 2 * 0.5 * 0.5, 400), 2); // 50 -> 25 units: would be 0.5
        m_relogio->avancar(16);
        QCOMPARE(Exibicao::escalaX(foto), 1.0); // at 0.5 it would end at 40 < 100: undone
    }

    // A desktop wheel over the content, through the window: one pinch step of its ratio,
    // a notch 1.1 (its inverse the other way), a touchpad's pixels the matching fraction,
    // clamped to the limits, about the content's origin. The editor's sheet refuses a step
    // that would uncover its frame, as it refuses a pinch.
    void roda_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<int>("angulo"); // eighths of a degree: 120 a notch, upwards positive
        QTest::addColumn<int>("pixels"); // a touchpad's, when given
        QTest::addColumn<double>("escala");
        // The zoom's sheet: limits 1 and 3, from a scale of 2.
        QTest::newRow("entalhe") << false << 120 << 0 << 2 * 1.1;
        QTest::newRow("dois entalhes") << false << 240 << 0 << 2 * 1.1 * 1.1;
        QTest::newRow("entalhe para baixo") << false << -120 << 0 << 2 / 1.1;
        QTest::newRow("meio entalhe (roda fina)") << false << 60 << 0 << 2 * std::sqrt(1.1);
        QTest::newRow("pixels") << false << 0 << 30 << 2 * std::pow(1.1, 0.25);
        QTest::newRow("pixels para baixo") << false << 0 << -240 << 2 / 1.21;
        QTest::newRow("até o máximo") << false << 1200 << 0 << 3.0;
        QTest::newRow("até o mínimo") << false << -1200 << 0 << 1.0;
        // The editor's: a 300-unit photo at -150 over the frame -100..100, limits 0.5 and 2,
        // from 1. At 1 / 1.1 its right edge is at 122.7, past the frame; at 1 / 1.331 at 75.
        QTest::newRow("editor: entalhe") << true << 120 << 0 << 1.1;
        QTest::newRow("editor: entalhe para baixo") << true << -120 << 0 << 1 / 1.1;
        QTest::newRow("editor: descobriria a moldura") << true << -360 << 0 << 1.0;
        QTest::newRow("editor: pixels que descobririam") << true << 0 << -360 << 1.0;
        QTest::newRow("editor: até o máximo") << true << 1200 << 0 << 2.0;
    }
    void roda()
    {
        QFETCH(bool, editor);
        QFETCH(int, angulo);
        QFETCH(int, pixels);
        QFETCH(double, escala);
        JanelaPalco janela(m_palco.get());
        MolduraExtended *conteudo = nullptr;
        QPointF sobre;
        if (editor) {
            conteudo = new MolduraExtended();
            conteudo->adicionar(Forma::retangulo(0, 0, 300, 300, Qt::blue));
            auto *sheet = new TouchSheetCadastro(conteudo, 0.5, 2, QRectF(-100, -100, 100, 100));
            m_app->adicionar(sheet);
            sheet->setPos(200, 200);
            sobre = QPointF(400, 400);
        } else {
            conteudo = montar(1, 3).conteudo;
            Exibicao::definirEscala(conteudo, 2, 2);
            sobre = QPointF(100, 100);
        }
        const QPointF origem = conteudo->pos();
        rodar(janela, sobre, QPoint(0, angulo), QPoint(0, pixels));
        QCOMPARE(Exibicao::escalaX(conteudo), escala);
        QCOMPARE(Exibicao::escalaY(conteudo), escala);
        QCOMPARE(conteudo->pos(), origem);
    }

    // Only a turn over the content scales it, and that turn goes no further: over the
    // content's clipped-off part or beside it, the list beneath scrolls. A turn while a
    // finger is down does nothing; a touchpad's pinch gesture scales by its own factor; a
    // disposed sheet no longer scales.
    void rodaSoSobreOConteudo()
    {
        JanelaPalco janela(m_palco.get());
        auto *linhas = new MolduraExtended();
        linhas->adicionar(Forma::retangulo(0, 0, 800, 4000, Qt::gray));
        auto *lista = m_palco->raiz()->adicionar(new ScrollVertical());
        lista->setZValue(-1); // beneath the app
        lista->criar(800, 800, linhas, true);
        lista->iniciar();
        // The zoom's sheet (its content over stage 0..200 on both axes) in a mask that cuts
        // off the content's right half (stage x >= 100).
        auto *mascara = m_app->adicionar(Forma::retangulo(0, 0, 50, 400, Qt::transparent));
        mascara->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        Roteador::setMouseEnabled(mascara, false); // as the zoom's: input passes through
        auto [sheet, conteudo] = montar(1, 3);
        sheet->setParentItem(mascara);

        rodar(janela, QPointF(50, 100), QPoint(0, 120)); // on the content
        QCOMPARE(Exibicao::escalaX(conteudo), 1.1);
        QCOMPARE(lista->getY(), 0.0);
        rodar(janela, QPointF(150, 100), QPoint(0, -120)); // on the content, but clipped off
        QCOMPARE(Exibicao::escalaX(conteudo), 1.1);
        QCOMPARE(lista->getY(), -JanelaPalco::PASSO_ENTALHE);
        rodar(janela, QPointF(50, 700), QPoint(0, -120)); // beside it
        QCOMPARE(lista->getY(), -2 * JanelaPalco::PASSO_ENTALHE);

        Roteador *r = m_palco->roteador();
        r->pressionar(QPointF(600, 600), 3);
        rodar(janela, QPointF(50, 100), QPoint(0, 120));
        rodar(janela, QPointF(50, 700), QPoint(0, -120));
        QCOMPARE(Exibicao::escalaX(conteudo), 1.1);
        QCOMPARE(lista->getY(), -2 * JanelaPalco::PASSO_ENTALHE);
        r->soltar(QPointF(600, 600), 3);

        pincar(janela, QPointF(50, 100), Qt::BeginNativeGesture, 0);
        pincar(janela, QPointF(50, 100), Qt::ZoomNativeGesture, 0.25);
        QCOMPARE(Exibicao::escalaX(conteudo), 1.1 * 1.25);
        pincar(janela, QPointF(50, 100), Qt::ZoomNativeGesture, -0.2);
        QCOMPARE(Exibicao::escalaX(conteudo), 1.1 * 1.25 * 0.8);
        pincar(janela, QPointF(50, 700), Qt::ZoomNativeGesture, 0.5); // beside it
        pincar(janela, QPointF(50, 100), Qt::EndNativeGesture, 0);
        QCOMPARE(Exibicao::escalaX(conteudo), 1.1 * 1.25 * 0.8);
        QCOMPARE(lista->getY(), -2 * JanelaPalco::PASSO_ENTALHE);

        sheet->dispose();
        rodar(janela, QPointF(50, 100), QPoint(0, 120));
        QCOMPARE(Exibicao::escalaX(conteudo), 1.1 * 1.25 * 0.8);
    }

private:
    // A wheel turn delivered to the window as Qt delivers one.
    static void rodar(JanelaPalco &janela, QPointF ponto, QPoint angulo, QPoint pixels = {})
    {
        QWheelEvent e(ponto, janela.viewport()->mapToGlobal(ponto), pixels, angulo, Qt::NoButton, Qt::NoModifier,
                      pixels.isNull() ? Qt::NoScrollPhase : Qt::ScrollUpdate, false);
        QCoreApplication::sendEvent(janela.viewport(), &e);
    }
    // A touchpad's gesture report, as Qt delivers one.
    static void pincar(JanelaPalco &janela, QPointF ponto, Qt::NativeGestureType tipo, double valor)
    {
        QNativeGestureEvent e(tipo, QPointingDevice::primaryPointingDevice(), 2, ponto, ponto,
                              janela.viewport()->mapToGlobal(ponto), valor, QPointF());
        QCoreApplication::sendEvent(janela.viewport(), &e);
    }

    struct Montagem {
        TouchSheet *sheet;
        MolduraExtended *conteudo;
    };
    // A zoom-like sheet on the scaled app: a holder whose origin is the picture's centre.
    Montagem montar(double minS, double maxS)
    {
        auto *holder = new MolduraExtended();
        holder->adicionar(Forma::retangulo(-50, -50, 100, 100, Qt::red));
        auto *sheet = new TouchSheet(holder, minS, maxS);
        m_app->adicionar(sheet, QStringLiteral("sheet"));
        sheet->setPos(100, 100);
        return {sheet, holder};
    }

    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    MolduraExtended *m_app = nullptr;
};

QTEST_MAIN(TesteTouch)
#include "tst_touch.moc"
