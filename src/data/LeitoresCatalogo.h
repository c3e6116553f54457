#pragma once

#include "data/Banner.h"
#include "data/Bom.h"
#include "data/Categoria.h"
#include "data/Historias.h"
#include "data/Assunto.h"
#include "data/Linha.h"
#include "data/Mochila.h"
#include "data/Modulo.h"
#include "data/Parte.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "data/Tendencia.h"
#include "data/Vestuario.h"
#include "data/Video.h"

#include <pugixml.hpp>

#include <functional>
#include <vector>

// One reader per catalogue data file. Each takes the file's list element and builds one
// record per item, in file order, with the values converted as the files define them.
// An empty list node reads as an empty file. The fields that depend on other files (line
// name and colour, favourite flags) and the search words are the loader's.
namespace LeitoresCatalogo {

// What a reader met that the files should not hold.
struct Relato {
    int containersAusentes = 0;  // items lacking a container (read as empty)
};

// The audience test: given an item's `Publico`, whether the item is loaded.
using TestePublico = std::function<bool(const QString &publico)>;

std::vector<Tecnologia> tecnologias(const pugi::xml_node &lista, const QString &caminho);
std::vector<Linha> linhas(const pugi::xml_node &lista);
QList<std::int32_t> favoritos(const pugi::xml_node &lista);
std::vector<Categoria> categorias(const pugi::xml_node &lista);
std::vector<Parte> partes(const pugi::xml_node &lista);
std::vector<Historias> historias(const pugi::xml_node &lista);
std::vector<Assunto> assuntos(const pugi::xml_node &lista);
std::vector<Bom> bons(const pugi::xml_node &lista);
std::vector<Banner> banners(const pugi::xml_node &lista, const TestePublico &passa);
std::vector<Video> videos(const pugi::xml_node &lista,
                          const std::function<QString(std::int32_t)> &nomeCategoria, Relato &relato);
std::vector<Modulo> modulos(const pugi::xml_node &lista);
std::vector<Vestuario> vestuarios(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato);
std::vector<Mochila> mochilas(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato);
std::vector<Tendencia> tendencias(const pugi::xml_node &lista, Relato &relato);
// A large file is read on a few threads: `passa` and `completar` (run on each shoe read,
// in no particular order) must only read shared data.
std::vector<Produto> produtos(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato,
                              const std::function<void(Produto &)> &completar = {});
// The bytes of a batch of the product file, about: small enough for its document to stay in
// the caches.
inline constexpr qsizetype BYTES_POR_LOTE = 48 * 1024;
// The same from the product file's bytes, which the reader parses: a large file in batches
// (LeitorXML::Lotes) of about `bytesPorLote` bytes, each parsed and read on one of a few
// threads, otherwise whole, in place. A file that does not parse reads as empty, with the
// reason in `erro`.
std::vector<Produto> produtos(QByteArray &bytes, const TestePublico &passa, Relato &relato, QString *erro,
                              const std::function<void(Produto &)> &completar = {},
                              qsizetype bytesPorLote = BYTES_POR_LOTE);

} // namespace LeitoresCatalogo
