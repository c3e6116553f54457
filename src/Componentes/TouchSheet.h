#pragma once

#include "Componentes/Touch.h"
#include "plataforma/MolduraExtended.h"

#include <QPointer>
#include <QSet>
#include <QVariantAnimation>

#include <optional>

struct EventoToque;

// A sheet that moves its content with one finger and scales it with two, between
// `minScale` and `maxScale`. It hears every finger on the whole screen (touch begin, move
// and end, from its first time on the screen until `dispose`) and applies what they did
// once per display frame: reports only store positions.
//
// The two tracked slots, `touchA` and `touchB`, go to the first two fingers down, whatever
// their ids; a slot is freed when its finger lifts. One finger pans: its movement, taken
// in the sheet's own coordinates (so a finger and the content move together on a scaled
// stage), is added to the content's position. Two fingers pinch: the ratio of their
// distances, taken in the coordinates of the sheet's parent, multiplies the content's
// scale about the content's own origin. Three or more fingers do nothing.
//
// On a desktop, a wheel turn or a touchpad's pinch gesture over the content (where it is
// drawn, within any clip of its parents) is one pinch step of its own ratio, applied at
// once: a notch scales by RAZAO_ENTALHE (its inverse the other way), a touchpad's pixels
// by the matching fraction of it. Such a turn goes no further, so a list beneath does not
// scroll; elsewhere the turn is left alone. The router drops turns while a finger is down.
class TouchSheet : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double RAZAO_ENTALHE = 1.1; // the scale step of one wheel notch (upwards)

    explicit TouchSheet(QGraphicsObject *contents = nullptr, double minScale = 1, double maxScale = 2);
    ~TouchSheet() override;

    // Forgets the content and the fingers and stops listening. The sheet stays in its
    // parent and the content in the sheet.
    void dispose();

    QGraphicsObject *contents() const { return m_contents; }
    double minScale = 1;
    double maxScale = 2;

    // State, as tests read it.
    const QSet<int> &curTouchPoints() const { return m_curTouchPoints; }
    const std::optional<Touch> &touchA() const { return m_touchA; }
    const std::optional<Touch> &touchB() const { return m_touchB; }
    bool isOuvindo() const { return m_ouvindo; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // One finger moved the content by `movimento` (in the sheet's coordinates).
    virtual void moverConteudo(const QPointF &movimento);
    // Two fingers changed their distance by the factor `razao` (or a wheel turned, or a
    // touchpad pinched, by as much).
    virtual void escalarConteudo(double razao);
    // The content's scale multiplied by `razao`, clamped to the limits.
    void multiplicarEscala(double razao);

    QPointer<QGraphicsObject> m_contents;

private:
    void ouvir();
    void aoComecar(const EventoToque &e);
    void aoMover(const EventoToque &e);
    void aoTerminar(const EventoToque &e);
    void aoQuadro();
    void aoRodar(EventoToque &e);
    // Whether a stage point lies on the content as drawn.
    bool isSobreConteudo(const QPointF &palco) const;
    // The slot of a finger: 0 for A, 1 for B, -1 for none. `reservar` gives a free slot to
    // a finger that has none.
    int slotDe(int id, bool reservar);

    QSet<int> m_curTouchPoints;
    std::optional<Touch> m_touchA;
    std::optional<Touch> m_touchB;
    std::optional<int> m_donoA;
    std::optional<int> m_donoB;
    bool m_ouvindo = false;
    bool m_descartado = false;
    QPointer<QVariantAnimation> m_quadro;
};
