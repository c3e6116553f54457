/*
 * Drives a login screen through four steps with simulated taps and key events: opened, filled in,
 * answered by the server and switched to recovery. The first step creates the Login and the others
 * reach it through one shared QPointer, until the last step's closing function deletes it. The
 * steps therefore work only in the order in which they are added.
 */
#include "passeio/PasseioLogin.h"

#include "account/Login.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "passeio/Passeio.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace PasseioLogin {

// Types into a field as the keyboard would, after a tap on it.
void digitar(CampoTexto *campo, const QString &texto)
{
    // A field that was not found is passed over, so callers can hand in a lookup's result
    // directly.
    if (!campo)
        return;
    Roteador *r = Roteador::atual();
    r->tocar(campo->mapToScene(campo->boundingRect().center()));
    campo->focar();
    for (const QChar c : texto) {
        // The key code is 0 and the character travels in the event's text, so no table of keys is
        // needed. sendEvent delivers at once: "errada" makes six press and release pairs, all
        // handled before the method returns.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(campo->campo(), &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(campo->campo(), &release);
    }
}

// Does nothing when the screen has no child of that name.
void tocar(MolduraExtended *tela, const QString &nome)
{
    if (auto *o = tela->filho<QGraphicsObject>(nome))
        Roteador::atual()->tocar(o->mapToScene(Exibicao::limitesLocais(o).center()));
}

void adicionarPassos(Passeio &passeio)
{
    // Each lambda copies the shared_ptr, so all of them see the same QPointer. It turns null by
    // itself if the page is destroyed elsewhere.
    auto tela = std::make_shared<QPointer<Login>>();
    passeio.adicionar({QStringLiteral("login"), [tela] {
                           auto *l = new Login();
                           Main::_instance->app()->adicionar(l);
                           l->centralizar();
                           l->iniciar(Login::LOGIN);
                           *tela = l;
                       }, 300});
    passeio.adicionar({QStringLiteral("login-preenchido"), [tela] {
                           Login *l = *tela;
                           digitar(l->filho<CampoTexto>(QStringLiteral("_usuario")), QStringLiteral("demo.vl"));
                           digitar(l->filho<CampoTexto>(QStringLiteral("_senha")), QStringLiteral("errada"));
                       }, 300});
    passeio.adicionar({QStringLiteral("login-senha-errada"), [tela, &passeio] {
                           Login *l = *tela;
                           tocar(l, QStringLiteral("_botao"));
                           // Waits for the server's answer, then a little longer for the page to
                           // show it.
                           passeio.aguardarResposta([l] { return !l->isAguardando(); });
                           passeio.esperar(100);
                       }, 300});
    passeio.adicionar({QStringLiteral("login-recuperacao"), [tela] {
                           Login *l = *tela;
                           l->voltar(); // closes the message
                           tocar(l, QStringLiteral("_recuperar"));
                           digitar(l->filho<CampoTexto>(QStringLiteral("_email")), QStringLiteral("111.444.777-35"));
                       }, 300, [tela] {
                           // The test covers a page already destroyed. The shift is undone in
                           // either case, since it belongs to the app and would outlast the page.
                           if (Login *l = *tela) {
                               l->limpar();
                               delete l;
                           }
                           App::deslocar(); // the keyboard's shift goes with the page
                       }});
}

} // namespace PasseioLogin
