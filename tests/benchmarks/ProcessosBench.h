#pragma once

// Benchmarks whose figures must come from a fresh process (a first opening, a cold start):
// the program starts itself again once per side and pair, the sides alternating pair by
// pair, and each run prints one line of numbers as its last line.
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace ProcessosBench {

// The option that marks a run of one side; its arguments follow it.
inline constexpr char LADO[] = "--lado";

// The arguments after LADO when this process runs one side, or none.
inline std::optional<QStringList> argumentosDoLado(int argc, char **argv)
{
    if (argc < 2 || qstrcmp(argv[1], LADO) != 0)
        return std::nullopt;
    QStringList r;
    for (int i = 2; i < argc; ++i)
        r << QString::fromLocal8Bit(argv[i]);
    return r;
}

// Prints a side's figures as the last line of its run.
inline void relatar(const std::vector<double> &numeros)
{
    for (std::size_t i = 0; i < numeros.size(); ++i)
        std::printf(i ? " %.4f" : "%.4f", numeros[i]);
    std::printf("\n");
    std::fflush(stdout);
}

// One run of a side in a fresh process: the numbers of its last line, or none when it
// failed (its messages go to this process's error stream).
inline std::optional<std::vector<double>> rodar(const QStringList &argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(LADO)} + argumentos);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> linhas = p.readAllStandardOutput().trimmed().split('\n');
    std::vector<double> r;
    for (const QByteArray &campo : linhas.last().trimmed().split(' ')) {
        bool ok = false;
        r.push_back(campo.toDouble(&ok));
        if (!ok)
            return std::nullopt;
    }
    return r;
}

// `pares` rounds of every side in turn; per side, per round, its numbers. Empty when a
// run failed.
inline std::vector<std::vector<std::vector<double>>> alternar(const std::vector<QStringList> &lados, int pares)
{
    std::vector<std::vector<std::vector<double>>> r(lados.size());
    for (int i = 0; i < pares; ++i) {
        for (std::size_t l = 0; l < lados.size(); ++l) {
            std::optional<std::vector<double>> n = rodar(lados[l]);
            if (!n) {
                std::fprintf(stderr, "a execução de um lado falhou\n");
                return {};
            }
            r[l].push_back(std::move(*n));
        }
    }
    return r;
}

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The median over the rounds of number `k`.
inline double mediana(const std::vector<std::vector<double>> &rodadas, std::size_t k)
{
    std::vector<double> v;
    for (const std::vector<double> &n : rodadas)
        v.push_back(k < n.size() ? n[k] : 0);
    return mediana(v);
}

// The median over the rounds of the ratio of number `k` of side `a` to that of side `b`,
// taken round by round.
inline double razao(const std::vector<std::vector<double>> &a, const std::vector<std::vector<double>> &b, std::size_t k)
{
    std::vector<double> v;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        v.push_back(b[i][k] > 0 ? a[i][k] / b[i][k] : 0);
    return mediana(v);
}

} // namespace ProcessosBench
