// The content-version tables: the server's table (read, then marked against the stored
// one), and the stored version marker versao.xml.
#include "Fuzz.h"

#include "data/ControleVersao.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);
    if (const auto tabela = ControleVersao::lerTabela(bytes)) {
        const std::vector<int> marcados = ControleVersao::marcar(*tabela, *tabela);
        for (int i : marcados)
            FUZZ_VERIFICAR(i >= 0 && size_t(i) < tabela->size());
        std::vector<Modulo> local(1);
        local[0].nome = QStringLiteral("produto.xml");
        local[0].updateId = QStringLiteral("1");
        ControleVersao::marcar(local, *tabela);
    }
    Fuzz::gravar(ControleVersao::caminhoMarcador(), bytes);
    ControleVersao::isNovaVersao();
    return 0;
}
