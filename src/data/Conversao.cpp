/*
 * Turns the text of data fields into doubles, 32-bit integers, colours and prices. Except for
 * precoTexto, which only rewrites text, the public functions rely on the numeroDe template, which
 * parses 16-bit units or ASCII bytes with the same grammar. The integer and colour functions pass
 * its double on to modulo32, so malformed text is not-a-number after the first step and 0 after
 * the second. Nothing is kept between calls.
 */
#include "data/Conversao.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isEspaco(char16_t c)
{
    // QChar::isSpace does not count U+FEFF, so it is named here; otherwise a text that starts with
    // one would be not-a-number.
    return QChar(c).isSpace() || c == 0xFEFF;
}

// ASCII white space is enough here, because the string_view overload sends any text with a byte of
// 0x80 or above through QString.
bool isEspaco(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <class Ch>
bool isDigito(Ch c) { return c >= Ch('0') && c <= Ch('9'); }

template <class Ch>
int valorHex(Ch c)
{
    if (c >= Ch('0') && c <= Ch('9'))
        return int(c - Ch('0'));
    if (c >= Ch('a') && c <= Ch('f'))
        return int(c - Ch('a')) + 10;
    if (c >= Ch('A') && c <= Ch('F'))
        return int(c - Ch('A')) + 10;
    return -1;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Reads the number in [ini, fim) of 16-bit code units or of ASCII bytes.
template <class Ch>
double numeroDe(const Ch *ini, const Ch *fim)
{
    while (ini < fim && isEspaco(*ini))
        ++ini;
    while (fim > ini && isEspaco(*(fim - 1)))
        --fim;
    const std::size_t n = std::size_t(fim - ini);
    if (n == 0)
        return 0;

    // A bare "0x" fails the length test and a signed "-0x10" fails the first-character test; both
    // go on to the decimal path, which stops at the "x" and gives not-a-number.
    if (n > 2 && ini[0] == Ch('0') && (ini[1] == Ch('x') || ini[1] == Ch('X'))) {
        double v = 0;
        for (const Ch *p = ini + 2; p < fim; ++p) {
            const int d = valorHex(*p);
            if (d < 0)
                return NaN;
            // "0x1F" runs 1, then 1 * 16 + 15 = 31. Accumulating in a double means a long text
            // loses precision instead of overflowing an integer.
            v = v * 16 + d;
        }
        return v;
    }

    const Ch *p = ini;
    bool negativo = false;
    if (*p == Ch('+') || *p == Ch('-')) {
        negativo = *p == Ch('-');
        ++p;
    }
    static constexpr char INFINITO[] = "Infinity";
    if (std::size_t(fim - p) == sizeof(INFINITO) - 1
        && std::equal(p, fim, INFINITO, [](Ch a, char b) { return a == Ch(b); }))
        return negativo ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();

    // Only the exact decimal form is accepted; it is copied as ASCII for from_chars.
    char buffer[64];
    std::string longo;
    char *ascii = buffer;
    // Each character written below consumes at least one of the n read, so n + 1 bytes always
    // suffice; texts of up to 63 characters stay on the stack.
    if (n + 1 > sizeof(buffer)) {
        longo.resize(n + 1);
        ascii = longo.data();
    }
    std::size_t k = 0;
    // A leading "+" is dropped because from_chars does not accept one.
    if (negativo)
        ascii[k++] = '-';
    std::size_t digitos = 0;
    while (p < fim && isDigito(*p)) {
        ascii[k++] = char(*p++);
        ++digitos;
    }
    if (p < fim && *p == Ch('.')) {
        ascii[k++] = '.';
        ++p;
        while (p < fim && isDigito(*p)) {
            ascii[k++] = char(*p++);
            ++digitos;
        }
    }
    // Digits on either side of the point count together, so "5." and ".5" pass while "." and "-"
    // do not.
    if (digitos == 0)
        return NaN;
    bool expoenteNegativo = false;
    if (p < fim && (*p == Ch('e') || *p == Ch('E'))) {
        ascii[k++] = 'e';
        ++p;
        if (p < fim && (*p == Ch('+') || *p == Ch('-'))) {
            expoenteNegativo = *p == Ch('-');
            if (expoenteNegativo)
                ascii[k++] = '-';
            ++p;
        }
        std::size_t digitosExp = 0;
        while (p < fim && isDigito(*p)) {
            ascii[k++] = char(*p++);
            ++digitosExp;
        }
        if (digitosExp == 0)
            return NaN;
    }
    if (p != fim)
        return NaN;

    double v = 0;
    const auto r = std::from_chars(ascii, ascii + k, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: an infinity or zero, as the runtime gives.
        if (expoenteNegativo)
            return negativo ? -0.0 : 0.0;
        return negativo ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (r.ec != std::errc() || r.ptr != ascii + k)
        return NaN;
    return v;
}

double numeroDe(const QString &t)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(t.utf16());
    return numeroDe(p, p + t.size());
}

double numeroDe(std::string_view utf8)
{
    // Bytes beyond ASCII may be white space of another script: those go the long way.
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return numeroDe(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    return numeroDe(utf8.data(), utf8.data() + utf8.size());
}

// The number cut toward zero and wrapped modulo 2^32; never undefined behaviour.
std::uint32_t modulo32(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Cutting before wrapping matters: -0.5 becomes zero, not a value just below 2^32. -1 becomes
    // 4294967295, which inteiro returns as -1, and 4294967297 becomes 1.
    double t = std::fmod(std::trunc(v), 4294967296.0);
    if (t < 0)
        t += 4294967296.0;
    return std::uint32_t(t);
}

} // namespace

double Conversao::numero(const QString &texto) { return numeroDe(texto); }

std::int32_t Conversao::inteiro(const QString &texto)
{
    return static_cast<std::int32_t>(modulo32(numeroDe(texto)));
}

std::uint32_t Conversao::inteiroSemSinal(const QString &texto) { return modulo32(numeroDe(texto)); }

std::int32_t Conversao::inteiroUtf8(std::string_view texto)
{
    // The usual id: up to nine decimal digits, nothing else.
    if (!texto.empty() && texto.size() <= 9
        && std::all_of(texto.begin(), texto.end(), [](char c) { return isDigito(c); })) {
        // Nine digits reach at most 999999999, which fits in 32 signed bits; a tenth digit could
        // overflow, so longer texts take the general path.
        std::int32_t v = 0;
        for (const char c : texto)
            v = v * 10 + (c - '0');
        return v;
    }
    return static_cast<std::int32_t>(modulo32(numeroDe(texto)));
}

std::uint32_t Conversao::cor(const QString &texto)
{
    QString t = texto;
    // "#ff8000" becomes "0xff8000", which is 16744448. A text without "#" is read as a plain
    // decimal number.
    const qsizetype p = t.indexOf(QLatin1Char('#'));
    if (p >= 0)
        t.replace(p, 1, QStringLiteral("0x"));
    return modulo32(numeroDe(t));
}

QString Conversao::precoTexto(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

double Conversao::precoNumero(const QString &texto)
{
    // "199,90" gives 199.9, but "1,234.50" becomes "1.234.50", whose second point is left over and
    // makes it not-a-number.
    QString t = texto;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return numeroDe(t);
}
