#pragma once

#include <QGraphicsItem>

// The two input switches of a display object (see Roteador::setMouseEnabled and
// setMouseChildren), kept as plain members on the app's own display objects so that the
// router's hit test reads them without a property lookup.
struct ChavesToque {
    bool toqueLigado = true;   // mouseEnabled
    bool toqueFilhos = true;   // mouseChildren
};

// Item types of the app's own display objects, so that the router tells them apart
// without a cast that searches the class hierarchy.
namespace TiposItem {
constexpr int MOLDURA = QGraphicsItem::UserType + 0x5050;
constexpr int FORMA = MOLDURA + 1;
constexpr int BITMAP = MOLDURA + 2;
} // namespace TiposItem
