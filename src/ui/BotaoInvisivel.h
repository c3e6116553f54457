#pragma once

#include "plataforma/Arte.h"

// An invisible button of a given size: it takes taps over its whole box and draws nothing
// that can be seen.
class BotaoInvisivel : public Forma {
    Q_OBJECT
public:
    BotaoInvisivel(double largura, double altura, QGraphicsItem *pai = nullptr)
        : Forma(pai)
    {
        QPainterPath c;
        c.addRect(0, 0, largura, altura);
        setCaminho(c);
        setPincel(QColor(0, 0, 0, 1));
    }
};
