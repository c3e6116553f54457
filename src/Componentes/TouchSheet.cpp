/*
 * Turns finger reports into panning and pinching of the content. The touch handlers only update
 * the finger set, the slots and the latest positions; `aoQuadro` compares these with the previous
 * positions, applies the difference and moves the previous ones up, so several reports between two
 * frames add up to one step. Wheel and touchpad turns skip that path and scale at once through
 * `aoRodar`. Both kinds of scaling go through the virtual `escalarConteudo`.
 */
#include "Componentes/TouchSheet.h"

#include "Componentes/EscutaPalco.h"
#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"

#include <QGraphicsScene>
#include <QLineF>

#include <algorithm>
#include <cmath>

TouchSheet::TouchSheet(QGraphicsObject *contents, double minS, double maxS)
    : minScale(minS)
    , maxScale(maxS)
    , m_contents(contents)
{
    if (contents) {
        // Centred on the sheet's origin, in whole units.
        contents->setPos(std::trunc(-Exibicao::largura(contents) / 2), std::trunc(-Exibicao::altura(contents) / 2));
        // As a child item, the content is now deleted together with the sheet.
        contents->setParentItem(this);
    }
}

TouchSheet::~TouchSheet()
{
    // The listeners capture `this`, so they must not outlive the sheet.
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

QVariant TouchSheet::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change is also sent on leaving a scene, when scene() is null; only an entry subscribes.
    if (change == ItemSceneHasChanged && scene())
        ouvir();
    return MolduraExtended::itemChange(change, value);
}

void TouchSheet::ouvir()
{
    if (m_ouvindo || m_descartado)
        return;
    Roteador *r = Roteador::atual();
    // `m_ouvindo` is still false here, so a later entry into a scene tries again.
    if (!r)
        return;
    m_ouvindo = true;
    // Every finger, wherever it lands, whatever stops it later.
    EscutaPalco::ouvir(r, Roteador::TOUCH_BEGIN, this, [this](EventoToque &e) { aoComecar(e); });
    EscutaPalco::ouvir(r, Roteador::TOUCH_MOVE, this, [this](EventoToque &e) { aoMover(e); });
    EscutaPalco::ouvir(r, Roteador::TOUCH_END, this, [this](EventoToque &e) { aoTerminar(e); });
    // Heard before any list under the point, which would take the turn for a scroll.
    EscutaPalco::ouvir(r, Roteador::MOUSE_WHEEL, this, [this](EventoToque &e) { aoRodar(e); });
    EscutaPalco::ouvir(r, Roteador::GESTURE_ZOOM, this, [this](EventoToque &e) { aoRodar(e); });
    m_quadro = Animacao::porQuadro(this, [this] { aoQuadro(); });
}

void TouchSheet::dispose()
{
    // Makes the disposal final: `ouvir` refuses from now on, even if the sheet enters another
    // scene.
    m_descartado = true;
    m_ouvindo = false;
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_quadro)
        Animacao::parar(m_quadro);
    m_quadro = nullptr;
    m_contents = nullptr;
    m_curTouchPoints.clear();
    m_touchA.reset();
    m_touchB.reset();
    m_donoA.reset();
    m_donoB.reset();
}

// Fingers 7 and 9 take A and B; when 7 lifts, A is free while 9 keeps B, and the next finger to
// reserve gets A.
int TouchSheet::slotDe(int id, bool reservar)
{
    if (m_donoA == id)
        return 0;
    if (m_donoB == id)
        return 1;
    if (!reservar)
        return -1;
    if (!m_donoA) {
        m_donoA = id;
        return 0;
    }
    if (!m_donoB) {
        m_donoB = id;
        return 1;
    }
    return -1; // a third finger is counted but not tracked
}

void TouchSheet::aoComecar(const EventoToque &e)
{
    m_curTouchPoints.insert(e.idToque);
    slotDe(e.idToque, true);
}

void TouchSheet::aoMover(const EventoToque &e)
{
    // Reserving here too lets a finger that found both slots taken get one on its next move after
    // a slot is freed.
    const int slot = slotDe(e.idToque, true);
    if (slot < 0)
        return;
    std::optional<Touch> &t = slot == 0 ? m_touchA : m_touchB;
    // The record starts at the first move, not at the press, so a press alone shifts nothing.
    if (!t)
        t.emplace(e.idToque); // its first position is its previous one too
    t->setGlobal(e.palco);
}

