#include "data/Conversao.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isEspaco(QChar c)
{
    return c.isSpace() || c.unicode() == 0xFEFF;
}

bool isDigito(char16_t c) { return c >= u'0' && c <= u'9'; }

int valorHex(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double numeroDe(QStringView t)
{
    qsizetype ini = 0, fim = t.size();
    while (ini < fim && isEspaco(t[ini]))
        ++ini;
    while (fim > ini && isEspaco(t[fim - 1]))
        --fim;
    t = t.sliced(ini, fim - ini);
    if (t.isEmpty())
        return 0;

    if (t.size() > 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
        double v = 0;
        for (qsizetype i = 2; i < t.size(); ++i) {
            const int d = valorHex(t[i].unicode());
            if (d < 0)
                return NaN;
            v = v * 16 + d;
        }
        return v;
    }

    qsizetype i = 0;
    bool negativo = false;
    if (t[i] == u'+' || t[i] == u'-') {
        negativo = t[i] == u'-';
        ++i;
    }
    if (t.sliced(i) == u"Infinity")
        return negativo ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();

    // Only the exact decimal form is accepted; it is copied as ASCII for from_chars.
    std::string ascii;
    ascii.reserve(std::size_t(t.size()));
    if (negativo)
        ascii.push_back('-');
    qsizetype digitos = 0;
    while (i < t.size() && isDigito(t[i].unicode())) {
        ascii.push_back(char(t[i].unicode()));
        ++i;
        ++digitos;
    }
    if (i < t.size() && t[i] == u'.') {
        ascii.push_back('.');
        ++i;
        while (i < t.size() && isDigito(t[i].unicode())) {
            ascii.push_back(char(t[i].unicode()));
            ++i;
            ++digitos;
        }
    }
    if (digitos == 0)
        return NaN;
    bool expoenteNegativo = false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ascii.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
            expoenteNegativo = t[i] == u'-';
            if (expoenteNegativo)
                ascii.push_back('-');
            ++i;
        }
        qsizetype digitosExp = 0;
        while (i < t.size() && isDigito(t[i].unicode())) {
            ascii.push_back(char(t[i].unicode()));
            ++i;
            ++digitosExp;
        }
        if (digitosExp == 0)
            return NaN;
    }
    if (i != t.size())
        return NaN;

    double v = 0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: an infinity or zero, as the runtime gives.
        if (expoenteNegativo)
            return negativo ? -0.0 : 0.0;
        return negativo ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size())
        return NaN;
    return v;
}

// The number cut toward zero and wrapped modulo 2^32; never undefined behaviour.
std::uint32_t modulo32(double v)
{
    if (!std::isfinite(v))
        return 0;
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

std::uint32_t Conversao::cor(const QString &texto)
{
    QString t = texto;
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
    QString t = texto;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return numeroDe(t);
}
