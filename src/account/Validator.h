#pragma once

#include <QRegularExpression>
#include <QString>

// Checks of the account forms.
class Validator {
public:
    Validator() = delete;

    // A CPF: 3 digits, an optional separator ("-", "." or a blank), 3 digits, an optional
    // separator, 3 digits, an optional separator, 2 digits, with both check digits right.
    static bool validateCPF(const QString &cpf);

private:
    static unsigned makeSum(const QString &numClean, unsigned startAt = 10);
    static QString replaceString(const QString &stringToReplace, const QRegularExpression &replacePattern,
                                 const QString &replacePatternsByThis = QString(), unsigned maxReplaces = 200);
};
