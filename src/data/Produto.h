#pragma once

#include "data/Detalhe.h"
#include "data/ItemBase.h"

// A shoe.
class Produto : public ItemBase {
public:
    QString ocasiao;
    QString numeracao;         // the two sizes joined by " a "
    QString pertenceLinhaTRV;  // "S": the brand's own line; "N": the general line
    QString publico;           // user types that may see it, e.g. "VL/FV/PR/FU/TE"
    QString novidade;          // "S": new
    QString peso;              // grams, as text
    QString pisada;
    QList<Detalhe> detalhes;
    QList<std::int32_t> produtos;  // related shoes
};
