/*
 * Builds small vector pieces out of the platform's shapes and texts and sets how each takes the
 * pointer. The star clip keeps hits for itself by shutting out its children, while the badge,
 * icons and plain texts take none. Both frames of the star use the same path, so filled and
 * outlined versions line up.
 */
#include "catalogue/ArteCatalogo.h"

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"

#include <QFontMetricsF>
#include <QPen>
#include <QTextDocument>

#include <cmath>

namespace ArteCatalogo {

QPainterPath caminhoEstrela(double lado)
{
    QPainterPath p;
    const double c = lado / 2;
    const double externo = lado / 2;
    const double interno = externo * 0.42;
    // Ten corners, 36 degrees apart and starting at the top, alternate between the outer and inner
    // radius. With lado 100 the radii are 50 and 21 and the first corner is (50, 6). The shift of
    // 0.06 makes up for the lower points ending above the bottom of the circle: the star spans
    // about 6 to 96 instead of 0 to 90.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? interno : externo;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c + r * std::cos(a), c + 0.06 * lado + r * std::sin(a));
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

MolduraExtended *estrela(double lado)
{
    auto *clip = new MolduraExtended();
    // The whole square takes the hit, not only the star's points.
    auto *area = clip->adicionar(Forma::retangulo(0, 0, lado, lado, Qt::transparent));
    area->setPincel(QColor(255, 255, 255, 1));
    auto *cheia = clip->adicionar(new Forma());
    cheia->setCaminho(caminhoEstrela(lado));
    cheia->setPincel(Tema::ESTRELA);
    auto *vazia = clip->adicionar(new Forma());
    vazia->setCaminho(caminhoEstrela(lado));
    vazia->setCaneta(QPen(Tema::CINZA_ICONE, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    clip->noQuadro(1, cheia);
    clip->noQuadro(2, vazia);
    // A new star shows the outline until a caller picks frame 1.
    clip->irParaQuadro(2);
    Roteador::setMouseChildren(clip, false);
    return clip;
}

MolduraExtended *novidade()
{
    auto *selo = new MolduraExtended();
    auto *t = new Texto(QStringLiteral("NOVO"), Tema::fonte(15, true), Tema::BRANCO);
    // Leaves 7 at each side and 1 above and below, matching the text's position (7, 1).
    const double w = t->boundingRect().width() + 14;
    const double h = t->boundingRect().height() + 2;
    selo->adicionar(Forma::arredondado(0, 0, w, h, 6, Tema::NOVIDADE), QStringLiteral("_fundo"));
    selo->adicionar(t, QStringLiteral("_texto"));
    t->setPos(7, 1);
    ignorarToque(selo);
    return selo;
}

Forma *icone(const QPainterPath &caminho, const QColor &cor, double espessura)
{
    auto *f = Forma::traco(caminho, espessura, cor);
    Roteador::setMouseEnabled(f, false);
    return f;
}

Texto *texto(const QString &conteudo, double tamanho, bool negrito, const QColor &cor)
{
    auto *t = new Texto(conteudo, Tema::fonte(tamanho, negrito), cor);
    Roteador::setMouseEnabled(t, false);
    return t;
}

void textoCortado(Texto *t, const QString &conteudo, double largura)
{
    const QFontMetricsF m(t->font());
    // The text item adds its document margin on both sides.
    const double margem = 2 * t->document()->documentMargin();
    // A width smaller than the margins counts as 0 and not as a negative one.
    t->setText(m.elidedText(conteudo, Qt::ElideRight, std::max(0.0, largura - margem)));
}

void ignorarToque(QGraphicsItem *item)
{
    if (auto *o = item->toGraphicsObject()) {
        Roteador::setMouseEnabled(o, false);
        Roteador::setMouseChildren(o, false);
    }
    // The recursion also goes below items that are not graphics objects, which get no flags
    // themselves.
    for (QGraphicsItem *f : item->childItems())
        ignorarToque(f);
}

} // namespace ArteCatalogo
