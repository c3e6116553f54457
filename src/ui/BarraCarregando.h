#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

// A progress bar 0.75 of the screen wide: the background `_fundo`, the border `_borda`, the
// bar `_barra` and the percent text `_texto`, whose right edge stays on the background's.
// The bar is full until the first zerar or update.
class BarraCarregando : public MolduraExtended {
    Q_OBJECT
public:
    BarraCarregando();

    void zerar();
    // Shows step `corrente` (counted from 0) of `total`: (corrente + 1) / total of the bar
    // and the whole percentage. A total of 0 leaves the bar as it is.
    void update(int corrente, int total);

    QString texto() const { return m_texto->text(); }
    // The bar's share of the background, 0 to 1.
    double fracao() const;

    static constexpr double ALTURA_BARRA = 22;

private:
    void escrever(const QString &texto);

    Forma *m_fundo;
    Forma *m_borda;
    Forma *m_barra;
    Texto *m_texto;
    double m_largura;
};
