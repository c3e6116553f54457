/*
 * Runs the training screen in a real controller, stage and input router, and checks it through its
 * state, its visible children and the sounds and calls it logs. Each test begins with abrir(),
 * walks on with taps on the main button, and sets tile cells directly with acertar() or errar()
 * just before the tap that judges them. The sound, trace and diary logs are shared by the whole
 * program, so they are cleared before a count that must start from nothing.
 */
#include "EstadoGlobal.h"

// The planogram training inside the controller (test screens around it): the state walk of
// the main button with scripted test results, the tip of game 2, the final view and leaving.
#include "../shell/TelasTeste.h"

#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "plataforma/Roteador.h"
#include "plataforma/Som.h"
#include "shell/Main.h"
#include "training/Game.h"
#include "training/PlanogramaTreineTela.h"

#include <QTest>

#include <memory>

namespace {

// Game 1-3: every tile in its table cell (right in each game's table); game 4: all turned right.
void acertar(Game *g)
{
    // Cells run down each column, five rows to a column: tile 7 goes to column 7 / 5 = 1, row 7 %
    // 5 = 2. Only the cell changes, with no setPos(), because a test judges cells and not where a
    // tile is drawn.
    for (size_t k = 0; k < g->slots_.size(); ++k) {
        GameSlot *s = g->slots_[k];
        s->setColunaLinha(int(k) / 5, int(k) % 5);
        // Toggles only tiles showing frame 2, so a second call leaves a right arrangement right.
        if (s->isRandom() && s->quadroConjunto() == 2)
            s->alternar();
    }
}

// A known wrong arrangement for each game.
void errar(Game *g)
{
    // Starting from the right arrangement makes the result the same at every call; otherwise a
    // second errar() could swap the two tiles back.
    acertar(g);
    GameSlot *a = g->slots_[0];
    if (a->isRandom()) {
        a->alternar();
        return;
    }
    // The partner must make the swap wrong under each game's own rule. Tile 19 differs from tile 0
    // in both game 1's group and game 2's line. Game 3 keeps tiles in their column, so it takes
    // tile 4: same column 0, but band 0 against tile 0's band 2. Tile 1 would not do, as it shares
    // band 2.
    GameSlot *b = g->slots_[qobject_cast<Game3 *>(g) ? 4 : 19];
    // Tile a's cell is saved first, since the next call overwrites it.
    const int c = a->coluna, l = a->linha;
    a->setColunaLinha(b->coluna, b->linha);
    b->setColunaLinha(c, l);
}

int contar(const QString &chamada) { return Rastro::chamadas().count(chamada); }

} // namespace

class TestePlanogramaTreine : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;

    // Declared in the order init() builds them, so destruction in reverse matches cleanup():
    // scene, stage, clock, then global state.
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<Cena> m_cena;

    // Looked up at each call, so after a reopening it gives the new screen while a pointer taken
    // earlier still names the old one.
    PlanogramaTreineTela *tela() const { return m_cena->topo<PlanogramaTreineTela>(); }

    // Passes through the hub as a user would. App::telas then holds one entry, and the tests read
    // an empty list as being back at the hub.
    void abrir()
    {
        m_cena->app->onMenuPrincipalPlanograma();
        m_cena->app->onAbrirPlanogramaTreine();
        QVERIFY(tela());
        QCOMPARE(m_cena->titulo(), QStringLiteral("PLANOGRAMA"));
    }

    QGraphicsObject *peca(const char *nome) const { return tela()->filhoPorNome(QString::fromLatin1(nome)); }
    // A missing child counts as not visible, so a negative check is met by an absent child as well
    // as by a hidden one.
    bool visivel(const char *nome) const { return peca(nome) && peca(nome)->isVisible(); }

    // The tap goes to a scene point, the centre of the item's bounds, and not to the item itself,
    // so the router decides who receives it.
    void tocar(QGraphicsItem *item)
    {
        m_palco->roteador()->tocar(item->mapToScene(Exibicao::limitesLocais(item).center()));
    }
    void tocarBotao() { tocar(peca("_button")); }

