#include "passeio/PasseioVestuario.h"

#include "catalogue/BomSlot.h"
#include "catalogue/BuscaLista.h"
#include "catalogue/BuscarWindow.h"
#include "catalogue/LookTela.h"
#include "catalogue/MochilaLista.h"
#include "catalogue/MochilaTela.h"
#include "catalogue/VestuarioLista.h"
#include "catalogue/VestuarioTela.h"
#include "data/Vestuario.h"
#include "passeio/Passeio.h"
#include "passeio/PasseioLogin.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "ui/PopupBusca.h"
#include "ui/SliderFotos.h"
#include "ui/TextfieldPrompt.h"

#include <QLineEdit>

#include <QThreadPool>

namespace {

App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

VestuarioLista *lista()
{
    App *a = app();
    return a ? qobject_cast<VestuarioLista *>(a->tela("vestuarioLista")) : nullptr;
}

VestuarioTela *pagina()
{
    return App::telas.isEmpty() ? nullptr : qobject_cast<VestuarioTela *>(App::telas.last().data());
}

void esperarImagens() { QThreadPool::globalInstance()->waitForDone(5000); }

void tocarEm(QGraphicsItem *item, QPointF local)
{
    if (item && Roteador::atual())
        Roteador::atual()->tocar(item->mapToScene(local));
}

void tocarNoCentro(QGraphicsItem *item)
{
    if (item)
        tocarEm(item, Exibicao::limitesLocais(item).center());
}

// A piece of the page brought into the window, then tapped at its middle.
void tocarNaPagina(VestuarioTela *t, QGraphicsObject *o)
{
    if (!t || !o)
        return;
    const QPointF c = o->boundingRect().center();
    t->scroll->setarPosicao(std::max(0.0, o->mapToItem(t->holder(), c).y() - 300));
    tocarEm(o, c);
}

void voltar()
{
    if (App *a = app(); a && a->barraNavegacao)
        tocarNoCentro(a->barraNavegacao->filho<QGraphicsObject>(QStringLiteral("_voltarBTN")));
}

// The item to open: the first row on show with looks with hotspots and related apparel.
VestuarioSlot *linhaParaAbrir(VestuarioLista *l)
{
    VestuarioSlot *primeira = nullptr;
    for (VestuarioSlot *s : l->vestuariosLista) {
        if (!s->isAtivo())
            continue;
        if (!primeira)
            primeira = s;
        const Vestuario &v = App::vestuarios[std::size_t(s->id)];
        if (!v.looks.isEmpty() && !v.looks.first().pontos.isEmpty() && !v.vestuario.isEmpty() && v.fotos.size() >= 2)
            return s;
    }
    return primeira;
}

MochilaLista *listaMochilas()
{
    App *a = app();
    return a ? qobject_cast<MochilaLista *>(a->tela("mochilaLista")) : nullptr;
}

void tocarMenu(const QString &id)
{
    App *a = app();
    auto *m = a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
    if (!m)
        return;
    MenuPrincipalSlot *l = m->linha(id);
    if (!l || !l->isVisible()) {
        if (MenuPrincipalSlot *produtos = m->linha(MenuPrincipal::MENU_PRODUTOS))
            tocarEm(produtos, QPointF(300, MenuPrincipalSlot::ALTURA / 2));
        l = m->linha(id);
    }
    if (l)
        tocarEm(l, QPointF(300, MenuPrincipalSlot::ALTURA / 2));
}

} // namespace

