#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

// The art of the profile photo pieces.
namespace ArteFoto {
// A camera drawing in a square of `lado` units, origin at the top left.
MolduraExtended *camera(double lado, const QColor &cor);
// A circle of diameter `diametro` centred on the origin that clips its children to itself
// and draws nothing: the round mask of a photo.
Forma *mascaraRedonda(double diametro);
// A round action button: a filled circle with a centred caption; the caption takes no taps.
MolduraExtended *botaoRedondo(const QString &texto, double diametro, const QColor &cor);
} // namespace ArteFoto
