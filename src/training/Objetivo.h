#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

// An objective the service server set for the user, or a medal it granted (`isMedalha`).
// Text properties may be none (a missing or null key) and none stays apart from the empty
// text: an objective whose `valorArea` is none names the area itself, "" names a value.
class Objetivo {
public:
    std::int32_t id = 0;
    std::int32_t badgeId = 0;
    std::optional<QString> titulo;
    std::optional<QString> texto;
    std::int32_t pontos = 0;
    std::optional<QString> tipoArea;
    std::optional<QString> valorArea;
    std::optional<QString> dataLimite;
    std::optional<QString> badgeNome;
    std::optional<QString> badgeLogo;
    bool isMedalha = false;

    Objetivo() = default;
    // From a server objective object: Id, BadgeId, Titulo, Texto, Pontos, TipoArea,
    // ValorArea, DataLimite, BadgeNome, BadgeLogo. Integers from a number or numeric text
    // (0 when missing, null or unreadable); texts from a text or a number's decimal text
    // (none when missing or null).
    explicit Objetivo(const QJsonObject &obj);

    // From a server medal object: Id, Nome, Pontos, LogoUrl; marks the record a medal.
    void iniciarMedalha(const QJsonObject &obj);
    Objetivo clone() const { return *this; }

    // The ten keys of an objective and the four of a medal, none as null.
    QJsonObject paraJson() const;
    QJsonObject paraJsonMedalha() const;

    // Texts for display (none reads as "").
    QString tituloTexto() const { return titulo.value_or(QString()); }
    QString textoTexto() const { return texto.value_or(QString()); }

    // Readers of one key, as the record reads them.
    static std::int32_t lerInteiro(const QJsonObject &obj, const QString &chave);
    static std::optional<QString> lerTexto(const QJsonObject &obj, const QString &chave);

    bool operator==(const Objetivo &o) const = default;
};
