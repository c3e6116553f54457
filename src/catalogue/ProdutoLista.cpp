/*
 * Gives the shared list mechanism its shoe-specific answers and passes screen calls on to it.
 * Shoes travel as indexes into App::produtos, from itensListados through the rows and filters to
 * the event that opens one. Filtering combines the combo entry, the static flags of PopupFiltro
 * and the typed text. iniciar must store the line set before it starts the mechanism, because
 * itensListados selects by it.
 */
#include "catalogue/ProdutoLista.h"

#include "catalogue/BuscaTexto.h"
#include "catalogue/PopupFiltro.h"
#include "catalogue/ProdutoSlot.h"
#include "data/Bom.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"

namespace {
// Null for an index outside the vector, which callers turn into an empty text, 0 or false. The
// pointer leads into the vector, so it must not be kept while App::produtos may change.
const Produto *produtoEm(int i)
{
    return i >= 0 && std::size_t(i) < App::produtos.size() ? &App::produtos[std::size_t(i)] : nullptr;
}
} // namespace

ProdutoLista::ProdutoLista()
{
    setObjectName(QStringLiteral("produtoLista"));
    // A QPointer, so it becomes null by itself when the screen is destroyed.
    _instance = this;
    m_lista = new ListaCatalogo(this, this, filtragemLista);
    connect(m_lista, &ListaCatalogo::abrir, this,
            [this](int indice) { emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, indice)); });
}

// Deleted here while this object's members and overrides still exist; as a child left to QObject,
// it would go only after they were gone.
ProdutoLista::~ProdutoLista() { delete m_lista; }

void ProdutoLista::iniciar(const QString &qualLista_)
{
    qualLista = qualLista_;
    const bool trv = qualLista == QLatin1String("S");
    m_lista->iniciar(!trv);
    produtosLista.clear();
    // The cast holds because criarLinha makes nothing but ProdutoSlot rows.
    for (SlotItem *l : std::as_const(m_lista->linhas))
        produtosLista << static_cast<ProdutoSlot *>(l);
    if (trv) {
        // The brand line opens on its search bar, without band or combo.
        m_lista->tarja()->setVisible(false);
        m_lista->botao()->setVisible(false);
        m_lista->seta()->setVisible(false);
        m_lista->titulo()->setVisible(false);
        m_lista->busca()->abrirBuscaRapido();
    }
    reiniciar();
}

void ProdutoLista::limpar()
{
    // This list is static and outlives the screen, so it is put back to the fixed entries here.
    filtragemLista = {{QStringLiteral("TODOS"), QStringLiteral("todos"), QStringLiteral("todos.png")},
                      {QStringLiteral("FAVORITOS"), QStringLiteral("favoritos"), QStringLiteral("favoritos.png")}};
    produtosLista.clear();
    m_lista->limpar();
}

// Relies on criarPopup building a PopupFiltro; another type there would make this cast invalid.
PopupFiltro *ProdutoLista::popup() const { return static_cast<PopupFiltro *>(m_lista->popup()); }

ProdutoSlot *ProdutoLista::linhaDoProduto(int indice) const
{
    return static_cast<ProdutoSlot *>(m_lista->linhaDoItem(indice));
}

QList<EntradaCombo> ProdutoLista::montarEntradas()
{
    // The two fixed entries, then every use category.
    QList<EntradaCombo> lista = {{QStringLiteral("TODOS"), QStringLiteral("todos"), QStringLiteral("todos.png")},
                                 {QStringLiteral("FAVORITOS"), QStringLiteral("favoritos"), QStringLiteral("favoritos.png")}};
    // Ids are kept as text because the fixed entries use words: category 7 becomes "7", the form
    // passaEntrada compares with.
    for (const Bom &b : App::bons)
        lista.append({b.nome, QString::number(b.id), b.logo});
    return lista;
}

