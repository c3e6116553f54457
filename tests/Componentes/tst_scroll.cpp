#include "EstadoGlobal.h"

#include "Componentes/Arremesso.h"
#include "Componentes/ScrollVertical.h"
#include "Componentes/ScrollVerticalGroup.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"
#include "ui/SlotBase.h"
#include "passeio/GaleriaScroll.h"
#include "ui/SlotGrupo.h"

#include <QTest>

#include <cmath>

namespace {
constexpr double W = 400;
constexpr double H = 500;         // the window
constexpr double ALTURA_LINHA = 100;
constexpr double PASSO = ALTURA_LINHA - 2; // rows overlap by 2 units

// A list row as the catalogue rows are: a background, a named piece, margin 125.
class LinhaTeste : public SlotBase {
public:
    explicit LinhaTeste(int id)
        : SlotBase(0, 0)
    {
        adicionar(Forma::retangulo(0, 0, W, ALTURA_LINHA, Qt::lightGray), QStringLiteral("_fundo"));
        setObjectName(QStringLiteral("link%1").arg(id));
    }
    void updateState(double yScroll, double tamanhoLista) override { mostrarNaMargem(yScroll, tamanhoLista, 125); }
    bool isAtivo() const override { return ativo; }
};

// A list screen: the receiver of the call-back (protocol step 4).
class TelaTeste : public MolduraExtended, public ControleLista {
public:
    void updateStateLista() override
    {
        ++chamadas;
        for (LinhaTeste *l : linhas) {
            if (l->isAtivo())
                l->updateState(scroll->getY(), H);
            else
                l->setVisible(false);
        }
    }
    int chamadas = 0;
    ScrollVertical *scroll = nullptr;
    QList<LinhaTeste *> linhas;
};
} // namespace

