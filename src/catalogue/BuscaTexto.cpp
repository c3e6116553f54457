#include "catalogue/BuscaTexto.h"

#include <QString>

#include <algorithm>

namespace {

// A code unit that QString::toLower does not turn into exactly one code unit by
// QChar::toLower: half of a surrogate pair, or a letter whose lower case is longer (the
// only one is U+0130, the capital I with dot).
bool isEspecial(char16_t c) { return (c & 0xF800) == 0xD800 || c == 0x0130; }

// The one unit beyond ASCII whose lower case is an ASCII letter: the Kelvin sign (K).
constexpr char16_t KELVIN = 0x212A;

char16_t minuscula(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return char16_t(QChar::toLower(c));
}

bool contemCopiando(QStringView texto, QStringView agulha)
{
    // Lowering a text in place treats a lone surrogate at its end otherwise than lowering
    // a copy, which the searches always did.
    const QString copia = texto.toString();
    return copia.toLower().contains(agulha);
}

// The search proper. A unit is looked at when it may begin a match (it may lower to the
// needle's first unit) or is special; every other unit neither begins a match nor changes
// the length of the lower case, and blocks of them are passed over whole. With an ASCII
// first unit, only that unit, its capital, the Kelvin sign and the special units are
// looked at; otherwise every unit beyond ASCII is.
template <bool PRIMEIRA_ASCII>
bool procurar(QStringView texto, QStringView agulha)
{
    const char16_t *t = texto.utf16();
    const char16_t *a = agulha.utf16();
    const qsizetype n = texto.size(), m = agulha.size();
    const char16_t a0 = a[0];
    const char16_t maiuscula = a0 >= u'a' && a0 <= u'z' ? char16_t(a0 - 32) : a0;
    const auto olhar = [a0, maiuscula](char16_t c) {
        if constexpr (PRIMEIRA_ASCII)
            return c == a0 || c == maiuscula || c == KELVIN || c == 0x0130 || (c & 0xF800) == 0xD800;
        else
            return c == a0 || c >= 0x80;
    };
    constexpr qsizetype BLOCO = 16;
    qsizetype i = 0;
    while (i < n) {
        while (i + BLOCO <= n) {
            bool algum = false;
            for (qsizetype k = 0; k < BLOCO; ++k)
                algum |= olhar(t[i + k]);
            if (algum)
                break;
            i += BLOCO;
        }
        for (const qsizetype fim = std::min(n, i + BLOCO); i < fim; ++i) {
            const char16_t c = t[i];
            if (!olhar(c))
                continue;
            if (isEspecial(c))
                return contemCopiando(texto, agulha);
            if (minuscula(c) != a0 || i + m > n)
                continue;
            qsizetype k = 1;
            for (; k < m; ++k) {
                const char16_t d = t[i + k];
                if (isEspecial(d))
                    return contemCopiando(texto, agulha);
                if (minuscula(d) != a[k])
                    break;
            }
            if (k == m)
                return true;
        }
    }
    return false;
}

} // namespace

bool BuscaTexto::contem(QStringView texto, QStringView agulha)
{
    if (agulha.isEmpty())
        return true;
    return agulha.front().unicode() < 0x80 ? procurar<true>(texto, agulha) : procurar<false>(texto, agulha);
}
