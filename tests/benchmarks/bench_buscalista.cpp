// The catalogue-wide search results for a word on a generated 5,000-shoe catalogue, beside
// the yardstick of a user's wait, the opening of the 30-row shoe list of a 60-shoe
// catalogue: a rare word (a name some 50 shoes have) and a word in every record. Each side
// runs in a fresh process, the sides alternating: the first opening in the process and its
// paint, the warm median of later openings (each a new screen, as every search from the
// main menu is), and a long drag on the results (new rows come in).
//
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 5000 --saida /tmp/grande
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 60 --saida /tmp/pequeno
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_buscalista /tmp/grande /tmp/pequeno [PARES] [PALAVRA_RARA]
//
// PARES: rounds of the three sides (3 by default). Built with the tests, run by hand; use
// a Release build for figures worth comparing.
#include "ListaBench.h"
#include "ProcessosBench.h"

#include "Componentes/ScrollVerticalGroup.h"
#include "catalogue/BuscaLista.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoSlot.h"
#include "ui/PopupBusca.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Tema.h"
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

// One side, in this process: the catalogue of `pasta` read; the search results for
// `palavra`, or the shoe list when `palavra` is empty, opened and dragged. Prints rows,
// first opening, its paint, warm opening (ms), drag frame, slowest frame (us).
int lado(const QString &pasta, const QString &palavra)
{
    QTemporaryDir raiz;
    ListaBench::preparar(raiz);
    if (!ListaBench::lerCatalogo(pasta))
        return 1;
    RelogioVirtual relogio;
    Palco palco(QSize(LARGURA, ALTURA));
    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);

    ListaBench::Arrasto d;
    std::vector<double> r;
    if (palavra.isEmpty()) {
        const auto a = ListaBench::abrir<ProdutoLista>(
            janela, 4, [&] { return ListaBench::abrirProdutoLista(palco); }, [](ProdutoLista *lista) { delete lista; });
        a.tela->fecharCombo();
        d = ListaBench::arrastar(palco, janela);
        r = {double(a.tela->produtosLista.size()), a.primeiraMs, a.pinturaMs, a.mornaMs};
        delete a.tela;
    } else {
        const auto a = ListaBench::abrir<BuscaLista>(
            janela, 4,
            [&] {
                PopupBusca::textoDigitado = palavra;
                auto *lista = palco.raiz()->adicionar(new BuscaLista());
                lista->iniciar();
                return lista;
            },
            [](BuscaLista *lista) { delete lista; });
        d = ListaBench::arrastar(palco, janela);
        r = {double(a.tela->produtosLista.size()), a.primeiraMs, a.pinturaMs, a.mornaMs};
        delete a.tela;
    }
    r.push_back(d.quadroUs);
    r.push_back(d.piorUs);
    ProcessosBench::relatar(r);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (const auto args = ProcessosBench::argumentosDoLado(argc, argv))
        return lado(args->value(0), args->value(1));
    if (argc < 3) {
        std::printf("uso: bench_buscalista PASTA_GRANDE PASTA_PEQUENA [PARES] [PALAVRA_RARA]\n");
        return 2;
    }
    const int pares = argc > 3 ? std::max(1, atoi(argv[3])) : 3;
    const QString grande = QString::fromLocal8Bit(argv[1]), pequena = QString::fromLocal8Bit(argv[2]);
    // A name that only some 50 shoes have, and a word in every record.
    const QString rara = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("trekking");
    const auto r = ProcessosBench::alternar({{pequena}, {grande, rara}, {grande, QStringLiteral("natural")}}, pares);
    if (r.empty())
        return 1;
    using ProcessosBench::mediana;
    std::printf("medians of %d fresh processes per side, alternated:\n", pares);
    std::printf("                         rows   first opening  its paint  warm opening  drag frame  slowest frame\n");
    const char *nomes[] = {"shoe list, 60 shoes   ", "results, rare word    ", "results, common word  "};
    for (std::size_t k = 0; k < r.size(); ++k)
        std::printf("  %s %4.0f   %10.1f ms  %6.1f ms  %9.1f ms  %7.0f us  %10.0f us\n", nomes[k], mediana(r[k], 0),
                    mediana(r[k], 1), mediana(r[k], 2), mediana(r[k], 3), mediana(r[k], 4), mediana(r[k], 5));
    for (std::size_t k = 1; k < r.size(); ++k)
        std::printf("%s/ shoe list, pair by pair: first opening %.2f, first paint %.2f, warm opening %.2f (target <= 1.5)\n",
                    nomes[k], ProcessosBench::razao(r[k], r[0], 1), ProcessosBench::razao(r[k], r[0], 2),
                    ProcessosBench::razao(r[k], r[0], 3));
    return 0;
}