class TesteScroll : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        m_estado.emplace();
        Main::fullW = W;
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(int(W), 700));
    }
    void cleanup()
    {
        m_palco.reset();
        m_relogio.reset();
        m_estado.reset();
    }

    // Every drag script against what reaches the row beneath: the release and the tap of
    // a drag (two moves or more) never reach it; a press with at most one move is a tap;
    // the named pieces keep their gesture unless every press starts a drag.
    void arrastoContraLinha_data()
    {
        QTest::addColumn<int>("movimentos");
        QTest::addColumn<QString>("soltura"); // dentro | fora | volta (out of the window, back, lifted on the row)
        QTest::addColumn<QString>("peca");    // the piece pressed inside row 2
        QTest::addColumn<bool>("impedir");
        QTest::addColumn<bool>("soltou");     // the row heard the release
        QTest::addColumn<bool>("tocou");      // the row heard the tap
        QTest::addColumn<bool>("arrastou");   // the list followed the finger

        QTest::newRow("toque") << 0 << "dentro" << "_fundo" << true << true << true << false;
        QTest::newRow("um movimento") << 1 << "dentro" << "_fundo" << true << true << true << true;
        QTest::newRow("dois movimentos") << 2 << "dentro" << "_fundo" << true << false << false << true;
        QTest::newRow("cinco movimentos") << 5 << "dentro" << "_fundo" << true << false << false << true;
        QTest::newRow("um movimento para fora") << 1 << "fora" << "_fundo" << true << false << false << true;
        QTest::newRow("arrasto para fora") << 3 << "fora" << "_fundo" << true << false << false << true;
        QTest::newRow("fora e de volta") << 3 << "volta" << "_fundo" << true << false << false << true;
        QTest::newRow("slider guarda o gesto") << 4 << "dentro" << "_slider" << false << true << true << false;
        QTest::newRow("pagina do slider") << 4 << "dentro" << "_pagina" << false << true << true << false;
        QTest::newRow("_item guarda o gesto") << 4 << "dentro" << "_item7" << false << true << true << false;
        QTest::newRow("_descricao guarda o gesto") << 4 << "dentro" << "_descricao" << false << true << true << false;
        QTest::newRow("lista arrasta no slider") << 4 << "dentro" << "_slider" << true << false << false << true;
    }
    void arrastoContraLinha()
    {
        QFETCH(int, movimentos);
        QFETCH(QString, soltura);
        QFETCH(QString, peca);
        QFETCH(bool, impedir);
        QFETCH(bool, soltou);
        QFETCH(bool, tocou);
        QFETCH(bool, arrastou);

        auto [tela, scroll] = montarLista(20, impedir);
        LinhaTeste *linha = tela->linhas.at(2);
        // The piece pressed lies in row 2, at 0..200 x 10..90 of the row.
        QGraphicsObject *alvo = nullptr;
        if (peca == QLatin1String("_pagina")) {
            // deep inside a photo slider: slider > page > picture view > bitmap
            auto *slider = linha->adicionar(new MolduraExtended(), QStringLiteral("_slider"));
            auto *pagina = slider->adicionar(new MolduraExtended(), QStringLiteral("_pagina"));
            auto *leitor = pagina->adicionar(new MolduraExtended(), QStringLiteral("leitor"));
            alvo = leitor->adicionar(Forma::retangulo(0, 10, 200, 80, Qt::blue), QStringLiteral("bitmap"));
        } else if (peca != QLatin1String("_fundo")) {
            alvo = linha->adicionar(Forma::retangulo(0, 10, 200, 80, Qt::green), peca);
        }
        const QPointF inicio(100, 2 * PASSO + 50);
        Roteador *r = m_palco->roteador();
        QCOMPARE(r->alvoEm(inicio), alvo ? alvo : linha->filho<QGraphicsObject>(QStringLiteral("_fundo")));

        // Whatever row the finger ends on: listen where every row's events bubble.
        int soltas = 0, toques = 0;
        QGraphicsObject *holder = linha->parentObject();
        r->ouvir(holder, Roteador::MOUSE_UP, this, [&](EventoToque &) { ++soltas; });
        r->ouvir(holder, Roteador::CLICK, this, [&](EventoToque &) { ++toques; });

        bool seguiu = false;
        QPointF p = inicio;
        r->pressionar(p);
        for (int i = 0; i < movimentos; ++i) {
            m_relogio->avancar(16);
            const bool ultimo = i == movimentos - 1;
            p = (soltura != QLatin1String("dentro") && ultimo) ? QPointF(100, H + 40) : p + QPointF(0, 5);
            r->mover(p);
            seguiu = seguiu || scroll->getY() != 0;
        }
        if (soltura == QLatin1String("volta")) {
            r->mover(inicio);
            p = inicio;
        }
        r->soltar(p);
        QCOMPARE(soltas > 0, soltou);
        QCOMPARE(toques > 0, tocou);
        QCOMPARE(seguiu, arrastou);
        QVERIFY(!scroll->isArrastando());

        // Whatever the gesture, the next plain tap on a row reaches it.
        m_relogio->avancar(6000);
        LinhaTeste *outra = tela->linhas.at(1);
        int toquesOutra = 0;
        r->ouvir(outra, Roteador::CLICK, this, [&](EventoToque &) { ++toquesOutra; });
        const QPointF centro = outra->mapToScene(QPointF(300, 50));
        r->tocar(centro);
        QCOMPARE(toquesOutra, 1);
    }

    // The list follows the finger one to one, half as far past either limit, and a throw
    // settles between the limits within its duration, in virtual time.
    void arrastoElasticoEArremesso()
    {
        auto [tela, scroll] = montarLista(50, true);
        Roteador *r = m_palco->roteador();
        const double overlap = scroll->alturaConteudo() - H;
        QCOMPARE(overlap, 49 * PASSO + ALTURA_LINHA - H);

        // Pulled down past the top: half the finger's distance.
        r->pressionar(QPointF(200, 100));
        r->mover(QPointF(200, 140));
        QCOMPARE(scroll->getY(), 20.0);
        r->mover(QPointF(200, 80));
        QCOMPARE(scroll->getY(), -20.0); // inside the limits: one to one
        r->soltar(QPointF(200, 80));
        m_relogio->avancar(5100);
        QVERIFY(!scroll->isArremessando());
        QVERIFY(scroll->getY() <= 0 && scroll->getY() >= -overlap);

        // Past the end: raw below -overlap goes to (raw - overlap) / 2.
        scroll->setarPosicao(overlap);
        r->pressionar(QPointF(200, 400));
        r->mover(QPointF(200, 300));
        QCOMPARE(scroll->getY(), (-overlap - 100 - overlap) / 2);
        r->soltar(QPointF(200, 300));
        m_relogio->avancar(2000);
        QCOMPARE(scroll->getY(), -overlap); // thrown back onto the limit

        // A quick flick upwards: the list goes on moving after the release and rests
        // inside the limits by the longest duration.
        scroll->setarPosicao(0);
        r->pressionar(QPointF(200, 450));
        double y = 450;
        for (int i = 0; i < 8; ++i) {
            m_relogio->avancar(16);
            y -= 30;
            r->mover(QPointF(200, y));
        }
        const double aoSoltar = scroll->getY();
        r->soltar(QPointF(200, y));
        QVERIFY(scroll->isArremessando());
        m_relogio->avancar(250);
        QVERIFY(scroll->isArremessando()); // at least 0.3 s
        QVERIFY(scroll->getY() < aoSoltar - 100);
        m_relogio->avancar(4800);
        QVERIFY(!scroll->isArremessando()); // at most 5 s
        QVERIFY(scroll->getY() <= 0 && scroll->getY() >= -overlap);

        // A press stops a throw where it is; a press and release with no move throw
        // with v = 0: the list stays.
        r->pressionar(QPointF(200, 100));
        for (int i = 0; i < 6; ++i) {
            m_relogio->avancar(16);
            r->mover(QPointF(200, 100 + 30 * (i + 1)));
        }
        r->soltar(QPointF(200, 280));
        m_relogio->avancar(100);
        QVERIFY(scroll->isArremessando());
        r->pressionar(QPointF(200, 300));
        QVERIFY(!scroll->isArremessando());
        const double parado = scroll->getY();
        m_relogio->avancar(200);
        r->soltar(QPointF(200, 300));
        m_relogio->avancar(1000);
        QCOMPARE(scroll->getY(), parado);
    }

    // A tap on a list in motion stops it where it is and is a tap on the row beneath.
    void toqueNaListaEmMovimento()
    {
        auto [tela, scroll] = montarLista(50, true);
        Roteador *r = m_palco->roteador();
        arrastar(r, 450, -30, 8);
        m_relogio->avancar(100);
        QVERIFY(scroll->isArremessando());
        QGraphicsObject *holder = tela->linhas[0]->parentObject();
        QStringList tocadas;
        r->ouvir(holder, Roteador::CLICK, this, [&](EventoToque &e) { tocadas << e.alvo->parentObject()->objectName(); });
        const QString sob = r->alvoEm(QPointF(200, 250))->parentObject()->objectName();
        r->tocar(QPointF(200, 250));
        const double parada = scroll->getY();
        m_relogio->avancar(1000);
        QCOMPARE(scroll->getY(), parada);
        QCOMPARE(tocadas, QStringList({sob}));
    }

    // The fast throw (a tenth of the resistance, five times the velocity) goes further
    // and ends within 3 s.
    void arremessoRapido()
    {
        double distancia[2];
        for (bool rapido : {false, true}) {
            auto [tela, scroll] = montarLista(200, true, rapido);
            Roteador *r = m_palco->roteador();
            arrastar(r, 450, -10, 6);
            const double aoSoltar = scroll->getY();
            m_relogio->avancar(3020);
            QCOMPARE(scroll->isArremessando(), !rapido);
            m_relogio->avancar(2000);
            distancia[rapido] = aoSoltar - scroll->getY();
            delete tela;
        }
        // 5 s at v against 3 s at 5v on the same ease: three times as far.
        QVERIFY(qAbs(distancia[1] / distancia[0] - 3) < 0.1);
    }

    // Content no taller than the window: no overlap, the drag moves half as far both
    // ways and the throw brings it back to 0; a position set past a limit settles back
    // after a press and a release.
    void conteudoCurto()
    {
        auto [tela, scroll] = montarLista(3, true);
        Roteador *r = m_palco->roteador();
        r->pressionar(QPointF(200, 200));
        r->mover(QPointF(200, 260));
        QCOMPARE(scroll->getY(), 30.0);
        r->mover(QPointF(200, 140));
        QCOMPARE(scroll->getY(), -30.0);
        r->soltar(QPointF(200, 140));
        m_relogio->avancar(1500);
        QCOMPARE(scroll->getY(), 0.0);

        scroll->setarPosicao(-80);
        QCOMPARE(scroll->getY(), 80.0); // no clamping
        r->pressionar(QPointF(200, 200));
        r->soltar(QPointF(200, 200));
        m_relogio->avancar(400);
        QCOMPARE(scroll->getY(), 0.0);
    }

    // Leaving the window ends the drag at once, thrown with the velocity of the last samples.
    void saidaDaJanelaArremessa()
    {
        auto [tela, scroll] = montarLista(50, true);
        Roteador *r = m_palco->roteador();
        r->pressionar(QPointF(200, 300));
        double y = 300;
        for (int i = 0; i < 5; ++i) {
            m_relogio->avancar(20);
            y -= 40;
            r->mover(QPointF(200, y));
        }
        QVERIFY(scroll->isArrastando());
        m_relogio->avancar(20);
        r->mover(QPointF(200, -30)); // above the window
        QVERIFY(!scroll->isArrastando());
        QVERIFY(scroll->isArremessando());
        const double naSaida = scroll->getY();
        r->mover(QPointF(200, 400)); // the finger is no longer followed
        QCOMPARE(scroll->getY(), naSaida);
        r->soltar(QPointF(200, 400));
        m_relogio->avancar(300);
        QVERIFY(scroll->getY() < naSaida); // still travelling up
    }

    void barra_data()
    {
        QTest::addColumn<double>("conteudo");
        QTest::addColumn<double>("posicao");     // setarPosicao
        QTest::addColumn<bool>("desenhada");
        QTest::addColumn<double>("barraY");
        QTest::addColumn<double>("barraAltura");

        // Content 1000 in a window of 500: bar 250 high, travel 250, list end -500.
        QTest::newRow("topo") << 1000.0 << 0.0 << true << 0.0 << 250.0;
        QTest::newRow("meio") << 1000.0 << 250.0 << true << 125.0 << 250.0;
        QTest::newRow("fim") << 1000.0 << 500.0 << true << 250.0 << 250.0;
        QTest::newRow("alem do fim") << 1000.0 << 600.0 << true << 300.0 << 200.0;
        QTest::newRow("puxada para baixo") << 1000.0 << -100.0 << true << 0.0 << 200.0;
        QTest::newRow("redesenho minimo ignorado") << 1000.0 << 992.0 << true << 496.0 << 250.0;
        QTest::newRow("exatamente a janela") << 500.0 << 40.0 << false << 0.0 << 0.0;
        QTest::newRow("mais curta") << 300.0 << 40.0 << false << 0.0 << 0.0;
    }
    void barra()
    {
        QFETCH(double, conteudo);
        QFETCH(double, posicao);
        QFETCH(bool, desenhada);
        QFETCH(double, barraY);
        QFETCH(double, barraAltura);

        auto *holder = new MolduraExtended();
        holder->adicionar(Forma::retangulo(0, 0, W, conteudo, Qt::gray));
        auto *scroll = m_palco->raiz()->adicionar(new ScrollVertical());
        scroll->criar(W, H, holder, true);
        scroll->iniciar();
        QCOMPARE(scroll->barra()->x(), W - 5);
        QCOMPARE(!scroll->barra()->caminho().isEmpty(), desenhada);

        scroll->setarPosicao(posicao);
        QVERIFY(std::isfinite(scroll->barra()->y()));
        QCOMPARE(scroll->barra()->y(), barraY);
        QCOMPARE(scroll->alturaBarra(), barraAltura);
        if (desenhada)
            QCOMPARE(scroll->barra()->caminho().boundingRect().height(), barraAltura);

        // A drag across the exact-height case keeps the bar finite too.
        Roteador *r = m_palco->roteador();
        r->pressionar(QPointF(100, 100));
        r->mover(QPointF(100, 150));
        r->mover(QPointF(100, 50));
        QVERIFY(std::isfinite(scroll->barra()->y()));
        r->soltar(QPointF(100, 50));
        m_relogio->avancar(5100);
        QVERIFY(std::isfinite(scroll->barra()->y()));
    }

    // Presses in the window never reach what lies beneath; a press on the transparent
    // hit area (no content there) starts no drag.
    void janelaCobreOQueEstaAbaixo()
    {
        auto *abaixo = m_palco->raiz()->adicionar(Forma::retangulo(0, 0, W, 700, Qt::red), QStringLiteral("abaixo"));
        auto [tela, scroll] = montarLista(2, true); // rows cover 0..198 of the window
        Roteador *r = m_palco->roteador();
        int chegou = 0;
        r->ouvir(abaixo, Roteador::MOUSE_DOWN, this, [&](EventoToque &) { ++chegou; });
        r->pressionar(QPointF(200, 400));
        QCOMPARE(r->alvoEm(QPointF(200, 400))->objectName(), QStringLiteral("areaToque"));
        QVERIFY(!scroll->isArrastando());
        r->soltar(QPointF(200, 400));
        r->tocar(QPointF(200, H + 50)); // below the window: beneath it is reached
        QCOMPARE(chegou, 1);
    }

    // Rows added after criar: no bar, and the limits still span them.
    void linhasDepoisDoCriar()
    {
        auto *tela = m_palco->raiz()->adicionar(new TelaTeste());
        auto *holder = new MolduraExtended();
        auto *scroll = tela->adicionar(new ScrollVertical());
        scroll->criar(W, H, holder, true, true);
        for (int i = 0; i < 20; ++i)
            holder->adicionar(new LinhaTeste(i))->setY(i * PASSO);
        scroll->iniciar();
        QVERIFY(scroll->barra()->caminho().isEmpty());
        scroll->posicionarFim();
        QCOMPARE(scroll->getY(), -(19 * PASSO + ALTURA_LINHA - H));
    }

    // Each row shows exactly while -m < y + yScroll < tamanho + m; the call-back runs at
    // every move and setarPosicao, never from criar or iniciar, and hidden rows still
    // count in the content's height.
    void linhasSoNaMargem_data()
    {
        QTest::addColumn<double>("linhaY");
        QTest::addColumn<double>("yScroll");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("no topo") << 0.0 << 0.0 << true;
        QTest::newRow("acima, dentro da margem") << 0.0 << -124.0 << true;
        QTest::newRow("acima, na margem") << 0.0 << -125.0 << false;
        QTest::newRow("abaixo, dentro da margem") << 624.0 << 0.0 << true;
        QTest::newRow("abaixo, na margem") << 625.0 << 0.0 << false;
        QTest::newRow("rolada ate ela") << 2000.0 << -1800.0 << true;
    }
    void linhasSoNaMargem()
    {
        QFETCH(double, linhaY);
        QFETCH(double, yScroll);
        QFETCH(bool, visivel);
        LinhaTeste l(0);
        l.setY(linhaY);
        l.updateState(yScroll, H);
        QCOMPARE(l.isVisible(), visivel);
        l.setVisible(!visivel);
        l.updateState(yScroll, H);
        QCOMPARE(l.isVisible(), visivel);
    }
    void protocoloDaLista()
    {
        auto [tela, scroll] = montarLista(50, true);
        QCOMPARE(tela->chamadas, 0); // not from criar nor iniciar
        auto visiveis = [&, tela = tela] { // clang 14 captures no structured binding
            QList<int> v;
            for (int i = 0; i < tela->linhas.size(); ++i) {
                if (tela->linhas[i]->isVisible())
                    v << i;
            }
            return v;
        };
        // Placed rows got their first updateState: 0..6 lie within 500 + 125.
        QCOMPARE(visiveis(), QList<int>({0, 1, 2, 3, 4, 5, 6}));

        scroll->setarPosicao(2000);
        QCOMPARE(tela->chamadas, 1);
        // -125 < i * 98 - 2000 < 625: rows 20..26.
        QCOMPARE(visiveis(), QList<int>({20, 21, 22, 23, 24, 25, 26}));
        tela->linhas[22]->ativo = false;
        Roteador *r = m_palco->roteador();
        r->pressionar(QPointF(200, 300));
        r->mover(QPointF(200, 310));
        QCOMPARE(tela->chamadas, 2);
        QCOMPARE(visiveis(), QList<int>({20, 21, 23, 24, 25, 26}));
        r->soltar(QPointF(200, 310));
        m_relogio->avancar(5100);
        QVERIFY(tela->chamadas > 3); // every throw step

        // Hidden rows still span the content: the end is the last row's bottom.
        scroll->posicionarFim();
        QCOMPARE(scroll->getY(), -(49 * PASSO + ALTURA_LINHA - H));
        QCOMPARE(visiveis().last(), 49);

        // Switched off, the call-back stops; another receiver can be named.
        scroll->monitorar = false;
        const int antes = tela->chamadas;
        scroll->setarPosicao(0);
        QCOMPARE(tela->chamadas, antes);

        auto *outro = new TelaTeste();
        outro->scroll = scroll;
        auto *holder = new MolduraExtended();
        auto *s2 = tela->adicionar(new ScrollVertical());
        s2->criar(W, H, holder, true, true, outro);
        s2->setarPosicao(10);
        QCOMPARE(outro->chamadas, 1);
        QCOMPARE(tela->chamadas, antes);
        delete outro;
    }

    // The example of the grouped list: list at -100, headers with home y 0, 40 and 400
    // sit at 0, 0 and 300, the second covering the first; a press on a header starts
    // no drag, a press between headers does.
    void cabecalhosGrudam()
    {
        auto *tela = m_palco->raiz()->adicionar(new TelaTeste());
        auto *holder = new MolduraExtended();
        holder->adicionar(Forma::retangulo(0, 0, W, 2000, Qt::gray));
        auto *scroll = tela->adicionar(new ScrollVerticalGroup());
        scroll->criar(W, H, holder, true);
        QCOMPARE(scroll->grupoAltura(), 37.9);
        QCOMPARE(scroll->alturaConteudo(), 2000 + 37.9);
        QList<SlotGrupo *> g;
        for (double y : {0.0, 40.0, 400.0}) {
            g << new SlotGrupo(QStringLiteral("GRUPO"), y, 0x0B205A);
            scroll->addGrupo(g.last());
        }
        scroll->iniciar();
        QCOMPARE(g[2]->y(), 400.0);
        QCOMPARE(g[0]->fundo->boundingRect().width(), W); // full width once on the screen
        QCOMPARE(g[0]->filho<Texto>(QStringLiteral("_titulo"))->text(), QStringLiteral("GRUPO"));

        scroll->setarPosicao(100);
        QCOMPARE(g[0]->y(), 0.0);
        QCOMPARE(g[1]->y(), 0.0);
        QCOMPARE(g[2]->y(), 300.0);
        Roteador *r = m_palco->roteador();
        QVERIFY(r->alvoEm(QPointF(100, 10))->parentItem() == g[1]); // the later header covers
        // The layer lies above the list and the bar.
        QCOMPARE(scroll->childItems().last(), scroll->camadaGrupos());

        r->pressionar(QPointF(100, 10));
        QVERIFY(!scroll->isArrastando());
        r->soltar(QPointF(100, 10));
        r->pressionar(QPointF(100, 200));
        QVERIFY(scroll->isArrastando());
        r->mover(QPointF(100, 150));
        QCOMPARE(g[2]->y(), 250.0);
        r->soltar(QPointF(100, 150));

        scroll->zerarGrupo();
        for (SlotGrupo *s : g) {
            QVERIFY(!s->isVisible());
            QCOMPARE(s->y(), 0.0);
        }
        QPointer<SlotGrupo> guarda = g[0];
        scroll->limparGrupos();
        QVERIFY(scroll->grupos().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guarda.isNull());
    }

    // The walk's page: 500 rows in ten groups, the fourth group's header stuck to the top
    // and only the rows near the window shown.
    void galeriaDeGrupos()
    {
        Main::fullH = 1000;
        auto *g = m_palco->raiz()->adicionar(new GaleriaScroll());
        ScrollVerticalGroup *s = g->scroll();
        QCOMPARE(s->grupos().size(), 10);
        QVERIFY(s->grupos()[3]->getYOrigial() < -s->getY());
        QCOMPARE(s->grupos()[3]->y(), 0.0);
        QVERIFY(s->grupos()[4]->y() > 0 && s->grupos()[4]->y() < 1000 - 72);
        QVERIFY(g->linhasVisiveis() > 5 && g->linhasVisiveis() < 20);
        QVERIFY(!s->barra()->caminho().isEmpty());
        delete g;
    }

    // pausar ends a drag without a throw; destroy detaches the holder and is harmless twice.
    void pausarEDestruir()
    {
        auto [tela, scroll] = montarLista(30, true);
        Roteador *r = m_palco->roteador();
        r->pressionar(QPointF(200, 300));
        r->mover(QPointF(200, 280));
        r->mover(QPointF(200, 200));
        scroll->pausar();
        QVERIFY(!scroll->isArrastando());
        QVERIFY(!scroll->isArmado());
        r->mover(QPointF(200, 100));
        r->soltar(QPointF(200, 100));
        QVERIFY(!scroll->isArremessando());
        QCOMPARE(scroll->getY(), -100.0);
        r->pressionar(QPointF(200, 300));
        QVERIFY(!scroll->isArrastando()); // disarmed
        r->soltar(QPointF(200, 300));
        scroll->iniciar();
        r->pressionar(QPointF(200, 300));
        QVERIFY(scroll->isArrastando());
        r->soltar(QPointF(200, 300));

        QGraphicsObject *holder = tela->linhas[0]->parentObject();
        scroll->destroy();
        QCOMPARE(scroll->getY(), 0.0);
        QVERIFY(holder->parentItem() == nullptr);
        QVERIFY(scroll->childItems().isEmpty());
        scroll->destroy();
        scroll->setarPosicao(100);
        QCOMPARE(scroll->getY(), 0.0);
        delete holder;
    }

    // The throw's shape: it starts at the release velocity, lasts between the shortest and
    // the longest duration, ends at rest between the limits, and may overshoot a limit and
    // come back; the fast throw has a tenth of the resistance.
    void planoDoArremesso_data()
    {
        QTest::addColumn<double>("inicio");
        QTest::addColumn<double>("velocidade");
        QTest::addColumn<double>("resistencia");
        QTest::addColumn<int>("maxMs");
        QTest::addColumn<double>("fim");
        QTest::addColumn<int>("duracao");
        QTest::addColumn<bool>("passaDoLimite");

        QTest::newRow("parado") << -500.0 << 0.0 << 10.0 << 5000 << -500.0 << 300 << false;
        QTest::newRow("lento") << -500.0 << -20.0 << 10.0 << 5000 << -508.0 << 2000 << false;
        QTest::newRow("longo") << -500.0 << -800.0 << 10.0 << 5000 << -1300.0 << 5000 << false;
        QTest::newRow("ate o fim") << -2000.0 << -3000.0 << 10.0 << 5000 << -3000.0 << 2667 << false;
        QTest::newRow("do topo para baixo") << 0.0 << 2000.0 << 10.0 << 5000 << 0.0 << 1000 << true;
        QTest::newRow("de volta ao topo") << 60.0 << 0.0 << 10.0 << 5000 << 0.0 << 300 << false;
        QTest::newRow("rapido") << -500.0 << -400.0 << 1.0 << 3000 << -740.0 << 3000 << false;
    }
    void planoDoArremesso()
    {
        QFETCH(double, inicio);
        QFETCH(double, velocidade);
        QFETCH(double, resistencia);
        QFETCH(int, maxMs);
        QFETCH(double, fim);
        QFETCH(int, duracao);
        QFETCH(bool, passaDoLimite);
        Arremesso::Parametros p;
        p.inicio = inicio;
        p.velocidade = velocidade;
        p.minimo = -3000;
        p.maximo = 0;
        p.resistencia = resistencia;
        p.duracaoMaximaMs = maxMs;
        const Arremesso a = Arremesso::calcular(p);
        QCOMPARE(a.duracaoMs(), duracao);
        QVERIFY(qAbs(a.fim() - fim) < 1e-6);
        QCOMPARE(a.valorEm(0), inicio);
        QCOMPARE(a.valorEm(1), a.fim());
        // The start velocity is the release velocity.
        const double dp = 1e-6;
        const double v0 = (a.valorEm(dp) - a.valorEm(0)) / (dp * a.duracaoMs() / 1000.0);
        QVERIFY2(qAbs(v0 - velocidade) < qMax(1.0, qAbs(velocidade) * 1e-3), qPrintable(QString::number(v0)));
        bool passou = false;
        for (int i = 0; i <= 100; ++i) {
            const double y = a.valorEm(i / 100.0);
            passou = passou || y > 1e-9 + 0 || y < -3000 - 1e-9;
        }
        QCOMPARE(passou && inicio <= 0, passaDoLimite);

        // Run on the clock, it ends exactly on its end value.
        QObject dono;
        double valor = qQNaN();
        bool terminou = false;
        a.iniciar(&dono, [&](double v) { valor = v; }, [&] { terminou = true; });
        m_relogio->avancar(a.duracaoMs() + 50);
        QVERIFY(terminou);
        QCOMPARE(valor, a.fim());
    }

    // A wheel turn over a piece that keeps its own gestures moves nothing (unless every press
    // drags); inside nested containers the innermost one that can move takes it, and one
    // whose content fits lets it through to the outer one.
    void rodaComoArrasto_data()
    {
        QTest::addColumn<QString>("peca");
        QTest::addColumn<bool>("impedir");
        QTest::addColumn<double>("esperado");
        QTest::newRow("fundo") << "_fundo" << false << -50.0;
        QTest::newRow("slider guarda") << "_slider" << false << 0.0;
        QTest::newRow("_item guarda") << "_item3" << false << 0.0;
        QTest::newRow("lista rola no slider") << "_slider" << true << -50.0;
    }
    void rodaComoArrasto()
    {
        QFETCH(QString, peca);
        QFETCH(bool, impedir);
        QFETCH(double, esperado);
        auto [tela, scroll] = montarLista(20, impedir);
        auto *p = tela->linhas.at(1)->adicionar(Forma::retangulo(0, 10, 200, 80, Qt::red), peca);
        Q_UNUSED(p);
        m_palco->roteador()->rodar(QPointF(100, PASSO + 50), -50);
        QCOMPARE(scroll->getY(), esperado);
        QVERIFY(!scroll->isArrastando());
    }
    void rodaAninhada()
    {
        auto [tela, externo] = montarLista(20, true);
        // A short inner container on row 0 (content fits) and a tall one on row 3.
        auto criarInterno = [&, tela = tela](int linha, double altura) {
            auto *conteudo = new MolduraExtended();
            conteudo->adicionar(Forma::retangulo(0, 0, 200, altura, Qt::blue));
            auto *interno = tela->linhas.at(linha)->adicionar(new ScrollVertical(), QStringLiteral("interno"));
            interno->criar(200, 80, conteudo, true);
            interno->iniciar();
            return interno;
        };
        ScrollVertical *curto = criarInterno(0, 50);
        ScrollVertical *alto = criarInterno(3, 300);
        Roteador *r = m_palco->roteador();
        r->rodar(QPointF(100, 3 * PASSO + 40), -30);
        QCOMPARE(alto->getY(), -30.0);
        QCOMPARE(externo->getY(), 0.0);
        externo->setarPosicao(0);
        r->rodar(QPointF(100, 40), -30);
        QCOMPARE(curto->getY(), 0.0);
        QCOMPARE(externo->getY(), -30.0);
        QCOMPARE(tela->chamadas > 0, true); // the call-back ran, as for a drag
    }

