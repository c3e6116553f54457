#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

// How the values of the data files become numbers. Every conversion is total: any text,
// however long or strange, gives a defined result.
namespace Conversao {

// The text read as a number the way the data files' authoring runtime reads one: white
// space at both ends is ignored, an empty text is 0, a decimal with an optional sign,
// fraction and exponent, "Infinity" with an optional sign, or "0x" and hexadecimal digits;
// anything else is not-a-number.
double numero(const QString &texto);

// numero(), with the fraction cut toward zero and the result taken modulo 2^32 into the
// signed 32-bit range; not-a-number and the infinities give 0.
std::int32_t inteiro(const QString &texto);

// inteiro() of a UTF-8 text.
std::int32_t inteiroUtf8(std::string_view texto);

// The same wrapped into the unsigned 32-bit range.
std::uint32_t inteiroSemSinal(const QString &texto);

// A colour "#rrggbb": "#" stands for "0x" and the result is read as a number, so an empty
// or malformed colour is 0 (black).
std::uint32_t cor(const QString &texto);

// A price fills two fields: the display text, with every "." written as ","; and the
// number, read with every "," taken as ".". An empty price is 0; a price that is not a
// number (a thousands separator, a currency sign) is not-a-number.
QString precoTexto(const QString &texto);
double precoNumero(const QString &texto);

} // namespace Conversao
