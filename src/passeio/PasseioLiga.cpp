/*
 * Queues the steps that take the walk through the quiz league by taps on scene positions.
 * adicionarCaminhoLiga adds the championship list, one championship and its regulation, then hands
 * over to adicionarCaminhoPartida for a whole match. Each step looks its screens up again through
 * Main::_instance and App::tela instead of keeping a pointer from the step before. The order still
 * counts, since past the first step of each road a step starts on the screen that the previous one
 * left open. A screen that is missing ends the step early or skips its tap.
 */
#include "passeio/PasseioLiga.h"

#include "passeio/Passeio.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "training/QuizLista.h"
#include "training/QuizPartidas.h"
#include "training/QuizTela.h"
#include "ui/Botao.h"
#include "ui/TermoUso.h"
#include "plataforma/Exibicao.h"

#include <QThreadPool>

namespace {
// Null until Main has an instance, so callers test the result before they use it.
App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

// Home, with a search the road before may have left open closed, so that the menu's rows
// take the tap.
void irAoMenu(App *a, MenuPrincipal *menu)
{
    a->onBarraHome();
    if (menu->isPopupBusca())
        menu->onRemoverBusca();
}

// Taps the middle of the item's local limits, mapped to the scene because the router takes scene
// points: limits of 100 by 40 from the origin give the local point (50, 20). A null item or no
// current router makes it do nothing, so a lookup's result can be passed straight in.
void tocarNoCentro(QGraphicsObject *item)
{
    if (item && Roteador::atual())
        Roteador::atual()->tocar(item->mapToScene(Exibicao::limitesLocais(item).center()));
}

// Null when the screen does not exist and also when it is of another type, since qobject_cast
// covers both. Waiting conditions call it afresh at each test, so they judge the screen of that
// moment.
QuizPartidas *campeonato()
{
    App *a = app();
    return a ? qobject_cast<QuizPartidas *>(a->tela("quizPartidas")) : nullptr;
}

QuizTela *partida()
{
    App *a = app();
    return a ? qobject_cast<QuizTela *>(a->tela("quizTela")) : nullptr;
}

// The road through one match: the league from the menu, a championship, a match row and
// its regulation accepted, the start page, a question, the final page and back to the
// championship, where the match played no longer shows and the ranking does.
void adicionarCaminhoPartida(Passeio &p)
{
    // The steps hold p by reference, so the Passeio must outlive them.
    p.adicionar({QStringLiteral("liga-partida-regulamento"), [&p] {
                     App *a = app();
                     auto *menu = a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
                     if (!menu)
                         return;
                     irAoMenu(a, menu);
                     // The point (300, half the row's height) is in the row's own coordinates.
                     // With the row absent or hidden, or with no router, the controller's opener
                     // is called instead, so the road goes on to the list without the tap.
                     if (MenuPrincipalSlot *l = menu->linha(MenuPrincipal::MENU_LIGA); l && l->isVisible() && Roteador::atual())
                         Roteador::atual()->tocar(l->mapToScene(QPointF(300, MenuPrincipalSlot::ALTURA / 2)));
                     else
                         a->onMenuPrincipalQuiz();
                     auto *lista = qobject_cast<QuizLista *>(a->tela("quizLista"));
                     // A null list also ends the wait, otherwise a screen that did not open would
                     // hold the walk here.
                     p.aguardarResposta([lista] { return !lista || !lista->loading(); });
                     // Lets the work queued on the global thread pool finish, for five seconds at
                     // the most.
                     QThreadPool::globalInstance()->waitForDone(5000);
                     // Index 1 is tapped below, so at least two rows are needed.
                     if (!lista || lista->linhas.size() < 2 || !Roteador::atual())
                         return;
                     Roteador::atual()->tocar(lista->linhas[1]->mapToScene(QPointF(200, 50)));
                     // Both halves of the page must be in: the matches neither being fetched nor
                     // read, and a ranking that exists and has stopped loading.
                     p.aguardarResposta([] {
                         QuizPartidas *t = campeonato();
                         return !t || (!t->isBuscandoOuLendo() && t->ranking() && !t->ranking()->loading());
                     });
                     // Looked up only after the wait, when the rows are filled. With no match left
                     // to play the step ends here, and the later steps find no regulation to
                     // accept.
                     QuizPartidas *t = campeonato();
                     if (!t || t->linhas.isEmpty())
                         return;
                     Roteador::atual()->tocar(t->linhas.last()->mapToScene(QPointF(200, QuizSlot::ALTURA / 2)));
                 }, 300});
    // Accepts the regulation that the match row opened; with no term on the page nothing is
    // tapped.
    p.adicionar({QStringLiteral("liga-partida-inicio"), [] {
                     QuizPartidas *t = campeonato();
                     if (t && t->termo())
                         tocarNoCentro(t->termo()->filho<QGraphicsObject>(QStringLiteral("_simBTN")));
                 }, 300});
    p.adicionar({QStringLiteral("liga-partida-pergunta"), [&p] {
                     if (QuizTela *t = partida(); t && t->botaoIniciar())
                         tocarNoCentro(t->botaoIniciar());
                     p.esperar(1500);
                 }, 100});
    // Answers until the screen leaves the Pergunta state. The limit of 20 keeps a match that never
    // ends from holding the walk. If each tap moves on, three questions go like this: n = 0 taps
    // button 0, n = 1 and n = 2 tap button 1, and n = 3 finds another state and breaks.
    p.adicionar({QStringLiteral("liga-partida-final"), [&p] {
                     for (int n = 0; n < 20; ++n) {
                         QuizTela *t = partida();
                         if (!t || t->estado() != QuizTela::Estado::Pergunta)
                             break;
                         // Answers 0 then 1, wherever they stand on the page: a miss shows its tip.
                         tocarNoCentro(t->botao(n == 0 ? 0 : 1));
                         // Gives the page time to react to the tap before the state is read again.
                         p.esperar(300);
                     }
                     // The result must have finished sending before the step ends, as the next one
                     // goes back to the championship.
                     p.aguardarResposta([] { return !ControleQuiz::isEnviando(); });
                 }, 300});
    p.adicionar({QStringLiteral("liga-partida-volta"), [&p] {
                     if (QuizTela *t = partida(); t && t->botaoFinal())
                         tocarNoCentro(t->botaoFinal());
                     // A short pause before the first test, so that a reload begun slightly after
                     // the tap is still waited for.
                     p.esperar(50);
                     p.aguardarResposta([] {
                         QuizPartidas *t = campeonato();
                         return !t || (!t->isBuscandoOuLendo() && t->ranking() && !t->ranking()->loading());
                     });
                 }, 300, [] {
                     if (App *a = app())
                         a->onBarraHome();
                 }});
}
} // namespace

