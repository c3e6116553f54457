#pragma once

#include <QString>

#include <cstdint>

// A video category; the loader uses it to name each video's category.
class Categoria {
public:
    std::int32_t id = 0;
    QString nome;
};
