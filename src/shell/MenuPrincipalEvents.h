#pragma once

#include <QString>

// A screen request: its type is one of the screen ids of MenuPrincipal; no payload.
struct MenuPrincipalEvents {
    MenuPrincipalEvents() = default;
    explicit MenuPrincipalEvents(const QString &tipo)
        : type(tipo)
    {
    }

    QString type;
    bool bubbles = false;
    bool cancelable = false;
};
