/*
 * Shows the registration form on a Login made here, apart from the one the app may hold. The first
 * step creates it and the following ones work on its form in turn: a list is opened, closed again,
 * the address filled and the form submitted incomplete. The steps share the screen through a
 * QPointer and do nothing when it is gone; the last one deletes it after its picture. Server
 * replies are awaited in real time, and a missing one is only logged.
 */
#include "passeio/PasseioCadastro.h"

#include "Componentes/ScrollVertical.h"
#include "account/Login.h"
#include "account/LoginCampos.h"
#include "passeio/Passeio.h"
#include "passeio/PasseioLogin.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/Loading.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace {

// Scrolls the form so that `o` lies near the top of its window.
void mostrar(Login *l, QGraphicsObject *o, double acima = 200)
{
    // The position is measured in the form, not on screen, so it does not depend on the present
    // scroll. With `acima` 200, an item at y 950 scrolls the form to 750, and one at y 120 gives
    // -80, which is held at 0.
    LoginCampos *f = l ? l->formulario() : nullptr;
    auto *s = l ? l->filho<ScrollVertical>(QStringLiteral("_scrollCampos")) : nullptr;
    if (!f || !s || !o)
        return;
    s->setarPosicao(std::max(0.0, o->mapToItem(f, 0, 0).y() - acima));
}

void tocar(Login *l, QGraphicsObject *o)
{
    if (!o)
        return;
    // Scrolling comes first, because the scene position taken on the next line is right only once
    // the form has stopped moving.
    mostrar(l, o);
    Roteador::atual()->tocar(o->mapToScene(Exibicao::limitesLocais(o).center()));
}

// Whatever the first load left over the form: its loading box, or the welcome notice.
void descobrir(Login *l)
{
    // The loading box goes only when no request is pending; while one is, the box belongs to it
    // and stays.
    if (l->filhoPorNome(QStringLiteral("_loading")) && !l->isAguardando())
        l->removerLoading();
    if (l->janelaTexto())
        l->voltar();
}

} // namespace

void PasseioCadastro::adicionarPassos(Passeio &p)
{
    // Each step copies the shared_ptr, so all of them see the screen that the first step stores
    // later, when it runs. The QPointer inside turns null when the Login is deleted.
    auto tela = std::make_shared<QPointer<Login>>();
    p.adicionar({QStringLiteral("cadastro-aviso"), [tela, &p] {
                     auto *l = new Login();
                     // The screen joins the app and is started on its login stage before
                     // "_cadastrar" is tapped, since that button belongs to the login stage and
                     // leads to the form.
                     Main::_instance->app()->adicionar(l);
                     l->centralizar();
                     l->iniciar(Login::LOGIN);
                     *tela = l;
                     PasseioLogin::tocar(l, QStringLiteral("_cadastrar"));
                     // The terms load, then the welcome notice.
                     if (!p.aguardarResposta([l] { return l->janelaTexto() != nullptr; }))
                         qCWarning(logShell) << "passeio: o aviso de boas-vindas não apareceu (servidor local?)";
                 }, 300});
    p.adicionar({QStringLiteral("cadastro-lista-estados"), [tela] {
                     Login *l = *tela;
                     if (!l || !l->formulario())
                         return;
                     // A box or notice over the form would take the tap meant for the state
                     // button, so it is cleared first.
                     descobrir(l);
                     tocar(l, l->formulario()->estadoBTN);
                 }, 300});
    p.adicionar({QStringLiteral("cadastro-cep"), [tela, &p] {
                     Login *l = *tela;
                     if (!l || !l->formulario())
                         return;
                     l->voltar(); // closes the list without a choice
                     LoginCampos *f = l->formulario();
                     // Name and number are set directly, while the postal code below goes through
                     // typed input, because its entry is what this step shows.
                     f->nome->setText(QStringLiteral("Maria"));
                     f->numero->setText(QStringLiteral("1578"));
                     mostrar(l, f->cep);
                     PasseioLogin::digitar(f->cep, QStringLiteral("01310-100"));
                     // The field loses the focus as a tap elsewhere would make it (the walk's
                     // stage has no active window to move the focus).
                     QFocusEvent saida(QEvent::FocusOut, Qt::MouseFocusReason);
                     QCoreApplication::sendEvent(f->cep->campo(), &saida);
                     f->cep->desfocar();
                     // The state list was closed without a choice, so the state field is still
                     // empty here and its first text is the sign that the address has arrived.
                     if (!p.aguardarResposta([f] { return !f->estado->text().isEmpty(); }))
                         qCWarning(logShell) << "passeio: o CEP não preencheu o endereço (servidor local?)";
                     App::deslocar();
                     // Only 60 units are left above the postal code instead of the usual 200, so
                     // that more of the form below it fits in the picture.
                     mostrar(l, f->cep, 60);
                 }, 300});
    p.adicionar({QStringLiteral("cadastro-erro"), [tela] {
                     Login *l = *tela;
                     if (!l || !l->formulario())
                         return;
                     LoginCampos *f = l->formulario();
                     // The terms are ticked first, so that their acceptance is not what the submit
                     // finds lacking; other fields, such as the e-mail, are still empty.
                     tocar(l, f->liBTN);
                     tocar(l, f->botao);
                 }, 300, [tela] {
                     // This screen was created by the first step and no later step uses it, so it
                     // is cleared and deleted here. The shared QPointer is null from then on.
                     if (Login *l = *tela) {
                         l->limpar();
                         delete l;
                     }
                     App::deslocar();
                 }});
}
