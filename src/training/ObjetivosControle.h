#pragma once

#include <QString>

#include <functional>

// The objectives engine. Screens report their visits through `verificar`; the shell runs
// the three steps read-the-cache, load-the-pending-list and fetch. Until the engine is
// built these record their calls (Rastro) and change nothing.
class ObjetivosControle {
public:
    ObjetivosControle() = delete;

    static void verificar(const QString &tipoArea, const QString &valorArea = QString());
    static void lerObjetivos();
    static void updateListaEnvio(int id = -1);
    // `callback` receives true on completion, false on cancellation.
    static void buscarObjetivos(std::function<void(bool)> callback = {});
};
