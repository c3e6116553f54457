#pragma once

#include "plataforma/MolduraExtended.h"

class ListaLinhas;
class SlotGrupo;

// Base of the list rows. A list calls `updateState` with the scroll position and the
// window height whenever its content moves; each row class shows itself only while it
// lies within its margin of the visible window (see `mostrarNaMargem`). Screens clear
// `ativo` for the rows they filter out, and name each row "link" followed by the index
// of its item in the shared catalogue vector. Long lists keep their rows in a
// `ListaLinhas`, which culls and hit-tests them by position.
class SlotBase : public MolduraExtended {
    Q_OBJECT
public:
    explicit SlotBase(double x = 0, double y = 0);
    ~SlotBase() override;

    bool ativo = true;

    virtual void desativar() {}
    virtual void ativar() {}
    virtual bool isAtivo() const { return true; }
    virtual void updateState(double yScroll, double tamanhoLista);
    virtual void updateEstrela() {}
    virtual void limpar() {}
    virtual void iniciar(int id, SlotGrupo *grupoSlot = nullptr);

    // The position test of the rows: visible exactly when
    // -margem < y + yScroll < tamanhoLista + margem (both strict). Returns the new visibility.
    bool mostrarNaMargem(double yScroll, double tamanhoLista, double margem);

    // The box that the row's pieces can cover, in its own coordinates, hidden pieces
    // included (the list holder finds rows by position with it). Rows of a fixed size
    // answer without reading their pieces.
    virtual QRectF limitesLinha() const;
    // A row that has not made its pieces yet still takes its place: its box is the one
    // `limitesLinha` gives, so a list's content (and its scroll limits) spans every row
    // from the opening. Once the pieces exist they give the row's extent, as before.
    QRectF boundingRect() const override;

protected:
    // Tells the list holder, if any, that the row joined or left the filtered list
    // (rows call it from `ativar` and `desativar`; a change of y is seen by itself).
    void avisarLista();
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    friend class ListaLinhas;
    ListaLinhas *m_lista = nullptr;
    bool m_avulsa = false; // handed to the list with ListaLinhas::tomar
    int m_ordem = 0;       // then its place among the rows handed over
};
