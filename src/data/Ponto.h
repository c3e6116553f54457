#pragma once

#include <QString>

#include <cstdint>
#include <limits>

// A hotspot on a look photo. x and y place its centre in percent of the photo's width and
// height from the top-left corner; nivel is the index of the look that holds it.
class Ponto {
public:
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
    QString fotoUrl;  // detail photo the hotspot opens
    QString texto;    // caption
    std::int32_t nivel = 0;
};
