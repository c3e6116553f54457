#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

// One option row of JanelaOpcoes: the label `_titulo` (wrapping, 10 units in from the
// left), the background `_fundo` and the hit area `_botao`, both `largura` wide. A tap
// anywhere on the row counts; the label takes none itself.
class BotaoOpcoes : public MolduraExtended {
    Q_OBJECT
public:
    BotaoOpcoes(const QString &_titulo, double largura);

    Texto *titulo() const { return m_titulo; }

    // The label's top margin in the row, kept equal below it.
    static constexpr double MARGEM = 18;

private:
    Texto *m_titulo;
};
