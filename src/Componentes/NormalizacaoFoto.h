#pragma once

#include <QByteArray>
#include <QImage>

// Turning a photo from the device into the app's small upright JPEG.
namespace NormalizacaoFoto {

// The turn that a JPEG's own EXIF Orientation asks for, found by walking its markers:
// 0, 90 (a quarter clockwise), 180 or 270 (a quarter counter-clockwise). Anything it cannot
// read (no APP1 "Exif" segment before the scan, broken lengths, another byte order mark,
// a directory offset outside the segment, mirrored orientations) gives 0. Every read stays
// inside the segment whose length was checked.
int giroPorMarcadores(const QByteArray &bytes);

// Decodes the bytes as they are stored: Qt's own EXIF turn is switched off.
QImage decodificar(const QByteArray &bytes);

// A quarter of the width and height (truncated, at least 1 pixel), drawn smoothly, then
// turned by `giro` (0, 90, 180, 270).
QImage normalizar(const QImage &imagem, int giro);

QByteArray jpeg(const QImage &imagem, int qualidade);

// The whole conversion: the turn from the markers, the decode, the reduction and the
// JPEG at quality 80. Empty when the bytes do not decode.
QByteArray converter(const QByteArray &bytes);

} // namespace NormalizacaoFoto
