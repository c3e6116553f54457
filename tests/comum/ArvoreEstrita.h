#pragma once

// Whether a tree of the catalogue's strict XML reader is, node for node, the one pugixml
// makes of the same bytes: the types, names and values, the attributes in order, and where
// each node lies in its bytes. Header only, shared by the tests and the fuzz targets.

#include "data/LeitorXML.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>

namespace ArvoreEstrita {

namespace detalhe {

inline bool mesmoTexto(const char *a, const char *b) { return std::strcmp(a, b) == 0; }

inline bool mesmosAtributos(const pugi::xml_node &esperado, LeitorXML::NoEstrito lido, std::string &onde)
{
    // The strict tree answers by name (the first of that name), as the readers ask; the
    // one name they ask for is asked whether pugixml has it or not.
    if (!mesmoTexto(esperado.attribute("titulo").value(), lido.atributo("titulo"))) {
        onde = "atributo titulo";
        return false;
    }
    for (const pugi::xml_attribute &a : esperado.attributes()) {
        if (!mesmoTexto(esperado.attribute(a.name()).value(), lido.atributo(a.name()))) {
            onde = std::string("atributo ") + a.name();
            return false;
        }
    }
    return true;
}

} // namespace detalhe

// The children of `esperado` and of `lido`, and all below them; `onde` says where they
// first differ.
inline bool mesmosFilhos(const pugi::xml_node &esperado, LeitorXML::NoEstrito lido, std::string &onde)
{
    pugi::xml_node e = esperado.first_child();
    LeitorXML::NoEstrito l = lido.primeiroFilho();
    for (; e && l; e = e.next_sibling(), l = l.proximo()) {
        if (e.type() != l.tipo() || !detalhe::mesmoTexto(e.name(), l.nome())
            || !detalhe::mesmoTexto(e.value(), l.valor()) || e.offset_debug() != l.deslocamento()) {
            onde = std::string("nó ") + e.name() + " em " + std::to_string(e.offset_debug()) + " / " + l.nome()
                   + " em " + std::to_string(l.deslocamento());
            return false;
        }
        if (!detalhe::mesmosAtributos(e, l, onde) || !mesmosFilhos(e, l, onde))
            return false;
        if (l.pai().deslocamento() != e.parent().offset_debug()) {
            onde = std::string("pai de ") + e.name();
            return false;
        }
    }
    if (e || l) {
        onde = std::string("filhos a mais em ") + (e ? "pugixml" : "estrito");
        return false;
    }
    return true;
}

} // namespace ArvoreEstrita
