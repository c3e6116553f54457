// The display-object helpers of Utilidades.
#include "shell/Utilidades.h"

#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"

#include <QPainter>

void Utilidades::centralizar(QGraphicsItem *alvo, const QGraphicsItem *pai)
{
    centralizarHorizontal(alvo, pai);
    centralizarVertical(alvo, pai);
}

void Utilidades::centralizarHorizontal(QGraphicsItem *alvo, const QGraphicsItem *pai)
{
    if (!alvo)
        return;
    const double w = Exibicao::largura(alvo);
    if (pai)
        alvo->setX(pai->x() + (Exibicao::largura(pai) - w) / 2);
    else
        alvo->setX((Main::fullW - w) / 2);
}

void Utilidades::centralizarVertical(QGraphicsItem *alvo, const QGraphicsItem *pai)
{
    if (!alvo)
        return;
    const double h = Exibicao::altura(alvo);
    if (pai) {
        // Item positions are in parent coordinates, so this assumes that alvo and pai share a
        // parent. With pai at y 20 and 100 high, an alvo 40 high lands at 20 + 30 = 50.
        alvo->setY(pai->y() + (Exibicao::altura(pai) - h) / 2);
    } else {
        const double palco = Palco::atual() ? Palco::atual()->stageHeight() : 0;
        alvo->setY((palco - h) / 2);
    }
}

void Utilidades::encaixar(QGraphicsItem *objeto, double limiteLargura, double limiteAltura)
{
    if (!objeto)
        return;
    const double w = Exibicao::largura(objeto);
    const double h = Exibicao::altura(objeto);
    if (w <= 0 || h <= 0)
        return; // nothing to fit
    // w and h were read before any resizing, so both steps below keep the original proportions.
    // For 200 x 100 into 100 x 40, width 100 gives height 50, which is over the limit, so the
    // height becomes 40 and the width 40 * 200 / 100 = 80.
    Exibicao::definirLargura(objeto, limiteLargura);
    Exibicao::definirAltura(objeto, limiteLargura * h / w);
    if (Exibicao::altura(objeto) > limiteAltura) {
        Exibicao::definirAltura(objeto, limiteAltura);
        Exibicao::definirLargura(objeto, limiteAltura * w / h);
    }
}

QImage Utilidades::flipBitmapData(const QImage &original, const QString &axis)
{
    QImage saida(original.size(), QImage::Format_ARGB32_Premultiplied);
    saida.fill(Qt::transparent);
    QPainter p(&saida);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QTransform t;
    // The mirrored axis maps x to width - x: at width 10, x = 3 goes to 7. Without the shift the
    // picture would land on negative coordinates, outside the image.
    if (axis == QLatin1String("x"))
        t = QTransform(-1, 0, 0, 1, original.width(), 0);
    else
        t = QTransform(1, 0, 0, -1, 0, original.height());
    p.setTransform(t);
    p.drawImage(0, 0, original);
    return saida;
}
