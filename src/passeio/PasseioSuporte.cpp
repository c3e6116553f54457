#include "passeio/PasseioSuporte.h"

#include "account/Login.h"
#include "passeio/FotoExemplo.h"
#include "passeio/Passeio.h"
#include "passeio/PasseioLogin.h"
#include "passeio/PasseioObjetivos.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/ClientePush.h"
#include "plataforma/Exibicao.h"
#include "plataforma/FonteFoto.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "support/ConversaFotoGrandeTela.h"
#include "support/ConversaTela.h"
#include "support/NovaConversaWindow.h"
#include "support/NovaMensagemWindow.h"
#include "support/Thumb.h"
#include "support/TicketTela.h"
#include "support/Uploader.h"
#include "support/VerificadorMensagens.h"

#include <QThreadPool>

namespace {
App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

TicketTela *lista()
{
    App *a = app();
    return a ? qobject_cast<TicketTela *>(a->tela("ticket")) : nullptr;
}

void tocarNoCentro(QGraphicsItem *item)
{
    if (item && Roteador::atual())
        Roteador::atual()->tocar(item->mapToScene(Exibicao::limitesLocais(item).center()));
}

void tocarMenu(const QString &id)
{
    App *a = app();
    auto *m = a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
    if (MenuPrincipalSlot *l = m ? m->linha(id) : nullptr)
        if (Roteador::atual())
            Roteador::atual()->tocar(l->mapToScene(QPointF(300, MenuPrincipalSlot::ALTURA / 2)));
}

ConversaTela *conversaAberta()
{
    App *a = app();
    return a ? qobject_cast<ConversaTela *>(a->tela("conversa")) : nullptr;
}

void esperarConversa(Passeio &p)
{
    if (!p.aguardarResposta([] { return conversaAberta() && !conversaAberta()->isLoader() && !conversaAberta()->isEnviando(); }))
        qCWarning(logSuporte) << "passeio: as mensagens não chegaram";
    p.esperar(400);
}

void esperarLista(Passeio &p)
{
    if (!p.aguardarResposta([] { return lista() && !lista()->isLoader(); }))
        qCWarning(logSuporte) << "passeio: a lista de conversas não chegou (servidor local?)";
    p.esperar(400);
}
} // namespace

