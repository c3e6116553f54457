#pragma once

#include <QStringView>

// The text matching of the catalogue's searches: a field matches when its lower-case form
// (QString::toLower) contains the needle, itself already in lower case.
namespace BuscaTexto {

// Whether texto.toLower() contains `agulha`, found without making the lower-case copy.
bool contem(QStringView texto, QStringView agulha);

} // namespace BuscaTexto
