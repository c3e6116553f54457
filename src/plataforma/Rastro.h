#pragma once

#include <QString>
#include <QStringList>

// A trace of the operations of subsystems that are not built yet: each records its
// call here (and in the debug log), so that the callers' order can be checked.
namespace Rastro {
void registrar(const QString &chamada);
QStringList chamadas();
void limpar();
}
