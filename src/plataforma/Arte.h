#pragma once

#include "plataforma/ChavesToque.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsObject>
#include <QGraphicsTextItem>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

// The drawing primitives from which the app's art is built in code. Each is a display
// object that can be named, hit and routed like any other.

// A filled shape: rectangle, rounded rectangle, ellipse or any path.
class Forma : public QGraphicsObject, public ChavesToque {
    Q_OBJECT
public:
    enum { Type = TiposItem::FORMA };
    int type() const override { return Type; }
    explicit Forma(QGraphicsItem *pai = nullptr);
    static Forma *retangulo(double x, double y, double w, double h, const QColor &cor, QGraphicsItem *pai = nullptr);
    static Forma *arredondado(double x, double y, double w, double h, double raio, const QColor &cor,
                              QGraphicsItem *pai = nullptr);
    static Forma *elipse(double x, double y, double w, double h, const QColor &cor, QGraphicsItem *pai = nullptr);
    // A line drawing: the path stroked with round caps and joins, not filled (icons).
    static Forma *traco(const QPainterPath &caminho, double espessura, const QColor &cor, QGraphicsItem *pai = nullptr);

    void setCaminho(const QPainterPath &caminho);
    const QPainterPath &caminho() const { return m_caminho; }
    void setPincel(const QBrush &b);
    void setCaneta(const QPen &p);
    QBrush pincel() const { return m_pincel; }
    // Tints the whole shape to one colour (its alpha kept).
    void setCor(const QColor &cor);

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return m_caminho; }
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    QPainterPath m_caminho;
    QBrush m_pincel = Qt::NoBrush;
    QPen m_caneta = Qt::NoPen;
};

// A text field: plain text or simple HTML, with a fixed width when it wraps.
class Texto : public QGraphicsTextItem, public ChavesToque {
    Q_OBJECT
public:
    explicit Texto(QGraphicsItem *pai = nullptr);
    Texto(const QString &texto, const QFont &fonte, const QColor &cor, QGraphicsItem *pai = nullptr);

    void setText(const QString &texto);
    QString text() const { return toPlainText(); }
    void setHtmlText(const QString &html);
    void setCor(const QColor &cor);
    void setFonte(const QFont &fonte) { setFont(fonte); }
    // Wraps at the given width (0 or less: a single line of natural width).
    void setLarguraTexto(double largura);
    void setAlinhamento(Qt::Alignment alinhamento);
    // Text fields block a hit only on their drawn box.
    QPainterPath shape() const override;
};

// A bitmap, drawn with smoothing.
class Bitmap : public QGraphicsObject, public ChavesToque {
    Q_OBJECT
public:
    enum { Type = TiposItem::BITMAP };
    int type() const override { return Type; }
    explicit Bitmap(const QPixmap &pixmap = QPixmap(), QGraphicsItem *pai = nullptr);
    void setPixmap(const QPixmap &pixmap);
    const QPixmap &pixmap() const { return m_pixmap; }
    QRectF boundingRect() const override;
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    QPixmap m_pixmap;
};
