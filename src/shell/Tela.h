#pragma once

#include "plataforma/MolduraExtended.h"

// Base of the detail screens that App stacks.
class Tela : public MolduraExtended {
    Q_OBJECT
public:
    explicit Tela(double x = 0, double y = 0)
        : MolduraExtended(x, y)
    {
    }
    virtual void pausar() {}
    virtual void limpar() {}
    virtual void reiniciar() {}
};
