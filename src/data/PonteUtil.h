#pragma once

// The one place where the catalogue code reaches the shared text and sorting helpers.
// Until the shared helpers exist it carries a local form of them with the same rules.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace PonteUtil {

// Line-wise clean-up: white space and "|" at the start of every line go, line breaks at
// the end of the text go, blanks at the end of a line stay.
inline QString trim(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[\\s|]*(.*)[\\s|]*$"),
                                       QRegularExpression::MultilineOption);
    QString r = s;
    r.replace(re, QStringLiteral("\\1"));
    return r;
}

enum Opcao { DESCENDING = 1, NUMERIC = 2 };

// A new vector sorted by the named fields, the first deciding and each later one breaking
// ties. Per field: ascending text by 16-bit code units unless DESCENDING or NUMERIC are
// set; a number that is not a number comes after every number in either direction.
template <class T>
std::vector<T> sortOn(const std::vector<T> &v, const QStringList &campos, const QList<int> &opcoes,
                      const std::function<QVariant(const T &, const QString &)> &campo)
{
    std::vector<T> r = v;
    auto compara = [&](const T &a, const T &b) {
        for (qsizetype i = 0; i < campos.size(); ++i) {
            const int op = i < opcoes.size() ? opcoes[i] : 0;
            const QVariant va = campo(a, campos[i]);
            const QVariant vb = campo(b, campos[i]);
            int c = 0;
            if (op & NUMERIC) {
                const double x = va.toDouble(), y = vb.toDouble();
                const bool nx = std::isnan(x), ny = std::isnan(y);
                if (nx || ny) {
                    if (nx != ny)
                        return ny; // the number comes first
                    continue;
                }
                c = x < y ? -1 : (x > y ? 1 : 0);
            } else {
                c = QString::compare(va.toString(), vb.toString(), Qt::CaseSensitive);
            }
            if (c != 0)
                return (op & DESCENDING) ? c > 0 : c < 0;
        }
        return false;
    };
    std::stable_sort(r.begin(), r.end(), compara);
    return r;
}

} // namespace PonteUtil
