/*
 * Plays one sound through a single player, built on first use and then reused.
 */
#include "training/SomObjetivo.h"

#include "plataforma/Som.h"

#include <QCoreApplication>
#include <QPointer>

void SomObjetivo::tocar()
{
    static QPointer<Som> som;
    if (!som)
        som = new Som(QString::fromLatin1(ARQUIVO), QCoreApplication::instance());
    som->tocar();
}
