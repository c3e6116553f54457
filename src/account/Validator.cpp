/*
 * Checks a typed CPF by its shape first and its arithmetic second. Once the separators are out,
 * the last two of the 11 digits must equal the check digits computed from the first nine.
 */
#include "account/Validator.h"

bool Validator::validateCPF(const QString &cpf)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9]{3}[-. ]?[0-9]{3}[-. ]?[0-9]{3}[-. ]?[0-9]{2}$"));
    if (cpf.isNull() || !forma.match(cpf).hasMatch())
        return false;
    static const QRegularExpression separador(QStringLiteral("[-. ]"));
    const QString d = replaceString(cpf, separador);
    // The pattern's end mark also matches before a final line break, which would leave 12
    // characters here.
    if (d.size() != 11)
        return false;
    auto digito = [&d](int i) { return unsigned(d.at(i).unicode() - u'0'); };

    // For 123456789, weights 10 down to 2 give 210, remainder 1, so the first digit is 0. Weights
    // 11 down to 3 give 255, plus 0 times 2, remainder 2, so the second is 9: 12345678909 passes.
    const unsigned r1 = makeSum(d.left(9)) % 11;
    const unsigned d1 = r1 < 2 ? 0 : 11 - r1;
    const unsigned r2 = (makeSum(d.left(9), 11) + d1 * 2) % 11;
    const unsigned d2 = r2 < 2 ? 0 : 11 - r2;
    return digito(9) == d1 && digito(10) == d2;
}

unsigned Validator::makeSum(const QString &numClean, unsigned startAt)
{
    unsigned soma = 0;
    unsigned peso = startAt;
    for (const QChar c : numClean) {
        soma += unsigned(c.unicode() - u'0') * peso;
        if (peso > 0)
            --peso;
    }
    return soma;
}

QString Validator::replaceString(const QString &stringToReplace, const QRegularExpression &replacePattern,
                                 const QString &replacePatternsByThis, unsigned maxReplaces)
{
    QString s = stringToReplace;
    for (unsigned i = 0; i < maxReplaces; ++i) {
        const QRegularExpressionMatch m = replacePattern.match(s);
        if (!m.hasMatch())
            break;
        s.replace(m.capturedStart(), m.capturedLength(), replacePatternsByThis);
    }
    return s;
}