void PasseioSuporte::adicionarPassos(Passeio &p)
{
    // The unread check of an activation: demo.vl has an unread message.
    p.adicionar({QStringLiteral("suporte-menu-sinal"), [&p] {
                     if (App *a = app())
                         a->onBarraHome(); // the menu's first level, where the support row is
                     VerificadorMensagens::buscarConversas();
                     p.aguardarResposta([] { return !VerificadorMensagens::loader; });
                 }, 300});
    p.adicionar({QStringLiteral("suporte-lista"), [&p] {
                     tocarMenu(MenuPrincipal::MENU_VOCE_TREVANTA);
                     esperarLista(p);
                 }, 300});
    p.adicionar({QStringLiteral("suporte-conversa-ativa"), [] {
                     if (TicketTela *t = lista())
                         tocarNoCentro(t->botaoNovaConversa());
                 }, 300, [] {
                     if (TicketTela *t = lista())
                         t->onFecharAviso();
                 }});
    // A tapped notification for the conversations, from the menu: Home, then the list.
    p.adicionar({QStringLiteral("suporte-push-lista"), [&p] {
                     if (App *a = app())
                         a->onBarraHome();
                     const QString chaves = QStringLiteral("{\"codigo\":\"1\"}");
                     ClientePush::instancia().entregarSelecionada(
                         Main::isIOS ? chaves : QStringLiteral("{\"notification\":%1}").arg(chaves));
                     esperarLista(p);
                 }, 300});
    // The open conversation: the staff's bubbles, one with a photo.
    p.adicionar({QStringLiteral("conversa-mensagens"), [&p] {
                     TicketTela *t = lista();
                     if (!t || t->linhas().isEmpty())
                         return;
                     tocarNoCentro(t->linha(t->linhas().size() - 1)->titulo());
                     esperarConversa(p);
                 }, 300});
    p.adicionar({QStringLiteral("conversa-foto"), [&p] {
                     ConversaTela *c = conversaAberta();
                     if (!c)
                         return;
                     for (ConversaSlot *b : c->conversasLista)
                         if (b->foto(2)->isVisible())
                             tocarNoCentro(b->foto(2));
                     p.aguardarResposta([c] {
                         ConversaFotoGrandeTela *v = c->fotoGrande();
                         return !v || (v->imagem() && !v->imagem()->isCarregando()) || v->erro()->isVisible();
                     });
                     QThreadPool::globalInstance()->waitForDone(5000);
                     p.aguardarResposta([c] { return !c->fotoGrande() || !c->fotoGrande()->imagem() || !c->fotoGrande()->imagem()->isCarregando(); });
                 }, 600, [] {
                     if (ConversaTela *c = conversaAberta())
                         c->onFecharFotoGrande();
                 }});
    // "Nova Mensagem" with a photo from the (scripted) gallery in its first slot.
    p.adicionar({QStringLiteral("conversa-nova-mensagem"), [&p] {
                     ConversaTela *c = conversaAberta();
                     if (!c)
                         return;
                     tocarNoCentro(c->botaoNovaMensagem());
                     p.esperar(300);
                     NovaMensagemWindow *j = c->composer();
                     if (!j)
                         return;
                     j->nome()->setText(QStringLiteral("Chegou a reposição, obrigada!\nVou montar a vitrine hoje."));
                     FonteFotoRoteiro::ligar(false, true);
                     tocarNoCentro(j->thumb(0)->areaToque());
                     p.esperar(200);
                     if (j->janelaFoto()) {
                         FonteFotoRoteiro::dados(FotoExemplo::jpeg(FotoExemplo::quadrantes({1200, 900}), 1));
                         tocarNoCentro(j->janelaFoto()->filhoPorNome(QStringLiteral("_galeria")));
                     }
                     if (!p.aguardarResposta([j] { return !j || (j->thumb(0)->imagem && j->thumb(0)->isExcluirVisivel()); }))
                         qCWarning(logSuporte) << "passeio: a foto da galeria não chegou ao compositor";
                     QThreadPool::globalInstance()->waitForDone(5000);
                 }, 300, [] { FonteFotoRoteiro::desligar(); }});
    // OK: the stand-in refuses this conversation's first send; the composer closes and the
    // message shows unsent, in blue.
    p.adicionar({QStringLiteral("conversa-ok-recusado"), [&p] {
                     ConversaTela *c = conversaAberta();
                     if (NovaMensagemWindow *j = c ? c->composer() : nullptr)
                         tocarNoCentro(j->botaoOk());
                     esperarConversa(p);
                 }, 300});
    // Reload: the queue goes first (accepted now, its photo uploaded), then the fetch.
    p.adicionar({QStringLiteral("conversa-recarregada"), [&p] {
                     if (ConversaTela *c = conversaAberta())
                         tocarNoCentro(c->botaoReload());
                     esperarConversa(p);
                     p.aguardarResposta([] { return !Uploader::enviando; });
                 }, 300});
    // Close: the conversation is closed on the server and the list shows again.
    p.adicionar({QStringLiteral("conversa-fechada"), [&p] {
                     if (ConversaTela *c = conversaAberta())
                         tocarNoCentro(c->botaoFechar());
                     p.aguardarResposta([] { return !conversaAberta(); });
                     esperarLista(p);
                 }, 300});
}

void PasseioSuporte::adicionarPassosOutraConta(Passeio &p)
{
    // Another user, without an open conversation.
    p.adicionar({QStringLiteral("suporte-login-fv"), [&p] {
                     App *a = app();
                     if (!a)
                         return;
                     a->onBarraHome();
                     a->onMenuPrincipalLogin();
                     p.aguardar([a] { return a->login; });
                     PasseioLogin::digitar(a->login->filho<CampoTexto>(QStringLiteral("_usuario")), QStringLiteral("demo.fv"));
                     PasseioLogin::digitar(a->login->filho<CampoTexto>(QStringLiteral("_senha")), QStringLiteral("demo123"));
                     PasseioLogin::tocar(a->login, QStringLiteral("_botao"));
                     if (!p.aguardarResposta([a] { return !a->login && a->menuPrincipal && a->menuPrincipal->isVisible(); }))
                         qCWarning(logSuporte) << "passeio: demo.fv não entrou";
                     dispensarPlacasDoLogin(p); // the medals of the account's first fetch
                     QThreadPool::globalInstance()->waitForDone(5000);
                 }, 1000});
    p.adicionar({QStringLiteral("suporte-lista-vazia"), [&p] {
                     tocarMenu(MenuPrincipal::MENU_VOCE_TREVANTA);
                     esperarLista(p);
                 }, 300});
    p.adicionar({QStringLiteral("suporte-nova-conversa"), [&p] {
                     if (TicketTela *t = lista())
                         tocarNoCentro(t->botaoNovaConversa());
                     p.esperar(300);
                     if (TicketTela *t = lista(); t && t->novaConversa())
                         PasseioLogin::digitar(t->novaConversa()->nome(), QStringLiteral("Vitrine de verão"));
                 }, 300});
    p.adicionar({QStringLiteral("suporte-assuntos"), [] {
                     if (TicketTela *t = lista(); t && t->novaConversa())
                         tocarNoCentro(t->novaConversa()->areaCombo());
                 }, 300, [] {
                     if (App *a = app())
                         a->onBarraHome();
                 }});
}
