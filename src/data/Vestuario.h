#pragma once

#include "data/ItemBase.h"
#include "data/Look.h"

// An apparel item.
class Vestuario : public ItemBase {
public:
    QString tamanho;
    QString sexo;      // "M" or "F"
    QString publico;
    QString novidade;  // "S": new
    QString detalhes = QStringLiteral("");  // one text, may carry simple HTML; never null
    QList<std::int32_t> vestuario;  // related apparel
    QList<Look> looks;
};
