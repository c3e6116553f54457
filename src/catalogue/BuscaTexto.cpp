#include "catalogue/BuscaTexto.h"

#include <QString>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

char16_t maiusculaAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

bool contemCopiando(QStringView texto, QStringView agulha)
{
    // Lowering a text in place treats a lone surrogate at its end otherwise than lowering
    // a copy, which the searches always did.
    const QString copia = texto.toString();
    return copia.toLower().contains(agulha);
}

// How the units where a match may begin are told apart from the others.
enum class Primeiras {
    Outra,  // the needle begins with a unit beyond ASCII: every unit beyond ASCII
    Ascii,  // with an ASCII unit: the units that may lower to it
    Par,    // with two ASCII units: the units that may lower to the first, followed by one
            // that may lower to the second
};

// Whether a match may begin at t[i] or t[i] is special. An ASCII unit `a` (capital `A`)
// is what an ASCII unit equal to either, or the Kelvin sign, lowers to.
template <Primeiras P>
bool olhar(const char16_t *t, qsizetype i, char16_t a0, char16_t A0, char16_t a1, char16_t A1)
{
    const char16_t c = t[i];
    if (isEspecial(c))
        return true;
    if constexpr (P == Primeiras::Outra)
        return c == a0 || c >= 0x80;
    const bool primeira = c == a0 || c == A0 || c == KELVIN;
    if constexpr (P == Primeiras::Ascii) {
        return primeira;
    } else {
        const char16_t d = t[i + 1];
        return primeira && (d == a1 || d == A1 || d == KELVIN || isEspecial(d));
    }
}

#if defined(__SSE2__)
// Whether olhar holds for one of the BLOCO units from t, all tested at once (for the pair,
// t[BLOCO] is read too).
constexpr qsizetype BLOCO = 8;
template <Primeiras P>
bool algumNoBloco(const char16_t *t, char16_t a0, char16_t A0, char16_t a1, char16_t A1)
{
    const auto igual = [](__m128i v, char16_t u) { return _mm_cmpeq_epi16(v, _mm_set1_epi16(short(u))); };
    const auto especial = [&igual](__m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xF800))), _mm_set1_epi16(short(0xD800))),
                            igual(v, 0x0130));
    };
    const auto podeSer = [&igual](__m128i v, char16_t a, char16_t A) {
        return _mm_or_si128(_mm_or_si128(igual(v, a), igual(v, A)), igual(v, KELVIN));
    };
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t));
    __m128i m;
    if constexpr (P == Primeiras::Outra) {
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(c, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128());
        m = _mm_or_si128(igual(c, a0), _mm_andnot_si128(ascii, _mm_set1_epi16(-1)));
    } else if constexpr (P == Primeiras::Ascii) {
        m = _mm_or_si128(especial(c), podeSer(c, a0, A0));
    } else {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + 1));
        m = _mm_or_si128(especial(c), _mm_and_si128(podeSer(c, a0, A0), _mm_or_si128(podeSer(d, a1, A1), especial(d))));
    }
    return _mm_movemask_epi8(m) != 0;
}
#else
constexpr qsizetype BLOCO = 1; // every unit is looked at on its own
#endif

enum class Achado { Nao, Sim, Especial };

// The search: blocks of units where no match begins and nothing is special are passed over
// whole (none of them begins a match or changes the length of the lower case), where the
// processor tests a block at once; the rest is looked at unit by unit. A special unit ends
// it: the text must then be searched the long way.
template <Primeiras P>
Achado procurar(const char16_t *t, qsizetype n, const char16_t *a, qsizetype m)
{
    const char16_t a0 = a[0], A0 = maiusculaAscii(a0);
    const char16_t a1 = m > 1 ? a[1] : 0, A1 = maiusculaAscii(a1);
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // A block is tested only whole and with the unit after it, which the pair reads.
        while (i + BLOCO < n && !algumNoBloco<P>(t + i, a0, A0, a1, A1))
            i += BLOCO;
#endif
        for (const qsizetype fim = std::min(n, i + BLOCO); i < fim; ++i) {
            // (The pair's second unit is past the end at the last unit.)
            const bool talvez = P == Primeiras::Par && i + 1 == n ? olhar<Primeiras::Ascii>(t, i, a0, A0, a1, A1)
                                                                   : olhar<P>(t, i, a0, A0, a1, A1);
            if (!talvez)
                continue;
            if (isEspecial(t[i]))
                return Achado::Especial;
            if (minuscula(t[i]) != a0 || i + m > n)
                continue;
            qsizetype k = 1;
            while (k < m && !isEspecial(t[i + k]) && minuscula(t[i + k]) == a[k])
                ++k;
            if (k == m)
                return Achado::Sim;
            if (isEspecial(t[i + k]))
                return Achado::Especial;
        }
    }
    return Achado::Nao;
}

} // namespace

bool BuscaTexto::contem(QStringView texto, QStringView agulha)
{
    const qsizetype m = agulha.size();
    if (m == 0)
        return true;
    const char16_t *t = texto.utf16();
    const char16_t *a = agulha.utf16();
    const qsizetype n = texto.size();
    const Achado r = a[0] >= 0x80        ? procurar<Primeiras::Outra>(t, n, a, m)
                   : m > 1 && a[1] < 0x80 ? procurar<Primeiras::Par>(t, n, a, m)
                                          : procurar<Primeiras::Ascii>(t, n, a, m);
    return r == Achado::Especial ? contemCopiando(texto, agulha) : r == Achado::Sim;
}
