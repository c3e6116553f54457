/*
 * Sends a new registration and then edits the profile of the logged-in account. The first two
 * steps share a Login made here, which is deleted after the second picture; the other three use
 * the login screen held by the app and look it up again each time. Fields are filled by scrolling,
 * typing and tapping, so the form must be in view and no placard may lie over it. A submit counts
 * as finished when the message box is visible and no request is pending.
 */
#include "passeio/PasseioCadastroEnvio.h"

#include "Componentes/ScrollVertical.h"
#include "account/Login.h"
#include "account/LoginCampos.h"
#include "passeio/Passeio.h"
#include "passeio/PasseioConta.h"
#include "passeio/PasseioLogin.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/LoginErro.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>

#include <memory>

namespace {

App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

bool erroAberto(Login *l)
{
    // The box may exist while hidden, so finding it is not enough: it has to be visible as well.
    auto *e = l ? l->filho<LoginErro>(QStringLiteral("_erro")) : nullptr;
    return e && e->isVisible();
}

// Brings a child of the form into the window, as a finger dragging the form would.
void mostrar(Login *l, QGraphicsObject *o)
{
    // Here `l` must not be null; callers test it before they come this far.
    LoginCampos *f = l->formulario();
    auto *s = l->filho<ScrollVertical>(QStringLiteral("_scrollCampos"));
    if (!f || !s || !o)
        return;
    // The item's centre is brought to the middle of the screen, within what the form can scroll.
    // Say fullH is 1280, the content 3000 and the window 1100: a centre at 2000 gives 1360, one at
    // 2900 gives 2260 and is capped at 1900, and one at 300 gives -340 and is raised to 0. The
    // outer qMax also covers content shorter than its window, where the cap is negative.
    const double y = o->mapToItem(f, Exibicao::limitesLocais(o).center()).y();
    s->setarPosicao(qMax(0.0, qMin(y - Main::fullH / 2, s->alturaConteudo() - s->alturaJanela())));
}

void tocar(Login *l, QGraphicsObject *o)
{
    if (!o)
        return;
    // The scene position is taken after the scroll, or the tap would land where the item used to
    // be.
    mostrar(l, o);
    Roteador::atual()->tocar(o->mapToScene(Exibicao::limitesLocais(o).center()));
}

void digitar(Login *l, CampoTexto *c, const QString &texto)
{
    mostrar(l, c);
    PasseioLogin::digitar(c, texto);
    // The field gives the focus up at once, so that none still holds it when the next one is
    // scrolled to and typed in.
    c->desfocar();
}

// A pick-list opened by its button and row `n` chosen, brought into view first.
void escolher(Passeio &p, Login *l, QGraphicsObject *botao, int n)
{
    // The tap must open the list before it can be asked for. When none is open nothing is chosen,
    // and preencher notices it by the empty city.
    tocar(l, botao);
    ScrollVertical *lista = l->pickListAberta();
    if (!lista)
        return;
    constexpr double LINHA = 96;
    // Rows are taken as 96 units high, so row 24 starts at 2304. With a content of 2592 and a
    // window of 900 the scroll stops at 1692, which still shows that row; a list shorter than its
    // window stays at 0.
    lista->setarPosicao(qMin(n * LINHA, qMax(0.0, lista->alturaConteudo() - lista->alturaJanela())));
    p.esperar(40); // the city list shows the rows near the view on the next frame
    // Rows carry their number in their name, so row 24 is "link24". A row that is not there is not
    // tapped.
    if (auto *linha = lista->filho<QGraphicsObject>(QStringLiteral("link%1").arg(n)))
        Roteador::atual()->tocar(linha->mapToScene(Exibicao::limitesLocais(linha).center()));
}

// Gives the place of a name in a file of names separated by semicolons, which serves as the row
// number in the pick-list. In "Santos;São Paulo" the second name gives 1. The match is exact, and
// a file that cannot be opened or a name that is not found gives 0, the first row.
int indiceDe(const QString &arquivo, const QString &nome)
{
    QFile f(Armazenamento::emInstalacao(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return qMax(0, int(QString::fromUtf8(f.readAll()).split(u';').indexOf(nome)));
}

// A new registration typed in and chosen as a user would.
void preencher(Passeio &p, Login *l)
{
    LoginCampos *f = l->formulario();
    if (!f)
        return;
    digitar(l, f->nome, QStringLiteral("Walter Nunes"));
    // The check digits of this number are right: its weighted sums 295 and 347 leave 9 and 6 when
    // divided by 11, which gives 2 and 5.
    digitar(l, f->cpf, QStringLiteral("529.982.247-25"));
    digitar(l, f->email, QStringLiteral("walter.nunes@trevanta.com.br"));
    digitar(l, f->email2, QStringLiteral("walter.nunes@trevanta.com.br"));
    digitar(l, f->celular, QStringLiteral("11912345678"));
    digitar(l, f->rede, QStringLiteral("Loja Centro"));
    digitar(l, f->login, QStringLiteral("walter.n"));
    digitar(l, f->senha, QStringLiteral("walk123"));
    digitar(l, f->rua, QStringLiteral("Rua Augusta"));
    digitar(l, f->numero, QStringLiteral("900"));
    digitar(l, f->bairro, QStringLiteral("Consolação"));
    digitar(l, f->cep, QStringLiteral("01305-100"));
    escolher(p, l, f->estadoBTN, 24); // "SP"
    // The state has to be chosen first: the row number comes from the file of SP and fits only the
    // city list of that state.
    escolher(p, l, f->cidadeBTN, indiceDe(QStringLiteral("arquivos/cidades/SP.txt"), QStringLiteral("São Paulo")));
    // The city is the last thing chosen, so its text being there stands for both choices.
    if (f->cidade->text().isEmpty())
        qCWarning(logShell) << "passeio: estado e cidade não escolhidos";
    if (!f->isAceito())
        tocar(l, f->liBTN);
}

// Logs the seller's demo account in when nobody is (an earlier road may have logged out).
void entrarSeFora(Passeio &p, App *a)
{
    // Login::login is the account, while a->login is the screen. Nothing is left to do only when
    // there is an account and the screen has closed.
    if (Login::login && !a->login)
        return;
    // A login screen that is already open is used as it is; otherwise one is asked for, and
    // without it there is nothing to type into.
    if (!a->login)
        a->onMenuPrincipalLogin();
    if (!a->login)
        return;
    Login *l = a->login;
    PasseioLogin::digitar(l->filho<CampoTexto>(QStringLiteral("_usuario")), QStringLiteral("demo.vl"));
    PasseioLogin::digitar(l->filho<CampoTexto>(QStringLiteral("_senha")), QStringLiteral("demo123"));
    PasseioLogin::tocar(l, QStringLiteral("_botao"));
    const auto dentro = [a] { return Login::login && !a->login; };
    const QDeadlineTimer prazo(30000);
    // The server answers in real time, while the app's animations move only in virtual time. The
    // loop therefore gives each a short turn, 20 ms real and 50 ms virtual, for up to 30 seconds
    // of real time.
    while (!dentro() && !prazo.hasExpired()) {
        p.aguardarResposta(dentro, 20);
        p.aguardar(dentro, 50);
    }
    if (!dentro())
        qCWarning(logShell) << "passeio: a conta de demonstração não entrou (servidor local?)";
}

} // namespace

void PasseioCadastroEnvio::adicionarPassos(Passeio &p)
{
    // Filled by the first step and read by the second, whose clean-up deletes the screen.
    auto tela = std::make_shared<QPointer<Login>>();
    // A new registration sent: CPF and login tested, the user saved.
    p.adicionar({QStringLiteral("cadastro-enviado"), [&p, tela] {
                     PasseioConta::esperarPlacas(p);
                     auto *l = new Login();
                     app()->adicionar(l);
                     *tela = l;
                     l->iniciar(Login::CADASTRO);
                     // The screen opens on the registration stage and loads first. If that does
                     // not end in time the form is left alone, but the pointer is already stored,
                     // so the next step still removes the screen.
                     if (!p.aguardarResposta([l] { return !l->isAguardando(); }))
                         return;
                     l->voltar(); // the welcome notice
                     preencher(p, l);
                     tocar(l, l->formulario()->botao);
                     // The limit is twice the default, as one submit covers several requests in a
                     // row.
                     if (!p.aguardarResposta([l] { return erroAberto(l) && !l->isAguardando(); }, 30000))
                         qCWarning(logShell) << "passeio: o cadastro não terminou (servidor local?)";
                 }, 300});
    // Its OK: the login stage with the new login and the masked password.
    p.adicionar({QStringLiteral("cadastro-login-preenchido"), [tela] {
                     if (Login *l = *tela)
                         l->voltar();
                 }, 300, [tela] {
                     if (Login *l = *tela) {
                         // Done after the picture, as the pictured login stage is this screen
                         // itself. It was made by the road, so the road deletes it.
                         l->limpar();
                         delete l;
                     }
                     App::deslocar();
                 }});

    // "Meu cadastro" of the logged-in account: the form filled from its record.
    p.adicionar({QStringLiteral("meu-cadastro"), [&p] {
                     App *a = app();
                     if (!a)
                         return;
                     PasseioConta::esperarPlacas(p);
                     entrarSeFora(p, a);
                     // Without an account, or with the login screen still open, the profile cannot
                     // be asked for, so the step ends here.
                     if (!Login::login || a->login)
                         return;
                     a->onMenuPrincipalMeuCadastro();
                     // The app's screen is read again on each turn, and tested for null before its
                     // form is. The name field is empty until the record is filled in, so its text
                     // tells that the data has come.
                     if (!p.aguardarResposta([a] {
                             return a->login && !a->login->isAguardando() && a->login->formulario()
                                 && !a->login->formulario()->nome->text().isEmpty();
                         }))
                         qCWarning(logShell) << "passeio: os dados do cadastro não chegaram (servidor local?)";
                 }, 500});
    // The confirmation typed again, and the form at its end: "ATUALIZAR".
    p.adicionar({QStringLiteral("meu-cadastro-atualizar"), [] {
                     App *a = app();
                     Login *l = a ? a->login.data() : nullptr;
                     if (!l || !l->formulario())
                         return;
                     LoginCampos *f = l->formulario();
                     // The confirmation is copied from the e-mail the record brought, so the two
                     // agree whatever the account holds.
                     digitar(l, f->email2, f->email->text());
                     // The button is only scrolled into view here; the next step taps it, so that
                     // the picture shows the form before it is sent.
                     mostrar(l, f->botao);
                 }, 300});
    p.adicionar({QStringLiteral("meu-cadastro-sucesso"), [&p] {
                     App *a = app();
                     Login *l = a ? a->login.data() : nullptr;
                     if (!l || !l->formulario())
                         return;
                     tocar(l, l->formulario()->botao);
                     if (!p.aguardarResposta([l] { return erroAberto(l) && !l->isAguardando(); }))
                         qCWarning(logShell) << "passeio: a alteração do cadastro não terminou (servidor local?)";
                 }, 300, [] {
                     App *a = app();
                     if (a && a->login)
                         a->login->voltar(); // OK: the screen closes
                     App::deslocar();
                 }});
}
