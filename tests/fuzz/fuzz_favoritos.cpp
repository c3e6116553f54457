// The favourites file: the ids it holds, read as the loader reads them; the file written
// from those ids gives back the same ids.
#include "Fuzz.h"

#include "data/Favoritos.h"
#include "data/LeitorXML.h"
#include "data/LeitoresCatalogo.h"

#include <pugixml.hpp>

namespace {
std::optional<QList<std::int32_t>> ler(QByteArray bytes)
{
    pugi::xml_document documento;
    QString erro;
    const pugi::xml_node lista = LeitorXML::abrirLista(bytes, documento, "favoritos", &erro);
    if (!lista)
        return std::nullopt;
    return LeitoresCatalogo::favoritos(lista);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const auto ids = ler(Fuzz::bytes(dados, tamanho));
    if (!ids)
        return 0;
    const QString texto = Favoritos::obterCabecalho() + Favoritos::gerarLinhas(*ids) + Favoritos::obterRodape();
    const auto de_novo = ler(texto.toUtf8());
    FUZZ_VERIFICAR(de_novo && *de_novo == *ids);
    return 0;
}
