#pragma once

#include <QPointF>

class QGraphicsItem;

// One tracked finger of a touch sheet: its latest reported position and the position at
// which the sheet last applied it, both in screen (stage) coordinates. A record whose
// position was never set takes the first position given to it as its previous one too.
class Touch {
public:
    explicit Touch(int id);

    int id() const { return m_id; }

    double globalX() const { return m_global.x(); }
    double globalY() const { return m_global.y(); }
    double previousGlobalX() const { return m_anterior.x(); }
    double previousGlobalY() const { return m_anterior.y(); }
    void setGlobalX(double x);
    void setGlobalY(double y);
    void setPreviousGlobalX(double x);
    void setPreviousGlobalY(double y);
    // Both coordinates at once (the same first-position rule).
    void setGlobal(const QPointF &p);
    void setPreviousGlobal(const QPointF &p);
    QPointF global() const { return m_global; }
    QPointF previousGlobal() const { return m_anterior; }

    // The latest and the previous position in the coordinates of `space`.
    QPointF getLocation(const QGraphicsItem *space) const;
    QPointF getPreviousLocation(const QGraphicsItem *space) const;
    // Latest minus previous, in screen units, whatever `space` is.
    QPointF getMovement(const QGraphicsItem *space = nullptr) const;

private:
    int m_id;
    QPointF m_global;
    QPointF m_anterior;
    bool m_temX = false, m_temY = false;
    bool m_temAnteriorX = false, m_temAnteriorY = false;
};
