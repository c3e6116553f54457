/*
 * Converts the record from and to JSON in two shapes, the objective and the shorter medal, which
 * share the same members. Reading goes through lerInteiro and lerTexto, so both shapes follow the
 * same rules for missing values. Writing turns none into null, which reads back as none and so
 * stays apart from "".
 */
#include "training/Objetivo.h"

#include "shell/Resposta.h"

#include <QJsonValue>

std::int32_t Objetivo::lerInteiro(const QJsonObject &obj, const QString &chave)
{
    return Resposta::inteiro(obj.value(chave), 0);
}

std::optional<QString> Objetivo::lerTexto(const QJsonObject &obj, const QString &chave)
{
    // value() gives Undefined for a missing key and Null for an explicit null; both become none,
    // while "" goes on as a present text.
    const QJsonValue v = obj.value(chave);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return Resposta::texto(v);
}

Objetivo::Objetivo(const QJsonObject &obj)
    : id(lerInteiro(obj, QStringLiteral("Id")))
    , badgeId(lerInteiro(obj, QStringLiteral("BadgeId")))
    , titulo(lerTexto(obj, QStringLiteral("Titulo")))
    , texto(lerTexto(obj, QStringLiteral("Texto")))
    , pontos(lerInteiro(obj, QStringLiteral("Pontos")))
    , tipoArea(lerTexto(obj, QStringLiteral("TipoArea")))
    , valorArea(lerTexto(obj, QStringLiteral("ValorArea")))
    , dataLimite(lerTexto(obj, QStringLiteral("DataLimite")))
    , badgeNome(lerTexto(obj, QStringLiteral("BadgeNome")))
    , badgeLogo(lerTexto(obj, QStringLiteral("BadgeLogo")))
{
}

// A medal's Nome and LogoUrl land in titulo and badgeLogo, so the code that shows objectives can
// show medals too. The members not assigned here keep their earlier values, which on a new record
// are 0 or none.
void Objetivo::iniciarMedalha(const QJsonObject &obj)
{
    id = lerInteiro(obj, QStringLiteral("Id"));
    titulo = lerTexto(obj, QStringLiteral("Nome"));
    pontos = lerInteiro(obj, QStringLiteral("Pontos"));
    badgeLogo = lerTexto(obj, QStringLiteral("LogoUrl"));
    isMedalha = true;
}

namespace {
QJsonValue valor(const std::optional<QString> &t) { return t ? QJsonValue(*t) : QJsonValue(QJsonValue::Null); }
} // namespace

// isMedalha is not written, so whoever reads the object back must know which shape it has.
QJsonObject Objetivo::paraJson() const
{
    return QJsonObject{{QStringLiteral("Id"), id},
                       {QStringLiteral("BadgeId"), badgeId},
                       {QStringLiteral("Titulo"), valor(titulo)},
                       {QStringLiteral("Texto"), valor(texto)},
                       {QStringLiteral("Pontos"), pontos},
                       {QStringLiteral("TipoArea"), valor(tipoArea)},
                       {QStringLiteral("ValorArea"), valor(valorArea)},
                       {QStringLiteral("DataLimite"), valor(dataLimite)},
                       {QStringLiteral("BadgeNome"), valor(badgeNome)},
                       {QStringLiteral("BadgeLogo"), valor(badgeLogo)}};
}

// A medal 7 named "Ouro" with 50 points and no logo gives Id 7, Nome "Ouro", Pontos 50 and LogoUrl
// null.
QJsonObject Objetivo::paraJsonMedalha() const
{
    return QJsonObject{{QStringLiteral("Id"), id},
                       {QStringLiteral("Nome"), valor(titulo)},
                       {QStringLiteral("Pontos"), pontos},
                       {QStringLiteral("LogoUrl"), valor(badgeLogo)}};
}
