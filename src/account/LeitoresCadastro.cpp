/*
 * Turns two kinds of outside text into plain values, reporting unusable input through an empty
 * result.
 */
#include "account/LeitoresCadastro.h"

#include "shell/Resposta.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<EnderecoCep> LeitoresCadastro::lerRespostaCep(const QString &texto)
{
    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &falha);
    // Only the JSON shape is checked: an object with none of the keys still gives an address, with
    // four empty fields.
    if (falha.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    EnderecoCep e;
    e.uf = Resposta::texto(o, QStringLiteral("uf"));
    e.localidade = Resposta::texto(o, QStringLiteral("localidade"));
    e.logradouro = Resposta::texto(o, QStringLiteral("logradouro"));
    e.bairro = Resposta::texto(o, QStringLiteral("bairro"));
    return e;
}

QStringList LeitoresCadastro::lerCidades(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    // Empty pieces are kept, so "A;;B" gives three entries and a trailing ";" adds an empty last
    // one.
    return texto.split(QLatin1Char(';'));
}
