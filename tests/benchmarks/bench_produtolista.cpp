// Opening the shoe list (building every row and header, the first culling) and one drag
// frame on it (the move handling with the rows' culling call-back, plus painting the
// view), on a generated 5,000-shoe catalogue beside a 60-shoe one. Only rows near the
// window are visible and no photo loads outside it, so the drag frame should stay flat.
//
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 5000 --saida /tmp/grande
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 60 --saida /tmp/pequeno
//   QT_QPA_PLATFORM=offscreen ./build/normal/tests/bench_produtolista /tmp/grande /tmp/pequeno
//
// Built with the tests, run by hand; use a Release build for figures worth comparing.
#include "ListaBench.h"

#include "Componentes/ScrollVerticalGroup.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoSlot.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using ListaBench::ALTURA;
using ListaBench::LARGURA;

// The resident set of this process, in MiB (Linux; 0 elsewhere).
double rssMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

struct Medida {
    double rssAntes = 0;  // the catalogue read, no list open (as at the menu)
    double rssDepois = 0; // with the list open
    double aberturaMs = 0;
    double quadroUs = 0;
    double movimentoUs = 0;
    int linhas = 0;
};

Medida medir(int quadros)
{
    Medida m;
    RelogioVirtual relogio;
    Palco palco(QSize(LARGURA, ALTURA));
    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);

    std::vector<double> aberturas;
    ProdutoLista *lista = nullptr;
    m.rssAntes = rssMiB();
    for (int k = 0; k < 3; ++k) {
        delete lista;
        QElapsedTimer t;
        t.start();
        lista = palco.raiz()->adicionar(new ProdutoLista());
        lista->iniciar(QStringLiteral("N"));
        lista->updateTitulo(QStringLiteral("TODOS"));
        aberturas.push_back(double(t.nsecsElapsed()) / 1e6);
        if (k == 0)
            m.rssDepois = rssMiB(); // the first opening, before any list was freed
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    std::sort(aberturas.begin(), aberturas.end());
    m.aberturaMs = aberturas[1];
    m.linhas = int(lista->produtosLista.size());
    lista->fecharCombo();
    lista->scroll()->setarPosicao(std::min(2000.0, lista->scroll()->alturaConteudo() / 2));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();

    const ListaBench::Arrasto a = ListaBench::arrastar(palco, janela, quadros);
    m.quadroUs = a.quadroUs;
    m.movimentoUs = a.movimentoUs;
    delete lista;
    return m;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::printf("uso: bench_produtolista PASTA_GRANDE PASTA_PEQUENA\n");
        return 2;
    }
    QTemporaryDir raiz;
    ListaBench::preparar(raiz);

    Medida pequena, grande;
    if (!ListaBench::lerCatalogo(QString::fromLocal8Bit(argv[2])))
        return 1;
    pequena = medir(200);
    if (!ListaBench::lerCatalogo(QString::fromLocal8Bit(argv[1])))
        return 1;
    grande = medir(200);
    std::printf("list opening, %4d rows: %8.1f ms\n", pequena.linhas, pequena.aberturaMs);
    std::printf("list opening, %4d rows: %8.1f ms\n", grande.linhas, grande.aberturaMs);
    std::printf("RSS, %4d rows: %.1f MiB before opening, %.1f MiB open (ratio %.2f)\n", grande.linhas, grande.rssAntes,
                grande.rssDepois, grande.rssDepois / grande.rssAntes);
    std::printf("drag frame,   %4d rows: %8.1f us (move handling %.1f us)\n", pequena.linhas, pequena.quadroUs, pequena.movimentoUs);
    std::printf("drag frame,   %4d rows: %8.1f us (move handling %.1f us)\n", grande.linhas, grande.quadroUs, grande.movimentoUs);
    std::printf("drag frame ratio: %.2f (target <= 1.2)\n", grande.quadroUs / pequena.quadroUs);
    return 0;
}
