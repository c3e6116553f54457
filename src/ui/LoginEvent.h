#pragma once

#include <QString>

// LOGIN_OK: a login succeeded (in edit mode, the edit ended); also the OK of the notice
// box LoginErro. LOGIN_ERRO: the registration stage could not load the terms of use or,
// in edit mode, the user's data, and the user pressed OK. A failed login sends neither.
struct LoginEvent {
    static inline const QString LOGIN_OK = QStringLiteral("LOGIN_OK");
    static inline const QString LOGIN_ERRO = QStringLiteral("LOGIN_ERRO");

    LoginEvent() = default;
    explicit LoginEvent(const QString &tipo)
        : type(tipo)
    {
    }

    QString type;
    bool bubbles = false;
    bool cancelable = false;
};