void adicionarCaminhoLiga(Passeio &p)
{
    // Menu -> "LIGA": the championships grouped by status under the league's picture.
    p.adicionar({QStringLiteral("liga-campeonatos"), [&p] {
                     App *a = app();
                     auto *menu = a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
                     if (!menu)
                         return;
                     irAoMenu(a, menu);
                     if (MenuPrincipalSlot *l = menu->linha(MenuPrincipal::MENU_LIGA); l && l->isVisible() && Roteador::atual())
                         Roteador::atual()->tocar(l->mapToScene(QPointF(300, MenuPrincipalSlot::ALTURA / 2)));
                     else
                         a->onMenuPrincipalQuiz();
                     auto *lista = qobject_cast<QuizLista *>(a->tela("quizLista"));
                     p.aguardarResposta([lista] { return !lista || !lista->loading(); });
                     QThreadPool::globalInstance()->waitForDone(5000);
                 }, 300});
    // A championship: its matches not yet played and its ranking under them.
    p.adicionar({QStringLiteral("liga-campeonato"), [&p] {
                     App *a = app();
                     auto *lista = a ? qobject_cast<QuizLista *>(a->tela("quizLista")) : nullptr;
                     if (!lista || lista->linhas.size() < 2 || !Roteador::atual())
                         return;
                     // The same row that adicionarCaminhoPartida opens later, so both roads show
                     // the same championship.
                     Roteador::atual()->tocar(lista->linhas[1]->mapToScene(QPointF(200, 50)));
                     auto *tela = qobject_cast<QuizPartidas *>(a->tela("quizPartidas"));
                     p.aguardarResposta([tela] {
                         return !tela || (!tela->isBuscandoOuLendo() && tela->ranking() && !tela->ranking()->loading());
                     });
                 }, 300});
    // Its regulation, opened from its button.
    p.adicionar({QStringLiteral("liga-regulamento"), [] {
                     App *a = app();
                     auto *tela = a ? qobject_cast<QuizPartidas *>(a->tela("quizPartidas")) : nullptr;
                     if (!tela || !tela->regulamentoBTN() || !Roteador::atual())
                         return;
                     // The tap aims at this named child, not at the middle of the whole button.
                     QGraphicsObject *botao = tela->regulamentoBTN()->filho<QGraphicsObject>(QStringLiteral("_regulamentoArea"));
                     Roteador::atual()->tocar(botao->mapToScene(Exibicao::limitesLocais(botao).center()));
                 }, 300, [] {
                     App *a = app();
                     // The regulation is taken off before the page is left. Going home stands
                     // outside this test, so it happens even when the championship screen is gone.
                     if (auto *tela = a ? qobject_cast<QuizPartidas *>(a->tela("quizPartidas")) : nullptr)
                         tela->limparTermoDeUso();
                     if (a)
                         a->onBarraHome();
                 }});
    // Goes last and needs nothing left open, because its first step returns to the menu by itself.
    adicionarCaminhoPartida(p);
}
