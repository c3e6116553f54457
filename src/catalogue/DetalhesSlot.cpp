/*
 * Draws one row of a shoe page: icon, title and arrow on a band. The constructor makes the pieces
 * with an empty title and a background only 10 wide; iniciar must then run to set the text, choose
 * the icon frame and fit the row to Main::fullW. Both icon drawings are built up front, and
 * iniciar only switches between them.
 */
#include "catalogue/DetalhesSlot.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteCatalogo.h"

#include <QPen>

namespace {
constexpr double LADO_ICONE = 56;
}

DetalhesSlot::DetalhesSlot(double x, double y)
    : MolduraExtended(x, y)
{
    setPos(x, y);
    m_fundo = adicionar(Forma::retangulo(0, 0, 10, ALTURA, Tema::FAIXA_PAGINA), QStringLiteral("_fundo"));

    // Frame 1: a round "i"; frame 2: the institute's shield with a "V".
    m_icone = adicionar(new MolduraExtended(), QStringLiteral("_icone"));
    auto *geral = m_icone->adicionar(new MolduraExtended());
    geral->adicionar(Forma::elipse(0, 0, LADO_ICONE, LADO_ICONE, Tema::AZUL_ACAO));
    auto *i = geral->adicionar(new Texto(QStringLiteral("i"), Tema::fonte(32, true), Tema::BRANCO));
    i->setPos((LADO_ICONE - i->boundingRect().width()) / 2, (LADO_ICONE - i->boundingRect().height()) / 2);
    auto *instituto = m_icone->adicionar(new MolduraExtended());
    QPainterPath escudo;
    escudo.moveTo(LADO_ICONE / 2, 0);
    escudo.lineTo(LADO_ICONE, 8);
    escudo.cubicTo(LADO_ICONE, 34, 44, 50, LADO_ICONE / 2, LADO_ICONE);
    escudo.cubicTo(12, 50, 0, 34, 0, 8);
    escudo.closeSubpath();
    auto *e = instituto->adicionar(new Forma());
    e->setCaminho(escudo);
    e->setPincel(Tema::SUCESSO);
    auto *v = instituto->adicionar(new Texto(QStringLiteral("V"), Tema::fonte(28, true), Tema::BRANCO));
    // Centred across only: the V sits 6 from the top, over the wide part of the shield, which
    // narrows to a point at its base.
    v->setPos((LADO_ICONE - v->boundingRect().width()) / 2, 6);
    m_icone->noQuadro(1, geral);
    m_icone->noQuadro(2, instituto);
    m_icone->irParaQuadro(1);
    m_icone->setPos(20, (ALTURA - LADO_ICONE) / 2);
    ArteCatalogo::ignorarToque(m_icone);

    m_titulo = adicionar(ArteCatalogo::texto(QString(), 26, true, Tema::BRANCO), QStringLiteral("_titulo"));
    // 20 to the icon, 56 for it and 18 of gap put the title at 94; iniciar measures the room for
    // the text from there.
    m_titulo->setX(20 + LADO_ICONE + 18);

    QPainterPath s;
    s.moveTo(0, 0);
    s.lineTo(12, 14);
    s.lineTo(0, 28);
    m_seta = adicionar(ArteCatalogo::icone(s, Tema::AZUL_CLARO, 4), QStringLiteral("_seta"));
}

void DetalhesSlot::iniciar(const QString &titulo_)
{
    const double w = Main::fullW;
    ArteCatalogo::textoCortado(m_titulo, titulo_, w - m_titulo->x() - 50);
    m_titulo->setY((ALTURA - m_titulo->boundingRect().height()) / 2);
    m_icone->irParaQuadro(titulo_.toLower() == QLatin1String("vizer") ? 2 : 1);
    m_seta->setPos(w - 10 - 16, (ALTURA - 28) / 2);
    QPainterPath p;
    p.addRect(0, 0, w, ALTURA);
    m_fundo->setCaminho(p);
    // Each piece is kept as a pixmap in device coordinates, so moving the row while scrolling need
    // not paint it again.
    for (QGraphicsItem *f : childItems())
        f->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}
