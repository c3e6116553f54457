#pragma once

#include <QString>

// The support subsystem's operations that the shell calls. Until the subsystem is built
// these record their calls (Rastro) and change nothing.
class VerificadorMensagens {
public:
    VerificadorMensagens() = delete;
    static void buscarConversas();
};

// The photo-upload queue. `executar` runs on each activation and when the main menu is
// created. The owners of the capture helpers set `ignorarOnResume` just before they launch
// the camera (its return activates the app again) and clear it when their photo view
// closes or the photo is saved.
class Uploader {
public:
    Uploader() = delete;
    static inline bool ignorarOnResume = false;
    // When `ignorarOnResume` is set, only clears it; otherwise starts the queue.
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