namespace PasseioVestuario {

void adicionarPassos(Passeio &p)
{
    // The list opens on its combo: the fixed entries and the use categories.
    p.adicionar({QStringLiteral("vestuario-combo"), [] {
                     tocarMenu(MenuPrincipal::MENU_PRODUTOS_VESTUARIO);
                     esperarImagens();
                 }, 600});
    // A use category (the first one after "FEMININO"), under its line headers.
    p.adicionar({QStringLiteral("vestuario-categoria"), [] {
                     VestuarioLista *l = lista();
                     if (!l || l->mecanismo()->combo().size() < 5)
                         return;
                     BomSlot *b = l->mecanismo()->combo().at(4);
                     tocarEm(b, QPointF(200, b->height() / 2));
                     esperarImagens();
                 }, 600});
    // The search bar slides in, its prompt showing; then a word typed and the filter popup
    // over the list.
    p.adicionar({QStringLiteral("vestuario-barra-busca"), [] {
                     VestuarioLista *l = lista();
                     if (BuscarWindow *b = l ? l->mecanismo()->busca() : nullptr)
                         tocarNoCentro(b->filho<QGraphicsObject>(QStringLiteral("_botaoBuscar")));
                 }, 1200});
    p.adicionar({QStringLiteral("vestuario-filtro"), [] {
                     VestuarioLista *l = lista();
                     BuscarWindow *b = l ? l->mecanismo()->busca() : nullptr;
                     if (!b)
                         return;
                     PasseioLogin::digitar(b->texto, QStringLiteral("corrida"));
                     tocarNoCentro(b->filho<QGraphicsObject>(QStringLiteral("_filtroBTN")));
                 }, 300});
    // OK in the popup: the search runs over the chosen fields.
    p.adicionar({QStringLiteral("vestuario-busca"), [] {
                     VestuarioLista *l = lista();
                     if (!l || !l->isPopupVisible())
                         return;
                     tocarNoCentro(l->mecanismo()->popup()->filho<QGraphicsObject>(QStringLiteral("_okBTN")));
                     esperarImagens();
                 }, 600});
    p.adicionar({QStringLiteral("vestuario-item"), [] {
                     VestuarioLista *l = lista();
                     if (VestuarioSlot *s = l ? linhaParaAbrir(l) : nullptr) {
                         l->mecanismo()->scroll()->setarPosicao(s->y());
                         l->updateStateLista();
                         tocarEm(s, QPointF(200, s->altura() / 2));
                     }
                     esperarImagens();
                 }, 900});
    p.adicionar({QStringLiteral("vestuario-looks"), [] {
                     if (VestuarioTela *t = pagina())
                         tocarNaPagina(t, t->holder()->filhoPorNome(QStringLiteral("_botaoLook")));
                     esperarImagens();
                 }, 900});
    p.adicionar({QStringLiteral("vestuario-look-popup"), [] {
                     VestuarioTela *t = pagina();
                     if (!t || !t->lookTela || t->lookTela->botoes.isEmpty())
                         return;
                     tocarNoCentro(t->lookTela->botoes.first());
                     esperarImagens();
                 }, 600});
    // Back: the popup; Back: the gallery.
    p.adicionar({QStringLiteral("vestuario-voltar-popup"), [] { voltar(); }, 300});
    p.adicionar({QStringLiteral("vestuario-voltar-looks"), [] { voltar(); }, 300});
    p.adicionar({QStringLiteral("vestuario-zoom"), [] {
                     if (VestuarioTela *t = pagina(); t && t->slider)
                         tocarEm(t->slider, QPointF(Main::fullW / 2, 100));
                     esperarImagens();
                 }, 600});
    p.adicionar({QStringLiteral("vestuario-voltar-zoom"), [] { voltar(); }, 300});
    p.adicionar({QStringLiteral("vestuario-relacionados"), [] {
                     if (VestuarioTela *t = pagina())
                         tocarNaPagina(t, t->holder()->filhoPorNome(QStringLiteral("_botao")));
                     esperarImagens();
                 }, 600});
    p.adicionar({QStringLiteral("vestuario-relacionado"), [] {
                     VestuarioTela *t = pagina();
                     if (!t || t->vestuariosLista.isEmpty())
                         return;
                     VestuarioSlot *s = t->vestuariosLista.first();
                     tocarEm(s, QPointF(200, s->altura() / 2));
                     esperarImagens();
                 }, 900});
    // Back: the first page; Back: the list as it was, its search bar open; Back: the bar
    // closes; Back: the menu.
    p.adicionar({QStringLiteral("vestuario-voltar-pagina"), [] { voltar(); }, 300});
    p.adicionar({QStringLiteral("vestuario-voltar-lista"), [] {
                     voltar();
                     esperarImagens();
                 }, 300});
    p.adicionar({QStringLiteral("vestuario-voltar-busca"), [] { voltar(); }, 1200});
    p.adicionar({QStringLiteral("vestuario-voltar-menu"), [] { voltar(); }, 300});
}

void adicionarPassosMochilas(Passeio &p)
{
    p.adicionar({QStringLiteral("mochilas"), [] {
                     tocarMenu(MenuPrincipal::MENU_PRODUTOS_MOCHILAS);
                     esperarImagens();
                 }, 600});
    // Two stars: the third backpack, then the first (FAVORITOS lists them in that order).
    p.adicionar({QStringLiteral("mochilas-estrelas"), [] {
                     MochilaLista *l = listaMochilas();
                     if (!l || l->mochilasLista.size() < 3)
                         return;
                     for (int i : {2, 0})
                         if (MochilaSlot *s = l->mochilasLista[i]; s->estrela)
                             tocarEm(s->estrela, QPointF(20, 20));
                 }, 300});
    p.adicionar({QStringLiteral("mochilas-favoritos"), [] {
                     MochilaLista *l = listaMochilas();
                     if (!l)
                         return;
                     tocarEm(l->mecanismo()->botao(), QPointF(100, 118));
                     if (BomSlot *b = l->mecanismo()->combo().value(1))
                         tocarEm(b, QPointF(200, b->height() / 2));
                     esperarImagens();
                 }, 600});
    p.adicionar({QStringLiteral("mochila"), [] {
                     MochilaLista *l = listaMochilas();
                     MochilaSlot *s = l && l->mochilasLista.size() > 2 ? l->mochilasLista[2] : nullptr;
                     if (s && s->isAtivo())
                         tocarEm(s, QPointF(250, s->altura() / 2));
                     esperarImagens();
                 }, 900});
    p.adicionar({QStringLiteral("mochila-relacionados"), [] {
                     auto *t = App::telas.isEmpty() ? nullptr : qobject_cast<MochilaTela *>(App::telas.last().data());
                     if (!t)
                         return;
                     if (QGraphicsObject *o = t->holder()->filhoPorNome(QStringLiteral("_botao"))) {
                         const QPointF c = o->boundingRect().center();
                         t->scroll->setarPosicao(std::max(0.0, o->mapToItem(t->holder(), c).y() - 300));
                         tocarEm(o, c);
                     }
                     esperarImagens();
                 }, 600});
    p.adicionar({QStringLiteral("mochila-vestuario"), [] {
                     auto *t = App::telas.isEmpty() ? nullptr : qobject_cast<MochilaTela *>(App::telas.last().data());
                     if (!t || t->vestuariosLista.isEmpty())
                         return;
                     VestuarioSlot *s = t->vestuariosLista.first();
                     tocarEm(s, QPointF(200, s->altura() / 2));
                     esperarImagens();
                 }, 900});
    p.adicionar({QStringLiteral("mochila-voltar-vestuario"), [] {
                     voltar();
                     esperarImagens();
                 }, 300});
    p.adicionar({QStringLiteral("mochila-voltar-lista"), [] { voltar(); }, 300});
    p.adicionar({QStringLiteral("mochila-voltar-menu"), [] { voltar(); }, 300});
}

namespace {
// Types into a search bar as the keyboard would, then taps its search button.
void buscarEm(PopupBusca *p, const QString &texto)
{
    if (!p || !p->campo)
        return;
    QLineEdit *e = p->campo->getTextField()->campo();
    e->clear();
    for (const QChar c : texto) {
        e->insert(QString(c));
        emit p->campo->getTextField()->alterado();
    }
    tocarNoCentro(p->filho<QGraphicsObject>(QStringLiteral("_buscarBTN")));
}

BuscaLista *resultados()
{
    App *a = app();
    return a ? qobject_cast<BuscaLista *>(a->tela("buscaLista")) : nullptr;
}
} // namespace

void adicionarPassosBusca(Passeio &p)
{
    p.adicionar({QStringLiteral("busca-menu"), [] {
                     App *a = app();
                     auto *m = a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
                     if (!m)
                         return;
                     // At the products level the bar's left button goes back first.
                     if (MenuPrincipalSlot *l = m->linha(MenuPrincipal::MENU_PRODUTOS); !l || !l->isVisible())
                         tocarEm(m->barra(), QPointF(36, 36));
                     tocarEm(m->barra(), QPointF(36, 36));
                     if (PopupBusca *b = m->popupBusca(); b && b->campo) {
                         QLineEdit *e = b->campo->getTextField()->campo();
                         for (const QChar c : QStringLiteral("trilha")) {
                             e->insert(QString(c));
                             emit b->campo->getTextField()->alterado();
                         }
                     }
                 }, 300});
    p.adicionar({QStringLiteral("busca-resultados"), [] {
                     App *a = app();
                     auto *m = a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
                     if (PopupBusca *b = m ? m->popupBusca() : nullptr)
                         tocarNoCentro(b->filho<QGraphicsObject>(QStringLiteral("_buscarBTN")));
                     esperarImagens();
                 }, 600});
    p.adicionar({QStringLiteral("busca-fim"), [] {
                     if (BuscaLista *b = resultados()) {
                         b->scroll()->setarPosicao(std::max(0.0, b->scroll()->alturaConteudo() - b->tamanhoLista));
                         b->updateStateLista();
                     }
                     esperarImagens();
                 }, 300});
    p.adicionar({QStringLiteral("busca-segunda"), [] {
                     if (BuscaLista *b = resultados())
                         buscarEm(b->busca(), QStringLiteral("Aurora"));
                     esperarImagens();
                 }, 600});
    p.adicionar({QStringLiteral("busca-tenis-trv"), [] {
                     BuscaLista *b = resultados();
                     if (!b)
                         return;
                     for (ItemSlot *l : b->produtosLista) {
                         if (l->isTRV) {
                             b->scroll()->setarPosicao(l->y());
                             b->updateStateLista();
                             tocarEm(l, QPointF(200, l->altura() / 2));
                             break;
                         }
                     }
                     esperarImagens();
                 }, 900});
    p.adicionar({QStringLiteral("busca-voltar-lista"), [] {
                     voltar();
                     esperarImagens();
                 }, 300});
    p.adicionar({QStringLiteral("busca-voltar-menu"), [] { voltar(); }, 300});
}

} // namespace PasseioVestuario
