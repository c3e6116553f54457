#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

// Access to the values of the catalogue's XML files.
namespace LeitorXML {

// The character data of an element: a CDATA section exactly as written, plain character
// data without the white space at its two ends. A missing element gives the empty text.
QString texto(const pugi::xml_node &elemento);

// The same text as UTF-8 bytes in the document, when it is one piece there (a single CDATA
// section or run of character data, or nothing); none when texto() has to join pieces.
std::optional<std::string_view> utf8(const pugi::xml_node &elemento);

// texto() read as an integer (Conversao::inteiro), without building a text when the
// element holds one run of ASCII character data.
std::int32_t inteiro(const pugi::xml_node &elemento);

// The value of the child `nome` of `item`.
inline QString valor(const pugi::xml_node &item, const char *nome) { return texto(item.child(nome)); }

// The first child of each given name, found in one pass over the item's children; the
// names are listed in the order the files usually have them, which makes the pass cheap.
template <std::size_t N>
class Filhos {
public:
    Filhos(const pugi::xml_node &item, const std::array<const char *, N> &nomes)
    {
        std::size_t esperado = 0;
        // The files keep only elements and text under an item (parse_default), and text has
        // an empty name, which matches none.
        for (pugi::xml_node filho = item.first_child(); filho; filho = filho.next_sibling()) {
            const char *nome = filho.name();
            if (esperado < N && nome[0] == nomes[esperado][0] && std::strcmp(nome, nomes[esperado]) == 0) {
                if (!m_nos[esperado])
                    m_nos[esperado] = filho;
                ++esperado;
                continue;
            }
            for (std::size_t i = 0; i < N; ++i) {
                if (nome[0] == nomes[i][0] && std::strcmp(nome, nomes[i]) == 0) {
                    if (!m_nos[i])
                        m_nos[i] = filho;
                    esperado = i + 1;
                    break;
                }
            }
        }
    }
    const pugi::xml_node &operator[](std::size_t i) const { return m_nos[i]; }
    QString texto(std::size_t i) const { return LeitorXML::texto(m_nos[i]); }
    std::int32_t inteiro(std::size_t i) const { return LeitorXML::inteiro(m_nos[i]); }

private:
    std::array<pugi::xml_node, N> m_nos{};
};

// Parses `bytes` in place as UTF-8, whatever the declaration names (the files declare
// ISO-8859-1 but hold UTF-8). The bytes must outlive the document. On success returns the
// first element named `lista` under the root, whatever the root's name; otherwise an
// empty node, with the reason in `erro`.
pugi::xml_node abrirLista(QByteArray &bytes, pugi::xml_document &documento, const char *lista,
                          QString *erro);

// The items of a large list file read in batches, each parsed into a small document of its
// own, so that the batches can be read on several threads and each document stays small.
// The file is split at its items only when pugixml confirms what a parse of the whole file
// would give: the file without its items, with one empty item in their place, is well
// formed and that item is the only item directly in the list; and each batch (checked as
// it is opened) is a run of whole items and nothing else. Reading the batches then gives
// the same items as the whole document; a file that does not split so is read whole.
class Lotes {
public:
    // The batches of the items `item` of the first `lista` under the root of `bytes`, of
    // about `bytesPorLote` bytes each; none when the file is to be read whole. The bytes
    // are not changed and must outlive the batches.
    static std::optional<Lotes> dividir(const QByteArray &bytes, const char *lista, const char *item,
                                        qsizetype bytesPorLote);

    std::size_t tamanho() const { return m_cortes.size() - 1; }
    // The bytes of batch `k`, as the file has them.
    std::string_view bytes(std::size_t k) const
    {
        return std::string_view(m_bytes->constData() + m_cortes[k], std::size_t(m_cortes[k + 1] - m_cortes[k]));
    }

    // Parses batch `k` into `documento` and returns the node whose children are its items;
    // an empty node when the batch is not a run of whole items, and then the file is to be
    // read whole. Batches may be opened on several threads, each with its own document.
    pugi::xml_node abrir(std::size_t k, pugi::xml_document &documento) const;

private:
    const QByteArray *m_bytes = nullptr;
    const char *m_item = nullptr;
    std::vector<qsizetype> m_cortes; // batch k is [m_cortes[k], m_cortes[k + 1])
};

} // namespace LeitorXML
