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

// What the item pages (shoe, apparel, backpack) draw alike.
// A round icon of 40 with a short glyph, ignoring the pointer.
MolduraExtended *iconeBarra(const QString &glifo);
// A downward chevron at the origin (turned over by a negative vertical scale), ignoring the pointer.
MolduraExtended *seta();
// A bar of height `altura` at `y` in `holder`: its band `nomeFaixa`, the icon, the title
// and, when `nomeValor` is given, the value at the right, cut to the room left. Returns the band.
Forma *barraPagina(MolduraExtended *holder, double y, double altura, const QString &nomeFaixa, const QString &nomeIcone,
                   const QString &nomeTitulo, const QString &glifo, const QString &legenda, const QString &nomeValor,
                   const QString &valor);
// The page's head of height `altura` in `holder`: the star `_estrela` (side `ladoEstrela`) at
// the right and the name `_titulo` centred unless it would reach the star. Returns the star.
MolduraExtended *cabecaPagina(MolduraExtended *holder, const QString &nome, double altura, double ladoEstrela);

} // namespace ArteCatalogo