QList<int> ProdutoLista::itensListados() const
{
    QList<int> itens;
    for (std::size_t i = 0; i < App::produtos.size(); ++i)
        if (App::produtos[i].pertenceLinhaTRV == qualLista)
            itens << int(i);
    return itens;
}

QString ProdutoLista::linhaDoItem(int indice) const
{
    const Produto *p = produtoEm(indice);
    return p ? p->linha : QString();
}

std::uint32_t ProdutoLista::corDoItem(int indice) const
{
    const Produto *p = produtoEm(indice);
    return p ? p->cor : 0;
}

SlotItem *ProdutoLista::criarLinha(int indice, SlotGrupo *grupo)
{
    // The row leaves here with its texts stored but no pieces drawn, and without a parent, so the
    // caller must take it over.
    auto *linha = new ProdutoSlot();
    linha->iniciar(indice, grupo);
    return linha;
}

bool ProdutoLista::passaEntrada(int indice, const QString &id) const
{
    const Produto *p = produtoEm(indice);
    if (!p)
        return false;
    return id == QLatin1String("favoritos") ? App::favoritos.contains(p->id) : QString::number(p->bom_id) == id;
}

int ProdutoLista::buscarTecnologia(std::int32_t id)
{
    for (std::size_t i = 0; i < App::tecnologias.size(); ++i)
        if (App::tecnologias[i].id == id)
            return int(i);
    return -1;
}

bool ProdutoLista::testaPreco(double preco)
{
    return FaixasPreco::passa(preco, PopupFiltro::isLimite0, PopupFiltro::isLimite1, PopupFiltro::isLimite2,
                              PopupFiltro::isLimite3);
}

bool ProdutoLista::passaBusca(int indice, const QString &agulha) const
{
    const Produto *p = produtoEm(indice);
    // The price bands apply even to a blank search: with only band 1 on, a shoe at 250 is left out
    // whatever its name.
    if (!p || !testaPreco(p->precoNumber))
        return false;
    // Trimming serves this test alone; the comparisons below get the text as typed. A blank text
    // keeps every shoe in the chosen bands.
    if (Utilidades::trim(agulha).isEmpty())
        return true;
    auto contem = [&agulha](const QString &campo) { return BuscaTexto::contem(campo, agulha); };
    if (PopupFiltro::isProduto && contem(p->nome))
        return true;
    if (PopupFiltro::isTag && contem(p->tags))
        return true;
    if (PopupFiltro::isDetalhes) {
        for (const Detalhe &d : p->detalhes)
            if (contem(d.nome()))
                return true;
        for (const Detalhe &d : p->detalhes)
            if (contem(d.texto()))
                return true;
    }
    if (PopupFiltro::isDescritivo && contem(p->descricao))
        return true;
    if (PopupFiltro::isLinha && contem(p->linha))
        return true;
    if (PopupFiltro::isTecnologia) {
        // An id that names no technology is skipped.
        for (std::int32_t t : p->tecnologias) {
            const int k = buscarTecnologia(t);
            if (k >= 0 && contem(App::tecnologias[std::size_t(k)].nome))
                return true;
        }
    }
    // With all the field flags off, a text that is not blank finds nothing.
    return false;
}

void ProdutoLista::alternarFavorito(int indice)
{
    if (indice < 0 || std::size_t(indice) >= App::produtos.size())
        return;
    Produto &p = App::produtos[std::size_t(indice)];
    // The star is drawn from this flag while the FAVORITOS entry reads App::favoritos, so a change
    // has to reach both.
    p.favorito = !p.favorito;
    App::updateFavoritos(p.id);
}

PopupFiltroBase *ProdutoLista::criarPopup() { return new PopupFiltro(); }

void ProdutoLista::visitar()
{
    // Any line set other than "N" counts as the brand line here.
    ObjetivosControle::verificar(qualLista == QLatin1String("N") ? Areas::PRODUTO : Areas::PRODUTO_TRV);
}
