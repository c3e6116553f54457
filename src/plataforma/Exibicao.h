#pragma once

#include <QGraphicsItem>
#include <QRectF>

// Size and scale of any display object, read the way the app's layouts expect:
// width and height are those of the object's visible content as its parent sees them
// (scaled), and writing them scales the object.
namespace Exibicao {

// The reference sizes the layout helpers of MolduraExtended read: the app's area below
// the status bar and the whole usable screen (`Main` names them and fills them in).
struct Metricas {
    QRectF appSize = QRectF(0, 0, 1000, 563);
    double fullW = 0;
    double fullH = 0;
};
inline Metricas metricas;

// Bounds of the item and its descendants that show within it, in the item's own
// coordinates (whether the item itself shows does not matter). The first `niveisOcultos`
// levels below the item count hidden children too.
QRectF limitesLocais(const QGraphicsItem *item, int niveisOcultos = 0);
// The same bounds as the parent sees them (the item's scale applied, its position not).
QRectF limitesEscalados(const QGraphicsItem *item);

double largura(const QGraphicsItem *item);
double altura(const QGraphicsItem *item);
void definirLargura(QGraphicsItem *item, double largura);
void definirAltura(QGraphicsItem *item, double altura);

double escalaX(const QGraphicsItem *item);
double escalaY(const QGraphicsItem *item);
void definirEscala(QGraphicsItem *item, double sx, double sy);
inline void definirEscala(QGraphicsItem *item, double s) { definirEscala(item, s, s); }

// Removes an item from its parent and from the scene without deleting it.
void desanexar(QGraphicsItem *item);

} // namespace Exibicao
