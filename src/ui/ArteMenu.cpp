/*
 * Draws the icons of the menus and bars as vector shapes, with coordinates given as fractions of
 * the side so that they scale with it. Each public function takes an empty group from novo, adds
 * strokes or filled shapes to it and returns it without a parent, for the caller to place. In the
 * paths a moveTo lifts the pen, so one stroke call can draw several separate lines.
 */
#include "ui/ArteMenu.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"


namespace {
// Pointer input is off for the group and its children, so no icon made from it takes a press.
MolduraExtended *novo()
{
    auto *m = new MolduraExtended();
    Roteador::setMouseEnabled(m, false);
    Roteador::setMouseChildren(m, false);
    return m;
}
} // namespace

namespace ArteMenu {

MolduraExtended *voltar(double l, const QColor &cor)
{
    auto *m = novo();
    QPainterPath c;
    c.moveTo(l * 0.62, l * 0.2);
    c.lineTo(l * 0.32, l * 0.5);
    c.lineTo(l * 0.62, l * 0.8);
    Forma::traco(c, l * 0.1, cor, m);
    return m;
}

MolduraExtended *home(double l, const QColor &cor)
{
    auto *m = novo();
    QPainterPath c;
    c.moveTo(l * 0.14, l * 0.5);
    c.lineTo(l * 0.5, l * 0.17);
    c.lineTo(l * 0.86, l * 0.5);
    // The walls start at 0.42, just below the roof line, which passes 0.39 at this x, so the thick
    // strokes join.
    c.moveTo(l * 0.26, l * 0.42);
    c.lineTo(l * 0.26, l * 0.84);
    c.lineTo(l * 0.74, l * 0.84);
    c.lineTo(l * 0.74, l * 0.42);
    c.moveTo(l * 0.43, l * 0.84);
    c.lineTo(l * 0.43, l * 0.62);
    c.lineTo(l * 0.57, l * 0.62);
    c.lineTo(l * 0.57, l * 0.84);
    Forma::traco(c, l * 0.08, cor, m);
    return m;
}

MolduraExtended *lupa(double l, const QColor &cor)
{
    auto *m = novo();
    QPainterPath c;
    c.addEllipse(QRectF(l * 0.16, l * 0.16, l * 0.5, l * 0.5));
    // The circle has its centre at 0.41 and radius 0.25, so its lower right edge is near 0.587 and
    // the handle starts on it.
    c.moveTo(l * 0.59, l * 0.59);
    c.lineTo(l * 0.84, l * 0.84);
    Forma::traco(c, l * 0.09, cor, m);
    return m;
}

MolduraExtended *pontos(double l, const QColor &cor)
{
    auto *m = novo();
    for (int i = 0; i < 3; ++i)
        Forma::elipse(l * 0.42, l * (0.18 + 0.26 * i), l * 0.16, l * 0.16, cor, m);
    return m;
}

// The mirror image of voltar: each x is 1 minus the one there, so the tip moves from 0.32 to 0.68.
MolduraExtended *setaDireita(double l, const QColor &cor)
{
    auto *m = novo();
    QPainterPath c;
    c.moveTo(l * 0.38, l * 0.2);
    c.lineTo(l * 0.68, l * 0.5);
    c.lineTo(l * 0.38, l * 0.8);
    Forma::traco(c, l * 0.1, cor, m);
    return m;
}

// Puts a white drawing, chosen by quadro, on a disc. Each case but 11 only fills c, which is
// stroked once after the switch. Numbers with no case of their own, 3, 7 and 15 among them, get
// the person of the default.
MolduraExtended *iconeLinha(int quadro, double l)
{
    auto *m = novo();
    Forma::elipse(0, 0, l, l, Tema::AZUL_MARINHO, m);
    const QColor b = Tema::BRANCO;
    const double e = l * 0.07;
    QPainterPath c;
    switch (quadro) {
    case 1: // products: a box
        c.addRect(QRectF(l * 0.28, l * 0.36, l * 0.44, l * 0.36));
        c.moveTo(l * 0.28, l * 0.36);
        c.lineTo(l * 0.5, l * 0.24);
        c.lineTo(l * 0.72, l * 0.36);
        break;
    case 2: // shoes
        c.moveTo(l * 0.2, l * 0.66);
        c.lineTo(l * 0.2, l * 0.36);
        c.lineTo(l * 0.38, l * 0.36);
        c.lineTo(l * 0.5, l * 0.5);
        c.lineTo(l * 0.76, l * 0.56);
        c.lineTo(l * 0.8, l * 0.66);
        // The closing line from (0.8, 0.66) back to (0.2, 0.66) is the sole.
        c.closeSubpath();
        break;
    case 4: // apparel: a shirt
        c.moveTo(l * 0.36, l * 0.26);
        c.lineTo(l * 0.2, l * 0.38);
        c.lineTo(l * 0.28, l * 0.48);
        c.lineTo(l * 0.34, l * 0.44);
        c.lineTo(l * 0.34, l * 0.76);
        c.lineTo(l * 0.66, l * 0.76);
        c.lineTo(l * 0.66, l * 0.44);
        c.lineTo(l * 0.72, l * 0.48);
        c.lineTo(l * 0.8, l * 0.38);
        c.lineTo(l * 0.64, l * 0.26);
        // The neckline dips to 0.31 at its middle, halfway to the control point at 0.36, and ends
        // at the starting point, so the outline closes.
        c.quadTo(l * 0.5, l * 0.36, l * 0.36, l * 0.26);
        break;
    case 5: // backpacks
        c.addRoundedRect(QRectF(l * 0.3, l * 0.32, l * 0.4, l * 0.44), l * 0.08, l * 0.08);
        c.moveTo(l * 0.42, l * 0.32);
        c.lineTo(l * 0.42, l * 0.24);
        c.lineTo(l * 0.58, l * 0.24);
        c.lineTo(l * 0.58, l * 0.32);
        c.moveTo(l * 0.38, l * 0.52);
        c.lineTo(l * 0.62, l * 0.52);
        break;
    case 6: // knowledge: an open book
        c.moveTo(l * 0.5, l * 0.32);
        c.quadTo(l * 0.36, l * 0.24, l * 0.2, l * 0.3);
        c.lineTo(l * 0.2, l * 0.72);
        c.quadTo(l * 0.36, l * 0.66, l * 0.5, l * 0.74);
        c.quadTo(l * 0.64, l * 0.66, l * 0.8, l * 0.72);
        c.lineTo(l * 0.8, l * 0.3);
        c.quadTo(l * 0.64, l * 0.24, l * 0.5, l * 0.32);
        // The outline is back at the top of the spine; this last line draws the spine itself.
        c.lineTo(l * 0.5, l * 0.74);
        break;
    case 8: // technologies: a bulb
        c.addEllipse(QRectF(l * 0.32, l * 0.2, l * 0.36, l * 0.36));
        c.moveTo(l * 0.42, l * 0.62);
        c.lineTo(l * 0.58, l * 0.62);
        c.moveTo(l * 0.44, l * 0.72);
        c.lineTo(l * 0.56, l * 0.72);
        break;
    case 9: // trends: a rising line
        c.moveTo(l * 0.2, l * 0.7);
        c.lineTo(l * 0.4, l * 0.5);
        c.lineTo(l * 0.54, l * 0.6);
        c.lineTo(l * 0.78, l * 0.32);
        // The arrow head: two short strokes meeting at the end of the line, (0.78, 0.32).
        c.moveTo(l * 0.62, l * 0.32);
        c.lineTo(l * 0.78, l * 0.32);
        c.lineTo(l * 0.78, l * 0.48);
        break;
    case 10: // parts of a shoe: a lace
        c.addEllipse(QRectF(l * 0.24, l * 0.24, l * 0.24, l * 0.24));
        c.addEllipse(QRectF(l * 0.52, l * 0.52, l * 0.24, l * 0.24));
        c.moveTo(l * 0.44, l * 0.44);
        c.lineTo(l * 0.56, l * 0.56);
        break;
    case 11: { // videos: play
        QPainterPath t;
        t.moveTo(l * 0.4, l * 0.3);
        t.lineTo(l * 0.72, l * 0.5);
        t.lineTo(l * 0.4, l * 0.7);
        t.closeSubpath();
        // Filled, not stroked, so it has its own Forma and leaves c empty.
        auto *f = new Forma(m);
        f->setCaminho(t);
        f->setPincel(b);
        break;
    }
    case 12: // encyclopedia: a closed book
        c.addRoundedRect(QRectF(l * 0.3, l * 0.22, l * 0.4, l * 0.56), l * 0.04, l * 0.04);
        c.moveTo(l * 0.4, l * 0.22);
        c.lineTo(l * 0.4, l * 0.78);
        break;
    case 13: // league: a cup
        c.moveTo(l * 0.32, l * 0.24);
        c.lineTo(l * 0.68, l * 0.24);
        c.lineTo(l * 0.64, l * 0.48);
        // The curve's lowest point is 0.54, so the stem below starts just under it.
        c.quadTo(l * 0.5, l * 0.6, l * 0.36, l * 0.48);
        c.closeSubpath();
        c.moveTo(l * 0.5, l * 0.56);
        c.lineTo(l * 0.5, l * 0.72);
        c.moveTo(l * 0.38, l * 0.74);
        c.lineTo(l * 0.62, l * 0.74);
        break;
    case 14: // you and the brand: a speech balloon
        c.addRoundedRect(QRectF(l * 0.22, l * 0.26, l * 0.56, l * 0.36), l * 0.08, l * 0.08);
        c.moveTo(l * 0.36, l * 0.62);
        c.lineTo(l * 0.32, l * 0.76);
        c.lineTo(l * 0.48, l * 0.62);
        break;
    default: // profile: a person
        c.addEllipse(QRectF(l * 0.38, l * 0.2, l * 0.24, l * 0.24));
        c.moveTo(l * 0.26, l * 0.78);
        c.quadTo(l * 0.26, l * 0.5, l * 0.5, l * 0.5);
        c.quadTo(l * 0.74, l * 0.5, l * 0.74, l * 0.78);
        break;
    }
    // Empty only for case 11, which has already drawn its triangle.
    if (!c.isEmpty())
        Forma::traco(c, e, b, m);
    return m;
}

MolduraExtended *logo(double altura)
{
    auto *m = novo();
    auto *marca = new Texto(QStringLiteral("TREVANTA"), Tema::fonte(altura * 0.62, true), Tema::BRANCO, m);
    marca->setPos(altura * 0.9, (altura - marca->boundingRect().height()) / 2);
    // The mark: three leaves of a clover.
    for (int i = 0; i < 3; ++i) {
        // For altura = 50 each leaf is 13 wide, with centres at (13.2, 30), (21, 16) and (28.8,
        // 30); the text starts at 45, clear of the last leaf's edge at 35.3.
        const double r = altura * 0.26;
        const double cx = altura * 0.42 + (i == 1 ? 0 : (i == 0 ? -r * 0.6 : r * 0.6));
        const double cy = altura * (i == 1 ? 0.32 : 0.6);
        Forma::elipse(cx - r / 2, cy - r / 2, r, r, Tema::AZUL_CLARO, m);
    }
    return m;
}

} // namespace ArteMenu
