#pragma once

#include <QString>

// Opens a shoe, an apparel item or a backpack. `id` is the item's index in its catalogue
// vector when a list or a detail screen sends it, and its catalogue id when the catalogue
// search results send it; `isTRV` is set only by those results (a shoe of the brand line).
struct ProdutoListaEvent {
    static inline const QString ABRIR_TENIS = QStringLiteral("ABRIR_TENIS");
    static inline const QString ABRIR_VESTUARIO = QStringLiteral("ABRIR_VESTUARIO");
    static inline const QString ABRIR_MOCHILA = QStringLiteral("ABRIR_MOCHILA");

    QString type;
    int id = 0;
    bool isTRV = false;
};
