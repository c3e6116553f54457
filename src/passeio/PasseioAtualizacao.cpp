/*
 * Queues the steps of the content update on a Passeio. Each step looks its screen up again through
 * Main::_instance, taps through the router and waits for the state its picture should show. The
 * order matters, since one step opens what the next one taps: the context menu, then the update
 * screen, then its button. Server replies are awaited in real time and the carousel's reading in
 * virtual time. A wait that runs out only logs a warning, and the walk goes on with whatever is on
 * screen.
 */
#include "passeio/PasseioAtualizacao.h"

#include "data/Atualizacao.h"
#include "data/LeitorCatalogo.h"
#include "passeio/Passeio.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/ContextoMenu.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "ui/Popup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

namespace {

App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

// Null when there is no app, or when what the app holds under that name is not an Atualizacao. It
// is cheap enough to be called on each turn of a wait, so the conditions below ask again instead
// of keeping a pointer.
Atualizacao *tela()
{
    App *a = app();
    return a ? qobject_cast<Atualizacao *>(a->tela("atualizacao")) : nullptr;
}

MenuPrincipal *menu()
{
    App *a = app();
    return a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
}

void tocarNoCentro(QGraphicsItem *item)
{
    // The centre is taken in the item's own coordinates and mapped to the scene, so the position
    // and scale of its parents count. A null item, as from a child lookup that found nothing,
    // leaves the tap out.
    if (item)
        Roteador::atual()->tocar(item->mapToScene(Exibicao::limitesLocais(item).center()));
}

// Turns the event loop one pass at a time until the condition holds, so that a passing
// state (a step that the stand-in server ends within milliseconds) is caught as it begins.
bool aoComecar(const std::function<bool()> &condicao, int limiteMs = 15000)
{
    // The limit is real time. It is looked at only after the condition has failed, so a state that
    // already holds is reported as reached even with a limit of 0.
    const QDeadlineTimer prazo(limiteMs);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents();
        // The pause of 200 microseconds keeps the loop from spinning. It is skipped when the last
        // pass brought the state, so that the caller gets it without delay.
        if (!condicao())
            QThread::usleep(200);
    }
    return true;
}

void aviso(bool ok, const char *passo)
{
    if (!ok)
        qCWarning(logShell) << "passeio:" << passo << "não chegou (servidor local?)";
}

} // namespace

namespace PasseioAtualizacao {

void esperarAviso(Passeio &passeio)
{
    aviso(passeio.aguardarResposta([] { return app() && app()->popup; }), "o aviso de atualização");
}

void ignorarAviso()
{
    // Without an offer on screen nothing is tapped, so this may follow an esperarAviso that ran
    // out.
    if (App *a = app(); a && a->popup)
        tocarNoCentro(a->popup->filho<QGraphicsObject>(QStringLiteral("_naoBTN")));
}

void adicionarPassos(Passeio &passeio)
{
    // The context button of the menu, then its "Atualizar".
    passeio.adicionar({QStringLiteral("atualizacao-contexto"), [] {
                           // The point (36, 36) is in the button's own coordinates. The 300 ms
                           // afterwards are virtual time for the menu to appear, and the next step
                           // needs it open.
                           if (MenuPrincipal *m = menu())
                               Roteador::atual()->tocar(m->botaoContexto()->mapToScene(QPointF(36, 36)));
                       }, 300});
    passeio.adicionar({QStringLiteral("atualizacao-verificando"), [] {
                           // No virtual time is let pass after this tap, so that the picture
                           // catches the check while it is still running.
                           MenuPrincipal *m = menu();
                           if (m && m->contextoMenu())
                               tocarNoCentro(m->contextoMenu()->filho<QGraphicsObject>(QStringLiteral("link0")));
                       }, 0});
    passeio.adicionar({QStringLiteral("atualizacao-pendentes"), [&passeio] {
                           aviso(passeio.aguardarResposta([] {
                                     return tela() && tela()->estagioCorrente == Atualizacao::COM_ATUALIZACAO;
                                 }), "a lista de arquivos pendentes");
                       }, 100});
    passeio.adicionar({QStringLiteral("atualizacao-passo2"), [] {
                           Atualizacao *t = tela();
                           if (!t)
                               return;
                           tocarNoCentro(t->filho<QGraphicsObject>(QStringLiteral("_botao")));
                           // The success text is accepted too: if step 2 is already over when the
                           // condition is first tested, the wait ends at once instead of running
                           // through its 15 seconds.
                           aviso(aoComecar([t] { return t->texto() == Atualizacao::TEXTO_PASSO2 || t->texto() == Atualizacao::TEXTO_SUCESSO; }),
                                 "o passo 2");
                       }, 0});
    passeio.adicionar({QStringLiteral("atualizacao-sucesso"), [&passeio] {
                           aviso(passeio.aguardarResposta([] {
                                     return tela() && tela()->texto() == Atualizacao::TEXTO_SUCESSO;
                                 }), "o fim da atualização");
                       }, 100});
    // Home: the menu, its carousel read again with the new banner first.
    passeio.adicionar({QStringLiteral("atualizacao-carrossel"), [&passeio] {
                           App *a = app();
                           if (!a || !a->barraNavegacao)
                               return;
                           tocarNoCentro(a->barraNavegacao->filho<QGraphicsObject>(QStringLiteral("_homeBTN")));
                           // The reading must end before the pictures are waited for, because the
                           // banners to load are known only from what was read.
                           passeio.aguardar([a] { return a->leitor() && !a->leitor()->isLendo(); });
                           QThreadPool::globalInstance()->waitForDone(5000);
                           // Waiting for the pool blocks this thread, so finished work is handled
                           // only when events run here. Anything which that handling starts is
                           // caught by the second wait for the pool.
                           passeio.esperar(300);
                           QThreadPool::globalInstance()->waitForDone(5000);
                       }, 500});
    // Once more: nothing left to update.
    passeio.adicionar({QStringLiteral("atualizacao-em-dia"), [&passeio] {
                           if (MenuPrincipal *m = menu())
                               Roteador::atual()->tocar(m->botaoContexto()->mapToScene(QPointF(36, 36)));
                           MenuPrincipal *m = menu();
                           // The link is looked for right after the tap on the context button,
                           // with no time let pass, so the menu has to exist by the time that tap
                           // returns. If it does not, no check starts and the wait below ends with
                           // a warning.
                           if (m && m->contextoMenu())
                               tocarNoCentro(m->contextoMenu()->filho<QGraphicsObject>(QStringLiteral("link0")));
                           aviso(passeio.aguardarResposta([] {
                                     return tela() && tela()->estagioCorrente == Atualizacao::SEM_ATUALIZACAO;
                                 }), "a verificação");
                       }, 100, [] {
                           // After the picture, Home leaves the update screen, so that the road
                           // ends on the menu.
                           App *a = app();
                           if (a && a->barraNavegacao)
                               tocarNoCentro(a->barraNavegacao->filho<QGraphicsObject>(QStringLiteral("_homeBTN")));
                       }});
}

} // namespace PasseioAtualizacao
