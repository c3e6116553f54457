// The small file store: a stored file read as text, as XML content and as JSON; a text
// saved and read back is the same; JSON encoded and decoded again is the same.
#include "Fuzz.h"

#include "data/LocalFiles.h"
#include "plataforma/Armazenamento.h"

#include <QJsonArray>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);
    const QString nome = QStringLiteral("arquivos/cidades/AC.txt");
    Fuzz::gravar(Armazenamento::emPrivado(nome), bytes);
    LocalFiles::ler(nome, true);
    const LocalFiles::Texto texto = LocalFiles::ler(nome, false);
    FUZZ_VERIFICAR(texto.isOk() && texto.texto == QString::fromUtf8(bytes));
    const LocalFiles::Json json = LocalFiles::lerJsonObject(nome);

    const QString outro = QStringLiteral("perfil_15.json");
    FUZZ_VERIFICAR(LocalFiles::salvar(outro, texto.texto));
    FUZZ_VERIFICAR(LocalFiles::ler(outro, false).texto == texto.texto);
    FUZZ_VERIFICAR(LocalFiles::append(outro, QStringLiteral("fim")));
    FUZZ_VERIFICAR(LocalFiles::ler(outro, false).texto == texto.texto + QStringLiteral("fim"));

    if (json.isOk() && (json.valor.isArray() || json.valor.isObject())) {
        const QString codificado = json.valor.isArray() ? LocalFiles::codificar(json.valor.toArray())
                                                        : LocalFiles::codificarObjeto(json.valor.toObject());
        const LocalFiles::Json de_novo = LocalFiles::decodificar(codificado);
        FUZZ_VERIFICAR(de_novo.isOk() && de_novo.valor == json.valor);
    }
    return 0;
}
