#pragma once

class QGraphicsObject;

// The last step of destroying a screen or dialog, after its owner has called its limpar
// and detached its own listeners: every animation and delay of the object and of its
// descendants is stopped, every pending image load is silenced, the events already queued
// for them are dropped, and the object leaves the display and is deleted once control
// returns to the event loop (the caller may be running inside one of its handlers).
// From then on no callback reaches it.
namespace DescarteTela {
void descartar(QGraphicsObject *objeto);
}
