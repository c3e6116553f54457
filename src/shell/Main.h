#pragma once

#include <QRectF>

// The document object and its shared screen metrics. The display side of Main (the
// preloader, the overlay and the notice) is built on the platform's display base.
class Main {
public:
    static inline QRectF guiSize = QRectF(0, 0, 1000, 563);
    static inline QRectF appSize = QRectF(0, 0, 1000, 563);
    static inline double appScale = 1;
    static inline double escala = 1;
    static inline double multiplicador = 1;
    static inline double fullW = 0;
    static inline double fullH = 0;
    static inline double notchHeight = 0;
    static inline bool isIOS = true;
    static inline bool isPhone = false;
    // Idle time-out of every server request, in milliseconds. Tests shorten it.
    static inline double idleTime = 10000;
    static constexpr int PULO = 20;
    static inline int GAP = 20;
    static inline int codigoTamanho = 10;
};
