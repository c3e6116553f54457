/*
 * Encodes request variables as name=value text and decodes them again, and reads loosely typed
 * JSON values as text or int. Variaveis keeps its pairs in insertion order. The Resposta readers
 * report no errors: they fall back to empty text or the caller's default.
 */
#include "shell/Resposta.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QUrl>

#include <cmath>
#include <limits>

Variaveis::Variaveis(std::initializer_list<QPair<QString, QString>> pares)
    : m_pares(pares)
{
}

Variaveis &Variaveis::adicionar(const QString &nome, const QString &valor)
{
    // An existing name is not replaced: both pairs are encoded, but valor finds the first.
    m_pares.append({nome, valor});
    return *this;
}

Variaveis &Variaveis::adicionar(const QString &nome, qint64 valor)
{
    return adicionar(nome, QString::number(valor));
}

bool Variaveis::contem(const QString &nome) const
{
    for (const auto &p : m_pares)
        if (p.first == nome)
            return true;
    return false;
}

QString Variaveis::valor(const QString &nome) const
{
    for (const auto &p : m_pares)
        if (p.first == nome)
            return p.second;
    // A missing name and an empty value look the same here; contem tells them apart.
    return QString();
}

QByteArray Variaveis::codificar() const
{
    QByteArray saida;
    for (const auto &p : m_pares) {
        if (!saida.isEmpty())
            saida += '&';
        // Escaping both parts keeps separators inside a value intact: a = "x y" and b = "1&2" give
        // a=x%20y&b=1%262.
        saida += QUrl::toPercentEncoding(p.first);
        saida += '=';
        saida += QUrl::toPercentEncoding(p.second);
    }
    return saida;
}

namespace {
QString decodificarParte(QByteArray parte)
{
    // Plus signs must become spaces before the percent decoding, or a real plus sent as %2B would
    // turn into a space too.
    parte.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(parte));
}
} // namespace

std::optional<Variaveis> Variaveis::decodificar(const QByteArray &texto)
{
    Variaveis v;
    for (const QByteArray &peca : texto.split('&')) {
        if (peca.isEmpty())
            continue;
        // Only the first equals sign splits, so a=b=c gives a the value b=c. A piece without one
        // rejects the whole text, while empty text gives an empty list.
        const qsizetype igual = peca.indexOf('=');
        if (igual < 0)
            return std::nullopt;
        v.adicionar(decodificarParte(peca.left(igual)), decodificarParte(peca.mid(igual + 1)));
    }
    return v;
}

QString Resposta::texto(const QJsonValue &valor)
{
    switch (valor.type()) {
    case QJsonValue::String:
        return valor.toString();
    case QJsonValue::Double: {
        const double d = valor.toDouble();
        // Whole numbers below 2^53, where a double is still exact, are printed as integers:
        // 1000000 stays "1000000" instead of "1e+06".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

QString Resposta::texto(const QJsonObject &objeto, const QString &chave)
{
    return texto(objeto.value(chave));
}

namespace {
std::optional<int> inteiroDeReal(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double t = std::trunc(d);
    // The range is checked before the cast, which is undefined for values that do not fit. 7.9
    // gives 7, -7.9 gives -7 and 3e9 gives nothing.
    if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(t);
}
} // namespace

int Resposta::inteiro(const QJsonValue &valor, int padrao)
{
    if (valor.isDouble())
        return inteiroDeReal(valor.toDouble()).value_or(padrao);
    if (valor.isString()) {
        const QString t = valor.toString().trimmed();
        bool ok = false;
        // Integers are tried first, then decimals: " 42 " gives 42 and "3.7" gives 3. "3000000000"
        // parses but exceeds int, so it gives padrao, as "abc" does.
        const qlonglong n = t.toLongLong(&ok, 10);
        if (ok)
            return (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                       ? padrao
                       : static_cast<int>(n);
        const double d = QLocale::c().toDouble(t, &ok);
        if (ok)
            return inteiroDeReal(d).value_or(padrao);
    }
    return padrao;
}

int Resposta::inteiro(const QJsonObject &objeto, const QString &chave, int padrao)
{
    return inteiro(objeto.value(chave), padrao);
}

QString Resposta::segmento(const QString &valor)
{
    // A slash is escaped as well, so "a/b" becomes a%2Fb and stays a single path segment.
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}
