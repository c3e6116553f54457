#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <cstring>

// Access to the values of the catalogue's XML files.
namespace LeitorXML {

// The character data of an element: a CDATA section exactly as written, plain character
// data without the white space at its two ends. A missing element gives the empty text.
QString texto(const pugi::xml_node &elemento);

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
        for (pugi::xml_node filho = item.first_child(); filho; filho = filho.next_sibling()) {
            if (filho.type() != pugi::node_element)
                continue;
            const char *nome = filho.name();
            if (esperado < N && std::strcmp(nome, nomes[esperado]) == 0) {
                if (!m_nos[esperado])
                    m_nos[esperado] = filho;
                ++esperado;
                continue;
            }
            for (std::size_t i = 0; i < N; ++i) {
                if (std::strcmp(nome, nomes[i]) == 0) {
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

} // namespace LeitorXML
