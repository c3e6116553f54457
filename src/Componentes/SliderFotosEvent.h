#pragma once

#include <QString>

// The photo slider's movement record: `nivel` is -1 at every press and the index of the
// photo shown once a gesture has settled.
struct SliderFotosEvent {
    static inline const QString MOVIMENTO_COMPLETO = QStringLiteral("MOVIMENTO_COMPLETO");

    QString type = MOVIMENTO_COMPLETO;
    int nivel = 0;
};
