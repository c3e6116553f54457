#pragma once

#include "support/PushNotification.h"
#include "support/VerificadorMensagens.h"

#include <QString>

// The support subsystem's operations that the shell calls.
class Uploader {
public:
    Uploader() = delete;
    static void executar();
};
