#pragma once

#include <QString>

#include <cstdint>

// A history text.
class Historias {
public:
    std::int32_t id = 0;
    QString titulo;
    QString texto;
};