private slots:
    void initTestCase()
    {
        // Som::tocados is still filled in silent mode; the sound checks depend on that.
        Som::silencioso = true;
    }
    void init()
    {
        m_estado.emplace().tela(563, 1000);
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(563, 1000));
        m_cena = std::make_unique<Cena>();
        App::fabricas.planogramaTreineTela = [] { return new PlanogramaTreineTela; };
        m_palco->raiz()->adicionar(m_cena->app);
        // Drops whatever building the scene logged, so later counts cover only the test's own
        // steps.
        Rastro::limpar();
        Som::tocados.clear();
    }
    void cleanup()
    {
        m_cena.reset();
        m_palco.reset();
        // Pending events run here while the virtual clock and the global state still exist.
        QCoreApplication::processEvents();
        m_relogio.reset();
        m_estado.reset();
    }

    void caminhoDosEstados()
    {
        abrir();
        PlanogramaTreineTela *t = tela();
        using T = PlanogramaTreineTela;
        QCOMPARE(t->estado, T::SEGUNDA_MENSAGEM);
        QCOMPARE(t->rotulo(), T::PROXIMO);
        QVERIFY(t->game1 && !t->game2);
        QCOMPARE(t->game1->balao()->quadroAtual(), 1);
        QVERIFY(t->game1->menino()->isVisible());
        QVERIFY(!visivel("_tituloAmarelo"));
        QVERIFY(!visivel("_mascara"));
        // Three taps lead from the opening message to the first playable state, which is why the
        // other tests begin with a loop of three.
        const QList<QPair<QString, QString>> passos = {
            {T::ESTADO_GAME1, T::INICIAR}, {T::ESTADO_DICA1, T::OK}, {T::ESTADO_GAME1_VERIFICAR, T::VERIFICAR}};
        for (const auto &[estado, rotulo] : passos) {
            tocarBotao();
            QCOMPARE(t->estado, estado);
            QCOMPARE(t->rotulo(), rotulo);
            // Comparing with the state checks both sides: the view must show in its own step and
            // be hidden in the other two.
            QCOMPARE(visivel("_tituloAmarelo"), estado == T::ESTADO_GAME1);
            QCOMPARE(visivel("_dica1Tarja"), estado == T::ESTADO_DICA1);
            QVERIFY(!visivel("_dicaAnime"));
        }
        QCOMPARE(t->game1->balao()->quadroAtual(), 2);
        QVERIFY(!t->game1->menino()->isVisible());
        QVERIFY(t->game1->isIniciado());

        // Each game: a wrong test plays SomRuim and stays; a right one SomBom and the view
        // between games, whose "INICIAR" starts the next game.
        const QString jogos[] = {T::ESTADO_GAME1_VERIFICAR, T::ESTADO_GAME2, T::ESTADO_GAME3};
        const QString dicas[] = {T::ESTADO_DICA2, T::ESTADO_DICA3, T::ESTADO_DICA4};
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(t->estado, jogos[j]);
            QCOMPARE(visivel("_dicaAnime"), j == 1);
            errar(t->gameAtual());
            tocarBotao();
            tocarBotao();
            QCOMPARE(Som::tocados, (QStringList{T::SOM_RUIM, T::SOM_RUIM}));
            QCOMPARE(t->estado, jogos[j]);
            Som::tocados.clear();
            // Kept only to compare addresses after the right test; by then gameAtual() is already
            // the next game, built but not started.
            Game *antes = t->gameAtual();
            acertar(antes);
            tocarBotao();
            QCOMPARE(Som::tocados, QStringList{T::SOM_BOM});
            Som::tocados.clear();
            QCOMPARE(t->estado, dicas[j]);
            QCOMPARE(t->rotulo(), T::INICIAR);
            QVERIFY(t->gameAtual() && t->gameAtual() != antes);
            QVERIFY(!t->gameAtual()->isIniciado());
            QVERIFY(visivel("_tarjaAzulAmarela") && visivel("_mascara"));
            QCOMPARE(t->filho<MolduraExtended>(QStringLiteral("_textosProximo"))->quadroAtual(), j + 1);
            QCOMPARE(t->filho<MolduraExtended>(QStringLiteral("_menino3"))->quadroAtual(), j + 1);
            QCOMPARE(visivel("_tenisLoop"), j == 2);
            QVERIFY(!visivel("_dicaAnime"));
            QCOMPARE(t->childItems().isEmpty(), false);
            tocarBotao();
            QVERIFY(!visivel("_tarjaAzulAmarela") && !visivel("_mascara") && !visivel("_tenisLoop"));
            QVERIFY(t->gameAtual()->isIniciado());
            QCOMPARE(t->rotulo(), T::VERIFICAR);
        }
        QCOMPARE(t->estado, T::ESTADO_GAME4);
        QVERIFY(!visivel("_dicaAnime"));
        QCOMPARE(contar(QStringLiteral("ObjetivosControle::verificar PLANOGRAMA 3")), 0);
        acertar(t->gameAtual());
        tocarBotao();
        QCOMPARE(Som::tocados, QStringList{T::SOM_FINAL});
        QVERIFY(t->isFinal());
        // The final view has no state of its own: estado stays at game 4 and isFinal() tells the
        // two apart.
        QCOMPARE(t->estado, T::ESTADO_GAME4);
        QVERIFY(!visivel("_button") && !visivel("_titulo") && !visivel("_tarjaCinza"));
        QVERIFY(visivel("_botaoFinal") && visivel("_parabensFinal"));
        QCOMPARE(t->filho<MolduraExtended>(QStringLiteral("_menino3"))->quadroAtual(), 4);
        QCOMPARE(contar(QStringLiteral("ObjetivosControle::verificar PLANOGRAMA 3")), 1);
        QVERIFY(!t->gameAtual());
        QCOMPARE(App::telas.size(), 1); // the finishing tap did not leave

        // The next tap anywhere makes one Back step, back to the hub.
        diario().clear();
        tocar(peca("_raio"));
        QVERIFY(App::telas.isEmpty());
        QVERIFY(diario().contains(QStringLiteral("planogramaTela.reiniciar")));
    }

    void dicaDoJogo2()
    {
        abrir();
        PlanogramaTreineTela *t = tela();
        for (int i = 0; i < 3; ++i)
            tocarBotao();
        acertar(t->gameAtual());
        tocarBotao(); // game 1 right
        tocarBotao(); // game 2 starts
        QCOMPARE(t->estado, PlanogramaTreineTela::ESTADO_GAME2);
        Game *g = t->gameAtual();
        errar(g);

        // A press on a tile only closes the tip: no drag.
        tocar(peca("_dicaAnime"));
        QVERIFY(t->isDicaAberta());
        // Press and release are sent apart to show that the tip closes on the press itself, with
        // no tile selected.
        m_palco->roteador()->pressionar(g->slots_[3]->mapToScene(QPointF(60, 56)));
        QVERIFY(!t->isDicaAberta());
        QVERIFY(!g->ultimoSelecionado);
        m_palco->roteador()->soltar(g->slots_[3]->mapToScene(QPointF(60, 56)));

        // A press on "VERIFICAR" only closes it: no test, no sound.
        Som::tocados.clear();
        tocar(peca("_dicaAnime"));
        tocarBotao();
        QVERIFY(!t->isDicaAberta());
        QVERIFY(Som::tocados.isEmpty());
        QCOMPARE(t->estado, PlanogramaTreineTela::ESTADO_GAME2);

        // A press on the bar's Back button leaves it open; the Back step closes it once and
        // the arrangement stays.
        auto *voltar = m_palco->raiz()->adicionar(Forma::retangulo(0, 0, 72, 72, Qt::red), QStringLiteral("_voltarBTN"));
        voltar->setZValue(100);
        tocar(peca("_dicaAnime"));
        // After errar() tile 0 is at column 3, row 4, index 3 * 5 + 4 = 19, so a rebuilt or reset
        // arrangement would show here.
        const int indice = g->slots_[0]->indice();
        tocar(voltar);
        QVERIFY(t->isDicaAberta());
        // Nothing listens to this button, so the Back step is called by hand. The first closes the
        // tip and keeps the screen; the second leaves.
        m_cena->app->onBarraVoltar();
        QVERIFY(!t->isDicaAberta());
        QCOMPARE(App::telas.size(), 1);
        QCOMPARE(g->slots_[0]->indice(), indice);
        m_cena->app->onBarraVoltar();
        QVERIFY(App::telas.isEmpty());
        delete voltar;
    }

    void finalBotoesDaBarra()
    {
        abrir();
        PlanogramaTreineTela *t = tela();
        for (int i = 0; i < 3; ++i)
            tocarBotao();
        // Each game takes one tap to judge and one to start the next. The fourth gets no second
        // tap, because any tap on the final view leaves it.
        for (int j = 0; j < 4; ++j) {
            acertar(t->gameAtual());
            tocarBotao();
            if (j < 3)
                tocarBotao();
        }
        QVERIFY(t->isFinal());
        // The final view's layout: the boy stands on the text band; the rays fill the space
        // between the congratulation band and the text band; nothing under the bar.
        auto caixa = [this](const char *n) { return peca(n)->mapRectToScene(Exibicao::limitesLocais(peca(n))); };
        QVERIFY(qAbs(caixa("_menino3").bottom() - caixa("_textoFinalFundo").top()) < 15);
        // From here the bands must meet edge to edge once rounded, while the boy above may be off
        // by up to 15 units.
        QCOMPARE(qRound(caixa("_raio").top()), qRound(caixa("_parabensFinalFundo").bottom()));
        QCOMPARE(qRound(caixa("_raio").bottom()), qRound(caixa("_textoFinalFundo").top()));
        QCOMPARE(qRound(caixa("_textoFinalFundo").bottom()), qRound(caixa("_botaoFinal").top()));
        QVERIFY(caixa("_menino3").top() > PlanogramaTreineTela::TOPO);
        // The bar's Back button: exactly one Back step (its own), none from the final view.
        auto *voltar = m_palco->raiz()->adicionar(Forma::retangulo(0, 0, 72, 72, Qt::red), QStringLiteral("_voltarBTN"));
        voltar->setZValue(100);
        int passos = 0;
        // Here the button makes its own Back step. passos counts its clicks, and the single hub
        // entry in the diary shows that the final view did not add another return.
        Roteador::atual()->ouvir(voltar, Roteador::CLICK, this, [&](EventoToque &) {
            ++passos;
            m_cena->app->onBarraVoltar();
        });
        diario().clear();
        tocar(voltar);
        QCOMPARE(passos, 1);
        QVERIFY(App::telas.isEmpty());
        QCOMPARE(diario().count(QStringLiteral("planogramaTela.reiniciar")), 1);
        delete voltar;
    }

    void sairEReabrir()
    {
        abrir();
        PlanogramaTreineTela *t = tela();
        for (int i = 0; i < 3; ++i)
            tocarBotao();
        acertar(t->gameAtual());
        tocarBotao();
        tocarBotao();
        acertar(t->gameAtual());
        tocarBotao();
        tocarBotao();
        QCOMPARE(t->estado, PlanogramaTreineTela::ESTADO_GAME3);
        m_cena->app->onBarraVoltar();
        QVERIFY(App::telas.isEmpty());
        // Lets work left over from the closed screen finish before a new one opens; from here on t
        // is only compared, not used.
        QCoreApplication::processEvents();
        m_cena->app->onAbrirPlanogramaTreine();
        QVERIFY(tela() && tela() != t);
        // Leaving in game 3 carries nothing over: the new screen starts at the opening message
        // with game 1 unstarted and its 20 tiles in place.
        QCOMPARE(tela()->estado, PlanogramaTreineTela::SEGUNDA_MENSAGEM);
        QVERIFY(tela()->game1 && !tela()->game1->isIniciado());
        QCOMPARE(tela()->game1->slots_.size(), size_t(20));
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(TestePlanogramaTreine)
#include "tst_planogramatreine.moc"
