#include "passeio/PasseioLiga.h"

#include "passeio/Passeio.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "training/QuizLista.h"
#include "training/QuizPartidas.h"
#include "plataforma/Exibicao.h"

#include <QThreadPool>

namespace {
App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }
} // namespace

void adicionarCaminhoLiga(Passeio &p)
{
    // Menu -> "LIGA": the championships grouped by status under the league's picture.
    p.adicionar({QStringLiteral("liga-campeonatos"), [&p] {
                     App *a = app();
                     auto *menu = a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
                     if (!menu)
                         return;
                     a->onBarraHome();
                     if (MenuPrincipalSlot *l = menu->linha(MenuPrincipal::MENU_LIGA); l && l->isVisible() && Roteador::atual())
                         Roteador::atual()->tocar(l->mapToScene(QPointF(300, MenuPrincipalSlot::ALTURA / 2)));
                     else
                         a->onMenuPrincipalQuiz();
                     auto *lista = qobject_cast<QuizLista *>(a->quizLista.data());
                     p.aguardarResposta([lista] { return !lista || !lista->loading(); });
                     QThreadPool::globalInstance()->waitForDone(5000);
                 }, 300});
    // A championship: its matches not yet played and its ranking under them.
    p.adicionar({QStringLiteral("liga-campeonato"), [&p] {
                     App *a = app();
                     auto *lista = a ? qobject_cast<QuizLista *>(a->quizLista.data()) : nullptr;
                     if (!lista || lista->linhas.size() < 2 || !Roteador::atual())
                         return;
                     Roteador::atual()->tocar(lista->linhas[1]->mapToScene(QPointF(200, 50)));
                     auto *tela = qobject_cast<QuizPartidas *>(a->quizPartidas.data());
                     p.aguardarResposta([tela] {
                         return !tela || (!tela->isBuscandoOuLendo() && tela->ranking() && !tela->ranking()->loading());
                     });
                 }, 300});
    // Its regulation, opened from its button.
    p.adicionar({QStringLiteral("liga-regulamento"), [] {
                     App *a = app();
                     auto *tela = a ? qobject_cast<QuizPartidas *>(a->quizPartidas.data()) : nullptr;
                     if (!tela || !tela->regulamentoBTN() || !Roteador::atual())
                         return;
                     QGraphicsObject *botao = tela->regulamentoBTN()->filho<QGraphicsObject>(QStringLiteral("_regulamentoArea"));
                     Roteador::atual()->tocar(botao->mapToScene(Exibicao::limitesLocais(botao).center()));
                 }, 300, [] {
                     App *a = app();
                     if (auto *tela = a ? qobject_cast<QuizPartidas *>(a->quizPartidas.data()) : nullptr)
                         tela->limparTermoDeUso();
                     if (a)
                         a->onBarraHome();
                 }});
}
