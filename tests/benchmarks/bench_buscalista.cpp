// Building the catalogue-wide search results for a word found in every record of a
// generated 5,000-shoe catalogue, and one drag frame on them, beside a 50-row result on
// the same catalogue; the two sides alternated twice. The drag frame should stay flat.
//
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 5000 --saida /tmp/grande
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_buscalista /tmp/grande [RARE_WORD]
//
// Built with the tests, run by hand; use a Release build for figures worth comparing.
#include "ListaBench.h"

#include "Componentes/ScrollVerticalGroup.h"
#include "catalogue/BuscaLista.h"
#include "catalogue/ProdutoSlot.h"
#include "ui/PopupBusca.h"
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

Medida medir(const QString &texto, int quadros)
{
    Medida m;
    RelogioVirtual relogio;
    Palco palco(QSize(LARGURA, ALTURA));
    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);

    std::vector<double> aberturas;
    BuscaLista *lista = nullptr;
    for (int k = 0; k < 3; ++k) {
        delete lista;
        QElapsedTimer t;
        t.start();
        PopupBusca::textoDigitado = texto;
        lista = palco.raiz()->adicionar(new BuscaLista());
        lista->iniciar();
        aberturas.push_back(double(t.nsecsElapsed()) / 1e6);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    std::sort(aberturas.begin(), aberturas.end());
    m.aberturaMs = aberturas[1];
    m.linhas = int(lista->produtosLista.size());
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
    if (argc < 2) {
        std::printf("uso: bench_buscalista PASTA_GRANDE [PALAVRA_RARA]\n");
        return 2;
    }
    QTemporaryDir raiz;
    ListaBench::preparar(raiz);

    if (!ListaBench::lerCatalogo(QString::fromLocal8Bit(argv[1])))
        return 1;
    // A word in every record, and a name that only some 50 shoes have.
    const QString todos = QStringLiteral("natural"), poucos = QString::fromLocal8Bit(argc > 2 ? argv[2] : "trekking");
    Medida pequena, grande;
    for (int volta = 0; volta < 2; ++volta) {
        const Medida p = medir(poucos, 200);
        const Medida g = medir(todos, 200);
        if (volta == 0 || p.quadroUs < pequena.quadroUs)
            pequena = p;
        if (volta == 0 || g.quadroUs < grande.quadroUs)
            grande = g;
    }
    std::printf("results built, %4d rows: %8.1f ms\n", pequena.linhas, pequena.aberturaMs);
    std::printf("results built, %4d rows: %8.1f ms\n", grande.linhas, grande.aberturaMs);
    std::printf("drag frame,   %4d rows: %8.1f us (move handling %.1f us)\n", pequena.linhas, pequena.quadroUs, pequena.movimentoUs);
    std::printf("drag frame,   %4d rows: %8.1f us (move handling %.1f us)\n", grande.linhas, grande.quadroUs, grande.movimentoUs);
    std::printf("drag frame ratio: %.2f (target <= 1.5)\n", grande.quadroUs / pequena.quadroUs);
    return 0;
}
