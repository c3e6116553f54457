#pragma once

#include <QString>

#include <cstdint>

// A use category (what a product is good for); its logo lies in "arquivos/bom/".
class Bom {
public:
    std::int32_t id = 0;
    QString nome;
    QString logo;
};
