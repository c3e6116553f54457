#pragma once

#include <QString>

#include <cstdint>

// A product line. The name is kept exactly as stored: its leading spaces order the shoes.
class Linha {
public:
    std::int32_t id = 0;
    QString nome;
    std::uint32_t cor = 0;  // 0xRRGGBB
};
