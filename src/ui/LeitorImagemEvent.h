#pragma once

#include <QString>

// The outcome of a picture load. TERMINOU carries the drawn picture's size (and, when a
// slider page passes it on, its place in the slider and the photo's index); ERRO carries
// nothing but its type.
struct LeitorImagemEvent {
    static inline const QString TERMINOU = QStringLiteral("TERMINOU");
    static inline const QString ERRO = QStringLiteral("ERRO");

    QString type;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    int nivel = 0;
};
