/*
 * Finds rows by climbing the parent chain, and marks a pressed row by reshaping and moving one
 * existing highlight shape.
 */
#include "ui/PecasLinhas.h"

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"

namespace PecasLinhas {

// An `alvo` that is already a direct child comes back itself; `pai` itself gives null.
QGraphicsItem *filhoDe(QGraphicsItem *alvo, const QGraphicsItem *pai)
{
    for (QGraphicsItem *i = alvo; i; i = i->parentItem())
        if (i->parentItem() == pai)
            return i;
    return nullptr;
}

QPainterPath retangulo(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

Forma *criarDestaque(MolduraExtended *holder)
{
    auto *over = holder->adicionar(new Forma(), QStringLiteral("_over"));
    over->setPincel(Tema::DESTAQUE_TOQUE);
    over->setVisible(false);
    over->setZValue(3);
    Roteador::setMouseEnabled(over, false);
    return over;
}

void destacar(Forma *over, const QGraphicsItem *alvo, double largura, double altura)
{
    if (!over || !alvo)
        return;
    over->setCaminho(retangulo(0, 0, largura, altura));
    // This position is in the parent's coordinates, so the highlight fits when it and `alvo` share
    // a parent.
    over->setPos(alvo->pos());
    over->setVisible(true);
}

} // namespace PecasLinhas
