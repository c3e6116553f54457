#pragma once

#include "catalogue/ListaCatalogo.h"

#include <QList>
#include <QString>

class Vestuario;

// What the apparel list shows, as pure functions of one record, the catalogue vectors and
// the apparel filter popup's flags: the combo entries, the choice of an entry and the
// in-list search.
namespace CriteriosVestuario {

using Entrada = EntradaCombo;

inline const QString TODOS = QStringLiteral("todos");
inline const QString FAVORITOS = QStringLiteral("favoritos");
inline const QString MASCULINO = QStringLiteral("masculino");
inline const QString FEMININO = QStringLiteral("feminino");

// "TODOS" and "FAVORITOS" only (what a cleared list keeps).
QList<Entrada> entradasIniciais();
// The four fixed entries, then each use category that an item of App::vestuarios has,
// once, sorted by name as plain 16-bit code units. A `bom_id` that names no use category
// adds nothing.
QList<Entrada> entradas();
// Whether the item shows under the entry with this id.
bool passaEntrada(const Vestuario &v, const QString &id);
// The search: the item's price in a band left on in the apparel popup, and the needle
// (already lower-cased) in one of the fields left on; a blank needle matches every item
// whose price passes. Technology ids are looked up in App::tecnologiasVestuario; an id
// that names no technology matches nothing.
bool passaBusca(const Vestuario &v, const QString &agulha);
bool testaPreco(double preco);

} // namespace CriteriosVestuario
