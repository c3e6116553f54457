#pragma once

#include <QString>
#include <QStringList>

// Writes `caminho` through Armazenamento::gravarAtomico over and over in a child process and
// kills it (SIGKILL) at a random instant within the first 60 ms. Gives back the names then
// left beside the file ("dados.txt.*"). The child writes 4 MB of 'a' or of 'b' in turn.
QStringList interromperGravacao(const QString &caminho);
