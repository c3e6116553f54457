#pragma once

#include <QString>

// The answer of JanelaOpcoes: the index, from 0, of the option tapped. Its type is its
// own upper-case string, not the platform's tap.
struct JanelaOpcoesEvent {
    static inline const QString CLICK = QStringLiteral("CLICK");

    JanelaOpcoesEvent() = default;
    explicit JanelaOpcoesEvent(const QString &tipo)
        : type(tipo)
    {
    }

    QString type;
    bool bubbles = false;
    bool cancelable = false;
    int clicado = 0;
};
