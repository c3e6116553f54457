#pragma once

#include "plataforma/MolduraExtended.h"

#include <QPointer>
#include <QVariantAnimation>

#include <array>

struct EventoToque;
class Forma;
class Tween;

// The receiver of a list's call-back: while `monitorar` is on, the container calls
// `updateStateLista()` at every move of its content, and the receiver (as a rule the list
// screen) shows only the rows near the window.
class ControleLista {
public:
    virtual ~ControleLista() = default;
    virtual void updateStateLista() = 0;
};

// The vertical drag-and-throw container of every list and tall screen.
//
// Children, bottom up: a transparent hit area of the window's size (presses in the window
// never reach what lies beneath, and a press on it starts no drag), the mask that clips
// the moving list `scrollList` (which holds the screen's holder at 0, 0), and the thin bar
// at x = w - 5.
//
// Gestures: a press on the list starts a drag (except on the named pieces that keep their
// own gestures, unless `_impedirScroll`); the list follows the finger one to one, half as
// far past either limit; on release it is thrown with inertia between its limits. From a
// drag's second move on, the release and the tap that end it are stopped (capture phase)
// before any row sees them, so a drag never selects a row; a press with at most one move
// is a tap.
//
// On the desktop a wheel turn over the container (MOUSE_WHEEL) moves the list by its
// distance within the limits, with the bar and the call-back as a drag, while the container
// is armed and the turn does not land on a piece that keeps its own gestures; the
// innermost container that can move takes it.
//
// `destroy()` takes the holder out of the list and out of the scene without deleting it:
// the holder is its owner's again, to delete or reuse.
class ScrollVertical : public MolduraExtended {
    Q_OBJECT
public:
    explicit ScrollVertical(double x = 0, double y = 0);
    ~ScrollVertical() override;

    void criar(double w, double h, QGraphicsObject *alvo, bool _impedirScroll = false,
               bool _monitorar = false, QGraphicsObject *movieControle = nullptr, bool isFast = false);
    void iniciar();
    void pausar();
    void destroy();
    double getY() const;
    void setarPosicao(double posicao);
    void posicionarFim();
    // The content grew (d > 0) or shrank by d above what shows, and the owner moved its
    // holder down by d: the list moves up by d, so what shows stays put, and a drag or a
    // throw under way goes on from there.
    void deslocarConteudo(double d);
    void travarLista();

    QPointer<MolduraExtended> scrollList;
    bool monitorar = false;
    bool isFast = false;

    // State, as tests and screens may read it.
    bool isArmado() const { return m_idPressao != 0; }
    bool isArrastando() const { return m_idMovimento[0] != 0; }
    bool isArremessando() const;
    bool isDestruido() const { return m_destruido; }
    double larguraJanela() const { return m_w; }
    double alturaJanela() const { return m_h; }
    // The content height as the limits take it: the list's height, rows hidden by the
    // list protocol included, plus the group container's extra height.
    double alturaConteudo() const;
    Forma *barra() const;
    double alturaBarra() const { return m_alturaDesenhada; }
    double scrollBarHeight() const { return m_scrollBarHeight; }
    double barMaxDistance() const { return m_barMaxDistance; }

protected:
    // Extra height counted with the content (the group container's headers).
    virtual double alturaExtra() const { return 0; }
    // Runs last in every bar update (the group container places its headers).
    virtual void aposAtualizarBarra() {}
    // Called by destroy() before the parts go (the group container drops its layer).
    virtual void aoDestruir() {}

    void atualizarBarra();

    double m_w = 0;
    double m_h = 0;

private:
    void aoPressionar(EventoToque &e);
    void aoMover(EventoToque &e);
    void aoSoltar(EventoToque &e);
    void aoTocar(EventoToque &e);
    void aoRodar(EventoToque &e);
    void pararDeSeguir();
    void pararArremesso();
    void desenharBarra(double altura);
    bool isExcluido(const QGraphicsObject *alvo) const;

    QPointer<Forma> m_areaToque;
    QPointer<Forma> m_mascara;
    QPointer<Forma> m_barra;
    QPointer<QGraphicsObject> m_movieAlvo;
    QPointer<QGraphicsObject> m_movieControle;
    QPointer<Tween> m_arremesso;

    bool m_impedirScroll = false;
    bool m_destruido = false;
    bool m_criado = false;

    double m_yOffset = 0;
    double m_yOverlap = 0;
    double m_y1 = 0, m_y2 = 0;
    double m_ajusteArremesso = 0; // added to the running throw's positions
    qint64 m_t1 = 0, m_t2 = 0;
    int m_contador = 0;
    bool m_travaClick = false;
    bool m_travaMouseUp = false;
    int m_dedo = 0;

    bool m_temBarra = false;
    double m_scrollBarHeight = 0;
    double m_alturaDesenhada = 0;
    double m_barMaxDistance = 0;
    double m_listEndY = 0;

    int m_idPressao = 0;
    int m_idToque = 0;
    int m_idRoda = 0;
    std::array<int, 2> m_idMovimento{};
    std::array<int, 2> m_idSoltura{};
    std::array<int, 2> m_idLevantar{};
};
