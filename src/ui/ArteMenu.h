#pragma once

#include "plataforma/MolduraExtended.h"

#include <QColor>

// The line icons of the navigation bars and the main menu, each drawn in a square of
// `lado` units with its origin at the top left.
namespace ArteMenu {
MolduraExtended *voltar(double lado, const QColor &cor);
MolduraExtended *home(double lado, const QColor &cor);
MolduraExtended *lupa(double lado, const QColor &cor);
MolduraExtended *pontos(double lado, const QColor &cor);   // the context button (three dots)
MolduraExtended *setaDireita(double lado, const QColor &cor);
// The icon of a menu row; `quadro` is the row's icon frame (1 to 15).
MolduraExtended *iconeLinha(int quadro, double lado);
// The brand logo of the main menu's top bar.
MolduraExtended *logo(double altura);
} // namespace ArteMenu
