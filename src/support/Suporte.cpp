#include "support/Suporte.h"

#include "plataforma/Rastro.h"

void VerificadorMensagens::buscarConversas() { Rastro::registrar(QStringLiteral("VerificadorMensagens::buscarConversas")); }
void Uploader::executar()
{
    Rastro::registrar(QStringLiteral("Uploader::executar"));
    if (ignorarOnResume) {
        ignorarOnResume = false;
        return;
    }
}
void PushNotification::iniciar() { Rastro::registrar(QStringLiteral("PushNotification::iniciar")); }
