#pragma once

#include <QGraphicsObject>
#include <QPainterPath>

class Forma;
class MolduraExtended;

// Small pieces shared by the lists and menus of rows: finding the row a touch fell on,
// the row outline and the press highlight.
namespace PecasLinhas {

// The direct child of `pai` on the way from `alvo` up, or none.
QGraphicsItem *filhoDe(QGraphicsItem *alvo, const QGraphicsItem *pai);
inline QGraphicsObject *filhoDe(QGraphicsObject *alvo, const QGraphicsItem *pai)
{
    QGraphicsItem *filho = filhoDe(static_cast<QGraphicsItem *>(alvo), pai);
    return filho ? filho->toGraphicsObject() : nullptr;
}

QPainterPath retangulo(double x, double y, double w, double h);

// The press highlight: a tinted shape above the rows, hidden and deaf to the pointer.
Forma *criarDestaque(MolduraExtended *holder);
// Puts the highlight over `alvo`, `largura` by `altura` from its position, and shows it.
void destacar(Forma *over, const QGraphicsItem *alvo, double largura, double altura);

} // namespace PecasLinhas
