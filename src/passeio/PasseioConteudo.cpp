/*
 * Leads the walk through the knowledge pages: technologies, trends, videos, the parts of a shoe,
 * the encyclopedia and the planogram, with a detour to a shoe page. A step starts from where the
 * one before it left the app, or goes Home first, so the order cannot be changed freely. It finds
 * its page as a list's `_instance`, as the last entry of App::telas or by name, scrolls to a piece
 * and taps it. When the page or piece is not there, the tap is left out and the picture shows what
 * is on screen.
 */
#include "passeio/PasseioConteudo.h"

#include "account/MeuPerfilSlot.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/ProdutoTela.h"
#include "content/EnciclopediaMenu.h"
#include "content/Partes.h"
#include "content/Planograma.h"
#include "content/TecnologiaLista.h"
#include "content/TecnologiaSlot.h"
#include "content/TecnologiaTela.h"
#include "content/TendenciaLista.h"
#include "content/TendenciaTela.h"
#include "content/VideoTela.h"
#include "data/Produto.h"
#include "passeio/Passeio.h"
#include "plataforma/CicloVida.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "ui/TecnologiaThumb.h"

#include <QThreadPool>

namespace {

App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

// Waits at most 5 seconds for the pool and blocks this thread meanwhile. What the pool has
// finished can be handed to the screens only when events run again, so steps that call this also
// let some virtual time pass before their picture.
void esperarImagens() { QThreadPool::globalInstance()->waitForDone(5000); }

void tocar(QGraphicsItem *item, double x, double y)
{
    // x and y are in the item's own coordinates and are mapped to the scene for the router. A
    // missing router or item makes this a silent no-op.
    if (Roteador *r = Roteador::atual(); r && item)
        r->tocar(item->mapToScene(QPointF(x, y)));
}

void tocarNoCentro(QGraphicsItem *item)
{
    if (item)
        tocar(item, Exibicao::limitesLocais(item).center().x(), Exibicao::limitesLocais(item).center().y());
}

void tocarMenu(const QString &id)
{
    App *a = app();
    auto *m = a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
    // Needs the row to exist in the menu at this moment. Several steps tap a group and then a row
    // inside it with no time between, so they rely on the group's rows being there when the first
    // tap returns.
    if (MenuPrincipalSlot *l = m ? m->linha(id) : nullptr)
        tocar(l, 300, MenuPrincipalSlot::ALTURA / 2);
}

void voltar()
{
    // This is the Back button of the navigation bar; the device's Back key goes through CicloVida
    // instead.
    App *a = app();
    if (a && a->barraNavegacao)
        tocarNoCentro(a->barraNavegacao->filho<QGraphicsObject>(QStringLiteral("_voltarBTN")));
}

void home()
{
    App *a = app();
    if (a && a->barraNavegacao)
        tocarNoCentro(a->barraNavegacao->filho<QGraphicsObject>(QStringLiteral("_homeBTN")));
}

template<class T>
T *topo()
{
    // Gives null when no screen is open or when the last one is of another type. A step that
    // follows a tap which opened nothing therefore does nothing, instead of working on the wrong
    // page.
    return App::telas.isEmpty() ? nullptr : qobject_cast<T *>(App::telas.last().data());
}

// Scrolls a page so that the piece stands in the upper part of its view, then taps it.
template<class T>
void tocarNaPagina(T *t, QGraphicsItem *peca)
{
    if (!t || !peca || !t->scroll)
        return;
    // A piece at y 900 scrolls the page to 700, and one at y 120 is held at 0. y() is relative to
    // the piece's parent, so this fits pieces lying directly in the scrolled content; for nested
    // ones the parent's offset has to be added, as the encyclopedia steps do.
    t->scroll->setarPosicao(std::max(0.0, peca->y() - 200));
    tocar(peca, 40, 20);
}

} // namespace

