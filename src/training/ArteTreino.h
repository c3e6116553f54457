#pragma once

#include "plataforma/MolduraExtended.h"

#include <QSizeF>
#include <QString>

class Forma;

// The art of the shelf games and of the planogram training, drawn in code with the theme.
namespace ArteTreino {

// Shoe `id` (1-42) in a box of `tamanho`: standing on its sole, or (wrong display) turned
// over with a red border. Men's models lean to darker uppers.
MolduraExtended *tenis(int id, bool errado, QSizeF tamanho);
// The colour of product line `linha` (0-5) and its marker: a coloured tab with its letter.
QColor corLinha(int linha);
MolduraExtended *marcaLinha(int linha);
// The price marker of band `faixa` (0-2): "$", "$$", "$$$".
MolduraExtended *cifrao(int faixa);
// Frame `quadro` (2 to QUADROS) of the error mark: a red ring that swells and fades.
MolduraExtended *erro(int quadro, int quadros, QSizeF tamanho);
// The shelf: four columns of five boards, `largura` x `altura`, the left margin `margem`.
MolduraExtended *prateleira(double largura, double altura, double margem);
// The shelf's intro picture (a shop wall waiting to be arranged).
MolduraExtended *introducao(double largura, double altura);
// The label of each game's rule, frame 1-3 (game 4, game 2, game 3) plus the title of game 1.
MolduraExtended *rotulo(int quadro, double largura);
// A boy of the training, facing right; `variante` changes his shirt.
MolduraExtended *menino(double altura, int variante = 0);
// A speech balloon with a text.
MolduraExtended *balao(const QString &texto, double largura);

} // namespace ArteTreino
