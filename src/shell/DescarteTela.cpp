/*
 * Gathers an object with its whole QObject and display tree, silences every member, then takes the
 * object off the display and schedules its deletion.
 */
#include "shell/DescarteTela.h"

#include "ui/LeitorImagem.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QGraphicsObject>
#include <QGraphicsScene>

namespace {
// The object's QObject children and its display descendants, with itself first.
void reunir(QObject *objeto, QList<QObject *> &todos)
{
    // An object can be reached both as a QObject child and as a display child; it is listed once.
    // Null comes from display items that are not QGraphicsObjects.
    if (!objeto || todos.contains(objeto))
        return;
    todos.append(objeto);
    for (QObject *filho : objeto->children())
        reunir(filho, todos);
    if (auto *item = qobject_cast<QGraphicsObject *>(objeto)) {
        for (QGraphicsItem *filho : item->childItems())
            reunir(filho->toGraphicsObject(), todos);
    }
}
} // namespace

void DescarteTela::descartar(QGraphicsObject *objeto)
{
    if (!objeto)
        return;
    QList<QObject *> todos;
    reunir(objeto, todos);
    for (QObject *o : todos) {
        if (auto *animacao = qobject_cast<QAbstractAnimation *>(o))
            animacao->stop();
        if (auto *leitor = qobject_cast<LeitorImagem *>(o))
            leitor->removerImagem();
        QCoreApplication::removePostedEvents(o);
        o->blockSignals(true);
    }
    objeto->setVisible(false);
    // Without a parent the object is still a top-level item of its scene, hence the removal that
    // follows.
    objeto->setParentItem(nullptr);
    if (objeto->scene())
        objeto->scene()->removeItem(objeto);
    // Must come after the loop, because removePostedEvents would also drop the pending deletion.
    objeto->deleteLater();
}
