#pragma once

#include "data/Ponto.h"

#include <QList>
#include <QString>

// A look photo with its hotspots.
class Look {
public:
    QString fotoUrl;
    QList<Ponto> pontos;
};
