// Opening the shoe list (building every row and header, the first culling) and a long
// drag on it (the move handling with the rows' culling call-back, painting the view, the
// event loop; new rows come in), on a generated 5,000-shoe catalogue beside a 60-shoe one.
// Each side runs in a fresh process, the sides alternating: the first opening in the
// process and its paint, the warm median of later openings, the drag's mean and slowest
// frame. Only rows near the window are visible and no photo loads outside it, so the drag
// should stay flat.
//
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 5000 --saida /tmp/grande
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 60 --saida /tmp/pequeno
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_produtolista /tmp/grande /tmp/pequeno [PARES]
//
// PARES: rounds of the two sides (3 by default). Built with the tests, run by hand; use a
// Release build for figures worth comparing.
#include "ListaBench.h"
#include "ProcessosBench.h"

#include "Componentes/ScrollVerticalGroup.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoSlot.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Tema.h"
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

// One side, in this process: the catalogue of `pasta` read, the list opened and dragged.
// Prints rows, first opening, its paint, warm opening (ms), drag frame, slowest frame (us),
// and the resident set before and with the list open (MiB).
int lado(const QString &pasta)
{
    QTemporaryDir raiz;
    ListaBench::preparar(raiz);
    if (!ListaBench::lerCatalogo(pasta))
        return 1;
    RelogioVirtual relogio;
    Palco palco(QSize(LARGURA, ALTURA));
    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);

    const double rssAntes = rssMiB();
    double rssDepois = 0;
    const auto a = ListaBench::abrir<ProdutoLista>(
        janela, 4,
        [&] {
            ProdutoLista *lista = ListaBench::abrirProdutoLista(palco);
            if (rssDepois == 0)
                rssDepois = rssMiB(); // the first opening, before any list was freed
            return lista;
        },
        [](ProdutoLista *lista) { delete lista; });
    a.tela->fecharCombo();
    const ListaBench::Arrasto d = ListaBench::arrastar(palco, janela);
    ProcessosBench::relatar({double(a.tela->produtosLista.size()), a.primeiraMs, a.pinturaMs, a.mornaMs, d.quadroUs,
                             d.piorUs, rssAntes, rssDepois});
    delete a.tela;
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (const auto args = ProcessosBench::argumentosDoLado(argc, argv))
        return lado(args->value(0));
    if (argc < 3) {
        std::printf("uso: bench_produtolista PASTA_GRANDE PASTA_PEQUENA [PARES]\n");
        return 2;
    }
    const int pares = argc > 3 ? std::max(1, atoi(argv[3])) : 3;
    const auto r = ProcessosBench::alternar({{QString::fromLocal8Bit(argv[2])}, {QString::fromLocal8Bit(argv[1])}}, pares);
    if (r.empty())
        return 1;
    ListaBench::relatarLados("shoe list", r, pares, 1.2);
    using ProcessosBench::mediana;
    std::printf("RSS with %.0f rows: %.1f MiB before opening, %.1f MiB open (ratio %.2f)\n", mediana(r[1], 0),
                mediana(r[1], 6), mediana(r[1], 7), mediana(r[1], 7) / mediana(r[1], 6));
    return 0;
}
