/*
 * Holds the scene that display objects live in and turns the window's Qt events into calls on the
 * stage's Roteador. Pointer positions are mapped from view to scene coordinates first; mouse,
 * touch, wheel and pinch each have their own route, while keys are offered to CicloVida before the
 * view. A resize goes to the stage instead: the viewport size reaches setTamanho, which updates
 * the scene rect and emits redimensionado.
 */
#include "plataforma/Palco.h"

#include "plataforma/CicloVida.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointer>
#include <QTouchEvent>
#include <QWheelEvent>

namespace {
QPointer<Palco> &g_palco()
{
    static QPointer<Palco> p;
    return p;
}
} // namespace

Palco::Palco(QSize tamanho, QObject *pai)
    : QObject(pai)
    , m_tamanho(tamanho)
    , m_raiz(new MolduraExtended())
    , m_roteador(m_raiz)
{
    m_raiz->setObjectName(QStringLiteral("stage"));
    // Display objects move all the time (lists, tweens); a spatial index would re-file every
    // row on each move, and hit tests go through the router anyway.
    m_cena.setItemIndexMethod(QGraphicsScene::NoIndex);
    // The scene takes ownership of the root, so the destructor deletes nothing itself; m_roteador,
    // declared after m_cena, is destroyed before it.
    m_cena.addItem(m_raiz);
    m_cena.setSceneRect(0, 0, tamanho.width(), tamanho.height());
    m_cena.setBackgroundBrush(Qt::white);
    // The stage built last is the current one; the QPointer turns null when it is destroyed, even
    // if an earlier stage still lives.
    g_palco() = this;
}

Palco::~Palco() = default;

Palco *Palco::atual() { return g_palco(); }

void Palco::setTamanho(QSize tamanho)
{
    // An unchanged size emits nothing. Otherwise size and rect are in place before the signal, so
    // listeners read the new values.
    if (tamanho == m_tamanho)
        return;
    m_tamanho = tamanho;
    m_cena.setSceneRect(0, 0, tamanho.width(), tamanho.height());
    emit redimensionado();
}

QImage Palco::capturar()
{
    QImage img(m_tamanho, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    m_cena.render(&p, QRectF(QPointF(0, 0), QSizeF(m_tamanho)), QRectF(QPointF(0, 0), QSizeF(m_tamanho)));
    return img;
}

JanelaPalco::JanelaPalco(Palco *palco, QWidget *pai)
    : QGraphicsView(palco->cena(), pai)
    , m_palco(palco)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // Without this attribute Qt sends the viewport no touch events.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    resize(palco->stageWidth(), palco->stageHeight());
}

void JanelaPalco::resizeEvent(QResizeEvent *e)
{
    QGraphicsView::resizeEvent(e);
    m_palco->setTamanho(viewport()->size());
    setSceneRect(0, 0, viewport()->width(), viewport()->height());
}

void JanelaPalco::mousePressEvent(QMouseEvent *e)
{
    // A mouse event synthesized from a touch is skipped here, because viewportEvent gives the
    // router the touch itself.
    if (e->source() == Qt::MouseEventNotSynthesized && e->button() == Qt::LeftButton)
        m_palco->roteador()->pressionar(mapToScene(e->position().toPoint()));
    QGraphicsView::mousePressEvent(e); // text inputs inside the scene still get focus
}

void JanelaPalco::mouseMoveEvent(QMouseEvent *e)
{
    if (e->source() == Qt::MouseEventNotSynthesized)
        m_palco->roteador()->mover(mapToScene(e->position().toPoint()));
    QGraphicsView::mouseMoveEvent(e);
}

void JanelaPalco::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->source() == Qt::MouseEventNotSynthesized && e->button() == Qt::LeftButton)
        m_palco->roteador()->soltar(mapToScene(e->position().toPoint()));
    QGraphicsView::mouseReleaseEvent(e);
}

void JanelaPalco::wheelEvent(QWheelEvent *e)
{
    const QPointF ponto = mapToScene(e->position().toPoint());
    double distancia = 0;
    // Subtracting two mapped points leaves the distance without the view's offset. Without pixel
    // data, a notch is 120 units of angle, so 60 units give half a notch, 60 stage pixels.
    if (!e->pixelDelta().isNull())
        distancia = (mapToScene(QPoint(0, e->pixelDelta().y())) - mapToScene(QPoint(0, 0))).y();
    else
        distancia = e->angleDelta().y() / 120.0 * PASSO_ENTALHE;
    m_palco->roteador()->rodar(ponto, distancia);
    e->accept();
}

bool JanelaPalco::viewportEvent(QEvent *e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto *t = static_cast<QTouchEvent *>(e);
        Roteador *r = m_palco->roteador();
        for (const QEventPoint &p : t->points()) {
            const QPointF pos = mapToScene(p.position().toPoint());
            switch (p.state()) {
            // Finger ids go out one higher, so 0 becomes 1; press, move and release need the same
            // shift to refer to one finger.
            case QEventPoint::Pressed: r->pressionar(pos, p.id() + 1); break;
            case QEventPoint::Updated: r->mover(pos, p.id() + 1); break;
            case QEventPoint::Released: r->soltar(pos, p.id() + 1); break;
            default: break;
            }
            // A cancelled touch reaches the router as a release for each point listed, whatever
            // its state.
            if (e->type() == QEvent::TouchCancel)
                r->soltar(pos, p.id() + 1);
        }
        e->accept();
        return true;
    }
    case QEvent::NativeGesture: {
        auto *g = static_cast<QNativeGestureEvent *>(e);
        if (g->gestureType() != Qt::ZoomNativeGesture)
            return QGraphicsView::viewportEvent(e);
        // The value is the step's change of scale: 0.1 grows by a tenth.
        m_palco->roteador()->pincar(mapToScene(g->position().toPoint()), 1 + g->value());
        e->accept();
        return true;
    }
    default:
        return QGraphicsView::viewportEvent(e);
    }
}

void JanelaPalco::keyPressEvent(QKeyEvent *e)
{
    // A key that CicloVida handles stops here; the scene and its text inputs receive only the
    // rest.
    if (CicloVida::instancia().tratarTecla(*e)) {
        e->accept();
        return;
    }
    QGraphicsView::keyPressEvent(e);
}
