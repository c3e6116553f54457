#include "EstadoGlobal.h"

// The four shelf games: the tests of each game as tables of arrangements, the error marks,
// the drop rule, game 3's column rule, game 4's toggles and start displays, the shuffles'
// column invariants, and drag and swap through the input router on the virtual clock.
#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "training/Game.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// Puts tile k of the table at position index posicao[k] (column = index / 5, row = index % 5).
void arranjar(Game &g, const std::vector<int> &posicao)
{
    for (size_t k = 0; k < posicao.size(); ++k) {
        g.slots_[k]->setColunaLinha(posicao[k] / 5, posicao[k] % 5);
        g.slots_[k]->setPos(g.slots_[k]->getXCorrente(), g.slots_[k]->getYCorrente());
    }
}

std::vector<int> identidade()
{
    std::vector<int> p(20);
    for (int i = 0; i < 20; ++i)
        p[size_t(i)] = i;
    return p;
}

std::vector<int> trocar(std::vector<int> p, const QList<QPair<int, int>> &trocas)
{
    for (const auto &[a, b] : trocas)
        std::swap(p[size_t(a)], p[size_t(b)]);
    return p;
}

QSet<int> marcados(const Game &g)
{
    QSet<int> m;
    for (size_t k = 0; k < g.slots_.size(); ++k)
        if (g.slots_[k]->isErroTocando() && g.slots_[k]->filhoPorNome(QStringLiteral("_erro"))->isVisible())
            m.insert(int(k));
    return m;
}

QPointF centro(GameSlot *s) { return s->mapToScene(QPointF(GameSlot::tamanho.width() / 2, GameSlot::tamanho.height() / 2)); }

} // namespace

class TestePrateleira : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;

    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QSizeF m_tamanhoAntes;

    template <class G>
    G *novo()
    {
        auto *g = new G(500, 700);
        m_palco->raiz()->adicionar(g);
        return g;
    }

