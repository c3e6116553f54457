#pragma once

#include <QString>

// The generic event kinds that components report besides their own records: an input was
// edited (CHANGE), a thing is done (COMPLETE), the user backed out (CANCEL). A component
// may send types of its own through the same record (TextfieldPrompt's "NA_TELA").
struct EventoGenerico {
    static inline const QString CHANGE = QStringLiteral("change");
    static inline const QString COMPLETE = QStringLiteral("complete");
    static inline const QString CANCEL = QStringLiteral("cancel");

    EventoGenerico() = default;
    explicit EventoGenerico(const QString &tipo)
        : type(tipo)
    {
    }

    QString type;
};
