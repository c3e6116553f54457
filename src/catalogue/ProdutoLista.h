#pragma once

#include "Componentes/ScrollVertical.h"
#include "Componentes/ScrollVerticalGroup.h"
#include "catalogue/BuscarWindow.h"
#include "catalogue/PopupFiltro.h"
#include "catalogue/BomSlot.h"
#include "catalogue/ProdutoSlot.h"
#include "plataforma/Animacao.h"
#include "catalogue/BuscarWindowEvent.h"
#include "shell/TelasContrato.h"
#include "ui/ListaLinhas.h"

#include <QList>
#include <QPointer>
#include <QString>

class BomSlot;
class BuscarWindow;
class Forma;
class PopupFiltro;
class ProdutoSlot;
class ScrollVerticalGroup;
class Texto;
struct EventoToque;

// The shoe list of one line set ("N" the general line, "S" the brand line): every shoe of
// the set in catalogue order under sticky coloured line headers, a band `_tarja` whose
// button `_botao` opens the category combo ("TODOS", "FAVORITOS" and the use categories),
// the slide-in search bar with its filter popup `_popupFiltro`, the no-result notice
// `_semResultado`, the shade `_mascara` and the press highlights `_over` and `_overBom`.
//
// Rows are made once, in a ListaLinhas holder (each builds its pieces when it first nears
// the window); a combo choice or a search only switches rows on and off, restacks
// them and their headers and culls again. A tap on a row's star toggles the favourite and
// rewrites the favourites file; a tap elsewhere on a row pauses and hides the list and
// sends ABRIR_TENIS with the shoe's index in App::produtos. The controller builds it through
// its maker (shell/AppTelas.cpp) and reaches it through ProdutoListaBase.
class ProdutoLista : public ProdutoListaBase, public ControleLista {
    Q_OBJECT
public:
    struct EntradaCombo {
        QString nome;
        QString id;
        QString logo;
    };

    static constexpr double Y_BANDA = 72;
    static constexpr double Y_LISTA = 164;
    static constexpr double Y_BUSCA = 72.35;
    static constexpr double PASSO_COMBO = 96;

    static inline QList<EntradaCombo> filtragemLista;
    static inline QPointer<ProdutoLista> _instance;

    ProdutoLista();
    ~ProdutoLista() override;

    QList<ProdutoSlot *> produtosLista;

    void iniciar(const QString &qualLista_) override;
    void updateTitulo(const QString &titulo_) override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void showMenu() override;
    bool isComboVisible() const override;
    void fecharCombo() override;
    bool isPopupVisible() const override;
    void fecharPopup() override;
    bool isBuscaAberta() const override;
    void fecharBusca() override;
    void updateStateLista() override;

    // Applies combo entry `entrada` (its index in filtragemLista).
    void updateListaPorCategoria(int entrada);
    // The in-list search over the fields and price bands chosen in the shoe popup.
    void onBuscar(const QString &texto);
    static bool testaPreco(double preco);
    // The index in App::tecnologias of the technology with this id, or -1.
    static int buscarTecnologia(std::int32_t id);

    // Pieces, for the controller and the tests.
    ScrollVerticalGroup *scroll() const { return m_scroll; }
    ScrollVertical *scrollCombo() const { return m_scrollCombo; }
    MolduraExtended *holder() const { return m_holder; }
    MolduraExtended *holderCombo() const { return m_holderCombo; }
    const QList<BomSlot *> &combo() const { return m_combo; }
    BuscarWindow *busca() const { return m_busca; }
    PopupFiltro *popup() const { return m_popup; }
    Texto *titulo() const { return m_titulo; }
    // The title as set, before it is cut to the band's width.
    const QString &textoTitulo() const { return m_textoTitulo; }
    QGraphicsObject *semResultado() const { return m_semResultado; }
    double tamanhoLista() const { return m_tamanhoLista; }
    // The row that shows the shoe at this index of App::produtos, if any.
    ProdutoSlot *linhaDoProduto(int indice) const;

private:
    void restaurar();
    void definirTitulo(const QString &texto);
    void onBusca(const BuscarWindowEvent &e);
    void onPressionar(EventoToque &e);
    void onSoltar(EventoToque &e);
    void onPressionarCombo(EventoToque &e);
    void onSoltarCombo(EventoToque &e);
    void armar();
    void desarmar();

    QPointer<ScrollVerticalGroup> m_scroll;
    QPointer<ScrollVertical> m_scrollCombo;
    QPointer<ListaLinhas> m_holder;
    QPointer<MolduraExtended> m_holderCombo;
    QList<BomSlot *> m_combo;
    QPointer<BuscarWindow> m_busca;
    QPointer<PopupFiltro> m_popup;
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
    QPointer<ProdutoSlot> m_linhaPressionada;
    QPointer<BomSlot> m_comboPressionado;
    QList<int> m_ouvintes;
};
