#pragma once

#include "plataforma/MolduraExtended.h"

class SlotGrupo;

// Base of the list rows. A list calls `updateState` with the scroll position and the
// window height whenever its content moves; each row class shows itself only while it
// lies within its margin of the visible window (see `mostrarNaMargem`). Screens clear
// `ativo` for the rows they filter out, and name each row "link" followed by the index
// of its item in the shared catalogue vector.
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
};
