#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"
#include "ui/SliderFotos.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

// The photo slider on a 1000 by 600 stage at scale 1 (stage pixels are design units),
// placed at y 50. Photos live in private storage under arquivos/produto/. Time is virtual.
class TesteSlider : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        m_estado.emplace().tela(1000, 563);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_ambiente->usarInstalacaoVazia();
        QDir().mkpath(Armazenamento::emPrivado(QStringLiteral("arquivos/produto")));
        const QList<QSize> tamanhos = {{600, 400}, {400, 200}, {300, 300}, {200, 400}};
        for (int i = 0; i < tamanhos.size(); ++i) {
            QImage img(tamanhos[i], QImage::Format_RGB32);
            img.fill(QColor::fromHsv(60 * i, 200, 220));
            QVERIFY(img.save(Armazenamento::emPrivado(QStringLiteral("arquivos/produto/f%1.png").arg(i))));
        }
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(1000, 600));
        m_slider = m_palco->raiz()->adicionar(new SliderFotos(369, LeitorImagem::VERTICAL), QStringLiteral("_slider"));
        m_slider->setY(50);
        m_eventos.clear();
        connect(m_slider, &SliderFotos::movimentoCompleto, this, [this](const SliderFotosEvent &e) {
            QCOMPARE(e.type, SliderFotosEvent::MOVIMENTO_COMPLETO);
            m_eventos << e.nivel;
        });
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

    // Gestures, each "press moves... release" in stage x at y 200, with the time left to
    // pass after it; the index reached and every MOVIMENTO_COMPLETO in order.
    void deslize_data()
    {
        QTest::addColumn<QStringList>("gestos");
        QTest::addColumn<QList<int>>("esperas");
        QTest::addColumn<int>("final");
        QTest::addColumn<QList<int>>("eventos");
        const int fim = 850; // slide-out and fade-in both over
        QTest::newRow("curto volta") << QStringList{"500 505 510 515 515"} << QList<int>{fim} << 0 << QList<int>{-1, 0};
        QTest::newRow("esquerda") << QStringList{"500 450 400 400"} << QList<int>{fim} << 1 << QList<int>{-1, 1};
        QTest::newRow("esquerda sem mover") << QStringList{"500 400"} << QList<int>{fim} << 1 << QList<int>{-1, 1};
        QTest::newRow("direita na primeira") << QStringList{"500 600 700 700"} << QList<int>{fim} << 0 << QList<int>{-1, 0};
        QTest::newRow("direita depois de esquerda")
            << QStringList{"500 300 100 100", "300 500 700 700"} << QList<int>{fim, fim} << 0 << QList<int>{-1, 1, -1, 0};
        QTest::newRow("esquerda na última")
            << QStringList{"600 400 400", "600 400 400", "600 400 400", "600 400 400"} << QList<int>{fim, fim, fim, fim} << 3
            << QList<int>{-1, 1, -1, 2, -1, 3, -1, 3};
        QTest::newRow("vale o último movimento")
            << QStringList{"500 300 200 250 250"} << QList<int>{fim} << 0 << QList<int>{-1, 0};
        // A single-move swipe right after a swipe that ended at the other side of the
        // screen: its direction comes from this gesture, not from the last one.
        QTest::newRow("esquerda rápida após esquerda")
            << QStringList{"500 300 100 100", "500 400 400"} << QList<int>{320, fim} << 2 << QList<int>{-1, 1, -1, 2};
        QTest::newRow("direita rápida após direita")
            << QStringList{"500 300 100 100", "500 300 100 100", "300 600 900 900", "500 600 600"}
            << QList<int>{fim, fim, 320, fim} << 0 << QList<int>{-1, 1, -1, 2, -1, 1, -1, 0};
        QTest::newRow("toque durante a saída é ignorado")
            << QStringList{"500 300 100 100", "500 300 100 100"} << QList<int>{100, fim} << 1 << QList<int>{-1, 1};
    }

    void deslize()
    {
        QFETCH(QStringList, gestos);
        QFETCH(QList<int>, esperas);
        QFETCH(int, final);
        QFETCH(QList<int>, eventos);
        iniciar(4);
        for (int i = 0; i < gestos.size(); ++i) {
            gesto(gestos[i]);
            m_relogio->avancar(esperas[i]);
        }
        QCOMPARE(m_eventos, eventos);
        QCOMPARE(m_slider->imagemCorrente, final);
        ImagemSlider *atual = m_slider->imagens().at(final);
        QVERIFY(atual->isVisible());
        QCOMPARE(atual->x(), 0.0);
        QCOMPARE(atual->opacity(), 1.0);
        QCOMPARE(m_slider->pontoAzul()->x(), m_slider->pontos().at(final)->x());
    }

    // The events' timing: -1 at the press; the new index when the 0.3 s slide-out ends, as
    // the 0.5 s fade-in begins; presses ignored until then.
    void tempoDaTroca()
    {
        iniciar(3);
        r()->pressionar(QPointF(500, 200));
        QCOMPARE(m_eventos, QList<int>{-1});
        r()->mover(QPointF(450, 200));
        r()->mover(QPointF(400, 200));
        QCOMPARE(m_slider->imagens().at(0)->x(), -100.0); // the page follows the finger
        r()->soltar(QPointF(400, 200));
        QCOMPARE(m_slider->imagemCorrente, 1);
        QVERIFY(m_slider->isTrocando());
        m_relogio->avancar(280);
        QCOMPARE(m_eventos, QList<int>{-1});
        QVERIFY(!m_slider->imagens().at(1)->isVisible());
        m_relogio->avancar(40);
        QCOMPARE(m_eventos, (QList<int>{-1, 1}));
        QVERIFY(!m_slider->isTrocando());
        ImagemSlider *anterior = m_slider->imagens().at(0);
        ImagemSlider *nova = m_slider->imagens().at(1);
        QCOMPARE(anterior->x(), -250.0); // 150 further from where it was released
        QCOMPARE(anterior->opacity(), 0.0);
        QVERIFY(anterior->isVisible()); // stays where it ended, transparent
        QVERIFY(nova->isVisible());
        QCOMPARE(nova->x(), 0.0);
        QVERIFY(nova->opacity() < 0.2);
        m_relogio->avancar(250);
        QVERIFY(nova->opacity() > 0.2 && nova->opacity() < 1.0);
        m_relogio->avancar(300);
        QCOMPARE(nova->opacity(), 1.0);
        QCOMPARE(m_eventos, (QList<int>{-1, 1}));

        // A slide-back also reports when it ends, with the same index.
        gesto(QStringLiteral("500 510 515 515"));
        QCOMPARE(m_eventos, (QList<int>{-1, 1, -1}));
        m_relogio->avancar(320);
        QCOMPARE(m_eventos, (QList<int>{-1, 1, -1, 1}));
    }

    void pontos()
    {
        iniciar(3);
        const auto &pontos = m_slider->pontos();
        QCOMPARE(pontos.size(), 3);
        // A centred row 28 apart: (1000 - 5 * 14) / 2 = 465; y = 369 - 2 * 14.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pontos[i]->pos(), QPointF(465 + 28 * i, 341));
            QCOMPARE(Exibicao::largura(pontos[i]), 14.0);
        }
        Forma *azul = m_slider->pontoAzul();
        QVERIFY(azul);
        QCOMPARE(azul->pos(), QPointF(465, 341));
        // Dots over the pages, the current dot on top of all.
        const auto filhos = m_slider->childItems();
        QCOMPARE(filhos.last(), azul);
        QVERIFY(filhos.indexOf(pontos[0]) > filhos.indexOf(m_slider->imagens().last()));
        // A press on a dot lands on the page beneath.
        QCOMPARE(r()->alvoEm(QPointF(472, 50 + 348))->objectName(), QStringLiteral("_fundo"));

        gesto(QStringLiteral("500 300 100 100"));
        m_relogio->avancar(150);
        QVERIFY(azul->x() > 465 && azul->x() < 493);
        m_relogio->avancar(200);
        QCOMPARE(azul->x(), 493.0);
    }

    // A press with at most one move is a tap: its release and its tap go through. From the
    // second move on, neither reaches the slider's own listeners nor anything else; the
    // next real tap is not affected.
    void toqueVersusArrasto_data()
    {
        QTest::addColumn<QString>("gesto");
        QTest::addColumn<bool>("passa");
        QTest::addColumn<int>("indice");
        QTest::newRow("sem mover") << "500 500" << true << 0;
        QTest::newRow("um movimento") << "500 505 505" << true << 0;
        QTest::newRow("um movimento longo") << "500 300 300" << true << 1;
        QTest::newRow("dois movimentos") << "500 502 504 504" << false << 0;
        QTest::newRow("arrasto") << "500 400 300 200 200" << false << 1;
    }

    void toqueVersusArrasto()
    {
        QFETCH(QString, gesto);
        QFETCH(bool, passa);
        QFETCH(int, indice);
        iniciar(3);
        int soltou = 0, tocou = 0, palco = 0;
        r()->ouvir(m_slider, Roteador::MOUSE_UP, this, [&](EventoToque &) { ++soltou; });
        r()->ouvir(m_slider, Roteador::CLICK, this, [&](EventoToque &) { ++tocou; });
        r()->ouvirPalco(Roteador::CLICK, this, [&](EventoToque &) { ++palco; });
        this->gesto(gesto);
        QCOMPARE(soltou, passa ? 1 : 0);
        QCOMPARE(tocou, passa ? 1 : 0);
        QCOMPARE(palco, passa ? 1 : 0);
        m_relogio->avancar(800);
        QCOMPARE(m_slider->imagemCorrente, indice);

        this->gesto(QStringLiteral("500 500"));
        QCOMPARE(soltou, passa ? 2 : 1);
        QCOMPARE(tocou, passa ? 2 : 1);
    }

    // Under a scaled parent the page still follows the finger one to one on screen.
    void segueODedoEmUnidadesDoDesenho()
    {
        auto *pai = m_palco->raiz()->adicionar(new MolduraExtended());
        pai->setEscala(0.5);
        m_slider->setParentItem(pai);
        m_slider->setY(0);
        iniciar(2);
        r()->pressionar(QPointF(250, 100));
        r()->mover(QPointF(240, 100));
        r()->mover(QPointF(200, 100));
        QCOMPARE(m_slider->imagens().at(0)->x(), -100.0);
        QCOMPARE(m_slider->imagens().at(0)->scenePos().x(), -50.0);
        // 15 stage pixels are 30 units: past the threshold.
        r()->soltar(QPointF(235, 100));
        QCOMPARE(m_slider->imagemCorrente, 1);
    }

    // Each page passes on its picture's place and size with its own index; a page that
    // fails stays empty and says nothing.
    void terminouPorPagina_data()
    {
        QTest::addColumn<bool>("comCaixa");
        QTest::newRow("vertical") << false;
        QTest::newRow("com caixa") << true;
    }

    void terminouPorPagina()
    {
        QFETCH(bool, comCaixa);
        QList<LeitorImagemEvent> relatos;
        connect(m_slider, &SliderFotos::terminou, this, [&](const LeitorImagemEvent &e) { relatos << e; });
        std::optional<QRectF> caixa;
        if (comCaixa)
            caixa = QRectF(0, 20, 300, 200);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^erro ao ler imagem do disco .*falta\\.png$")));
        m_slider->iniciar(QStringLiteral("arquivos/produto/"), {"f0.png", "falta.png", "f1.png"}, caixa);
        QCOMPARE(relatos.size(), 0);
        QTRY_COMPARE(relatos.size(), 2);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(relatos.size(), 2);
        std::sort(relatos.begin(), relatos.end(), [](const auto &a, const auto &b) { return a.nivel < b.nivel; });
        QCOMPARE(relatos[0].nivel, 0);
        QCOMPARE(relatos[1].nivel, 2);
        QCOMPARE(relatos[0].type, LeitorImagemEvent::TERMINOU);
        if (comCaixa) {
            // 600x400 into 300x200: 300x200; 400x200: 300x150, centred on the box.
            QCOMPARE(QRectF(relatos[0].x, relatos[0].y, relatos[0].width, relatos[0].height), QRectF(350, 20, 300, 200));
            QCOMPARE(QRectF(relatos[1].x, relatos[1].y, relatos[1].width, relatos[1].height), QRectF(350, 45, 300, 150));
        } else {
            // 600x400 at height 369: 553.5 wide; 400x200: 738 wide.
            QCOMPARE(QRectF(relatos[0].x, relatos[0].y, relatos[0].width, relatos[0].height), QRectF(223.25, 0, 553.5, 369));
            QCOMPARE(QRectF(relatos[1].x, relatos[1].y, relatos[1].width, relatos[1].height), QRectF(131, 0, 738, 369));
        }
        QCOMPARE(m_slider->imagens().at(2)->leitor()->pos(), QPointF(relatos[1].x, relatos[1].y));
        QVERIFY(m_slider->imagens().at(1)->leitor()->myBitmap->pixmap().isNull());
    }

    void semFotos()
    {
        const int antes = r()->totalOuvintes();
        m_slider->iniciar(QStringLiteral("arquivos/produto/"), {});
        QCOMPARE(m_slider->height(), 0.0);
        QVERIFY(m_slider->pontos().isEmpty());
        QVERIFY(!m_slider->pontoAzul());
        gesto(QStringLiteral("500 300 100 100"));
        m_relogio->avancar(800);
        QVERIFY(m_eventos.isEmpty());
        m_slider->limpar();
        QCOMPARE(r()->totalOuvintes(), antes);
    }

    // limpar in the middle of a change: no animation, page, dot or listener survives.
    void limparNoMeioDaTroca()
    {
        const int antes = r()->totalOuvintes();
        iniciar(3);
        r()->pressionar(QPointF(500, 200));
        r()->mover(QPointF(400, 200));
        r()->mover(QPointF(300, 200));
        r()->soltar(QPointF(300, 200));
        m_relogio->avancar(100);
        m_slider->limpar();
        QCOMPARE(m_slider->childItems().size(), 0);
        QCOMPARE(r()->totalOuvintes(), antes);
        m_relogio->avancar(800);
        QCOMPARE(m_eventos, QList<int>{-1});
        gesto(QStringLiteral("500 300 100 100"));
        QCOMPARE(m_eventos, QList<int>{-1});

        // It can be built again.
        iniciar(2);
        gesto(QStringLiteral("500 300 100 100"));
        m_relogio->avancar(800);
        QCOMPARE(m_slider->imagemCorrente, 1);
    }

    // An owner may clear the slider from inside a page's report.
    void limparDentroDoRelato()
    {
        int relatos = 0;
        connect(m_slider, &SliderFotos::terminou, this, [&] {
            ++relatos;
            m_slider->limpar();
        });
        iniciar(3);
        QTRY_COMPARE(relatos, 1);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(relatos, 1);
        QCOMPARE(m_slider->total(), 0);
    }

private:
    Roteador *r() { return m_palco->roteador(); }

    void iniciar(int n)
    {
        QStringList fotos;
        for (int i = 0; i < n; ++i)
            fotos << QStringLiteral("f%1.png").arg(i);
        m_slider->iniciar(QStringLiteral("arquivos/produto/"), fotos);
    }

    // "press move... release", stage x values at stage y 200.
    void gesto(const QString &roteiro)
    {
        const QStringList xs = roteiro.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const double y = 200;
        r()->pressionar(QPointF(xs.first().toDouble(), y));
        for (int i = 1; i + 1 < xs.size(); ++i)
            r()->mover(QPointF(xs[i].toDouble(), y));
        r()->soltar(QPointF(xs.last().toDouble(), y));
    }

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    SliderFotos *m_slider = nullptr;
    QList<int> m_eventos;
};

QTEST_MAIN(TesteSlider)
#include "tst_slider.moc"
