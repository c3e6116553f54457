/*
 * Measures a display object by uniting its own bounds with those of its descendants, and sizes it
 * by working back from that measure to a scale. The scale lives in the item's transform, which the
 * readers and writers here share.
 */
#include "plataforma/Exibicao.h"

#include <QGraphicsScene>
#include <QTransform>

namespace Exibicao {

QRectF limitesLocais(const QGraphicsItem *item, int niveisOcultos)
{
    if (!item)
        return {};
    QRectF r = item->boundingRect();
    const auto filhos = item->childItems();
    for (const QGraphicsItem *f : filhos) {
        if (niveisOcultos <= 0 && !f->isVisibleTo(item))
            continue;
        const QRectF rf = limitesLocais(f, niveisOcultos - 1);
        if (rf.isNull())
            continue; // an empty container adds nothing, not even its origin
        // The child's position and transform are applied here, level by level.
        r = r.united(f->mapRectToParent(rf));
    }
    if (item->flags() & QGraphicsItem::ItemClipsChildrenToShape)
        r = r.intersected(item->shape().boundingRect());
    return r;
}

QRectF limitesEscalados(const QGraphicsItem *item)
{
    if (!item)
        return {};
    return item->transform().mapRect(limitesLocais(item));
}

double largura(const QGraphicsItem *item) { return limitesEscalados(item).width(); }
double altura(const QGraphicsItem *item) { return limitesEscalados(item).height(); }

double escalaX(const QGraphicsItem *item) { return item ? item->transform().m11() : 1.0; }
double escalaY(const QGraphicsItem *item) { return item ? item->transform().m22() : 1.0; }

void definirEscala(QGraphicsItem *item, double sx, double sy)
{
    // This replaces the whole transform, so a rotation or shear held there is lost.
    if (item)
        item->setTransform(QTransform::fromScale(sx, sy));
}

void definirLargura(QGraphicsItem *item, double l)
{
    if (!item)
        return;
    const double base = limitesLocais(item).width();
    if (base <= 0)
        return; // an empty object has no width to scale
    // The scale is absolute: content 100 wide set to 250 gets 2.5, whatever it had before. The
    // vertical scale is kept.
    definirEscala(item, l / base, escalaY(item));
}

void definirAltura(QGraphicsItem *item, double a)
{
    if (!item)
        return;
    const double base = limitesLocais(item).height();
    if (base <= 0)
        return;
    definirEscala(item, escalaX(item), a / base);
}

void desanexar(QGraphicsItem *item)
{
    if (!item)
        return;
    item->setParentItem(nullptr);
    // Without a parent the item is still top-level in its scene; after removeItem() the caller
    // owns it.
    if (item->scene())
        item->scene()->removeItem(item);
}

} // namespace Exibicao
