#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One module of a content page, as the page file gives it. Absent keys read as empty
// text, an empty list or false; a value of another JSON type reads the same way.
struct ModuloPagina {
    QString tipo;
    QString texto;
    QString titulo;
    QString link;
    QStringList fotos;
    bool isBanner = false;
    bool estatica = false;

    static ModuloPagina de(const QJsonValue &valor);
    bool operator==(const ModuloPagina &) const = default;
};

// One page of the page file "arquivos/xml/construtor.json".
struct PaginaArquivo {
    QString id;          // decimal digits; compared as a number
    QString titulo;
    QString subtitulo;
    QString categoria;
    QStringList produtos; // related shoe ids, in display order
    QString publico;      // user-type codes joined by "/"
    bool novidade = false;
    QString area;         // "enciclopedia", "planograma-conteudo", "planograma-exemplo"
    QList<ModuloPagina> modulos;

    // Whether the page is for users of this type: `publico` holds it as a plain substring.
    bool isParaTipo(const QString &tipo) const { return publico.contains(tipo); }
    // Whether `id` read as a number equals the number (text that is not a number never does).
    bool isId(long long numero) const;

    static PaginaArquivo de(const QJsonValue &valor);
    bool operator==(const PaginaArquivo &) const = default;
};

// The page file's reader. Each host reads the file afresh; a missing or undecodable file,
// or one whose top level is not an array, gives no pages and a line in the debug log.
// The file is read by a direct reader of its bytes first (one pass, no JSON tree); text
// that reader does not take goes through the JSON tree, which gives the same pages.
namespace ArquivoPaginas {
inline const QString ARQUIVO = QStringLiteral("arquivos/xml/construtor.json");
inline const QString ENCICLOPEDIA = QStringLiteral("enciclopedia");
inline const QString PLANOGRAMA_CONTEUDO = QStringLiteral("planograma-conteudo");
inline const QString PLANOGRAMA_EXEMPLO = QStringLiteral("planograma-exemplo");

// The pages of the stored copy, else the packaged one.
QList<PaginaArquivo> ler();
// The pages of a JSON text (the fuzz harness's entry point).
QList<PaginaArquivo> decodificar(const QByteArray &json);
QList<PaginaArquivo> deValor(const QJsonValue &valor);
// The direct reader alone: the pages of a well-formed text whose top level is an array,
// exactly as the JSON tree gives them, or nullopt for text it leaves to the tree: keys
// with escapes, numbers other than short integers, deep nesting, and everything that is
// not well-formed or not an array at the top.
std::optional<QList<PaginaArquivo>> lerDireto(QByteArrayView json);
} // namespace ArquivoPaginas
