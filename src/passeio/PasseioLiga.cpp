#include "passeio/PasseioLiga.h"

#include "passeio/Passeio.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "training/QuizLista.h"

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
                 }, 300, [] {
                     if (App *a = app())
                         a->onBarraHome();
                 }});
}
