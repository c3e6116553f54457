/*
 * Takes the walk through the placards that announce medals and objectives, then the objectives,
 * medals and code screens. A placard lies over whatever is open and others may wait behind it, so
 * several steps begin with dispensarPlacas, which lets placaInteira bring each one fully up before
 * tapping it away. The order of the steps decides which placard appears over which screen.
 * dispensarPlacasDoLogin does the same clearing for the placards that follow a login.
 */
#include "passeio/PasseioObjetivos.h"

#include "catalogue/BomSlot.h"
#include "catalogue/ProdutoLista.h"
#include "passeio/Passeio.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "training/CodigoTela.h"
#include "training/MedalhaTela.h"
#include "training/ObjetivoPlaca.h"
#include "training/ObjetivoTela.h"
#include "training/ObjetivosControle.h"
#include "ui/TextfieldPrompt.h"

#include <QThreadPool>

namespace {

App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

// Null before Main has an instance or while it holds no placard of this type. It is asked again at
// each use, so no step keeps an old pointer.
ObjetivoPlaca *placa()
{
    return Main::_instance ? qobject_cast<ObjetivoPlaca *>(Main::_instance->objetivoPlaca()) : nullptr;
}

void tocar(QGraphicsItem *item, double x, double y)
{
    if (item && Roteador::atual())
        Roteador::atual()->tocar(item->mapToScene(QPointF(x, y)));
}

// Lets the placard's picture arrive from the stand-in server, then its fade in pass.
void placaInteira(Passeio &p)
{
    // Here a null placard counts as not ready, unlike in the waits on screens further down, where
    // a missing screen ends the wait.
    p.aguardarResposta([] { return placa() && placa()->isAnimando && !placa()->badge()->isBaixando(); });
    QThreadPool::globalInstance()->waitForDone(5000);
    // Listening for the tap is the sign that the fade is over. If that takes more than 20000 the
    // walk only logs a warning and carries on.
    if (!p.aguardar([] { return placa() && placa()->isOuvindoToque(); }, 20000))
        qCWarning(logTreino) << "passeio: a placa não apareceu";
}

// A tap on the placard, and the same for every one still waiting (only the medals' with
// `soMedalhas`).
void dispensarPlacas(Passeio &p, bool soMedalhas = false)
{
    // Stops after five placards, or as soon as none is animating. With soMedalhas it also stops at
    // the first one that is not a medal: for two medals followed by an objective, the passes i = 0
    // and i = 1 dismiss the medals, and i = 2 ends the loop with the objective still up.
    for (int i = 0; i < 5 && placa() && placa()->isAnimando && (!soMedalhas || placa()->atual().isMedalha); ++i) {
        // A tap before the placard listens would not dismiss it.
        placaInteira(p);
        tocar(placa()->fundo(), 20, 20);
    }
}

// The badges of a screen's rows or cells, downloaded.
template<class Linha>
bool badgesProntos(const QList<Linha *> &linhas)
{
    // One badge still downloading is enough to say no; an empty list counts as ready.
    for (Linha *l : linhas)
        if (l->badge()->isBaixando())
            return false;
    return true;
}

} // namespace

void dispensarPlacasDoLogin(Passeio &p)
{
    // The fetch has to be over first, since its answer can bring up placards. Checked too early,
    // the loop could find none and leave them to cover a later screen.
    p.aguardarResposta([] { return !ObjetivosControle::isBuscando(); });
    dispensarPlacas(p);
}

