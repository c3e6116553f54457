// The stored login.xml: read as the app reads it at start; a record it gives, written back
// and read again, stays the same.
#include "Fuzz.h"
#include "FuzzLogin.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Fuzz::gravar(Armazenamento::emPrivado(QStringLiteral("login.xml")), Fuzz::bytes(dados, tamanho));
    Login::login.reset();
    Login::getLogin();
    if (Login::login) {
        const LoginObject lido = *Login::login;
        Login::salvarLogin();
        Login::login.reset();
        Login::getLogin();
        FUZZ_VERIFICAR(Login::login.has_value() && mesmoLogin(*Login::login, lido));
    }
    Login::login.reset();
    Login::deletarLogin();
    return 0;
}
