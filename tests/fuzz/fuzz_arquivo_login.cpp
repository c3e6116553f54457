// The stored login.xml: read as the app reads it at start; the user type that the start reads
// ahead with is that of the record read (or none without one); a record it gives, written
// back, reads again with the same numbers and type, and from then on stays the same (the
// writer leaves out control characters a damaged file may hold, once).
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
    FUZZ_VERIFICAR(Login::tipoGuardado() == (Login::login ? std::optional(Login::login->tipo) : std::nullopt));
    if (Login::login) {
        const LoginObject lido = *Login::login;
        const auto regravar = [] {
            Login::salvarLogin();
            Login::login.reset();
            Login::getLogin();
            FUZZ_VERIFICAR(Login::login.has_value());
            return *Login::login;
        };
        const LoginObject segundo = regravar();
        FUZZ_VERIFICAR(segundo.id == lido.id && segundo.contador == lido.contador);
        const LoginObject terceiro = regravar();
        FUZZ_VERIFICAR(mesmoLogin(terceiro, segundo));
    }
    Login::login.reset();
    Login::deletarLogin();
    return 0;
}
