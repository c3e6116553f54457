#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>

class Forma;
class MolduraExtended;
class Texto;
class QGraphicsItem;

// The drawn pieces the catalogue screens share: the favourite star, small icons, the
// "new" badge and one-line texts cut to a width.
namespace ArteCatalogo {

// A five-pointed star inscribed in a square of side `lado` at the origin.
QPainterPath caminhoEstrela(double lado);
// The favourite star clip: frame 1 filled (a favourite), frame 2 outlined (not).
// Hits on its drawing land on the clip itself.
MolduraExtended *estrela(double lado);
// The badge that marks a new item ("NOVO"), ignoring the pointer.
MolduraExtended *novidade();
// A line icon (stroke only) of a path, ignoring the pointer.
Forma *icone(const QPainterPath &caminho, const QColor &cor, double espessura = 3);
// A text that takes no input.
Texto *texto(const QString &conteudo, double tamanho, bool negrito, const QColor &cor);
// Sets a one-line text, elided with "…" to fit `largura`.
void textoCortado(Texto *t, const QString &conteudo, double largura);
// Makes a piece and everything in it ignore the pointer.
void ignorarToque(QGraphicsItem *item);

} // namespace ArteCatalogo