private slots:
    void initTestCase()
    {
        m_tamanhoAntes = GameSlot::tamanho;
    }
    void init()
    {
        m_estado.emplace().tela(563, 1000);
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(563, 1000));
        GameSlot::aleatorio = [] { return 0.0; };
        GameSlot::tamanho = m_tamanhoAntes;
    }
    void cleanup()
    {
        m_palco.reset();
        m_relogio.reset();
        GameSlot::aleatorio = nullptr;
        GameSlot::tamanho = m_tamanhoAntes;
        m_estado.reset();
    }

    void construcao()
    {
        auto *g = new Game2(500, 700);
        int completos = 0;
        connect(g, &Game::completo, this, [&] { ++completos; });
        QVERIFY(!g->genero()->isVisible());
        QCOMPARE(g->genero()->quadroAtual(), 2);
        QVERIFY(g->prateleiraInterna()->isVisible());
        m_palco->raiz()->adicionar(g);
        QCOMPARE(completos, 1);
        QCOMPARE(g->slots_.size(), size_t(20));
        // Fitted before the tiles: the width takes the box, the height follows (or the reverse).
        QVERIFY(qAbs(Exibicao::largura(g) - 500) < 0.5 || qAbs(Exibicao::altura(g) - 700) < 0.5);
        QSet<int> indices;
        for (GameSlot *s : g->slots_) {
            QVERIFY(!s->isVisible());
            indices.insert(s->indice());
            QCOMPARE(s->pos(), QPointF(s->getXCorrente(), s->getYCorrente()));
        }
        QCOMPARE(indices.size(), 20);
        g->iniciarGame();
        QVERIFY(g->genero()->isVisible());
        QVERIFY(!g->prateleiraInterna()->isVisible());
        for (GameSlot *s : g->slots_)
            QVERIFY(s->isVisible());
        auto *g1 = novo<Game1>();
        QCOMPARE(g1->childItems().last(), g1->menino()); // the boy in front of the tiles
        QCOMPARE(novo<Game3>()->genero()->quadroAtual(), 3);
        QCOMPARE(novo<Game4>()->genero()->quadroAtual(), 1);
    }

    // (game, arrangement) -> (result, exactly the tiles that play their mark).
    void testes_data()
    {
        QTest::addColumn<int>("jogo");
        QTest::addColumn<std::vector<int>>("posicao");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QSet<int>>("errados");
        const std::vector<int> id = identidade();
        QTest::newRow("1 certo") << 1 << id << true << QSet<int>{};
        QTest::newRow("1 masculinos entre si") << 1 << trocar(id, {{0, 9}, {3, 7}}) << true << QSet<int>{};
        QTest::newRow("1 dois errados") << 1 << trocar(id, {{0, 10}}) << false << QSet<int>{0, 10};
        QTest::newRow("2 certo") << 2 << id << true << QSet<int>{};
        QTest::newRow("2 dentro da linha") << 2 << trocar(id, {{0, 3}, {8, 10}}) << true << QSet<int>{};
        std::vector<int> ciclo = id; // three tiles of three lines, each in the next one's cell
        ciclo[0] = 4, ciclo[4] = 8, ciclo[8] = 0;
        QTest::newRow("2 três errados") << 2 << ciclo << false << QSet<int>{0, 4, 8};
        QTest::newRow("2 linhas trocadas") << 2 << trocar(id, {{0, 4}, {17, 16}}) << false << QSet<int>{0, 4, 16, 17};
        QTest::newRow("3 certo") << 3 << id << true << QSet<int>{};
        QTest::newRow("3 mesma faixa") << 3 << trocar(id, {{0, 1}, {8, 9}}) << true << QSet<int>{};
        QTest::newRow("3 faixas trocadas") << 3 << trocar(id, {{0, 4}, {5, 6}}) << false << QSet<int>{0, 4, 5, 6};
    }
    void testes()
    {
        QFETCH(int, jogo);
        QFETCH(std::vector<int>, posicao);
        QFETCH(bool, ok);
        QFETCH(QSet<int>, errados);
        Game *g = jogo == 1 ? static_cast<Game *>(novo<Game1>()) : jogo == 2 ? static_cast<Game *>(novo<Game2>())
                                                                             : static_cast<Game *>(novo<Game3>());
        g->iniciarGame();
        arranjar(*g, posicao);
        QCOMPARE(g->isVerificarOk(), ok);
        QCOMPARE(marcados(*g), errados);
        // The marks hide after their last frame and play again at a second test.
        m_relogio->avancar(GameSlot::QUADROS_ERRO * GameSlot::MS_POR_QUADRO_ERRO + 100);
        QCOMPARE(marcados(*g), QSet<int>{});
        for (GameSlot *s : g->slots_)
            QVERIFY(!s->filhoPorNome(QStringLiteral("_erro"))->isVisible());
        QCOMPARE(g->isVerificarOk(), ok);
        m_relogio->avancar(100);
        QCOMPARE(marcados(*g), errados);
        QCOMPARE(g->isVerificarOk(), ok); // restarted while still playing
        QCOMPARE(marcados(*g), errados);
    }

    void tabelasDosJogos()
    {
        auto *g2 = novo<Game2>();
        const int linhas[] = {3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 4, 4, 4, 0, 0, 0, 5, 5, 5};
        const int tenis2[] = {20, 40, 41, 12, 37, 14, 38, 13, 35, 16, 18, 11, 19, 33, 17, 34, 36, 15, 39, 42};
        for (int k = 0; k < 20; ++k) {
            QCOMPARE(g2->slots_[size_t(k)]->linhaMarca(), linhas[k]);
            QCOMPARE(g2->slots_[size_t(k)]->idTenis(), tenis2[k]);
            QCOMPARE(g2->slots_[size_t(k)]->filho<MolduraExtended>(QStringLiteral("_linhas"))->quadroAtual(), linhas[k] + 1);
            QCOMPARE(g2->slots_[size_t(k)]->dinheiro(), -1);
        }
        auto *g3 = novo<Game3>();
        const int tenis3[] = {1, 30, 31, 32, 7, 27, 4, 28, 10, 29, 24, 25, 26, 6, 2, 9, 21, 22, 8, 23};
        const int faixas[] = {2, 2, 1, 1, 0, 2, 1, 1, 0, 0, 2, 2, 1, 1, 0, 2, 2, 1, 1, 0};
        for (int k = 0; k < 20; ++k) {
            QCOMPARE(g3->slots_[size_t(k)]->idTenis(), tenis3[k]);
            QCOMPARE(g3->slots_[size_t(k)]->dinheiro(), faixas[k]);
            QCOMPARE(g3->slots_[size_t(k)]->linhaMarca(), 3 - k / 5);
            QCOMPARE(g3->slots_[size_t(k)]->filho<MolduraExtended>(QStringLiteral("_cifrao"))->quadroAtual(), faixas[k] + 1);
        }
    }

    void game4Alternancia()
    {
        const QSet<int> sempreErrados{0, 5, 6, 7, 10, 14, 19};
        for (double r : {0.0, 0.9}) {
            GameSlot::aleatorio = [r] { return r; };
            auto *g = novo<Game4>();
            for (int k = 0; k < 20; ++k)
                QCOMPARE(g->slots_[size_t(k)]->quadroConjunto(), sempreErrados.contains(k) || r >= 0.5 ? 2 : 1);
            delete g;
        }
        GameSlot::aleatorio = [] { return 0.0; };
        auto *g = novo<Game4>();
        g->iniciarGame();
        QVERIFY(!g->isVerificarOk());
        QCOMPARE(marcados(*g), sempreErrados);
        // A tap on a tile's button toggles it; twice restores it; tiles never move.
        GameSlot *s = g->slots_[0];
        const QPointF antes = s->pos();
        m_palco->roteador()->tocar(centro(s));
        QCOMPARE(s->quadroConjunto(), 1);
        m_palco->roteador()->tocar(centro(s));
        QCOMPARE(s->quadroConjunto(), 2);
        QCOMPARE(s->pos(), antes);
        for (int k : sempreErrados)
            m_palco->roteador()->tocar(centro(g->slots_[size_t(k)]));
        QVERIFY(g->isVerificarOk());
        g->terminarGame();
        QVERIFY(g->slots_.empty());
    }

    void quadroInicial_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("quadro");
        QTest::newRow("0") << 0.0 << 1;
        QTest::newRow("0.4999") << 0.4999 << 1;
        QTest::newRow("0.5") << 0.5 << 2;
        QTest::newRow("0.9999") << 0.9999 << 2;
    }
    void quadroInicial()
    {
        QFETCH(double, r);
        QFETCH(int, quadro);
        QCOMPARE(GameSlot::quadroInicial(r), quadro);
    }

    // Games 3 and 4 keep every tile in the columns of its block, whatever the shuffle.
    void invariantesDasColunas()
    {
        Game3 g3(500, 700);
        Game4 g4(500, 700);
        QSet<QList<int>> vistos;
        for (int n = 0; n < 500; ++n) {
            const std::vector<int> a = g3.embaralhar();
            const std::vector<int> b = g4.embaralhar();
            for (int i = 0; i < 20; ++i) {
                QCOMPARE(a[size_t(i)] / 5, i / 5);
                QCOMPARE(b[size_t(i)] / 10, i / 10);
            }
            vistos.insert(QList<int>(a.begin(), a.end()));
        }
        QVERIFY(vistos.size() > 400); // shuffled, not fixed
    }

    // Table order wins over nearness when two homes are in reach (tiles lower than 0.8 of
    // their width).
    void regraDaSoltura()
    {
        GameSlot::tamanho = QSizeF(100, 30);
        auto *g = novo<Game1>();
        g->iniciarGame();
        arranjar(*g, identidade());
        GameSlot *selecionado = g->slots_[10];
        GameSlot *cedo = g->slots_[0];  // cell (0, 0), home (72, 0)
        GameSlot *perto = g->slots_[1]; // cell (0, 1), home (72, 30)
        selecionado->setPos(72, 25);    // 25 from the first, 5 from the second
        QCOMPARE(g->alvo(selecionado), cedo);
        selecionado->setPos(72, 42);    // only the second (12) and the third (18) in reach
        QCOMPARE(g->alvo(selecionado), perto);
        selecionado->setPos(300, 400);
        QCOMPARE(g->alvo(selecionado), nullptr);
    }

    void arrastarETrocar()
    {
        auto *g = novo<Game1>();
        g->sumirMenino(); // as the training does before play
        g->iniciarGame();
        arranjar(*g, identidade());
        Roteador *r = m_palco->roteador();
        GameSlot *a = g->slots_[0];  // men's, cell (0, 0)
        GameSlot *b = g->slots_[10]; // women's, cell (2, 0)
        // A small move near its own home: it glides back, no exchange.
        r->pressionar(centro(a));
        QCOMPARE(g->ultimoSelecionado.data(), a);
        QCOMPARE(g->childItems().last(), a);
        r->mover(centro(a) + QPointF(10, 8));
        r->soltar(centro(a) + QPointF(10, 8));
        QCOMPARE(a->indice(), 0);
        m_relogio->avancar(Game::DESLIZE_MS + 50);
        QCOMPARE(a->pos(), QPointF(a->getXCorrente(), a->getYCorrente()));

        // Dropped on another tile: the cells change at the drop, the glides take 0.5 s.
        const QPointF destino = centro(b);
        r->pressionar(centro(a));
        r->mover(destino);
        r->soltar(destino);
        QVERIFY(!g->ultimoSelecionado);
        QCOMPARE(a->indice(), 10);
        QCOMPARE(b->indice(), 0);
        QVERIFY(!g->isVerificarOk()); // judged on the exchanged cells during the glide
        QCOMPARE(marcados(*g), (QSet<int>{0, 10}));
        m_relogio->avancar(Game::DESLIZE_MS / 2);
        QVERIFY(b->pos() != QPointF(b->getXCorrente(), b->getYCorrente()));
        m_relogio->avancar(Game::DESLIZE_MS);
        QCOMPARE(a->pos(), QPointF(a->getXCorrente(), a->getYCorrente()));
        QCOMPARE(b->pos(), QPointF(b->getXCorrente(), b->getYCorrente()));
        // A release with nothing selected does nothing.
        r->soltar(QPointF(5, 5));
        QCOMPARE(a->indice(), 10);
    }

    void game3SoNaColuna()
    {
        auto *g = novo<Game3>();
        g->iniciarGame();
        arranjar(*g, identidade());
        Roteador *r = m_palco->roteador();
        GameSlot *a = g->slots_[0]; // column 0
        GameSlot *outraColuna = g->slots_[5];
        r->pressionar(centro(a));
        for (GameSlot *s : g->slots_)
            QCOMPARE(s->opacity(), s->coluna == 0 ? 1.0 : 0.2);
        r->mover(centro(outraColuna));
        r->soltar(centro(outraColuna));
        for (GameSlot *s : g->slots_)
            QCOMPARE(s->opacity(), 1.0);
        QCOMPARE(a->indice(), 0);
        QCOMPARE(outraColuna->indice(), 5);
        m_relogio->avancar(Game::DESLIZE_MS + 50);
        QCOMPARE(a->pos(), QPointF(a->getXCorrente(), a->getYCorrente()));
        // Within its column it swaps.
        GameSlot *mesma = g->slots_[4];
        r->pressionar(centro(a));
        r->mover(centro(mesma));
        r->soltar(centro(mesma));
        QCOMPARE(a->indice(), 4);
        QCOMPARE(mesma->indice(), 0);
    }

    // One drag frame stays well under 4 ms (the figure goes to the issue note).
    void quadroDeArrasto()
    {
        auto *g = novo<Game1>();
        g->sumirMenino();
        g->iniciarGame();
        Roteador *r = m_palco->roteador();
        GameSlot *a = g->slots_[0];
        r->pressionar(centro(a));
        QCOMPARE(g->ultimoSelecionado.data(), a);
        QElapsedTimer t;
        t.start();
        const int quadros = 200;
        for (int i = 0; i < quadros; ++i)
            r->mover(centro(a) + QPointF(i % 40, i % 30));
        const double ms = double(t.nsecsElapsed()) / 1e6 / quadros;
        r->soltar(centro(a));
        qInfo("um quadro de arrasto: %.3f ms", ms);
        QVERIFY(ms < 4.0);
    }
};

QTEST_MAIN(TestePrateleira)
#include "tst_prateleira.moc"