void adicionarCaminhoObjetivos(Passeio &p)
{
    // The fetch of the main menu's creation announced the account's two new medals.
    p.adicionar({QStringLiteral("placa-medalha"), [&p] {
                     p.aguardarResposta([] { return !ObjetivosControle::isBuscando() && placa(); });
                     placaInteira(p);
                 }, 0});
    // Both dismissed: the objective that "CALÇADOS TREVANTA" completed on the shoe road
    // comes next, over the list.
    p.adicionar({QStringLiteral("placa-objetivo-lista"), [&p] {
                     // Only the medals go, because the objective's placard is the one this step
                     // shows.
                     dispensarPlacas(p, true);
                     App *a = app();
                     auto *menu = a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
                     if (!menu)
                         return;
                     a->onBarraHome();
                     // The order matters: the products row is tapped first, and the shoes row is
                     // looked up only after that tap.
                     for (const QString &id : {MenuPrincipal::MENU_PRODUTOS, MenuPrincipal::MENU_PRODUTOS_CALCADOS})
                         if (MenuPrincipalSlot *l = menu->linha(id))
                             tocar(l, 300, MenuPrincipalSlot::ALTURA / 2);
                     if (auto *lista = qobject_cast<ProdutoLista *>(a->tela("produtoLista")); lista && !lista->combo().isEmpty())
                         tocar(lista->combo().first(), 200, lista->combo().first()->height() / 2);
                     QThreadPool::globalInstance()->waitForDone(5000);
                     // Waits without testing isAnimando, because a placard is expected here.
                     placaInteira(p);
                 }, 0});
    // The encyclopedia completes its objective: that placard now, not over a later road.
    p.adicionar({QStringLiteral("placa-objetivo-enciclopedia"), [&p] {
                     dispensarPlacas(p);
                     if (App *a = app())
                         a->abrirTela(Areas::ENCICLOPEDIA, QString());
                     QThreadPool::globalInstance()->waitForDone(5000);
                     // Completing the objective may bring no placard, and without this test
                     // placaInteira would wait out its limits for nothing.
                     if (placa() && placa()->isAnimando)
                         placaInteira(p);
                 }, 0, [&p] { dispensarPlacas(p); }});
    // The objectives screen after its fetch: the open ones and the concluded ones.
    p.adicionar({QStringLiteral("objetivos"), [&p] {
                     dispensarPlacas(p);
                     App *a = app();
                     if (!a)
                         return;
                     a->onBarraHome();
                     a->onAbrirObjetivo();
                     auto *tela = qobject_cast<ObjetivoTela *>(a->tela("objetivoTela"));
                     // The badges are looked at only once loading is over; before that an empty
                     // list would pass as ready.
                     p.aguardarResposta([tela] { return !tela || (!tela->loading() && badgesProntos(tela->objetivosLista)); });
                     QThreadPool::globalInstance()->waitForDone(5000);
                 }, 300});
    p.adicionar({QStringLiteral("medalhas"), [&p] {
                     App *a = app();
                     if (!a)
                         return;
                     a->onBarraHome();
                     a->onAbrirMedalha();
                     auto *tela = qobject_cast<MedalhaTela *>(a->tela("medalhaTela"));
                     // Only the badges are waited for here, so a screen with no medals passes at
                     // once.
                     p.aguardarResposta([tela] { return !tela || badgesProntos(tela->medalhasLista); });
                     QThreadPool::globalInstance()->waitForDone(5000);
                 }, 300});
    p.adicionar({QStringLiteral("codigo"), [] {
                     App *a = app();
                     if (!a)
                         return;
                     a->onBarraHome();
                     a->onAbrirCodigo();
                 }, 300});
    // A code of the stand-in server, validated: its answer in the popup.
    p.adicionar({QStringLiteral("codigo-validado"), [&p] {
                     App *a = app();
                     auto *tela = a ? qobject_cast<CodigoTela *>(a->tela("codigoTela")) : nullptr;
                     if (!tela)
                         return;
                     // The text is set and validar is called directly, with no key events or tap
                     // on the button.
                     tela->campo()->setText(QStringLiteral("TRV2026OK1"));
                     tela->validar();
                     // The popup opening is the sign that the answer has arrived.
                     p.aguardarResposta([tela] { return tela->isPopupAberta(); });
                 }, 300, [] {
                     if (App *a = app())
                         a->onBarraHome();
                 }});
}