private:
    struct Lista {
        TelaTeste *tela;
        ScrollVertical *scroll;
    };
    // A list screen with `n` rows stacked before criar, armed, at the stage's origin.
    Lista montarLista(int n, bool impedir, bool rapido = false)
    {
        auto *tela = m_palco->raiz()->adicionar(new TelaTeste(), QStringLiteral("tela"));
        auto *holder = new MolduraExtended();
        auto *scroll = tela->adicionar(new ScrollVertical(), QStringLiteral("scroll"));
        tela->scroll = scroll;
        for (int i = 0; i < n; ++i) {
            auto *l = holder->adicionar(new LinhaTeste(i));
            l->setY(i * PASSO);
            tela->linhas << l;
        }
        scroll->criar(W, H, holder, impedir, true, nullptr, rapido);
        for (LinhaTeste *l : tela->linhas)
            l->updateState(scroll->getY(), H);
        scroll->iniciar();
        return {tela, scroll};
    }

    // Presses at y, moves `n` times by `passo` every 16 ms and lifts.
    void arrastar(Roteador *r, double y, double passo, int n)
    {
        r->pressionar(QPointF(200, y));
        for (int i = 0; i < n; ++i) {
            m_relogio->avancar(16);
            y += passo;
            r->mover(QPointF(200, y));
        }
        r->soltar(QPointF(200, y));
    }

    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
};

QTEST_MAIN(TesteScroll)
#include "tst_scroll.moc"
