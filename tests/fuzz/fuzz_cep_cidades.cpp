// The registration form's outside data: the postal-code service's reply and a state's
// city-list file.
#include "Fuzz.h"

#include "account/LeitoresCadastro.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString texto = QString::fromUtf8(Fuzz::bytes(dados, tamanho));
    LeitoresCadastro::lerRespostaCep(texto);
    const QStringList cidades = LeitoresCadastro::lerCidades(texto);
    FUZZ_VERIFICAR(texto.isEmpty() == cidades.isEmpty());
    FUZZ_VERIFICAR(cidades.join(QLatin1Char(';')) == texto);
    return 0;
}
