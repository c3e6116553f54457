#pragma once

#include "data/LeitorCatalogo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Helpers for tests that read a catalogue.
namespace CatalogoTeste {

// Copies every file of `origem` into "arquivos/xml/" of private storage.
bool instalar(const QString &origem);

// Logs in a user of this type (replacing any login).
void entrarComo(const QString &tipo);

// Empties every catalogue vector, the search words and the content-version table.
void zerar();

// Runs the event loop until the loader's reading ends; the end it reported, or none when
// it did not end within `limiteVoltas` turns of the loop.
std::optional<LeitorCatalogo::Fim> esperarFim(LeitorCatalogo &leitor, int limiteVoltas = 1000);

// A banner file ("banner.xml") with one banner for each of these image names.
QByteArray banner(const QStringList &imagens);

// Installs the packaged sample catalogue (arquivos/xml of the installation folder), logs in
// a user of this type and reads it all; false when the reading did not end.
bool lerCatalogoEmbalado(const QString &tipo = QStringLiteral("VL"));

} // namespace CatalogoTeste
