#pragma once

#include <QString>
#include <QStringList>

// A trace of calls for the tests: the operations of subsystems that are not built yet, and
// a few entry points that tests of their callers follow (the objectives engine's four
// calls), record their call here (and in the debug log), so that the callers' order can
// be checked.
namespace Rastro {
void registrar(const QString &chamada);
QStringList chamadas();
void limpar();
}
