#pragma once

#include "catalogue/ListaCatalogo.h"
#include "catalogue/ProdutoSlot.h"
#include "shell/TelasContrato.h"

#include <QList>
#include <QPointer>

class PopupFiltroVestuario;

// The apparel list: every item of App::vestuarios in catalogue order (row i shows item i,
// named "link" + i) under sticky coloured line headers, with the combo "TODOS",
// "FAVORITOS", "MASCULINO", "FEMININO" and the use categories the items have, the search
// bar and the apparel filter popup, on the catalogue lists' shared mechanism. The combo
// opens at the end of every build. A star toggles the apparel favourite; a tap elsewhere
// on a row pauses and hides the list and sends ABRIR_VESTUARIO with the item's index.
//
// `_instance` is the list made last (a QPointer: a destroyed list reads as absent); the
// apparel pages redraw a row's star through it.
class VestuarioLista : public VestuarioListaBase, public PerfilLista, public ControleLista {
    Q_OBJECT
public:
    static inline QList<EntradaCombo> filtragemLista;
    static inline QPointer<VestuarioLista> _instance;

    VestuarioLista();
    ~VestuarioLista() override;

    QList<VestuarioSlot *> vestuariosLista;

    void iniciar() override;
    void updateTitulo(const QString &titulo_) override { m_lista->updateTitulo(titulo_); }
    void reiniciar() override { m_lista->reiniciar(); }
    void pausar() override { m_lista->pausar(); }
    // Releases everything; the entries go back to "TODOS" and "FAVORITOS".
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
    // The row of the item at this index of App::vestuarios, if the list has it.
    VestuarioSlot *linhaDoVestuario(int indice) const;
    ListaCatalogo *mecanismo() const { return m_lista; }

    QList<EntradaCombo> montarEntradas() override;
    QList<int> itensListados() const override;
    QString linhaDoItem(int indice) const override;
    std::uint32_t corDoItem(int indice) const override;
    SlotItem *criarLinha(int indice, SlotGrupo *grupo) override;
    bool passaEntrada(int indice, const QString &id) const override;
    bool passaBusca(int indice, const QString &agulha) const override;
    void alternarFavorito(int indice) override;
    PopupFiltroBase *criarPopup() override;
    QString textoSemResultado() const override { return QStringLiteral("Nenhum item de vestuário encontrado."); }
    void visitar() override;

private:
    ListaCatalogo *m_lista; // a child QObject, dies with the screen
};
