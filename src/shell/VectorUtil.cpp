/*
 * Reads text keys as numbers and orders pairs of keys for the stable sort in the header, which
 * compares one field at a time and moves to the next on equal.
 */
#include "shell/VectorUtil.h"

#include <QRegularExpression>

namespace VectorUtil::detalhe {

double lerNumero(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    if (!decimal.match(t).hasMatch())
        return std::nan("");
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : std::nan("");
}

std::strong_ordering compararTexto(const QString &a, const QString &b)
{
    const auto *pa = a.utf16();
    const auto *pb = b.utf16();
    return std::lexicographical_compare_three_way(pa, pa + a.size(), pb, pb + b.size());
}

std::strong_ordering compararNumero(double a, double b, bool descendente)
{
    const bool nanA = std::isnan(a);
    const bool nanB = std::isnan(b);
    // Settled before the direction counts: every < with NaN is false, which would break the
    // ordering std::stable_sort relies on.
    if (nanA || nanB) {
        if (nanA && nanB)
            return std::strong_ordering::equal;
        return nanA ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    if (a == b)
        return std::strong_ordering::equal;
    const bool menor = a < b;
    // Descending, 2 against 5: menor equals descendente, so 2 ranks as greater and comes after 5.
    return (menor != descendente) ? std::strong_ordering::less : std::strong_ordering::greater;
}

} // namespace VectorUtil::detalhe
