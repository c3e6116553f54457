#pragma once

#include "plataforma/MolduraExtended.h"

#include <QString>

class Forma;
class Texto;

// One titled detail of a shoe on its page: background `_fundo`, title `_titulo`, an arrow
// `_seta` 10 from the right edge and the icon `_icone` (frame 1 the general detail icon,
// frame 2 the footwear testing institute's, for the detail titled "vizer" in any case).
class DetalhesSlot : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 110;

    explicit DetalhesSlot(double x = 0, double y = 0);

    void iniciar(const QString &titulo_ = QString());

    Texto *titulo() const { return m_titulo; }
    MolduraExtended *icone() const { return m_icone; }

private:
    Forma *m_fundo;
    Texto *m_titulo;
    MolduraExtended *m_icone;
    Forma *m_seta;
};
