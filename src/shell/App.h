#pragma once

#include "plataforma/MolduraExtended.h"

#include <QPointer>
#include <QString>

// The controller: it owns every screen. Its fixed settings live here; the catalogue
// vectors, the screen stack and the operations that screens call are added by their owners.
class App : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr int versao = 63;
    static inline const QString pastaRaiz = QStringLiteral("vurivo");
    static inline bool isDesenvolvimento = false;
    static inline bool isLimparMemoria = true;

    static inline QPointer<App> _instance;

    App();
    ~App() override;

    // Starts the app once Main has placed it.
    virtual void iniciar();
};
