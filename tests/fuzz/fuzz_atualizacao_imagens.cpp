// The content update's reading of a new data file: whether it may be put in place, and the
// image names it gives for its folder, read as every data file; each name given is bare.
#include "Fuzz.h"

#include "data/DiferencaImagens.h"
#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);
    for (const QString &arquivo : XMLS::todos) {
        DiferencaImagens::isArquivoValido(arquivo, bytes);
        const DiferencaImagens::Nomes n = DiferencaImagens::nomesDe(arquivo, bytes);
        for (const QString &nome : n.nomes)
            FUZZ_VERIFICAR(Armazenamento::isNomeSimples(nome));
        const QString pasta = DiferencaImagens::pastaDe(arquivo);
        if (!pasta.isEmpty())
            DiferencaImagens::comparar(pasta, n.nomes, {QStringLiteral("a.jpg")}, n.nomes.mid(1));
    }
    return 0;
}
