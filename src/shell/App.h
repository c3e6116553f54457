#pragma once

#include <QString>

// The controller. Its fixed settings live here; the catalogue vectors, the screen stack
// and the operations that screens call are added by their owners.
class App {
public:
    static constexpr int versao = 63;
    static inline const QString pastaRaiz = QStringLiteral("vurivo");
    static inline bool isDesenvolvimento = false;
    static inline bool isLimparMemoria = true;
};
