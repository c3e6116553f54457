/*
 * Draws the photo editor's pieces from simple shapes, each sized from one side or diameter. Each
 * function allocates its piece and hands it to the caller to place in a display tree.
 */
#include "account/ArteFoto.h"

#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "ui/ArteUi.h"

MolduraExtended *ArteFoto::camera(double lado, const QColor &cor)
{
    auto *m = new MolduraExtended;
    // One tenth of the side: with lado 50, u is 5 and the body is 50 wide and 32.5 high, starting
    // 12.5 down.
    const double u = lado / 10;
    Forma::arredondado(0, 2.5 * u, 10 * u, 6.5 * u, u, cor, m);
    Forma::arredondado(3 * u, 1.2 * u, 4 * u, 2 * u, 0.5 * u, cor, m);
    Forma::elipse(3 * u, 3.8 * u, 4 * u, 4 * u, Tema::BRANCO, m);
    Forma::elipse(3.8 * u, 4.6 * u, 2.4 * u, 2.4 * u, cor, m);
    return m;
}

Forma *ArteFoto::mascaraRedonda(double diametro)
{
    auto *f = Forma::elipse(-diametro / 2, -diametro / 2, diametro, diametro, Qt::transparent);
    f->setPincel(Qt::NoBrush);
    f->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    return f;
}

MolduraExtended *ArteFoto::botaoRedondo(const QString &texto, double diametro, const QColor &cor)
{
    auto *m = new MolduraExtended;
    m->adicionar(Forma::elipse(0, 0, diametro, diametro, cor), QStringLiteral("_fundo"));
    auto *rotulo = m->adicionar(new Texto(texto, Tema::fonte(20, true), Tema::BRANCO), QStringLiteral("_rotulo"));
    // Half the leftover goes before the caption: 40 wide in a 96 circle starts at x = 28.
    rotulo->setPos((diametro - rotulo->boundingRect().width()) / 2, (diametro - rotulo->boundingRect().height()) / 2);
    ArteUi::semToque(rotulo);
    Roteador::setMouseChildren(m, false);
    return m;
}
