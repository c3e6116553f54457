#pragma once

#include <QString>

// The answer of TermoUso and Popup: which button was tapped. It reaches only the
// listeners of the dialog that sent it.
struct TermoUsoEvent {
    static inline const QString OK = QStringLiteral("OK");           // the single button
    static inline const QString ACEITOU = QStringLiteral("ACEITOU"); // the yes button (first label)
    static inline const QString NEGOU = QStringLiteral("NEGOU");     // the no button (second label)

    TermoUsoEvent() = default;
    explicit TermoUsoEvent(const QString &tipo)
        : type(tipo)
    {
    }

    QString type;
    bool bubbles = false;
    bool cancelable = false;
};
