// A tapped push notification's payload, with someone logged in and no main menu yet: it
// either opens the conversations, keeps an area to open later, or opens nothing.
#include "Fuzz.h"

#include "account/Login.h"
#include "plataforma/ClientePush.h"
#include "shell/App.h"
#include "support/PushNotification.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    ClientePush::suportado = false; // the component without the device's service
    PushNotification::iniciar();
    LoginObject l;
    l.id = 1;
    Login::login = l;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    PushNotification *push = PushNotification::instancia();
    FUZZ_VERIFICAR(push);
    PushNotification::isAbrirPush = false;
    PushNotification::tipo_area.clear();
    PushNotification::valor_area.clear();
    App::isAbrirMensagem = false;
    push->aoSelecionar(QString::fromUtf8(Fuzz::bytes(dados, tamanho)));
    FUZZ_VERIFICAR(PushNotification::isAbrirPush == !PushNotification::tipo_area.isEmpty());
    FUZZ_VERIFICAR(!(PushNotification::isAbrirPush && App::isAbrirMensagem));
    return 0;
}
