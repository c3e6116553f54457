// The image side of the content update: the names a new data file gives for its image
// folder, and whether the new copy may be put in place. The same bytes are read as every
// data file (and as one this app does not know), so an XML seed also reaches the JSON
// page file's reading and the reverse.
#include "Fuzz.h"

#include "data/DiferencaImagens.h"
#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"
#include "shell/Utilidades.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);
    QStringList arquivos = XMLS::todos;
    arquivos << QStringLiteral("desconhecido.xml");
    for (const QString &arquivo : std::as_const(arquivos)) {
        const DiferencaImagens::Nomes r = DiferencaImagens::nomesDe(arquivo, bytes);
        const bool valido = DiferencaImagens::isArquivoValido(arquivo, bytes);
        const bool comPasta = !DiferencaImagens::pastaDe(arquivo).isEmpty();
        FUZZ_VERIFICAR(r.estado != DiferencaImagens::Estado::Ausente);
        if (!comPasta)
            FUZZ_VERIFICAR(r.nomes.isEmpty());
        // A file whose names could be read is one that may be put in place.
        if (comPasta && r.estado == DiferencaImagens::Estado::Ok)
            FUZZ_VERIFICAR(valido);
        if (r.estado == DiferencaImagens::Estado::Invalido)
            FUZZ_VERIFICAR(r.nomes.isEmpty());
        // Only bare, non-blank names ever reach a path.
        for (const QString &nome : r.nomes)
            FUZZ_VERIFICAR(Armazenamento::isNomeSimples(nome) && !Utilidades::trim(nome).isEmpty());
        if (r.estado == DiferencaImagens::Estado::Ok && comPasta) {
            const QString pasta = DiferencaImagens::pastaDe(arquivo);
            const DiferencaImagens::Diferenca d = DiferencaImagens::comparar(pasta, r.nomes, {}, r.nomes);
            FUZZ_VERIFICAR(d.baixar.empty() && d.deletar.empty());
        }
    }
    return 0;
}
