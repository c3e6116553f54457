#pragma once

#include <QGraphicsObject>
#include <QString>

#include <functional>

// The controller's operations that the shared widgets call: the soft-keyboard shift of the
// whole app (`deslocar` of App; no target puts the app back) and the opening of a place by
// area code and value (`abrirTela` of App). App fills them when it is built, reaching
// itself through App::_instance; while they are empty (a widget on its own, as in its
// tests) a call does nothing.
namespace AcoesApp {
inline std::function<void(QGraphicsObject *alvo)> deslocar;
inline std::function<void(const QString &tipo, const QString &valor)> abrirTela;

inline void chamarDeslocar(QGraphicsObject *alvo = nullptr)
{
    if (deslocar)
        deslocar(alvo);
}
inline void chamarAbrirTela(const QString &tipo, const QString &valor)
{
    if (abrirTela)
        abrirTela(tipo, valor);
}
} // namespace AcoesApp
