#pragma once

#include <QString>

#include <functional>

// The controller's opening of a place by area code and value (`abrirTela` of App), as the
// banner carousel calls it. App fills it when it is built, reaching itself through
// App::_instance; while it is empty (a carousel on its own, as in its tests) a tap opens
// nothing.
namespace AcoesApp {
inline std::function<void(const QString &tipo, const QString &valor)> abrirTela;

inline void chamarAbrirTela(const QString &tipo, const QString &valor)
{
    if (abrirTela)
        abrirTela(tipo, valor);
}
} // namespace AcoesApp
