#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// Sample photos for the walk and the tests: a picture in four coloured quarters (red top
// left, green top right, blue bottom left, yellow bottom right), as JPEG with an EXIF
// APP1 segment holding one Orientation entry.
namespace FotoExemplo {

inline const QColor SUPERIOR_ESQUERDO = QColor(220, 30, 30);
inline const QColor SUPERIOR_DIREITO = QColor(30, 200, 30);
inline const QColor INFERIOR_ESQUERDO = QColor(30, 30, 220);
inline const QColor INFERIOR_DIREITO = QColor(240, 220, 20);

QImage quadrantes(QSize tamanho);
// The TIFF block of an APP1 "Exif": header in the byte order asked, the 0th directory at
// `deslocamento` with one entry (Orientation, SHORT) or none when `orientacao` is 0.
QByteArray tiff(int orientacao, bool little = true, quint32 deslocamento = 8);
// An APP1 segment (marker, length, body).
QByteArray segmento(quint8 marcador, const QByteArray &corpo);
// A JPEG of `imagem` with an Exif APP1 right after the start-of-image marker (none when
// `orientacao` is -1).
QByteArray jpeg(const QImage &imagem, int orientacao, bool little = true);

} // namespace FotoExemplo
