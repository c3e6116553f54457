#include "shell/Utilidades.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/CicloVida.h"
#include "plataforma/Log.h"
#include "shell/App.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

#include <cmath>

namespace {

// White space as the text clean-up counts it: the ECMAScript set (tab, line feed,
// vertical tab, form feed, carriage return, blank, no-break space, the other Unicode space
// separators, line and paragraph separators, byte-order mark).
bool isEspacoOuBarra(QChar c)
{
    switch (c.unicode()) {
    case u'\t': case u'\n': case u'\v': case u'\f': case u'\r': case u' ':
    case 0x00A0: case 0x2028: case 0x2029: case 0xFEFF: case u'|':
        return true;
    default:
        return c.category() == QChar::Separator_Space;
    }
}

// The whole part of a number, 0 for NaN and the infinities.
qint64 parteInteira(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<qint64>(std::trunc(v));
}

QString doisDigitos(qint64 n)
{
    return (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
}

} // namespace

double Utilidades::clamp(double valor, double minimo, double maximo)
{
    if (std::isnan(valor) || std::isnan(minimo) || std::isnan(maximo))
        return std::nan("");
    return std::max(minimo, std::min(maximo, valor));
}

QString Utilidades::trim(const QString &s)
{
    // Walks the text in stretches, each starting where a line starts: (a) the longest run
    // of white space and bars, which may cross line feeds, (b) the rest of that line, and
    // (c) the longest further run of white space and bars that ends just before a line
    // feed or at the end. Each stretch is replaced by (b); whatever lies between stretches
    // is kept. A stretch that ends inside a line lets the next one begin only at the
    // start of the following line.
    const qsizetype n = s.size();
    // One line that starts with neither: nothing to take away.
    if (n > 0 && !isEspacoOuBarra(s.at(0)) && !s.contains(QLatin1Char('\n')))
        return s;
    QString saida;
    saida.reserve(n);
    qsizetype pos = 0;
    while (pos < n) {
        if (pos > 0 && s.at(pos - 1) != QLatin1Char('\n')) {
            // Not at a line start: copy up to and including the next line feed.
            const qsizetype lf = s.indexOf(QLatin1Char('\n'), pos);
            const qsizetype fim = lf < 0 ? n : lf + 1;
            saida.append(QStringView(s).mid(pos, fim - pos));
            pos = fim;
            continue;
        }
        qsizetype a = pos; // (a)
        while (a < n && isEspacoOuBarra(s.at(a)))
            ++a;
        qsizetype b = a; // (b)
        while (b < n && s.at(b) != QLatin1Char('\n'))
            ++b;
        saida.append(QStringView(s).mid(a, b - a));
        qsizetype run = b; // (c): the longest run from b, cut back to end before "\n" or at the end
        while (run < n && isEspacoOuBarra(s.at(run)))
            ++run;
        qsizetype c = run;
        while (c > b && !(c == n || s.at(c) == QLatin1Char('\n')))
            --c;
        pos = c;
    }
    return saida;
}

void Utilidades::limparMemoria()
{
    if (App::isLimparMemoria)
        CicloVida::instancia().coletarMemoria();
}

bool Utilidades::verificarEmail(const QString &email)
{
    static const QRegularExpression padrao(QStringLiteral("[a-z0-9._-]+@[a-z0-9.-]+\\.[a-z]{2,4}"));
    return padrao.match(email).hasMatch();
}

QString Utilidades::obterCaminhoLocal(const QString &caminho)
{
    // Photo, banner, logo and technology names come from the data files: a name that is
    // not a relative path of bare names names no file (the caller shows its placeholder).
    if (!Armazenamento::isCaminhoSimples(caminho)) {
        qCWarning(logShell) << "caminho de arquivo recusado";
        return QString();
    }
    const QString instalado = Armazenamento::emInstalacao(caminho);
    if (QFileInfo::exists(instalado))
        return instalado;
    return Armazenamento::emPrivado(caminho);
}

QUrl Utilidades::obterCaminho(const QString &caminho)
{
    return QUrl::fromLocalFile(obterCaminhoLocal(caminho));
}

QUrl Utilidades::obterCaminhoXML(const QString &caminho)
{
    return QUrl::fromLocalFile(Armazenamento::emPrivado(caminho));
}

QString Utilidades::converterData(const QString &data)
{
    const qsizetype primeiro = data.indexOf(QLatin1Char('-'));
    const qsizetype ultimo = data.lastIndexOf(QLatin1Char('-'));
    if (primeiro < 0)
        return data + QStringLiteral("//");
    return data.mid(ultimo + 1) + QLatin1Char('/') + data.mid(primeiro + 1, std::max<qsizetype>(0, ultimo - primeiro - 1))
        + QLatin1Char('/') + data.left(primeiro);
}

QString Utilidades::converterMilisegundos(double milisegundos)
{
    const qint64 segundos = parteInteira(std::fmod(milisegundos / 1000, 60));
    const qint64 minutos = parteInteira(milisegundos / 1000 / 60);
    return doisDigitos(minutos) + QLatin1Char(':') + doisDigitos(segundos);
}

Instante Utilidades::parseDate(const QString &valor)
{
    // The server's forms: every "-" becomes "/", the first "T" a blank and the first "Z"
    // the suffix " GMT-0000"; then year/month/day with an optional time and offset.
    QString texto = valor;
    texto.replace(QLatin1Char('-'), QLatin1Char('/'));
    const qsizetype t = texto.indexOf(QLatin1Char('T'));
    if (t >= 0)
        texto[t] = QLatin1Char(' ');
    const qsizetype z = texto.indexOf(QLatin1Char('Z'));
    if (z >= 0)
        texto.replace(z, 1, QStringLiteral(" GMT-0000"));

    static const QRegularExpression forma(QStringLiteral(
        "^\\s*(\\d{4})/(\\d{1,2})/(\\d{1,2})"
        "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?"
        "(?:\\s+GMT([+-])(\\d{2})(\\d{2}))?\\s*$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return Instante();
    const QDate dia(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime hora(0, 0, 0);
    if (m.hasCaptured(4))
        hora = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0);
    if (!dia.isValid() || !hora.isValid())
        return Instante();
    if (!m.hasCaptured(7))
        return Instante(QDateTime(dia, hora, Qt::LocalTime));
    const int minutos = m.captured(8).toInt() * 60 + m.captured(9).toInt();
    const int sinal = m.captured(7) == QLatin1String("+") ? 1 : -1;
    return Instante(QDateTime(dia, hora, QTimeZone(sinal * minutos * 60)));
}

std::mt19937_64 &Utilidades::motorAleatorio()
{
    static std::mt19937_64 motor = [] {
        std::random_device fonte;
        std::seed_seq semente{fonte(), fonte(), fonte(), fonte(), fonte(), fonte(), fonte(), fonte()};
        return std::mt19937_64(semente);
    }();
    return motor;
}
