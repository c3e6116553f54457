#pragma once

#include <QString>

// The analytics client: each event (a name and one text parameter) is appended as one
// JSON line to "analytics.jsonl" in private storage.
namespace Analytics {
void iniciar();
bool isIniciado();
void registrar(const QString &nome, const QString &parametro, const QString &valor);
QString arquivo();
}
