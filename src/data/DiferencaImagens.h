#pragma once

#include "data/Arquivo.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <vector>

// The image side of the content update: which images a new data file names, which of them
// the device lacks and which stored images it no longer names. Pure reading: nothing here
// writes or fetches.
//
// Twelve data files name images, each for one folder under "arquivos/" (pastaDe). The
// folder "produto" holds the photos of both product files, the restricted and the general
// one; every other folder belongs to one file.
namespace DiferencaImagens {

// The image folder of a data file, or "" for a file that names no images.
QString pastaDe(const QString &arquivo);
// The data files whose names fill a folder, in the order their names are taken
// ("produto_restritos.xml" before "produto.xml"); empty for a folder of no file.
QStringList arquivosDa(const QString &pasta);

enum class Estado {
    Ok,       // read; `nomes` holds what it names
    Ausente,  // no new copy of the file
    Invalido, // not well-formed, or without its list element or a container the walk enters
};

struct Nomes {
    Estado estado = Estado::Ausente;
    // The names in file order, exactly as written (not trimmed); blank names are left out,
    // and so are names that are not bare file names (logged). A name given twice is here twice.
    QStringList nomes;
};

// The names a data file's bytes give for its folder. For "construtor.json" the bytes are
// JSON; every other file is XML read as UTF-8. A file without a folder gives Ok and nothing.
Nomes nomesDe(const QString &arquivo, const QByteArray &bytes);
// The same for the pages file already parsed.
Nomes nomesDeJson(const QJsonValue &paginas);

// The bare file names in a folder, in name order; a folder that does not exist lists empty.
QStringList listar(const QString &pasta);

struct Diferenca {
    std::vector<Arquivo> baixar;  // named and on the device in neither place, in file order
    std::vector<Arquivo> deletar; // stored and no longer named
};

// Compares the names a new file gives with the installed and stored names of its folder
// (exact, case-sensitive texts). Installed images are never listed for deletion.
Diferenca comparar(const QString &pasta, const QStringList &nomesWeb, const QStringList &instalados,
                   const QStringList &armazenados);

// Whether the new copy of a data file may be put in place: a JSON array for
// "construtor.json"; else well-formed XML with the list element its reader expects (for a
// file this app does not know, any root element).
bool isArquivoValido(const QString &arquivo, const QByteArray &bytes);

} // namespace DiferencaImagens
