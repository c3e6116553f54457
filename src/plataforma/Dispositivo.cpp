/*
 * Fills a device description from command-line options in one pass, with atual() as the shared
 * instance. Options write straight into the given object as they are met, so a failure leaves the
 * earlier ones applied, and a repeated option keeps its last value.
 */
#include "plataforma/Dispositivo.h"

#include <QRegularExpression>

Dispositivo &Dispositivo::atual()
{
    static Dispositivo d;
    return d;
}

bool Dispositivo::lerArgumentos(const QStringList &args, Dispositivo &d, QString *erro)
{
    auto falhar = [erro](const QString &m) {
        if (erro)
            *erro = m;
        return false;
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Takes the next argument and moves the index past it, so a value is not read again as an
        // option. It fails at the end of the list.
        auto valor = [&](QString &saida) {
            if (i + 1 >= args.size())
                return false;
            saida = args.at(++i);
            return true;
        };
        QString v;
        if (a == QLatin1String("--tablet")) {
            d.isPhone = false;
        } else if (a == QLatin1String("--teclado-virtual")) {
            d.isTecladoVirtual = true;
        } else if (a == QLatin1String("--dpi")) {
            bool ok = false;
            // The comma expression stores the number before testing it: "abc" leaves dpi at 0 and
            // fails.
            if (!valor(v) || (d.dpi = v.toInt(&ok), !ok) || d.dpi <= 0)
                return falhar(QStringLiteral("--dpi espera um número inteiro positivo"));
        } else if (a == QLatin1String("--os")) {
            if (!valor(d.sistema))
                return falhar(QStringLiteral("--os espera um texto"));
        } else if (a == QLatin1String("--runtime")) {
            if (!valor(d.versaoRuntime))
                return falhar(QStringLiteral("--runtime espera um texto"));
        } else if (a == QLatin1String("--tamanho")) {
            static const QRegularExpression re(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
            // A missing value yields an empty match and so the same error as a malformed one.
            // "450x800" gives 450 by 800; "5x800" fails for want of a second digit.
            const auto m = valor(v) ? re.match(v) : QRegularExpressionMatch();
            if (!m.hasMatch())
                return falhar(QStringLiteral("--tamanho espera LxA, por exemplo 450x800"));
            d.tamanhoJanela = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (a == QLatin1String("--capturas")) {
            if (!valor(d.capturas))
                return falhar(QStringLiteral("--capturas espera uma pasta"));
        } else if (a == QLatin1String("--armazenamento")) {
            if (!valor(d.armazenamento))
                return falhar(QStringLiteral("--armazenamento espera uma pasta"));
        } else if (a == QLatin1String("--push")) {
            if (!valor(d.push))
                return falhar(QStringLiteral("--push espera um JSON"));
        }
    }
    return true;
}
