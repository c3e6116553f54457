#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

// Access to the values of the catalogue's XML files.
namespace LeitorXML {

// The character data of an element: a CDATA section exactly as written, plain character
// data without the white space at its two ends. A missing element gives the empty text.
QString texto(const pugi::xml_node &elemento);

// The value of the child `nome` of `item`.
inline QString valor(const pugi::xml_node &item, const char *nome) { return texto(item.child(nome)); }

// Parses `bytes` in place as UTF-8, whatever the declaration names (the files declare
// ISO-8859-1 but hold UTF-8). The bytes must outlive the document. On success returns the
// first element named `lista` under the root, whatever the root's name; otherwise an
// empty node, with the reason in `erro`.
pugi::xml_node abrirLista(QByteArray &bytes, pugi::xml_document &documento, const char *lista,
                          QString *erro);

} // namespace LeitorXML
