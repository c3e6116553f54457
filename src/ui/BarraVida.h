#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

// A progress bar seen through a mask: the background `_fundo`, the bar `_barra` and the mask
// clip `_mascara`, whose width is the part of the bar that shows.
class BarraVida : public MolduraExtended {
    Q_OBJECT
public:
    BarraVida();

    // Background and bar become `largura` wide; the mask empties, so no bar shows.
    void setTamanho(double largura);
    // The mask becomes `porcentagem` / 100 of the background's width.
    void setPorcentagem(double porcentagem);

    double larguraMascara() const;

    static constexpr double ALTURA = 20;

private:
    void mascarar(double largura);

    Forma *m_fundo;
    Forma *m_barra;
    Forma *m_mascara;
    double m_largura = 300;
};
