#pragma once

#include <QString>

#include <cstdint>

// A main-menu banner. A tap opens the area `tipo` with the value `valor`; an empty `tipo`
// opens nothing.
class Banner {
public:
    std::int32_t id = 0;
    QString nome;
    QString imagem;
    QString publico;
    QString tipo;
    QString valor;
};