void PasseioConteudo::adicionarPassos(Passeio &p)
{
    // The device's Back key takes the menu back to its first level.
    p.adicionar({QStringLiteral("menu-conhecimentos"), [] {
                     CicloVida::instancia().pressionarVoltar();
                     tocarMenu(MenuPrincipal::MENU_CONHECIMENTOS);
                 }, 300});
    p.adicionar({QStringLiteral("tecnologias-calcados"), [] {
                     tocarMenu(MenuPrincipal::MENU_CONHECIMENTOS_TECNOLOGIA);
                     esperarImagens();
                 }, 400});
    p.adicionar({QStringLiteral("tecnologias-vestuario"), [] {
                     // The second tab; the next step goes back to the first one before it opens a
                     // page.
                     if (TecnologiaLista *l = TecnologiaLista::_instance)
                         tocarNoCentro(l->aba(1));
                     esperarImagens();
                 }, 400});
    p.adicionar({QStringLiteral("tecnologia"), [] {
                     TecnologiaLista *l = TecnologiaLista::_instance;
                     if (!l)
                         return;
                     // The tab has to be changed before the loop, because the loop takes the first
                     // product technology that is visible, and visibility depends on the tab
                     // shown.
                     tocarNoCentro(l->aba(0));
                     for (TecnologiaSlot *s : l->tecnologiasLista)
                         if (s->setor == TecnologiaTelaBase::PRODUTO && s->isVisible()) {
                             tocar(s, 200, s->altura() / 2);
                             break;
                         }
                     esperarImagens();
                 }, 400});
    p.adicionar({QStringLiteral("tecnologia-relacionados"), [] {
                     // The cast fails unless the step before opened a technology page, so nothing
                     // is tapped on the list by mistake.
                     if (auto *t = topo<TecnologiaTela>()) {
                         tocarNaPagina(t, t->barraDobra().botao);
                         esperarImagens();
                     }
                 }, 400});
    p.adicionar({QStringLiteral("tendencias"), [] {
                     home();
                     tocarMenu(MenuPrincipal::MENU_CONHECIMENTOS);
                     tocarMenu(MenuPrincipal::MENU_CONHECIMENTOS_TENDENCIA);
                 }, 300});
    p.adicionar({QStringLiteral("tendencia"), [] {
                     // An empty list is left as it is; the step for the related shoes then finds
                     // no trend page and skips its tap too.
                     if (TendenciaLista *l = TendenciaLista::_instance; l && !l->linhas.isEmpty())
                         tocar(l->linhas.first(), 200, 40);
                     esperarImagens();
                 }, 900});
    p.adicionar({QStringLiteral("tendencia-relacionados"), [] {
                     if (auto *t = topo<TendenciaTela>()) {
                         tocarNaPagina(t, t->barraDobra().botao);
                         esperarImagens();
                     }
                 }, 400});
    p.adicionar({QStringLiteral("videos"), [] {
                     home();
                     tocarMenu(MenuPrincipal::MENU_CONHECIMENTOS);
                     tocarMenu(MenuPrincipal::MENU_CONHECIMENTOS_VIDEOS);
                 }, 300});
    p.adicionar({QStringLiteral("video"), [] {
                     VideosLista *l = VideosLista::_instance;
                     if (!l)
                         return;
                     // The first video with shoes and technologies.
                     for (VideoSlot *s : l->linhas) {
                         // The slot's id is an index into App::videos, not a number of the
                         // catalogue.
                         const Video &v = App::videos[std::size_t(s->id)];
                         // Both lists must be filled, because the next two steps open both bars of
                         // the page and then tap one of its technologies.
                         if (!v.produtos.isEmpty() && !v.tecnologias.isEmpty() && s->isVisible()) {
                             tocar(s, 200, 40);
                             break;
                         }
                     }
                     esperarImagens();
                 }, 400});
    p.adicionar({QStringLiteral("video-abertos"), [] {
                     auto *t = topo<VideoTela>();
                     if (!t)
                         return;
                     tocarNaPagina(t, t->barraDobra().botao);
                     // The position of the second bar is read only now, after the first was
                     // tapped, so the tap still lands if opening the first one has moved it down.
                     tocarNaPagina(t, t->barraTec().botao);
                     esperarImagens();
                 }, 400});
    p.adicionar({QStringLiteral("video-tecnologia"), [] {
                     auto *t = topo<VideoTela>();
                     if (!t || t->tecnologiasLista.isEmpty())
                         return;
                     TecnologiaThumb *th = t->tecnologiasLista.first();
                     // Brings the thumb into view with 200 units above it, as tocarNaPagina does,
                     // but the tap goes to (40, 40) inside it.
                     t->scroll->setarPosicao(std::max(0.0, th->y() - 200));
                     tocar(th, 40, 40);
                     esperarImagens();
                 }, 400});
    // A shoe page's thumb opens the same kind of page.
    p.adicionar({QStringLiteral("tenis-tecnologia"), [] {
                     home();
                     tocarMenu(MenuPrincipal::MENU_PRODUTOS);
                     tocarMenu(MenuPrincipal::MENU_PRODUTOS_CALCADOS);
                     App *a = app();
                     auto *l = a ? qobject_cast<ProdutoLista *>(a->tela("produtoLista")) : nullptr;
                     if (!l || l->combo().isEmpty())
                         return;
                     // The first entry of the combo is tapped before the products are gone
                     // through, because the loop accepts only slots that are visible after that
                     // choice.
                     tocar(l->combo().first(), 200, l->combo().first()->height() / 2);
                     for (ProdutoSlot *s : l->produtosLista) {
                         // A slot may have no product, so the pointer is tested before its
                         // technologies. Only a shoe with technologies will do, since its page
                         // must have a thumb to tap.
                         const Produto *pr = s->produto();
                         if (s->isVisible() && pr && !pr->tecnologias.isEmpty()) {
                             tocar(s, 200, s->altura() / 2);
                             break;
                         }
                     }
                     // Null when no slot matched or its page did not open; the picture then shows
                     // the list.
                     auto *t = topo<ProdutoTela>();
                     if (!t || t->tecnologias.isEmpty())
                         return;
                     TecnologiaThumb *th = t->tecnologias.first();
                     t->scroll->setarPosicao(std::max(0.0, th->y() - 200));
                     tocar(th, 40, 40);
                     esperarImagens();
                 }, 400});
    p.adicionar({QStringLiteral("partes"), [] {
                     home();
                     tocarMenu(MenuPrincipal::MENU_CONHECIMENTOS);
                     tocarMenu(MenuPrincipal::MENU_CONHECIMENTOS_PARTES_TENIS);
                     esperarImagens();
                 }, 600});
    p.adicionar({QStringLiteral("partes-detalhe"), [] {
                     App *a = app();
                     auto *t = a ? qobject_cast<Partes *>(a->tela("parte")) : nullptr;
                     // The first part opens its detail, which the two steps below leave again.
                     if (t && !t->partes.isEmpty())
                         tocar(t->partes.first(), 200, 60);
                 }, 300});
    // Each Back has a step of its own, so that the way out is pictured one level at a time.
    p.adicionar({QStringLiteral("partes-voltar"), [] { voltar(); }, 300});
    p.adicionar({QStringLiteral("partes-menu"), [] { voltar(); }, 300});

    // The encyclopedia: the list, a page with its related shoes, a text row's reader, a
    // photo's gallery.
    p.adicionar({QStringLiteral("enciclopedia"), [] {
                     // The menu comes back with the knowledge group open, and the group's row is
                     // tapped again only after the Back key has returned it to the first level.
                     CicloVida::instancia().pressionarVoltar();
                     tocarMenu(MenuPrincipal::MENU_CONHECIMENTOS);
                     tocarMenu(MenuPrincipal::MENU_CONHECIMENTOS_ENCICLOPEDIA);
                 }, 300});
    p.adicionar({QStringLiteral("enciclopedia-pagina"), [] {
                     App *a = app();
                     auto *l = a ? qobject_cast<EnciclopediaMenu *>(a->tela("enciclopediaMenu")) : nullptr;
                     // The first entry's page serves the reader, gallery and related shoes steps
                     // that follow.
                     if (l && !l->linhas.isEmpty())
                         tocar(l->linhas.first(), 200, 50);
                     esperarImagens();
                 }, 600});
    p.adicionar({QStringLiteral("enciclopedia-leitor"), [] {
                     auto *t = topo<EnciclopediaTela>();
                     if (!t || !t->modulos)
                         return;
                     for (QGraphicsObject *c : t->modulos->componentes)
                         if (auto *b = qobject_cast<ButtonModulo *>(c)) {
                             // The button lies inside `modulos`, so both offsets are added to get
                             // its place on the page: with the modules at 300 and the button at
                             // 650, the page scrolls to 750.
                             t->scroll->setarPosicao(std::max(0.0, t->modulos->y() + b->y() - 200));
                             tocar(b->botao(), 40, 20);
                             // One reader is enough; going on would tap further rows beneath the
                             // one just opened.
                             break;
                         }
                 }, 400});
    p.adicionar({QStringLiteral("enciclopedia-galeria"), [] {
                     auto *t = topo<EnciclopediaTela>();
                     if (!t || !t->modulos)
                         return;
                     // Closes the reader left open by the step before, so that the photo below it
                     // can be tapped.
                     voltar();
                     for (QGraphicsObject *c : t->modulos->componentes)
                         if (auto *f = qobject_cast<ModuloFoto *>(c); f && f->isCarregada() && !f->_isEstatica) {
                             // Only a loaded photo that is not marked static gets this far. It is
                             // placed 100 units below the top instead of 200, which leaves more
                             // room for the picture itself.
                             t->scroll->setarPosicao(std::max(0.0, t->modulos->y() + f->y() - 100));
                             tocar(f, 40, 40);
                             break;
                         }
                     esperarImagens();
                 }, 600});
    p.adicionar({QStringLiteral("enciclopedia-relacionados"), [] {
                     // Closes the gallery first; the page is looked up after that.
                     voltar();
                     // The bar is tested because a page need not show one, and a hidden bar must
                     // not be tapped.
                     if (auto *t = topo<EnciclopediaTela>(); t && t->barraDobra().isVisivel()) {
                         t->scroll->setarPosicao(std::max(0.0, t->barraDobra().y() - 200));
                         tocar(t->barraDobra().botao, 40, 20);
                     }
                     esperarImagens();
                 }, 400});
    // Two more pages, for the link forms the first one lacks (address, phone, e-mail) and
    // their other rows: each opened from the list, then pictured at its end.
    for (const int id : {3, 5}) {
        // The id goes into the picture's name, giving "enciclopedia-pagina-3" and
        // "enciclopedia-pagina-3-fim", so the two pages do not write over each other's files.
        const QString nome = QStringLiteral("enciclopedia-pagina-%1").arg(id);
        // The id is captured by value, because the step runs long after this loop has ended.
        p.adicionar({nome, [id] {
                         // Leaves the page pictured before, so that the list is the screen in
                         // front again: page 5 is opened after page 3 has been closed.
                         voltar();
                         App *a = app();
                         auto *l = a ? qobject_cast<EnciclopediaMenu *>(a->tela("enciclopediaMenu")) : nullptr;
                         if (!l)
                             return;
                         // The slot's id is an index into `objeto`, while the wanted id belongs to
                         // the entry itself. The range is tested before the access, and isId
                         // decides the match.
                         for (EnciclopediaSlot *s : l->linhas)
                             if (s->id >= 0 && s->id < EnciclopediaMenu::objeto.size() && EnciclopediaMenu::objeto[s->id].isId(id)) {
                                 tocar(s, 200, 50);
                                 break;
                             }
                         esperarImagens();
                     }, 600});
        p.adicionar({nome + QStringLiteral("-fim"), [] {
                         // Scrolls to the end, with the view taken as fullH less 72. If fullH is
                         // 1280 and the content 3000, the position is 3000 - 1208 = 1792; a page
                         // shorter than the view stays at 0.
                         if (auto *t = topo<EnciclopediaTela>(); t && t->scroll)
                             t->scroll->setarPosicao(std::max(0.0, t->scroll->alturaConteudo() - (Main::fullH - 72)));
                     }, 300});
    }
    // The planogram by its area code, as a banner opens it: the hub, then the content page.
    // (Its menu row lies below the knowledge group's first screen.)
    p.adicionar({QStringLiteral("planograma"), [] {
                     if (App *a = app())
                         a->abrirTela(QStringLiteral("PLANOGRAMA"));
                 }, 300});
    p.adicionar({QStringLiteral("planograma-conteudo"), [] {
                     App *a = app();
                     auto *h = a ? qobject_cast<PlanogramaTela *>(a->tela("planogramaTela")) : nullptr;
                     // The first row of the hub opens the content page, whose pictures are then
                     // waited for.
                     if (h && !h->linhas.isEmpty())
                         tocar(h->linhas.first(), 200, 50);
                     esperarImagens();
                 }, 600});
    // The road ends on the main menu, with the planogram's screens left behind.
    p.adicionar({QStringLiteral("planograma-menu"), [] { home(); }, 300});
}
