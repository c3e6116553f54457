#pragma once

#include "plataforma/MolduraExtended.h"

class Objetivo;

// What Main needs of the objectives placard: a display object that shows a record.
class ObjetivoPlacaBase : public MolduraExtended {
    Q_OBJECT
public:
    using MolduraExtended::MolduraExtended;
    virtual void show(const Objetivo &obj) = 0;
};
