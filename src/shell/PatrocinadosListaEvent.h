#pragma once

#include <QString>

// Open sponsored athlete `id` (index into App::patrocinados), sent by the sponsored list.
struct PatrocinadosListaEvent {
    static inline const QString ABRIR_PATROCINADO = QStringLiteral("ABRIR_PATROCINADO");

    PatrocinadosListaEvent() = default;
    explicit PatrocinadosListaEvent(const QString &tipo, bool bubbles_ = false, bool cancelable_ = false)
        : type(tipo)
        , bubbles(bubbles_)
        , cancelable(cancelable_)
    {
    }

    QString type;
    int id = 0;
    bool bubbles = false;
    bool cancelable = false;
};
