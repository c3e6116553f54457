#pragma once

// What the long-list benchmarks share: the first opening of a list in a fresh process
// with its first paint, and a drag long enough to bring new rows in, both timed in a
// child run of the benchmark itself so that no cache of an earlier run helps.
//
// A benchmark's `main` calls `filho(argc, argv, abrir)` first: in a child run it opens
// the list of the given size and prints the two figures; otherwise it returns false and
// the benchmark drives the children with `medir`.
#include "ProcessosBench.h"

#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace AberturaBench {

constexpr int LARGURA = 450;
constexpr int ALTURA = 800;

struct Figuras {
    double aberturaMs = 0; // making and opening the list, then its first paint
    double quadroUs = 0;   // one frame of the drag that brings new rows in
};

// Opens one list: `abrir(palco, tipo, total)` fills the data (untimed when it returns
// before calling `inicio`) and opens the list on the stage.
using Abrir = std::function<void(Palco &palco, const QString &tipo, int total, const std::function<void()> &inicio)>;

// How the drag goes: up from near the bottom (a list that opens at its top), or down from
// near the top (a list that opens at its end, bringing its earlier rows in).
enum class Sentido { ParaCima, ParaBaixo };

// A finger pressed at (200, 760), then `quadros` frames moving 6 up each (the content
// follows it by that much, past new rows), each the move handling plus painting the view;
// downwards, pressed at (200, 150) and moving 6 down each (past the stage's bottom at the end).
inline double arrastar(Palco &palco, QGraphicsView &janela, QImage &imagem, int quadros = 120,
                       Sentido sentido = Sentido::ParaCima)
{
    Roteador *r = palco.roteador();
    const double passo = sentido == Sentido::ParaCima ? -6 : 6;
    double y = sentido == Sentido::ParaCima ? 760 : 150;
    r->pressionar(QPointF(200, y));
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < quadros; ++i) {
        r->mover(QPointF(200, y += passo));
        janela.viewport()->render(&imagem);
    }
    const double us = double(t.nsecsElapsed()) / 1000.0 / quadros;
    r->soltar(QPointF(200, y));
    return us;
}

// In a child run (`--filho tipo total`), opens the list and prints its figures.
inline bool filho(int argc, char **argv, const Abrir &abrir, Sentido sentido = Sentido::ParaCima)
{
    if (argc < 4 || QByteArray(argv[1]) != "--filho")
        return false;
    QApplication app(argc, argv);
    Tema::carregarFontes();
    Main::fullW = LARGURA;
    Main::fullH = ALTURA;
    RelogioVirtual relogio;
    Palco palco(QSize(LARGURA, ALTURA));
    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);
    QImage imagem(LARGURA, ALTURA, QImage::Format_ARGB32_Premultiplied);
    janela.viewport()->render(&imagem);
    QElapsedTimer t;
    abrir(palco, QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), [&t] { t.start(); });
    janela.viewport()->render(&imagem);
    Figuras f;
    f.aberturaMs = double(t.nsecsElapsed()) / 1e6;
    f.quadroUs = arrastar(palco, janela, imagem, 120, sentido);
    std::printf("%f %f\n", f.aberturaMs, f.quadroUs);
    std::fflush(stdout);
    std::_Exit(0); // the figures are out; tearing the list down is not measured
}

inline Figuras rodar(const QString &programa, const QString &tipo, int total)
{
    // The child leaves without tearing down (its temporary folders stay): it makes them
    // inside one of ours.
    const QTemporaryDir temporaria;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), temporaria.path());
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programa, {QStringLiteral("--filho"), tipo, QString::number(total)});
    p.waitForFinished(-1);
    const QList<QByteArray> campos = p.readAllStandardOutput().trimmed().split(' ');
    if (campos.size() != 2) {
        std::fprintf(stderr, "child run %s %d failed\n", qPrintable(tipo), total);
        std::exit(1);
    }
    return {campos[0].toDouble(), campos[1].toDouble()};
}

using ProcessosBench::mediana;

// `rodadas` pairs of child runs, the two sizes alternated, and one line of the table:
// the medians and the ratios beside their targets (open <= 3x, drag <= 1.2x).
inline void medir(const QString &programa, const QString &tipo, int poucas, int muitas, int rodadas)
{
    std::vector<double> ap, am, qp, qm;
    for (int k = 0; k < rodadas; ++k) {
        const Figuras a = rodar(programa, tipo, poucas);
        const Figuras b = rodar(programa, tipo, muitas);
        ap.push_back(a.aberturaMs);
        am.push_back(b.aberturaMs);
        qp.push_back(a.quadroUs);
        qm.push_back(b.quadroUs);
    }
    const double a50 = mediana(ap), a5k = mediana(am), q50 = mediana(qp), q5k = mediana(qm);
    std::printf("%-14s open+paint %5d: %8.1f ms  %5d: %8.1f ms  x%5.2f (<= 3) | drag %8.1f us  %8.1f us  x%5.2f (<= 1.2)\n",
                qPrintable(tipo), poucas, a50, muitas, a5k, a5k / a50, q50, q5k, q5k / q50);
}

inline void cabecalho()
{
    std::printf("list           open with first paint (fresh process)                      | drag bringing new rows in\n");
}

} // namespace AberturaBench
