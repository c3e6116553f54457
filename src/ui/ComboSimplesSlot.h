#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

// A one-line list row of the pick-lists: the title `_titulo` centred on the full-width
// background `_fundo`. Owners name it "link" followed by its index and stack the rows
// ALTURA units apart.
class ComboSimplesSlot : public MolduraExtended {
    Q_OBJECT
public:
    explicit ComboSimplesSlot(double _xOriginal = 0, double _yOriginal = 0);

    // Fills the row and lays it out.
    void iniciar(const QString &texto);

    static constexpr double ALTURA = 96;

private:
    Forma *m_fundo;
    Forma *m_linha;
    Texto *m_titulo;
};
