#include "catalogue/BuscaTexto.h"

#include <QString>

#include <bit>
#include <cstdint>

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

enum class Achado { Nao, Sim, Especial };

// The needle at t[i], where olhar held: a special unit there, or one met while comparing,
// means the text must be searched the long way.
Achado verificar(const char16_t *t, qsizetype n, qsizetype i, const char16_t *a, qsizetype m)
{
    if (isEspecial(t[i]))
        return Achado::Especial;
    if (minuscula(t[i]) != a[0] || i + m > n)
        return Achado::Nao;
    qsizetype k = 1;
    while (k < m && !isEspecial(t[i + k]) && minuscula(t[i + k]) == a[k])
        ++k;
    if (k == m)
        return Achado::Sim;
    return isEspecial(t[i + k]) ? Achado::Especial : Achado::Nao;
}

// Whether olhar holds at t[i] (the pair's second unit is past the end at the last unit).
template <Primeiras P>
bool olharUnidade(const char16_t *t, qsizetype n, qsizetype i, char16_t a0, char16_t A0, char16_t a1, char16_t A1)
{
    return P == Primeiras::Par && i + 1 == n ? olhar<Primeiras::Ascii>(t, i, a0, A0, a1, A1) : olhar<P>(t, i, a0, A0, a1, A1);
}

#if defined(__SSE2__)
// The units of a block of BLOCO from t for which olhar holds, one bit each, all tested at
// once (for the pair, t[BLOCO] is read too).
constexpr qsizetype BLOCO = 8;
template <Primeiras P>
unsigned olharBloco(const char16_t *t, char16_t a0, char16_t A0, char16_t a1, char16_t A1)
{
    // (Each unit spread as a 32-bit value: a 16-bit one may go through memory first.)
    const auto igual = [](__m128i v, char16_t u) { return _mm_cmpeq_epi16(v, _mm_set1_epi32(int(std::uint32_t(u) * 0x10001u))); };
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
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(m, _mm_setzero_si128())));
}

// The needle at the units of `bits` (bit j: t[i + j]), in order.
Achado verificarBits(unsigned bits, const char16_t *t, qsizetype n, qsizetype i, const char16_t *a, qsizetype m)
{
    for (; bits; bits &= bits - 1)
        if (const Achado r = verificar(t, n, i + std::countr_zero(bits), a, m); r != Achado::Nao)
            return r;
    return Achado::Nao;
}
#endif

// The search: the units where olhar holds are verified, in order, up to the first match or
// special unit (which ends it: the text must then be searched the long way). Where the
// processor tests a block of units at once, it goes straight to the units where olhar
// holds; the units after the last whole block are tested as one more block that ends
// where the text does (less its last unit, looked at on its own), leaving out the units
// already tested.
template <Primeiras P>
Achado procurar(const char16_t *t, qsizetype n, const char16_t *a, qsizetype m)
{
    const char16_t a0 = a[0], A0 = maiusculaAscii(a0);
    const char16_t a1 = m > 1 ? a[1] : 0, A1 = maiusculaAscii(a1);
    qsizetype i = 0;
#if defined(__SSE2__)
    if (n > BLOCO) {
        // A block is tested only whole and with the unit after it, which the pair reads.
        for (;; i += BLOCO) {
            // Nothing but the blocks' test in this loop, so that its constants stay in
            // registers.
            unsigned bits = 0;
            while (i + BLOCO < n && (bits = olharBloco<P>(t + i, a0, A0, a1, A1)) == 0)
                i += BLOCO;
            if (bits == 0)
                break;
            if (const Achado r = verificarBits(bits, t, n, i, a, m); r != Achado::Nao)
                return r;
        }
        const qsizetype inicio = n - 1 - BLOCO; // i - inicio is 1 to BLOCO
        const unsigned novos = ~((1u << (i - inicio)) - 1);
        if (const Achado r = verificarBits(olharBloco<P>(t + inicio, a0, A0, a1, A1) & novos, t, n, inicio, a, m);
            r != Achado::Nao)
            return r;
        i = n - 1;
    }
#endif
    for (; i < n; ++i)
        if (olharUnidade<P>(t, n, i, a0, A0, a1, A1))
            if (const Achado r = verificar(t, n, i, a, m); r != Achado::Nao)
                return r;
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
