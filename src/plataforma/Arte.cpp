/*
 * Provides the scene items that pages are drawn with: vector shapes, text and pixmaps. The static
 * makers of Forma build a path and hand it to the setters, which store path, brush and pen and ask
 * for a repaint; paint() then draws from that state. Bounds are computed from the same state, so a
 * setter that can alter them tells the scene before it changes anything.
 */
#include "plataforma/Arte.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

Forma::Forma(QGraphicsItem *pai)
    : QGraphicsObject(pai)
{
}

// The position goes into the path, not into the item's pos(), so scaling or rotation turns around
// the item's origin and not the shape's corner. Without a parent, the caller owns the result until
// a scene takes it.
Forma *Forma::retangulo(double x, double y, double w, double h, const QColor &cor, QGraphicsItem *pai)
{
    auto *f = new Forma(pai);
    QPainterPath c;
    c.addRect(x, y, w, h);
    f->setCaminho(c);
    f->setPincel(cor);
    return f;
}

Forma *Forma::arredondado(double x, double y, double w, double h, double raio, const QColor &cor, QGraphicsItem *pai)
{
    auto *f = new Forma(pai);
    QPainterPath c;
    c.addRoundedRect(x, y, w, h, raio, raio);
    f->setCaminho(c);
    f->setPincel(cor);
    return f;
}

Forma *Forma::elipse(double x, double y, double w, double h, const QColor &cor, QGraphicsItem *pai)
{
    auto *f = new Forma(pai);
    QPainterPath c;
    c.addEllipse(x, y, w, h);
    f->setCaminho(c);
    f->setPincel(cor);
    return f;
}

Forma *Forma::traco(const QPainterPath &caminho, double espessura, const QColor &cor, QGraphicsItem *pai)
{
    auto *f = new Forma(pai);
    f->setCaminho(caminho);
    f->setCaneta(QPen(cor, espessura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return f;
}

void Forma::setCaminho(const QPainterPath &caminho)
{
    prepareGeometryChange();
    m_caminho = caminho;
    update();
}

void Forma::setPincel(const QBrush &b)
{
    m_pincel = b;
    update();
}

void Forma::setCaneta(const QPen &p)
{
    // The pen's width is part of boundingRect(), so a new pen changes the geometry as a new path
    // does.
    prepareGeometryChange();
    m_caneta = p;
    update();
}

// Keeps the opacity of the present fill: opaque red over a half-transparent brush gives
// half-transparent red. The colour's own alpha counts only when there is no brush yet. The pen is
// not touched.
void Forma::setCor(const QColor &cor)
{
    QColor c = cor;
    c.setAlphaF(m_pincel.style() == Qt::NoBrush ? cor.alphaF() : m_pincel.color().alphaF());
    setPincel(c);
}

QRectF Forma::boundingRect() const
{
    // A stroke is centred on its path, so half of it lies outside: a 4-wide pen on a 10 by 10
    // rectangle gives bounds of 14 by 14.
    const double m = m_caneta.style() == Qt::NoPen ? 0 : m_caneta.widthF() / 2;
    return m_caminho.boundingRect().adjusted(-m, -m, m, m);
}

void Forma::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(m_caneta);
    p->setBrush(m_pincel);
    p->drawPath(m_caminho);
}

Texto::Texto(QGraphicsItem *pai)
    : QGraphicsTextItem(pai)
{
    // Qt's default margin would shift the text away from the item's origin.
    document()->setDocumentMargin(0);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

Texto::Texto(const QString &texto, const QFont &fonte, const QColor &cor, QGraphicsItem *pai)
    : Texto(pai)
{
    setFont(fonte);
    setDefaultTextColor(cor);
    setPlainText(texto);
}

void Texto::setText(const QString &texto) { setPlainText(texto); }
void Texto::setHtmlText(const QString &html) { setHtml(html); }
void Texto::setCor(const QColor &cor) { setDefaultTextColor(cor); }
// Zero or less becomes -1, Qt's value for no fixed width, so lines are not wrapped.
void Texto::setLarguraTexto(double largura) { setTextWidth(largura > 0 ? largura : -1); }

void Texto::setAlinhamento(Qt::Alignment alinhamento)
{
    // A copy is changed and set back, which keeps the document's other options, such as its wrap
    // mode.
    QTextOption o = document()->defaultTextOption();
    o.setAlignment(alinhamento);
    document()->setDefaultTextOption(o);
}

// The whole box takes hits, gaps between letters included.
QPainterPath Texto::shape() const
{
    QPainterPath c;
    c.addRect(boundingRect());
    return c;
}

Bitmap::Bitmap(const QPixmap &pixmap, QGraphicsItem *pai)
    : QGraphicsObject(pai)
    , m_pixmap(pixmap)
{
}

void Bitmap::setPixmap(const QPixmap &pixmap)
{
    prepareGeometryChange();
    m_pixmap = pixmap;
    update();
}

QRectF Bitmap::boundingRect() const
{
    // Size in scene units: 200 by 100 pixels at a device pixel ratio of 2 cover 100 by 50, the
    // area drawPixmap() fills.
    return QRectF(QPointF(0, 0), m_pixmap.deviceIndependentSize());
}

void Bitmap::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawPixmap(QPointF(0, 0), m_pixmap);
}
