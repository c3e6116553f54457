// A photo downloaded for a composer slot: the first byte picks the reply's status, the
// rest is its body. Only a 200 reply whose bytes decode as an image is taken as a photo.
#include "Fuzz.h"

#include "support/Thumb.h"

#include <QImage>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    static const int estados[] = {200, 201, 206, 404, 500};
    const int status = estados[dados[0] % 5];
    const QByteArray corpo = Fuzz::bytes(dados + 1, tamanho - 1);
    const bool foto = Thumb::isFotoBaixada(status, corpo);
    FUZZ_VERIFICAR(!foto || (status == 200 && !QImage::fromData(corpo).isNull()));
    FUZZ_VERIFICAR(!Thumb::isFotoBaixada(status, std::nullopt));
    return 0;
}
