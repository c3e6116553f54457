#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>
#include <optional>

// URL-encoded variables: an ordered list of names and values, sent as the form body of a
// POST or the query of a GET, and read back from a reply in the variables format.
class Variaveis {
public:
    Variaveis() = default;
    Variaveis(std::initializer_list<QPair<QString, QString>> pares);

    Variaveis &adicionar(const QString &nome, const QString &valor);
    Variaveis &adicionar(const QString &nome, qint64 valor);

    bool isEmpty() const { return m_pares.isEmpty(); }
    bool contem(const QString &nome) const;
    // The first value of `nome`, empty text when there is none.
    QString valor(const QString &nome) const;
    const QList<QPair<QString, QString>> &pares() const { return m_pares; }

    // "nome=valor&nome=valor": names and values in UTF-8, every byte other than the
    // unreserved ASCII letters, digits and "-._~" percent-encoded (so "+" is %2B, a
    // blank %20, "&" %26, "=" %3D and "ç" %C3%A7).
    QByteArray codificar() const;

    // Reads "nome=valor&..." text ("+" is a blank, %XX a byte of UTF-8). Empty pieces are
    // skipped; a piece without "=" makes the whole text unreadable (no value).
    static std::optional<Variaveis> decodificar(const QByteArray &texto);

    bool operator==(const Variaveis &outro) const { return m_pares == outro.m_pares; }

private:
    QList<QPair<QString, QString>> m_pares;
};

// How the app reads the replies of the service server and builds its addresses.
namespace Resposta {

// A reply key read as text: an absent or null key is empty text; numbers are written in
// decimal (whole numbers without a fraction), booleans as "true"/"false".
QString texto(const QJsonValue &valor);
QString texto(const QJsonObject &objeto, const QString &chave);

// A reply key read as an integer, from a number or from a text holding one; anything
// else (absent, null, not a number, out of range) gives `padrao`. A fraction is cut.
int inteiro(const QJsonValue &valor, int padrao = 0);
int inteiro(const QJsonObject &objeto, const QString &chave, int padrao = 0);

// A value put into a request path, percent-encoded as one path segment: "/", "?", "#",
// "%", blanks and every non-ASCII byte are encoded, so the value can never add a folder
// or a query. An empty value stays an empty segment ("a/" + "" + "/b" is "a//b").
QString segmento(const QString &valor);

} // namespace Resposta
