#pragma once

#include "plataforma/MolduraExtended.h"

// The full-screen dim layer a screen puts beneath its modal layers (notice and loading
// boxes, pick-lists, text windows) and above everything else. It has no behaviour: being
// on top, it takes every tap meant for what lies beneath and does nothing with it.
class Mascara : public MolduraExtended {
    Q_OBJECT
public:
    Mascara();
};
