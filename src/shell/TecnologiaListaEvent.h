#pragma once

#include <QString>

// Open item `id` of the sender's vector: shoe technologies (ABRIR_TECNOLOGIA from the
// technology list, the shoe page and the video page), apparel technologies
// (ABRIR_TECNOLOGIA_VESTUARIO from the technology list, ABRIR_TECNOLOGIA from the apparel
// page), trends, videos, championships or matches (ABRIR_TECNOLOGIA from their lists).
struct TecnologiaListaEvent {
    static inline const QString ABRIR_TECNOLOGIA = QStringLiteral("ABRIR_TECNOLOGIA");
    static inline const QString ABRIR_TECNOLOGIA_VESTUARIO = QStringLiteral("ABRIR_TECNOLOGIA_VESTUARIO");

    TecnologiaListaEvent() = default;
    explicit TecnologiaListaEvent(const QString &tipo, int id_ = 0)
        : type(tipo)
        , id(id_)
    {
    }

    QString type;
    int id = 0;
    bool bubbles = false;
    bool cancelable = false;
};
