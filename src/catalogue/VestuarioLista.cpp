/*
 * Supplies the apparel data and rules to a shared ListaCatalogo, which runs the list. The
 * mechanism receives this object as its profile and calls back for indices, line names, colours,
 * rows and filter tests; a row opened there comes out as an ABRIR_VESTUARIO event. Items are
 * referred to by their position in App::vestuarios throughout.
 */
#include "catalogue/VestuarioLista.h"

#include "catalogue/CriteriosVestuario.h"
#include "catalogue/PopupFiltro.h"
#include "data/Vestuario.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "training/ObjetivosControle.h"

namespace {
const Vestuario *vestuarioEm(int i)
{
    return i >= 0 && std::size_t(i) < App::vestuarios.size() ? &App::vestuarios[std::size_t(i)] : nullptr;
}
} // namespace

VestuarioLista::VestuarioLista()
{
    setObjectName(QStringLiteral("vestuarioLista"));
    _instance = this;
    m_lista = new ListaCatalogo(this, this, filtragemLista);
    connect(m_lista, &ListaCatalogo::abrir, this,
            [this](int indice) { emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_VESTUARIO, indice)); });
}

// Deleted in the destructor's body, while the profile it points to is still whole; as a mere child
// it would outlive this class's members.
VestuarioLista::~VestuarioLista() { delete m_lista; }

void VestuarioLista::iniciar()
{
    m_lista->iniciar(true);
    vestuariosLista.clear();
    // The cast relies on criarLinha, which makes only VestuarioSlot rows.
    for (SlotItem *l : std::as_const(m_lista->linhas))
        vestuariosLista << static_cast<VestuarioSlot *>(l);
    reiniciar();
}

void VestuarioLista::limpar()
{
    // The entries are static and outlive this list, so they are reset here for the next one.
    filtragemLista = CriteriosVestuario::entradasIniciais();
    // Emptied before the mechanism lets go of its rows, so linhaDoVestuario cannot return one of
    // them afterwards.
    vestuariosLista.clear();
    m_lista->limpar();
}

VestuarioSlot *VestuarioLista::linhaDoVestuario(int indice) const
{
    // Row i shows item i.
    VestuarioSlot *l = indice >= 0 && indice < vestuariosLista.size() ? vestuariosLista[indice] : nullptr;
    // The row's own id is compared as well, so a row out of step with its position yields null,
    // not the wrong item.
    return l && l->id == indice ? l : nullptr;
}

QList<EntradaCombo> VestuarioLista::montarEntradas() { return CriteriosVestuario::entradas(); }

// Lists every position unfiltered, 0, 1, 2 and so on, which linhaDoVestuario depends on.
QList<int> VestuarioLista::itensListados() const
{
    QList<int> itens;
    for (std::size_t i = 0; i < App::vestuarios.size(); ++i)
        itens << int(i);
    return itens;
}

QString VestuarioLista::linhaDoItem(int indice) const
{
    const Vestuario *v = vestuarioEm(indice);
    return v ? v->linha : QString();
}

std::uint32_t VestuarioLista::corDoItem(int indice) const
{
    const Vestuario *v = vestuarioEm(indice);
    return v ? v->cor : 0;
}

SlotItem *VestuarioLista::criarLinha(int indice, SlotGrupo *grupo)
{
    auto *linha = new VestuarioSlot();
    linha->iniciar(indice, grupo);
    return linha;
}

// An index out of range passes no filter; the same holds for the search.
bool VestuarioLista::passaEntrada(int indice, const QString &id) const
{
    const Vestuario *v = vestuarioEm(indice);
    return v && CriteriosVestuario::passaEntrada(*v, id);
}

bool VestuarioLista::passaBusca(int indice, const QString &agulha) const
{
    const Vestuario *v = vestuarioEm(indice);
    return v && CriteriosVestuario::passaBusca(*v, agulha);
}

// Flips the flag in the catalogue, then reports the item's id rather than its index.
void VestuarioLista::alternarFavorito(int indice)
{
    if (indice < 0 || std::size_t(indice) >= App::vestuarios.size())
        return;
    Vestuario &v = App::vestuarios[std::size_t(indice)];
    v.favorito = !v.favorito;
    App::updateFavoritosVestuario(v.id);
}

PopupFiltroBase *VestuarioLista::criarPopup() { return new PopupFiltroVestuario(); }

void VestuarioLista::visitar() { ObjetivosControle::verificar(Areas::VESTUARIO); }
