#pragma once

#include "catalogue/ListaCatalogo.h"
#include "catalogue/ProdutoSlot.h"
#include "shell/TelasContrato.h"

#include <QList>
#include <QPointer>

// The backpack list: every backpack of App::mochilas (row i shows backpack i, named "link"
// + i) in one plain list without headers, with the combo "TODOS" and "FAVORITOS" only
// (favourites in the order of marking, the oldest first), the search bar and the backpack
// filter popup, on the catalogue lists' shared mechanism. The combo opens only from the
// band. A star toggles the backpack favourite; a tap elsewhere on a row pauses and hides
// the list and sends ABRIR_MOCHILA with the backpack's index.
class MochilaLista : public MochilaListaBase, public PerfilLista, public ControleLista {
    Q_OBJECT
public:
    static inline QList<EntradaCombo> filtragemLista = {
        {QStringLiteral("TODOS"), QStringLiteral("todos"), QStringLiteral("todos.png")},
        {QStringLiteral("FAVORITOS"), QStringLiteral("favoritos"), QStringLiteral("favoritos.png")}};
    static inline QPointer<MochilaLista> _instance;

    MochilaLista();
    ~MochilaLista() override;

    QList<MochilaSlot *> mochilasLista;

    void iniciar() override;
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

    void updateListaPorCategoria(int entrada) { m_lista->updateListaPorCategoria(entrada); }
    void onBuscar(const QString &texto) { m_lista->onBuscar(texto); }
    // The row of the backpack at this index of App::mochilas, if the list has it.
    MochilaSlot *linhaDaMochila(int indice) const;
    ListaCatalogo *mecanismo() const { return m_lista; }

    QList<EntradaCombo> montarEntradas() override;
    QList<int> itensListados() const override;
    bool comCabecalhos() const override { return false; }
    SlotItem *criarLinha(int indice, SlotGrupo *grupo) override;
    bool passaEntrada(int indice, const QString &id) const override;
    std::optional<QList<int>> ordemDaEntrada(const QString &id) const override;
    bool passaBusca(int indice, const QString &agulha) const override;
    void alternarFavorito(int indice) override;
    PopupFiltroBase *criarPopup() override;
    QString textoSemResultado() const override { return QStringLiteral("Nenhuma mochila encontrada."); }
    void visitar() override;

    static bool testaPreco(double preco);

private:
    ListaCatalogo *m_lista; // a child QObject, dies with the screen
};
