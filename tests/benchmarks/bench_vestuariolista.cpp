// Opening the apparel list (building every row and header and the combo, the first
// culling) and one drag frame on it (the move handling with the rows' culling call-back,
// plus painting the view), on a generated catalogue of 5,000 apparel items beside one of
// 40, the two sides alternated twice. The drag frame should stay flat.
//
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 40 --vestuario 5000 --saida /tmp/vgrande
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 40 --vestuario 40 --saida /tmp/vpequeno
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_vestuariolista /tmp/vgrande /tmp/vpequeno
//
// Built with the tests, run by hand; use a Release build for figures worth comparing.
#include "ListaBench.h"

#include "Componentes/ScrollVerticalGroup.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/VestuarioLista.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"

#include <QApplication>
#include <QDir>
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

struct Medida {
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
    VestuarioLista *lista = nullptr;
    for (int k = 0; k < 3; ++k) {
        delete lista;
        QElapsedTimer t;
        t.start();
        lista = palco.raiz()->adicionar(new VestuarioLista());
        lista->iniciar();
        lista->updateTitulo(QStringLiteral("TODOS"));
        aberturas.push_back(double(t.nsecsElapsed()) / 1e6);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    std::sort(aberturas.begin(), aberturas.end());
    m.aberturaMs = aberturas[1];
    m.linhas = int(lista->vestuariosLista.size());
    lista->fecharCombo();
    lista->mecanismo()->scroll()->setarPosicao(std::min(2000.0, lista->mecanismo()->scroll()->alturaConteudo() / 2));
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
        std::printf("uso: bench_vestuariolista PASTA_GRANDE PASTA_PEQUENA\n");
        return 2;
    }
    QTemporaryDir raiz;
    ListaBench::preparar(raiz);

    // Alternated: small, large, small, large; the better of each side's two runs.
    Medida pequena, grande;
    for (int volta = 0; volta < 2; ++volta) {
        if (!ListaBench::lerCatalogo(QString::fromLocal8Bit(argv[2])))
            return 1;
        const Medida p = medir(200);
        if (!ListaBench::lerCatalogo(QString::fromLocal8Bit(argv[1])))
            return 1;
        const Medida g = medir(200);
        if (volta == 0 || p.quadroUs < pequena.quadroUs)
            pequena = p;
        if (volta == 0 || g.quadroUs < grande.quadroUs)
            grande = g;
    }
    std::printf("list opening, %4d rows: %8.1f ms\n", pequena.linhas, pequena.aberturaMs);
    std::printf("list opening, %4d rows: %8.1f ms\n", grande.linhas, grande.aberturaMs);
    std::printf("drag frame,   %4d rows: %8.1f us (move handling %.1f us)\n", pequena.linhas, pequena.quadroUs, pequena.movimentoUs);
    std::printf("drag frame,   %4d rows: %8.1f us (move handling %.1f us)\n", grande.linhas, grande.quadroUs, grande.movimentoUs);
    std::printf("drag frame ratio: %.2f (target <= 1.5)\n", grande.quadroUs / pequena.quadroUs);
    return 0;
}
