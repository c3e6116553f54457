/*
 * Logs in with one demo account after another, each chosen because the app asks it for something
 * after the login, and answers the dialog that comes up. The steps go in pairs: the first changes
 * the account and waits for the dialog, the second taps its answer and then clears the medals of
 * that login. That clearing matters, because a placard would take the taps of the next login.
 */
#include "passeio/PasseioConta.h"

#include "account/Login.h"
#include "passeio/Passeio.h"
#include "passeio/PasseioLogin.h"
#include "passeio/PasseioObjetivos.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Log.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "training/ObjetivoPlaca.h"
#include "ui/TermoUso.h"

#include <QDeadlineTimer>
#include <QThreadPool>

namespace {

App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

bool dialogoAberto(const QString &nome)
{
    // Both dialogs are held in the same pointer of the app, so the object name tells which of them
    // is open.
    App *a = app();
    return a && a->termoUso && a->termoUso->objectName() == nome;
}

// "Sair" and a new login with a demo account; true once the dialog `nome` shows.
void entrarComo(Passeio &p, const QString &conta, const QString &nome)
{
    App *a = app();
    if (!a)
        return;
    PasseioConta::esperarPlacas(p);
    // The present account is dropped before the login screen is asked for, so that the app does
    // not go on as the earlier user.
    Login::login.reset();
    Login::deletarLogin();
    a->onMenuPrincipalLogin();
    // If the screen does not come up there is nothing to type into, and the picture shows whatever
    // is there.
    if (!p.aguardar([a] { return !a->login.isNull(); }))
        return;
    Login *l = a->login;
    PasseioLogin::digitar(l->filho<CampoTexto>(QStringLiteral("_usuario")), conta);
    PasseioLogin::digitar(l->filho<CampoTexto>(QStringLiteral("_senha")), QStringLiteral("demo123"));
    PasseioLogin::tocar(l, QStringLiteral("_botao"));
    // The checks run once the menu is up, which takes virtual time; the replies take real time.
    const auto aberto = [nome] { return dialogoAberto(nome); };
    const QDeadlineTimer prazo(30000);
    // Short turns of 20 ms real and 50 ms virtual let replies and animations take effect one after
    // the other, for up to 30 seconds of real time.
    while (!aberto() && !prazo.hasExpired()) {
        p.aguardarResposta(aberto, 20);
        p.aguardar(aberto, 50);
    }
    if (!aberto())
        qCWarning(logShell) << "passeio: o diálogo da conta não apareceu (servidor local?)" << nome;
    QThreadPool::globalInstance()->waitForDone(5000);
}

void responder(const QString &botao)
{
    // With no dialog open the answer is left out, so a login that failed does not stop the walk.
    App *a = app();
    if (a && a->termoUso)
        PasseioLogin::tocar(a->termoUso, botao);
}

} // namespace

void PasseioConta::esperarPlacas(Passeio &p)
{
    const auto livre = [] {
        auto *placa = Main::_instance ? qobject_cast<ObjetivoPlaca *>(Main::_instance->objetivoPlaca()) : nullptr;
        // Both tests are needed: the placard may be at rest while others are still queued in
        // `lista`. The limit of 120 seconds is virtual time, and running past it is only logged.
        return !placa || (!placa->isAnimando && placa->lista.isEmpty());
    };
    if (!p.aguardar(livre, 120000))
        qCWarning(logShell) << "passeio: as placas dos objetivos não terminaram";
}

void PasseioConta::adicionarPassos(Passeio &p)
{
    p.adicionar({QStringLiteral("conta-termos"), [&p] { entrarComo(p, QStringLiteral("demo.fv"), QStringLiteral("termoUsoConta")); }, 300});
    // Each login's medals come up after its dialog: tapped away before the next login.
    p.adicionar({QStringLiteral("conta-termos-aceito"), [] { responder(QStringLiteral("_simBTN")); }, 300,
                 [&p] { dispensarPlacasDoLogin(p); }});
    p.adicionar({QStringLiteral("conta-endereco"), [&p] { entrarComo(p, QStringLiteral("demo.pr"), QStringLiteral("pedidoEndereco")); }, 300});
    p.adicionar({QStringLiteral("conta-endereco-depois"), [] { responder(QStringLiteral("_naoBTN")); }, 300,
                 [&p] { dispensarPlacasDoLogin(p); }});
}
