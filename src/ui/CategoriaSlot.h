#pragma once

#include "plataforma/MolduraExtended.h"

// A one-line header row: the title `_titulo` on the full-width background `_fundo`, laid
// out at construction and drawn from a cached bitmap.
class CategoriaSlot : public MolduraExtended {
    Q_OBJECT
public:
    explicit CategoriaSlot(const QString &texto);

    static constexpr double ALTURA = 60;
};
