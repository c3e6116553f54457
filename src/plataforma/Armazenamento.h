#pragma once

#include <QString>

// The three storage roots of the app: the installation folder (read only, holds arquivos/),
// the private storage and the user's documents folder. Tests point them at temporary folders.
class Armazenamento {
public:
    static QString instalacao();
    static QString privado();
    static QString documentos();

    static void definirInstalacao(const QString &pasta);
    static void definirPrivado(const QString &pasta);
    static void definirDocumentos(const QString &pasta);

    // Absolute path of a relative path under each root. A path that would lead out of the
    // root (through "..") gives an empty text, which names no file, and a warning.
    static QString emInstalacao(const QString &relativo);
    static QString emPrivado(const QString &relativo);
    static QString emDocumentos(const QString &relativo);

    // A name that comes from outside may only name a file directly inside a folder:
    // no separators, no "." or "..", not empty.
    static bool isNomeSimples(const QString &nome);
    // A relative path of bare names ("arquivos/produto/x.jpg"): not empty, no leading "/",
    // every part between separators a bare name.
    static bool isCaminhoSimples(const QString &caminho);

    // Whether a write waits for its bytes to reach the disk (fsync) before the rename:
    // without it the file is still whole or absent after a kill of the app, but a power
    // cut may leave it empty or absent. Only the downloaded images go without.
    enum class Sincronia { Disco, SemDisco };

    // Writes bytes atomically, creating the folders on the way: into a temporary file
    // beside the target ("<name>.gravando.XXXXXX", unnamed where the system allows),
    // flushed to disk unless told otherwise, then put in place: linked in under the name
    // when there is no file of that name, renamed over it when there is. On failure the
    // previous file stays as it was. Safe on any thread.
    [[nodiscard]] static bool gravarAtomico(const QString &caminho, const QByteArray &dados, QString *erro = nullptr,
                                            Sincronia sincronia = Sincronia::Disco);

    // A process killed in the middle of a write leaves its temporary file behind. These
    // remove such files: every one under `pasta` (and its subfolders), or those of the one
    // file `caminho`. They return how many were removed.
    static int removerTemporarios(const QString &pasta);
    static int removerTemporariosDe(const QString &caminho);
    static bool isTemporario(const QString &nomeArquivo);
};
