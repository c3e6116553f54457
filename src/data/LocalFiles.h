#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The app's small store of text and JSON files. A file is named by a path relative to a
// root ("perfil_15.json", "arquivos/xml/construtor.json"); writes go to private storage
// only, reads look there first and then in the installation folder. Every write is atomic:
// a write that fails leaves the previous file as it was. Nothing here throws: each read
// says whether the file was missing, unreadable or not well-formed.
class LocalFiles {
public:
    enum class Estado {
        Ok,       // read (and decoded)
        Ausente,  // in neither folder
        Invalido, // read, but not well-formed XML content / JSON
        Falha,    // there, but the file system refused to read it
    };

    struct Texto {
        Estado estado = Estado::Ausente;
        QString texto;
        bool isOk() const { return estado == Estado::Ok; }
    };

    struct Json {
        Estado estado = Estado::Ausente;
        QJsonValue valor; // Null unless Ok (and Null for the JSON text "null")
        bool isOk() const { return estado == Estado::Ok; }
        // The value the callers act on: none for a missing file, a damaged one or "null".
        bool temValor() const { return estado == Estado::Ok && !valor.isNull(); }
    };

    struct Bytes {
        Estado estado = Estado::Ausente; // never Invalido
        QByteArray bytes;
        bool isOk() const { return estado == Estado::Ok; }
    };

    // Creates or replaces the stored file with `texto` in UTF-8 (folders created, marked
    // no-backup). False when it could not be written.
    [[nodiscard]] static bool salvar(const QString &arquivo, const QString &texto);
    // Adds `texto` at the end of the stored file, creating it when absent. The whole file
    // is rewritten atomically, so a failure keeps the old text.
    [[nodiscard]] static bool append(const QString &arquivo, const QString &texto);

    // The stored file, else the installed one, as UTF-8. With `isXML` the text is read as
    // XML content and given back in text form: references decoded, white space trimmed at
    // both ends of every text run, one element given back serialised (or its text alone
    // when it holds only text); text that is not well-formed XML content is Invalido.
    static Texto ler(const QString &arquivo, bool isXML = true);
    // The stored file, else the installed one, parsed as `decodificar` does.
    static Json lerJsonObject(const QString &arquivo);
    // The stored file, else the installed one, as it stands (for a reader of its own).
    static Bytes lerBruto(const QString &arquivo);

    // Deletes the stored file when it exists (never the installed one). False when a
    // stored file is there and could not be deleted.
    [[nodiscard]] static bool excluir(const QString &arquivo);
    // Whether the stored file exists; the installation folder is not consulted.
    static bool isExiste(const QString &arquivo);

    // Compact JSON text.
    static QString codificar(const QJsonArray &valor);
    static QString codificarObjeto(const QJsonObject &valor);
    // Parses standard JSON text of any value (object, array, text, number, boolean, null).
    static Json decodificar(const QString &valor);
    static Json decodificar(const QByteArray &utf8);

    // File URL of the installed file when it exists, else of the same path in storage.
    static QString obterCaminho(const QString &caminho);
    // File URL of the path in private storage.
    static QString obterCaminhoStorage(const QString &caminho);
};
