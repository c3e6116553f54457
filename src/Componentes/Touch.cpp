/*
 * Holds a finger's latest and previous stage positions, with flags for each axis so that the first
 * value given also becomes the previous one, unless that was set explicitly.
 */
#include "Componentes/Touch.h"

#include <QGraphicsItem>

Touch::Touch(int id)
    : m_id(id)
{
}

void Touch::setGlobalX(double x)
{
    m_global.setX(x);
    // A first x of 120 makes the previous x 120; a following 135 leaves it there, a movement of
    // 15.
    if (!m_temX && !m_temAnteriorX)
        m_anterior.setX(x);
    m_temX = true;
}

void Touch::setGlobalY(double y)
{
    m_global.setY(y);
    if (!m_temY && !m_temAnteriorY)
        m_anterior.setY(y);
    m_temY = true;
}

void Touch::setPreviousGlobalX(double x)
{
    m_anterior.setX(x);
    m_temAnteriorX = true;
}

void Touch::setPreviousGlobalY(double y)
{
    m_anterior.setY(y);
    m_temAnteriorY = true;
}

void Touch::setGlobal(const QPointF &p)
{
    setGlobalX(p.x());
    setGlobalY(p.y());
}

void Touch::setPreviousGlobal(const QPointF &p)
{
    setPreviousGlobalX(p.x());
    setPreviousGlobalY(p.y());
}

QPointF Touch::getLocation(const QGraphicsItem *space) const
{
    // Without an item the stage position is returned unchanged.
    return space ? space->mapFromScene(m_global) : m_global;
}

QPointF Touch::getPreviousLocation(const QGraphicsItem *space) const
{
    return space ? space->mapFromScene(m_anterior) : m_anterior;
}

QPointF Touch::getMovement(const QGraphicsItem *) const { return m_global - m_anterior; }
