#pragma once

#include <QString>

// The do-not-back-up flag of a stored file. A desktop has no device backup, so the flag
// is kept in a small list beside the private storage, where the tests can check it.
namespace SemBackup {
void marcar(const QString &caminho);
bool isMarcado(const QString &caminho);
void esquecer(); // for tests
}
