#include "passeio/PasseioPlanograma.h"

#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "passeio/Passeio.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "training/Game.h"
#include "training/PlanogramaTreineTela.h"

#include <QThreadPool>

namespace {

App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

PlanogramaTreineTela *tela()
{
    App *a = app();
    return a ? qobject_cast<PlanogramaTreineTela *>(a->tela("planogramaTreineTela")) : nullptr;
}

void tocar(const char *nome)
{
    PlanogramaTreineTela *t = tela();
    QGraphicsObject *o = t ? t->filhoPorNome(QString::fromLatin1(nome)) : nullptr;
    if (o)
        Roteador::atual()->tocar(o->mapToScene(Exibicao::limitesLocais(o).center()));
}

QPointF centro(GameSlot *s) { return s->mapToScene(QPointF(GameSlot::tamanho.width() / 2, GameSlot::tamanho.height() / 2)); }

// A drag through the router from one tile onto another.
void arrastar(GameSlot *de, GameSlot *para)
{
    Roteador *r = Roteador::atual();
    const QPointF a = centro(de), b = centro(para);
    r->pressionar(a);
    for (int i = 1; i <= 8; ++i)
        r->mover(a + (b - a) * (i / 8.0));
    r->soltar(b);
}

// The walk's player knows the answer: each tile to its table cell (game 4: every tile the
// right way up), by drags and taps through the router.
void resolver(Passeio &p)
{
    PlanogramaTreineTela *t = tela();
    Game *g = t ? t->gameAtual() : nullptr;
    if (!g)
        return;
    for (size_t k = 0; k < g->slots_.size(); ++k) {
        GameSlot *s = g->slots_[k];
        if (s->isRandom()) {
            if (s->quadroConjunto() == 2)
                Roteador::atual()->tocar(centro(s));
            continue;
        }
        if (s->indice() == int(k))
            continue;
        // The tile now in k's cell.
        for (GameSlot *o : g->slots_)
            if (o->indice() == int(k)) {
                arrastar(s, o);
                p.esperar(Game::DESLIZE_MS + 50);
                break;
            }
    }
}

} // namespace

namespace PasseioPlanograma {

void adicionarPassos(Passeio &passeio)
{
    passeio.adicionar({QStringLiteral("treino-mensagem1"), [] {
                           if (App *a = app()) {
                               a->onBarraHome();
                               a->onAbrirPlanogramaTreine();
                           }
                       }, 300});
    passeio.adicionar({QStringLiteral("treino-mensagem2"), [] { tocar("_button"); }, 300});
    passeio.adicionar({QStringLiteral("treino-dica1"), [] { tocar("_button"); }, 300});
    passeio.adicionar({QStringLiteral("treino-jogo1"), [] { tocar("_button"); }, 300});
    // A first swap by a drag, then "VERIFICAR" on a wrong shelf: the marks play.
    passeio.adicionar({QStringLiteral("treino-jogo1-erro"), [&passeio] {
                           PlanogramaTreineTela *t = tela();
                           Game *g = t ? t->gameAtual() : nullptr;
                           if (!g)
                               return;
                           arrastar(g->slots_[0], g->slots_[19]);
                           passeio.esperar(Game::DESLIZE_MS + 50);
                           tocar("_button");
                       }, 200});
    passeio.adicionar({QStringLiteral("treino-entre-jogos"), [&passeio] {
                           passeio.esperar(1000);
                           resolver(passeio);
                           tocar("_button");
                       }, 300});
    passeio.adicionar({QStringLiteral("treino-jogo2"), [] { tocar("_button"); }, 300});
    passeio.adicionar({QStringLiteral("treino-dica-jogo2"), [] { tocar("_dicaAnime"); }, 300,
                       [] {
                           if (PlanogramaTreineTela *t = tela())
                               t->fecharDica();
                       }});
    passeio.adicionar({QStringLiteral("treino-jogo3"), [&passeio] {
                           resolver(passeio);
                           tocar("_button");
                           tocar("_button");
                       }, 300});
    passeio.adicionar({QStringLiteral("treino-jogo4"), [&passeio] {
                           resolver(passeio);
                           tocar("_button");
                           tocar("_button");
                       }, 300});
    passeio.adicionar({QStringLiteral("treino-final"), [&passeio] {
                           resolver(passeio);
                           tocar("_button");
                       }, 600, [] {
                           if (App *a = app())
                               a->onBarraHome();
                       }});
}

} // namespace PasseioPlanograma
