#pragma once

#include "Componentes/ScrollVertical.h"
#include "plataforma/Animacao.h"
#include "Componentes/ScrollVerticalGroup.h"
#include "catalogue/BomSlot.h"
#include "catalogue/BuscarWindow.h"
#include "catalogue/PopupFiltro.h"
#include "catalogue/ProdutoSlot.h"
#include "ui/ListaLinhas.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class BomSlot;
class BuscarWindow;
class Forma;
class PopupFiltroBase;
class SlotGrupo;
class SlotItem;
class Tela;
class Texto;
struct BuscarWindowEvent;
struct EventoToque;

// One entry of a catalogue list's category combo.
struct EntradaCombo {
    QString nome; // the text shown
    QString id;   // "todos", "favoritos", ... or a use category's numeric id
    QString logo; // an image under "arquivos/bom/"
};

// What a catalogue list gives the shared mechanism: its rows, its combo entries and what
// they mean, its search, its star and its open event. Items are named by their index in
// their App vector.
class PerfilLista {
public:
    virtual ~PerfilLista() = default;
    // The combo entries of a build.
    virtual QList<EntradaCombo> montarEntradas() = 0;
    // The items listed, in list order, and the line (header) each stands under: a header
    // wherever the line name changes, unless the list has none.
    virtual QList<int> itensListados() const = 0;
    virtual bool comCabecalhos() const { return true; }
    virtual QString linhaDoItem(int indice) const { Q_UNUSED(indice); return {}; }
    virtual std::uint32_t corDoItem(int indice) const { Q_UNUSED(indice); return 0; }
    virtual SlotItem *criarLinha(int indice, SlotGrupo *grupo) = 0;
    // Whether the item shows under the entry with this id.
    virtual bool passaEntrada(int indice, const QString &id) const = 0;
    // The items an entry switches on, in the order they stand, when that order is not the
    // list's own (the backpacks' favourites, oldest mark first); none: `passaEntrada` in
    // list order.
    virtual std::optional<QList<int>> ordemDaEntrada(const QString &id) const
    {
        Q_UNUSED(id);
        return std::nullopt;
    }
    // The in-list search with the needle lower-cased (price bands included).
    virtual bool passaBusca(int indice, const QString &agulha) const = 0;
    // Flips the item's favourite and rewrites its favourites file.
    virtual void alternarFavorito(int indice) = 0;
    virtual PopupFiltroBase *criarPopup() = 0;
    virtual QString textoSemResultado() const = 0;
    // The objectives visit of every reiniciar.
    virtual void visitar() = 0;
};

// The mechanism the catalogue lists share, built on the screen `dono`: the band `_tarja`
// at y 72 whose button `_botao` opens the category combo, the title `_titulo`, the arrow
// `_seta`, the slide-in search bar and its filter popup `_popupFiltro`, the no-result
// notice `_semResultado`, the shade `_mascara`; the rows at y 164 in a ListaLinhas holder
// under sticky line headers (a header wherever the line changes, 36 high), stacked at
// their height less 2 and culled at their margin; the press highlights `_over` and
// `_overBom`.
//
// A combo choice or a search only switches rows on and off, restacks them with their
// headers and culls again. A release on a row pressed by the same finger: on its star, the
// profile's favourite toggle; elsewhere the screen pauses and hides and `abrir` is sent
// with the item's index.
class ListaCatalogo : public QObject {
    Q_OBJECT
public:
    static constexpr double Y_BANDA = 72;
    static constexpr double Y_LISTA = 164;
    static constexpr double Y_BUSCA = 72.35;
    static constexpr double PASSO_COMBO = 96;

    // `dono` carries the pieces and is the list scroller's controller (it derives from
    // ControleLista and forwards updateStateLista); `perfil` (the screen itself, as a rule) decides;
    // `filtragemLista` is the screen class's own entry list.
    ListaCatalogo(Tela *dono, PerfilLista *perfil, QList<EntradaCombo> &filtragemLista);
    ~ListaCatalogo() override;

    QList<EntradaCombo> &filtragemLista;
    QList<SlotItem *> linhas;

    // Builds rows, headers, combo and search bar; the combo opens at the end when asked.
    void iniciar(bool abrirCombo);
    void updateTitulo(const QString &titulo) { definirTitulo(titulo.toUpper()); }
    void definirTitulo(const QString &texto);
    void reiniciar();
    void pausar();
    // Releases rows, combo, scrollers, search bar and popup.
    void limpar();
    void showMenu();
    bool isComboVisible() const;
    void fecharCombo();
    bool isPopupVisible() const;
    void fecharPopup();
    bool isBuscaAberta() const;
    void fecharBusca();
    // The culling; the screen, as its scroller's controller (a ControleLista), forwards here.
    void updateStateLista();

    void updateListaPorCategoria(int entrada);
    void onBuscar(const QString &texto);
    // The row of the item at this catalogue index, if any.
    SlotItem *linhaDoItem(int indice) const;

    ScrollVerticalGroup *scroll() const { return m_scroll; }
    ScrollVertical *scrollCombo() const { return m_scrollCombo; }
    ListaLinhas *holder() const { return m_holder; }
    MolduraExtended *holderCombo() const { return m_holderCombo; }
    const QList<BomSlot *> &combo() const { return m_combo; }
    BuscarWindow *busca() const { return m_busca; }
    PopupFiltroBase *popup() const { return m_popup; }
    Texto *titulo() const { return m_titulo; }
    const QString &textoTitulo() const { return m_textoTitulo; }
    QGraphicsObject *semResultado() const { return m_semResultado; }
    double tamanhoLista() const { return m_tamanhoLista; }
    Forma *tarja() const { return m_tarja; }
    Forma *botao() const { return m_botao; }
    QGraphicsObject *seta() const { return m_seta; }

signals:
    void abrir(int indice);

private:
    void restaurar();
    void onBusca(const BuscarWindowEvent &e);
    void onPressionar(EventoToque &e);
    void onSoltar(EventoToque &e);
    void onPressionarCombo(EventoToque &e);
    void onSoltarCombo(EventoToque &e);
    void armar();
    void desarmar();

    Tela *m_dono;
    PerfilLista *m_perfil;
    QPointer<ScrollVerticalGroup> m_scroll;
    QPointer<ScrollVertical> m_scrollCombo;
    // Both holders: owned here until `criar` hands them to their scroller, which holds them
    // while shown; deleted by `limpar` or the destructor.
    QPointer<ListaLinhas> m_holder;
    QPointer<MolduraExtended> m_holderCombo;
    QList<BomSlot *> m_combo;
    QPointer<BuscarWindow> m_busca;
    QPointer<PopupFiltroBase> m_popup;
    Forma *m_tarja = nullptr;
    Forma *m_botao = nullptr;
    QGraphicsObject *m_seta = nullptr;
    Texto *m_titulo = nullptr;
    QGraphicsObject *m_semResultado = nullptr;
    Forma *m_mascara = nullptr;
    QPointer<Forma> m_over;
    QPointer<Forma> m_overBom;
    double m_tamanhoLista = 0;
    QString m_textoTitulo;
    QPointer<SlotItem> m_linhaPressionada;
    QPointer<BomSlot> m_comboPressionado;
    QList<int> m_ouvintes;
    QList<SlotItem *> m_ordem; // the rows in the order they stack (the list's unless an entry says otherwise)
};
