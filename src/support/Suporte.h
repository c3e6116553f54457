#pragma once

#include <QString>

// The support subsystem's operations that the shell calls. Until the subsystem is built
// these record their calls (Rastro) and change nothing.
class VerificadorMensagens {
public:
    VerificadorMensagens() = delete;
    static void buscarConversas();
};

class Uploader {
public:
    Uploader() = delete;
    static void executar();
};

class PushNotification {
public:
    PushNotification() = delete;
    static inline bool isAbrirPush = false;
    static inline QString tipo_area;
    static inline QString valor_area;
    static void iniciar();
};
