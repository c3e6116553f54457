#pragma once

#include <QString>

// The taps of the navigation bar and of the main menu's own top bar.
struct BarraNavegacaoEvent {
    static inline const QString VOLTAR = QStringLiteral("VOLTAR"); // Back (also the menu bar's back arrow)
    static inline const QString HOME = QStringLiteral("HOME");
    static inline const QString BUSCAR = QStringLiteral("BUSCAR"); // the menu bar's search icon only

    BarraNavegacaoEvent() = default;
    explicit BarraNavegacaoEvent(const QString &tipo)
        : type(tipo)
    {
    }

    QString type;
    bool bubbles = false;
    bool cancelable = false;
};
