#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

// The small download bar over a thumbnail: the mask clip `_mascara`, whose width is the
// filled part; a finished download fills LARGURA units.
class Porcentagem : public MolduraExtended {
    Q_OBJECT
public:
    Porcentagem();

    // A total of 0 (no length given) leaves the bar as it is.
    void update(double bytesLoaded, double bytesTotal);

    double larguraMascara() const;

    static constexpr double LARGURA = 53;
    static constexpr double ALTURA = 7;

private:
    Forma *m_mascara;
};