void TouchSheet::aoTerminar(const EventoToque &e)
{
    // Done for untracked fingers as well, because the size of this set chooses between pan, pinch
    // and nothing.
    m_curTouchPoints.remove(e.idToque);
    const int slot = slotDe(e.idToque, false);
    if (slot == 0) {
        m_touchA.reset();
        m_donoA.reset();
    } else if (slot == 1) {
        m_touchB.reset();
        m_donoB.reset();
    }
}

void TouchSheet::aoQuadro()
{
    if (!m_contents)
        return;
    if (m_curTouchPoints.size() == 1) {
        // The finger left after a pinch may be the one in B.
        std::optional<Touch> &t = m_touchA ? m_touchA : m_touchB;
        if (!t)
            return;
        // Screen pixels into the sheet's own units, where the content's position lives.
        const QPointF movimento = t->getLocation(this) - t->getPreviousLocation(this);
        t->setPreviousGlobal(t->global());
        if (!movimento.isNull())
            moverConteudo(movimento);
    } else if (m_curTouchPoints.size() == 2 && m_touchA && m_touchB) {
        const QGraphicsItem *pai = parentItem();
        const double antes = QLineF(m_touchA->getPreviousLocation(pai), m_touchB->getPreviousLocation(pai)).length();
        const double agora = QLineF(m_touchA->getLocation(pai), m_touchB->getLocation(pai)).length();
        m_touchA->setPreviousGlobal(m_touchA->global());
        m_touchB->setPreviousGlobal(m_touchB->global());
        // Two fingers on the same point give a distance of 0, which cannot be a divisor. From 100
        // to 120 the ratio is 1.2.
        if (antes > 0 && agora != antes)
            escalarConteudo(agora / antes);
    }
}

bool TouchSheet::isSobreConteudo(const QPointF &palco) const
{
    if (!m_contents || !isVisible() || !m_contents->isVisible())
        return false;
    // The content's own box and its children's (the picture), scaled as the content is;
    // cut by the clip of any parent (the view's mask).
    const QRectF desenho = m_contents->boundingRect() | m_contents->childrenBoundingRect();
    if (!desenho.contains(m_contents->mapFromScene(palco)))
        return false;
    // A point inside the content's box can still be cut off by a mask further up, where nothing of
    // it is drawn.
    for (const QGraphicsItem *pai = parentItem(); pai; pai = pai->parentItem()) {
        if ((pai->flags() & ItemClipsChildrenToShape) && !pai->shape().contains(pai->mapFromScene(palco)))
            return false;
    }
    return true;
}

void TouchSheet::aoRodar(EventoToque &e)
{
    if (!isSobreConteudo(e.palco))
        return;
    // Stopped before the ratio is looked at, so a list beneath stays still even when the content
    // is already at a scale limit.
    e.stopPropagation();
    // Two notches up give 1.21 and one notch down about 0.909, so equal turns up and down cancel
    // out, short of the limits.
    const double razao = e.tipo == Roteador::MOUSE_WHEEL ? std::pow(RAZAO_ENTALHE, e.roda / JanelaPalco::PASSO_ENTALHE)
                                                        : e.zoom;
    if (razao > 0 && razao != 1)
        escalarConteudo(razao);
}

void TouchSheet::moverConteudo(const QPointF &movimento)
{
    if (m_contents)
        m_contents->setPos(m_contents->pos() + movimento);
}

void TouchSheet::multiplicarEscala(double razao)
{
    if (!m_contents)
        return;
    // std::clamp needs its bounds in order, and the two public limits may be set either way round.
    const double lo = std::min(minScale, maxScale);
    const double hi = std::max(minScale, maxScale);
    // With limits 1 and 2, a scale of 1.9 times 1.2 would be 2.28 and stops at 2. Each axis is
    // clamped by itself.
    const double sx = std::clamp(Exibicao::escalaX(m_contents) * razao, lo, hi);
    const double sy = std::clamp(Exibicao::escalaY(m_contents) * razao, lo, hi);
    Exibicao::definirEscala(m_contents, sx, sy);
}

// A subclass that overrides this can still call `multiplicarEscala` for the clamped step.
void TouchSheet::escalarConteudo(double razao) { multiplicarEscala(razao); }
