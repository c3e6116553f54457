#pragma once

#include <QString>

// What the in-list search bar and the filter popups tell their list.
struct BuscarWindowEvent {
    static inline const QString BUSCAR = QStringLiteral("BUSCAR");             // `texto`: the bar's text as typed
    static inline const QString FILTRAR = QStringLiteral("FILTRAR");           // the filter button was tapped
    static inline const QString FILTRAGEM_OK = QStringLiteral("FILTRAGEM_OK"); // a popup's OK was tapped

    QString type;
    QString texto;
};
