#pragma once

#include <QString>

#include <cstdint>

// A part of a shoe.
class Parte {
public:
    std::int32_t id = 0;
    QString nome;
    QString imagem;
    QString descricao;
};
