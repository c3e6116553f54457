// A photo from the device: the EXIF marker walk (read straight from the input buffer, so a
// read past its end is caught), and the whole conversion into the small upright JPEG, whose
// size follows the decoded picture and its turn, and which asks for no turn of its own.
#include "Fuzz.h"

#include "Componentes/NormalizacaoFoto.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    const int giro = NormalizacaoFoto::giroPorMarcadores(bytes);
    FUZZ_VERIFICAR(giro == 0 || giro == 90 || giro == 180 || giro == 270);

    const QImage imagem = NormalizacaoFoto::decodificar(bytes);
    const QByteArray jpeg = NormalizacaoFoto::converter(bytes);
    FUZZ_VERIFICAR(jpeg.isEmpty() == imagem.isNull());
    if (jpeg.isEmpty())
        return 0;
    const QImage saida = NormalizacaoFoto::decodificar(jpeg);
    const int w = std::max(1, int(imagem.width() * 0.25));
    const int h = std::max(1, int(imagem.height() * 0.25));
    const bool deitada = giro == 90 || giro == 270;
    FUZZ_VERIFICAR(saida.width() == (deitada ? h : w) && saida.height() == (deitada ? w : h));
    FUZZ_VERIFICAR(NormalizacaoFoto::giroPorMarcadores(jpeg) == 0);
    return 0;
}
