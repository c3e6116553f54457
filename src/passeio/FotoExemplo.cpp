/*
 * Builds test photos byte by byte: quadrantes paints the picture, and jpeg encodes it and splices
 * in an EXIF segment made by tiff and wrapped by segmento. The por16 and por32 helpers append
 * numbers in the chosen byte order.
 */
#include "passeio/FotoExemplo.h"

#include <QBuffer>
#include <QPainter>

QImage FotoExemplo::quadrantes(QSize tamanho)
{
    QImage img(tamanho, QImage::Format_RGB32);
    const int w = tamanho.width();
    const int h = tamanho.height();
    QPainter p(&img);
    p.fillRect(QRect(0, 0, w / 2, h / 2), SUPERIOR_ESQUERDO);
    // The right and lower quarters take the odd pixel: a width of 5 gives 2 and 3, leaving no
    // unpainted column.
    p.fillRect(QRect(w / 2, 0, w - w / 2, h / 2), SUPERIOR_DIREITO);
    p.fillRect(QRect(0, h / 2, w / 2, h - h / 2), INFERIOR_ESQUERDO);
    p.fillRect(QRect(w / 2, h / 2, w - w / 2, h - h / 2), INFERIOR_DIREITO);
    return img;
}

namespace {
void por16(QByteArray &b, quint32 v, bool little)
{
    if (little) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    } else {
        b.append(char((v >> 8) & 0xFF));
        b.append(char(v & 0xFF));
    }
}
void por32(QByteArray &b, quint32 v, bool little)
{
    if (little) {
        por16(b, v & 0xFFFF, true);
        por16(b, v >> 16, true);
    } else {
        por16(b, v >> 16, false);
        por16(b, v & 0xFFFF, false);
    }
}
} // namespace

QByteArray FotoExemplo::tiff(int orientacao, bool little, quint32 deslocamento)
{
    // The length is given because the header contains a zero byte, where a plain C string would
    // end.
    QByteArray t = little ? QByteArray("II\x2A\x00", 4) : QByteArray("MM\x00\x2A", 4);
    por32(t, deslocamento, little);
    // The header is 8 bytes, so an offset of 20 adds 12 zeros. From 64 up nothing is padded, and
    // the offset then points past the directory.
    while (quint32(t.size()) < deslocamento && deslocamento < 64)
        t.append('\0');
    por16(t, orientacao > 0 ? 1 : 0, little);
    if (orientacao > 0) {
        por16(t, 0x0112, little); // Orientation
        por16(t, 3, little);      // SHORT
        por32(t, 1, little);      // one value
        // A SHORT fills the first two bytes of the four-byte value field; the next line pads the
        // rest.
        por16(t, quint32(orientacao), little);
        por16(t, 0, little);
    }
    por32(t, 0, little); // no next directory
    return t;
}

QByteArray FotoExemplo::segmento(quint8 marcador, const QByteArray &corpo)
{
    QByteArray s;
    s.append(char(0xFF));
    s.append(char(marcador));
    // The JPEG length counts its own two bytes and is big-endian whatever the TIFF order: a
    // 32-byte body is written as 34.
    por16(s, quint32(corpo.size() + 2), false);
    s.append(corpo);
    return s;
}

QByteArray FotoExemplo::jpeg(const QImage &imagem, int orientacao, bool little)
{
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPG", 95);
    if (orientacao < 0)
        return saida;
    const QByteArray app1 = segmento(0xE1, QByteArray("Exif\0\0", 6) + tiff(orientacao, little));
    // The first two bytes are the start-of-image marker, so the segment goes between them and the
    // rest.
    return saida.left(2) + app1 + saida.mid(2);
}
