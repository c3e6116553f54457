/*
 * Supplies the backpack-specific answers (rows, filters, order, favourites, popup) that the
 * ListaCatalogo object held in m_lista asks for through its profile, while the screen calls are
 * forwarded to that object. Items are identified by their index in App::mochilas, not by their id.
 * iniciar has to run before linhaDaMochila can find a row, because it copies the row pointers from
 * the mechanism.
 */
#include "catalogue/MochilaLista.h"

#include "catalogue/BuscaTexto.h"
#include "catalogue/PopupFiltro.h"
#include "data/Mochila.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"

namespace {
const Mochila *mochilaEm(int i)
{
    return i >= 0 && std::size_t(i) < App::mochilas.size() ? &App::mochilas[std::size_t(i)] : nullptr;
}
} // namespace

MochilaLista::MochilaLista()
{
    setObjectName(QStringLiteral("mochilaLista"));
    _instance = this;
    m_lista = new ListaCatalogo(this, this, filtragemLista);
    connect(m_lista, &ListaCatalogo::abrir, this,
            [this](int indice) { emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_MOCHILA, indice)); });
}

// Deleted here, while the members and bases the mechanism was given pointers to still exist.
MochilaLista::~MochilaLista() { delete m_lista; }

void MochilaLista::iniciar()
{
    // The combo opens only from the band.
    m_lista->iniciar(false);
    // Read after m_lista->iniciar, which fills linhas. The cast holds because criarLinha makes
    // only MochilaSlot rows.
    mochilasLista.clear();
    for (SlotItem *l : std::as_const(m_lista->linhas))
        mochilasLista << static_cast<MochilaSlot *>(l);
    reiniciar();
}

void MochilaLista::limpar()
{
    filtragemLista = montarEntradas();
    // The pointers are borrowed, so they are dropped before the mechanism clears; linhaDaMochila
    // then returns null.
    mochilasLista.clear();
    m_lista->limpar();
}

MochilaSlot *MochilaLista::linhaDaMochila(int indice) const
{
    MochilaSlot *l = indice >= 0 && indice < mochilasLista.size() ? mochilasLista[indice] : nullptr;
    // Position and index normally agree, since itensListados gives 0, 1, 2 and so on. The id check
    // rejects a row that shows another backpack.
    return l && l->id == indice ? l : nullptr;
}

QList<EntradaCombo> MochilaLista::montarEntradas()
{
    return {{QStringLiteral("TODOS"), QStringLiteral("todos"), QStringLiteral("todos.png")},
            {QStringLiteral("FAVORITOS"), QStringLiteral("favoritos"), QStringLiteral("favoritos.png")}};
}

QList<int> MochilaLista::itensListados() const
{
    QList<int> itens;
    for (std::size_t i = 0; i < App::mochilas.size(); ++i)
        itens << int(i);
    return itens;
}

SlotItem *MochilaLista::criarLinha(int indice, SlotGrupo *grupo)
{
    auto *linha = new MochilaSlot();
    linha->iniciar(indice, grupo);
    return linha;
}

bool MochilaLista::passaEntrada(int indice, const QString &id) const
{
    const Mochila *m = mochilaEm(indice);
    return m && id == QLatin1String("favoritos") && App::favoritosMochila.contains(m->id);
}

std::optional<QList<int>> MochilaLista::ordemDaEntrada(const QString &id) const
{
    // nullopt means the entry sets no order of its own, unlike an empty list, which means no
    // favourites.
    if (id != QLatin1String("favoritos"))
        return std::nullopt;
    // The order of the favourites file: the oldest mark first; an unknown id takes no place.
    QList<int> ordem;
    // With favourites 7, 3 and backpack ids 3, 5, 7 the result is the indices 2, 0.
    for (std::int32_t fav : std::as_const(App::favoritosMochila)) {
        for (std::size_t i = 0; i < App::mochilas.size(); ++i) {
            if (App::mochilas[i].id == fav) {
                ordem << int(i);
                break;
            }
        }
    }
    return ordem;
}

bool MochilaLista::testaPreco(double preco)
{
    return FaixasPreco::passa(preco, PopupFiltroMochila::isLimite0, PopupFiltroMochila::isLimite1,
                              PopupFiltroMochila::isLimite2, PopupFiltroMochila::isLimite3);
}

bool MochilaLista::passaBusca(int indice, const QString &agulha) const
{
    const Mochila *m = mochilaEm(indice);
    // The price limits apply even when the search text is blank.
    if (!m || !testaPreco(m->precoNumber))
        return false;
    if (Utilidades::trim(agulha).isEmpty())
        return true;
    auto contem = [&agulha](const QString &campo) { return BuscaTexto::contem(campo, agulha); };
    // One ticked field that matches is enough; with none ticked, a non-blank text finds nothing.
    return (PopupFiltroMochila::isProduto && contem(m->nome)) || (PopupFiltroMochila::isTag && contem(m->tags))
        || (PopupFiltroMochila::isMaterial && contem(m->material))
        || (PopupFiltroMochila::isDescritivo && contem(m->descricao))
        || (PopupFiltroMochila::isTamanho && contem(m->tamanho))
        || (PopupFiltroMochila::isCapacidade && contem(m->capacidade));
}

void MochilaLista::alternarFavorito(int indice)
{
    if (indice < 0 || std::size_t(indice) >= App::mochilas.size())
        return;
    // A reference, so the flag changes in the shared data that the page reads too.
    Mochila &m = App::mochilas[std::size_t(indice)];
    m.favorito = !m.favorito;
    App::updateFavoritosMochila(m.id);
}

PopupFiltroBase *MochilaLista::criarPopup() { return new PopupFiltroMochila(); }

void MochilaLista::visitar() { ObjetivosControle::verificar(Areas::MOCHILA); }
