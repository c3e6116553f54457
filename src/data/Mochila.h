#pragma once

#include "data/ItemBase.h"
#include "data/Look.h"

// A backpack or accessory. It has no line, use category, technologies or new flag: those
// base fields keep their defaults.
class Mochila : public ItemBase {
public:
    QString tamanho;
    QString capacidade;
    QString material;
    QString fabricacao;  // place of manufacture
    QString publico;
    QList<std::int32_t> vestuarios;  // related apparel
    QList<Look> looks;
};
