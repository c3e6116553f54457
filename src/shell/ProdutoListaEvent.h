#pragma once

#include <QString>

// Open a shoe, an apparel item or a backpack. `id` is the item's index in produtos,
// vestuarios or mochilas of App, except from the catalogue-wide search results, where it
// is the item's catalogue id (and `isTRV` marks a shoe of the brand's own line).
// ABRIR_LISTA and ABRIR_BUSCA are sent by the lists' category and search buttons; the
// controller does not listen to them.
struct ProdutoListaEvent {
    static inline const QString ABRIR_TENIS = QStringLiteral("ABRIR_TENIS");
    static inline const QString ABRIR_VESTUARIO = QStringLiteral("ABRIR_VESTUARIO");
    static inline const QString ABRIR_MOCHILA = QStringLiteral("ABRIR_MOCHILA");
    static inline const QString ABRIR_LISTA = QStringLiteral("ABRIR_LISTA");
    static inline const QString ABRIR_BUSCA = QStringLiteral("ABRIR_BUSCA");

    ProdutoListaEvent() = default;
    explicit ProdutoListaEvent(const QString &tipo, int id_ = 0, bool isTRV_ = false)
        : type(tipo)
        , id(id_)
        , isTRV(isTRV_)
    {
    }

    QString type;
    int id = 0;
    bool isTRV = false;
    bool bubbles = false;
    bool cancelable = false;
};
