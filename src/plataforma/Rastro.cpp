/*
 * Appends each call to one process-wide list and drops the oldest past 1000, so the 1001st pushes
 * out the first.
 */
#include "plataforma/Rastro.h"

#include "plataforma/Log.h"

namespace {
QStringList &lista()
{
    static QStringList l;
    return l;
}
} // namespace

void Rastro::registrar(const QString &chamada)
{
    qCDebug(logPlataforma) << "chamada:" << chamada;
    lista().append(chamada);
    if (lista().size() > 1000)
        lista().removeFirst();
}

QStringList Rastro::chamadas() { return lista(); }
void Rastro::limpar() { lista().clear(); }
