#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The readers of the registration form's outside data: the postal-code service's reply
// and a state's city-list file.

// What the postal-code service says of one code (an absent or null key is empty text).
struct EnderecoCep {
    QString uf;         // state code
    QString localidade; // city name
    QString logradouro; // street
    QString bairro;     // district
};

namespace LeitoresCadastro {

// The reply of the postal-code service: a JSON object, else none.
std::optional<EnderecoCep> lerRespostaCep(const QString &texto);

// A city-list file: one line of names separated by ";". Empty text is no city at all.
QStringList lerCidades(const QString &texto);

} // namespace LeitoresCadastro
