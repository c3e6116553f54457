/*
 * Keeps the marked paths in a set in memory, made absolute first so that relative and absolute
 * forms match; marks end with the process.
 */
#include "plataforma/SemBackup.h"

#include <QFileInfo>
#include <QSet>

namespace {
QSet<QString> &marcados()
{
    static QSet<QString> s;
    return s;
}
QString normal(const QString &c) { return QFileInfo(c).absoluteFilePath(); }
} // namespace

void SemBackup::marcar(const QString &caminho) { marcados().insert(normal(caminho)); }
bool SemBackup::isMarcado(const QString &caminho) { return marcados().contains(normal(caminho)); }
void SemBackup::esquecer() { marcados().clear(); }
