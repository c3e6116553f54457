#pragma once

#include "plataforma/Arte.h"
#include "ui/SlotBase.h"

// A one-line list row of the pick-lists: the title `_titulo` centred on the full-width
// background `_fundo`. Owners name it "link" followed by its index and stack the rows
// ALTURA units apart. A short list fills its rows at once (`iniciar`); a long one gives
// each row its text with `adiar` and lets the list engine's culling (`updateState`) make
// the pieces when the row first comes within the window.
class ComboSimplesSlot : public SlotBase {
    Q_OBJECT
public:
    explicit ComboSimplesSlot(double _xOriginal = 0, double _yOriginal = 0);

    using SlotBase::iniciar;
    // Fills the row and lays it out.
    void iniciar(const QString &texto);
    // Keeps the text for the first showing.
    void adiar(const QString &texto) { m_texto = texto; }

    // Shown while some of it lies within `tamanhoLista` below the window's top.
    void updateState(double yScroll, double tamanhoLista) override;
    QRectF limitesLinha() const override;

    static constexpr double ALTURA = 96;

private:
    QString m_texto;
    Forma *m_fundo = nullptr;
    Forma *m_linha = nullptr;
    Texto *m_titulo = nullptr;
};
