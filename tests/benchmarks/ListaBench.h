#pragma once

// What the list benchmarks share: the storage and screen they run on, the catalogue read,
// the opening of a screen (the first in the process, its paint, the warm median) and a
// long drag that brings new rows in.
#include "CatalogoTeste.h"
#include "ProcessosBench.h"

#include "catalogue/ProdutoLista.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace ListaBench {

constexpr int LARGURA = 640;
constexpr int ALTURA = 1060;

// The app's fonts, a 640x1060 screen and fresh storage roots in `raiz`.
inline void preparar(const QTemporaryDir &raiz)
{
    Tema::carregarFontes();
    Main::fullW = LARGURA;
    Main::fullH = ALTURA;
    Armazenamento::definirPrivado(raiz.filePath(QStringLiteral("privado")));
    Armazenamento::definirDocumentos(raiz.filePath(QStringLiteral("documentos")));
}

// Reads the generated catalogue in `origem` (or its arquivos/xml) as a seller ("VL").
inline bool lerCatalogo(QString origem)
{
    if (QDir(origem + QStringLiteral("/arquivos/xml")).exists())
        origem += QStringLiteral("/arquivos/xml");
    CatalogoTeste::zerar();
    CatalogoTeste::entrarComo(QStringLiteral("VL"));
    if (!CatalogoTeste::instalar(origem))
        return false;
    LeitorCatalogo leitor;
    leitor.iniciarSequenciaLeituraXML();
    return CatalogoTeste::esperarFim(leitor, 10000000).has_value();
}

// The opening of a screen as a user meets it: the first one in this process and the paint
// that shows it, then the median of `voltas` later openings (warm). `abrir` builds the
// screen on the stage and returns it; `fechar` frees it. The last screen opened stays open
// and is returned in `tela`.
template <class Tela>
struct Abertura {
    double primeiraMs = 0; // the first opening in the process
    double pinturaMs = 0;  // the first paint after it
    double mornaMs = 0;    // the median of the later openings
    Tela *tela = nullptr;
};

template <class Tela, class Abrir, class Fechar>
Abertura<Tela> abrir(JanelaPalco &janela, int voltas, Abrir abrirTela, Fechar fechar)
{
    Abertura<Tela> a;
    QImage imagem(LARGURA, ALTURA, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> mornas;
    for (int k = 0; k <= voltas; ++k) {
        if (a.tela)
            fechar(a.tela);
        QElapsedTimer t;
        t.start();
        a.tela = abrirTela();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (k == 0) {
            a.primeiraMs = ms;
            t.restart();
            janela.viewport()->render(&imagem);
            a.pinturaMs = double(t.nsecsElapsed()) / 1e6;
        } else {
            mornas.push_back(ms);
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    std::sort(mornas.begin(), mornas.end());
    a.mornaMs = mornas.empty() ? 0 : mornas[mornas.size() / 2];
    return a;
}

// The shoe list of the general line as the main menu opens it, on the stage.
inline ProdutoLista *abrirProdutoLista(Palco &palco)
{
    auto *lista = palco.raiz()->adicionar(new ProdutoLista());
    lista->iniciar(QStringLiteral("N"));
    lista->updateTitulo(QStringLiteral("TODOS"));
    return lista;
}

struct Arrasto {
    double quadroUs = 0;    // a whole frame, the mean
    double piorUs = 0;      // the slowest frame
    double movimentoUs = 0; // the move handling, the mean
    int quadros = 0;
};

// A finger pressed at (300, 1000) on the stage that shows the list drags it up by
// `distancia` in steps of `passo` units, one frame each, and then back down: rows come into
// the window and leave it. Each frame is the move handling through the router, the
// painting of the view into an image, and a turn of the event loop (photos that have
// arrived are shown).
inline Arrasto arrastar(Palco &palco, JanelaPalco &janela, double distancia = 2400, double passo = 12)
{
    QImage imagem(LARGURA, ALTURA, QImage::Format_ARGB32_Premultiplied);
    Roteador *r = palco.roteador();
    Arrasto a;
    qint64 total = 0, movimento = 0;
    auto quadro = [&](double y) {
        QElapsedTimer t;
        t.start();
        r->mover(QPointF(300, y));
        movimento += t.nsecsElapsed();
        janela.viewport()->render(&imagem);
        QCoreApplication::processEvents();
        const qint64 ns = t.nsecsElapsed();
        total += ns;
        a.piorUs = std::max(a.piorUs, double(ns) / 1000.0);
        ++a.quadros;
    };
    const double inicio = 1000;
    r->pressionar(QPointF(300, inicio));
    const int passos = int(distancia / passo);
    for (int i = 1; i <= passos; ++i)
        quadro(inicio - i * passo);
    for (int i = passos - 1; i >= 0; --i)
        quadro(inicio - i * passo);
    r->soltar(QPointF(300, inicio));
    a.quadroUs = double(total) / 1000.0 / a.quadros;
    a.movimentoUs = double(movimento) / 1000.0 / a.quadros;
    return a;
}

// The table of a list benchmark whose sides (small first, then large) each printed rows,
// first opening, its paint, warm opening, drag frame and slowest frame, and the large
// side's ratios to the small one, pair by pair.
inline void relatarLados(const char *lista, const std::vector<std::vector<std::vector<double>>> &r, int pares,
                         double alvo)
{
    using ProcessosBench::mediana;
    std::printf("%s, medians of %d fresh processes per side, alternated:\n", lista, pares);
    std::printf("  rows   first opening  its paint  warm opening  drag frame  slowest frame\n");
    for (const auto &l : r)
        std::printf("  %4.0f   %10.1f ms  %6.1f ms  %9.1f ms  %7.0f us  %10.0f us\n", mediana(l, 0), mediana(l, 1),
                    mediana(l, 2), mediana(l, 3), mediana(l, 4), mediana(l, 5));
    std::printf("large/small, pair by pair: first opening %.2f, warm opening %.2f, drag frame %.2f (target <= %.1f)\n",
                ProcessosBench::razao(r[1], r[0], 1), ProcessosBench::razao(r[1], r[0], 3),
                ProcessosBench::razao(r[1], r[0], 4), alvo);
}

} // namespace ListaBench
