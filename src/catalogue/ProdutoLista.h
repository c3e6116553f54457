#pragma once

#include "catalogue/ListaCatalogo.h"
#include "catalogue/ProdutoSlot.h"
#include "shell/TelasContrato.h"

#include <QList>
#include <QPointer>
#include <QString>

class BomSlot;
class BuscarWindow;
class PopupFiltro;
class ScrollVertical;
class ScrollVerticalGroup;
class Texto;

// The shoe list of one line set ("N" the general line, "S" the brand line): every shoe of
// the set in catalogue order under sticky coloured line headers, with the combo "TODOS",
// "FAVORITOS" and the use categories, the search bar and the shoe filter popup. The
// mechanism is the catalogue lists' shared one (ListaCatalogo); this class gives what the
// shoe list decides. A tap elsewhere than the star sends ABRIR_TENIS with the shoe's index
// in App::produtos. The controller builds it through its maker (shell/AppTelas.cpp) and
// reaches it through ProdutoListaBase.
class ProdutoLista : public ProdutoListaBase, public PerfilLista, public ControleLista {
    Q_OBJECT
public:
    using EntradaCombo = ::EntradaCombo;

    static constexpr double Y_BANDA = ListaCatalogo::Y_BANDA;
    static constexpr double Y_LISTA = ListaCatalogo::Y_LISTA;
    static constexpr double Y_BUSCA = ListaCatalogo::Y_BUSCA;
    static constexpr double PASSO_COMBO = ListaCatalogo::PASSO_COMBO;

    static inline QList<EntradaCombo> filtragemLista;
    static inline QPointer<ProdutoLista> _instance;

    ProdutoLista();
    ~ProdutoLista() override;

    QList<ProdutoSlot *> produtosLista;

    void iniciar(const QString &qualLista_) override;
    void updateTitulo(const QString &titulo_) override { m_lista->updateTitulo(titulo_); }
    void reiniciar() override { m_lista->reiniciar(); }
    void pausar() override { m_lista->pausar(); }
    void limpar() override;
    void showMenu() override { m_lista->showMenu(); }
    bool isComboVisible() const override { return m_lista->isComboVisible(); }
    void fecharCombo() override { m_lista->fecharCombo(); }
    bool isPopupVisible() const override { return m_lista->isPopupVisible(); }
    void fecharPopup() override { m_lista->fecharPopup(); }
    bool isBuscaAberta() const override { return m_lista->isBuscaAberta(); }
    void fecharBusca() override { m_lista->fecharBusca(); }
    void updateStateLista() override { m_lista->updateStateLista(); }

    // Applies combo entry `entrada` (its index in filtragemLista).
    void updateListaPorCategoria(int entrada) { m_lista->updateListaPorCategoria(entrada); }
    // The in-list search over the fields and price bands chosen in the shoe popup.
    void onBuscar(const QString &texto) { m_lista->onBuscar(texto); }
    static bool testaPreco(double preco);
    // The index in App::tecnologias of the technology with this id, or -1.
    static int buscarTecnologia(std::int32_t id);

    // Pieces, for the controller and the tests.
    ListaCatalogo *mecanismo() const { return m_lista; }
    ScrollVerticalGroup *scroll() const { return m_lista->scroll(); }
    ScrollVertical *scrollCombo() const { return m_lista->scrollCombo(); }
    MolduraExtended *holder() const { return m_lista->holder(); }
    MolduraExtended *holderCombo() const { return m_lista->holderCombo(); }
    const QList<BomSlot *> &combo() const { return m_lista->combo(); }
    BuscarWindow *busca() const { return m_lista->busca(); }
    PopupFiltro *popup() const;
    Texto *titulo() const { return m_lista->titulo(); }
    // The title as set, before it is cut to the band's width.
    const QString &textoTitulo() const { return m_lista->textoTitulo(); }
    QGraphicsObject *semResultado() const { return m_lista->semResultado(); }
    double tamanhoLista() const { return m_lista->tamanhoLista(); }
    // The row that shows the shoe at this index of App::produtos, if any.
    ProdutoSlot *linhaDoProduto(int indice) const;

    // What the shoe list decides in the shared mechanism.
    QList<EntradaCombo> montarEntradas() override;
    QList<int> itensListados() const override;
    QString linhaDoItem(int indice) const override;
    std::uint32_t corDoItem(int indice) const override;
    SlotItem *criarLinha(int indice, SlotGrupo *grupo) override;
    bool passaEntrada(int indice, const QString &id) const override;
    bool passaBusca(int indice, const QString &agulha) const override;
    void alternarFavorito(int indice) override;
    PopupFiltroBase *criarPopup() override;
    QString textoSemResultado() const override { return QStringLiteral("Nenhum calçado encontrado."); }
    void visitar() override;

private:
    ListaCatalogo *m_lista; // a child QObject, dies with the screen
};
