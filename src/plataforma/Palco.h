#pragma once

#include "plataforma/MolduraExtended.h"
#include "plataforma/Roteador.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QObject>
#include <QSize>

// The stage: one scene in stage pixels, its root display object and its input router.
// A window (JanelaPalco) shows it; tests use it without any window and set its size.
class Palco : public QObject {
    Q_OBJECT
public:
    explicit Palco(QSize tamanho, QObject *pai = nullptr);
    ~Palco() override;

    static Palco *atual();

    QGraphicsScene *cena() { return &m_cena; }
    MolduraExtended *raiz() { return m_raiz; }
    Roteador *roteador() { return &m_roteador; }

    int stageWidth() const { return m_tamanho.width(); }
    int stageHeight() const { return m_tamanho.height(); }
    void setTamanho(QSize tamanho);

    // Renders the whole stage into an image of its size.
    QImage capturar();

signals:
    void redimensionado();

private:
    QSize m_tamanho;
    QGraphicsScene m_cena;
    MolduraExtended *m_raiz;
    Roteador m_roteador;
};

// The window that shows a stage: it follows its size, hands pointer and touch input to
// the router and the Back keys to the life cycle. A wheel turn goes to the router as the
// distance to move what lies under the pointer: a touchpad's pixels as they come, a mouse
// notch as `PASSO_ENTALHE`. A touchpad's pinch gesture, where the platform reports one,
// goes to the router as the factor it scales by.
class JanelaPalco : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr double PASSO_ENTALHE = 120; // stage pixels per notch (15 degrees)

    explicit JanelaPalco(Palco *palco, QWidget *pai = nullptr);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Palco *m_palco;
};
