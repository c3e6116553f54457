/*
 * Reads the orientation straight from the JPEG bytes, decodes the pixels unturned, then shrinks,
 * turns and encodes them again. The turn has to come from the original bytes, because the decode
 * ignores it and the new JPEG is written from bare pixels. The small readers at the top do no
 * bounds checks of their own: the marker walk checks lengths before calling them.
 */
#include "Componentes/NormalizacaoFoto.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace {

quint8 byte(const QByteArray &b, qint64 i) { return static_cast<quint8>(b.at(i)); }

quint32 ler16(const QByteArray &b, qint64 i, bool little)
{
    return little ? quint32(byte(b, i)) | (quint32(byte(b, i + 1)) << 8)
                  : (quint32(byte(b, i)) << 8) | quint32(byte(b, i + 1));
}

quint32 ler32(const QByteArray &b, qint64 i, bool little)
{
    return little ? ler16(b, i, true) | (ler16(b, i + 2, true) << 16)
                  : (ler16(b, i, false) << 16) | ler16(b, i + 2, false);
}

} // namespace

int NormalizacaoFoto::giroPorMarcadores(const QByteArray &b)
{
    const qint64 n = b.size();
    qint64 pos = 0;
    qint64 restante = 0;
    bool achou = false;
    while (pos + 3 < n && byte(b, pos) == 0xFF) {
        ++pos;
        const quint8 marcador = byte(b, pos);
        if (marcador == 0xFF)
            continue; // a fill byte: the marker follows it
        ++pos;
        // Start of image (D8) and TEM (01) stand alone, with no length after them.
        if (marcador == 0xD8 || marcador == 0x01)
            continue;
        if (marcador == 0xD9 || marcador == 0xDA)
            return 0;
        const qint64 comprimento = ler16(b, pos, false);
        // A segment's length counts its own two bytes, so less than 2 is malformed.
        if (comprimento < 2 || pos + comprimento > n)
            return 0;
        if (marcador == 0xE1 && comprimento >= 8 && b.mid(pos + 2, 4) == "Exif" && byte(b, pos + 6) == 0
            && byte(b, pos + 7) == 0) {
            // Skips the length (2) and "Exif" with its two zeros (6), which leaves pos on the TIFF
            // header.
            pos += 8;
            restante = comprimento - 8;
            achou = true;
            break;
        }
        pos += comprimento;
        restante = 0;
    }
    // More than 8 bytes must remain, since the byte order mark, the magic number and the directory
    // offset take up 8.
    if (!achou || restante <= 8)
        return 0;

    bool little;
    if (byte(b, pos) == 0x49 && byte(b, pos + 1) == 0x49 && byte(b, pos + 2) == 0x2A && byte(b, pos + 3) == 0x00)
        little = true;
    else if (byte(b, pos) == 0x4D && byte(b, pos + 1) == 0x4D && byte(b, pos + 2) == 0x00 && byte(b, pos + 3) == 0x2A)
        little = false;
    else
        return 0;

    // The offset counts from the TIFF header, and the 2 steps over the entry count, which is then
    // read at pos - 2. The smallest valid offset, 8, gives 10. The 64-bit sum keeps a huge offset
    // from wrapping past the check.
    const qint64 salto = qint64(ler32(b, pos + 4, little)) + 2;
    if (salto < 10 || salto > restante)
        return 0;
    pos += salto;
    restante -= salto;

    quint32 entradas = ler16(b, pos - 2, little);
    // Each entry takes 12 bytes, with its value at byte 8. The loop also stops when the segment
    // runs out, whatever count was declared.
    while (entradas > 0 && restante >= 12) {
        if (ler16(b, pos, little) == 0x0112) {
            switch (ler16(b, pos + 8, little)) {
            case 3: return 180;
            case 6: return 90;
            case 8: return 270;
            default: return 0;
            }
        }
        pos += 12;
        restante -= 12;
        --entradas;
    }
    return 0;
}

QImage NormalizacaoFoto::decodificar(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setAutoTransform(false);
    return leitor.read();
}

QImage NormalizacaoFoto::normalizar(const QImage &imagem, int giro)
{
    // 4032 x 3024 becomes 1008 x 756; a side of 3 pixels gives 0.75, truncated to 0 and raised to
    // 1.
    const int w = std::max(1, int(imagem.width() * 0.25));
    const int h = std::max(1, int(imagem.height() * 0.25));
    QImage reduzida(w, h, QImage::Format_RGB32);
    // The target has no alpha, so transparent parts of the source come out white.
    reduzida.fill(Qt::white);
    {
        QPainter p(&reduzida);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(0.25, 0.25);
        p.drawImage(0, 0, imagem);
    }
    if (giro != 90 && giro != 180 && giro != 270)
        return reduzida;

    // A quarter turn swaps the sides, a half turn keeps them.
    const bool deitada = giro != 180;
    QImage girada(deitada ? h : w, deitada ? w : h, QImage::Format_RGB32);
    girada.fill(Qt::white);
    QPainter p(&girada);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The rotation acts on the points first and the translation brings them back into view: with h
    // = 3 the corner (0, 0) lands on (3, 0), top left to top right.
    if (giro == 90) { // (x, y) -> (h - y, x)
        p.translate(h, 0);
        p.rotate(90);
    } else if (giro == 270) { // (x, y) -> (y, w - x)
        p.translate(0, w);
        p.rotate(-90);
    } else { // (x, y) -> (w - x, h - y)
        p.translate(w, h);
        p.rotate(180);
    }
    p.drawImage(0, 0, reduzida);
    p.end();
    return girada;
}

QByteArray NormalizacaoFoto::jpeg(const QImage &imagem, int qualidade)
{
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "jpeg");
    escritor.setQuality(qualidade);
    if (!escritor.write(imagem))
        return {};
    return saida;
}

QByteArray NormalizacaoFoto::converter(const QByteArray &bytes)
{
    const int giro = giroPorMarcadores(bytes);
    const QImage imagem = decodificar(bytes);
    if (imagem.isNull())
        return {};
    return jpeg(normalizar(imagem, giro), 80);
}
