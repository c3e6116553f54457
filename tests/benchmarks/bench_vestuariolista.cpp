// Opening the apparel list (building every row and header and the combo, the first
// culling) and a long drag on it (the move handling with the rows' culling call-back,
// painting the view, the event loop; new rows come in), on a generated catalogue of 5,000
// apparel items beside one of 40. Each side runs in a fresh process, the sides
// alternating: the first opening in the process and its paint, the warm median of later
// openings, the drag's mean and slowest frame. The drag should stay flat.
//
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 40 --vestuario 5000 --saida /tmp/vgrande
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 40 --vestuario 40 --saida /tmp/vpequeno
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_vestuariolista /tmp/vgrande /tmp/vpequeno [PARES]
//
// PARES: rounds of the two sides (3 by default). Built with the tests, run by hand; use a
// Release build for figures worth comparing.
#include "ListaBench.h"
#include "ProcessosBench.h"

#include "Componentes/ScrollVerticalGroup.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/VestuarioLista.h"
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

// One side, in this process: the catalogue of `pasta` read, the list opened and dragged.
// Prints rows, first opening, its paint, warm opening (ms), drag frame, slowest frame (us).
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

    const auto a = ListaBench::abrir<VestuarioLista>(
        janela, 4,
        [&] {
            auto *lista = palco.raiz()->adicionar(new VestuarioLista());
            lista->iniciar();
            lista->updateTitulo(QStringLiteral("TODOS"));
            return lista;
        },
        [](VestuarioLista *lista) { delete lista; });
    a.tela->fecharCombo();
    const ListaBench::Arrasto d = ListaBench::arrastar(palco, janela);
    ProcessosBench::relatar({double(a.tela->vestuariosLista.size()), a.primeiraMs, a.pinturaMs, a.mornaMs, d.quadroUs,
                             d.piorUs});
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
        std::printf("uso: bench_vestuariolista PASTA_GRANDE PASTA_PEQUENA [PARES]\n");
        return 2;
    }
    const int pares = argc > 3 ? std::max(1, atoi(argv[3])) : 3;
    const auto r = ProcessosBench::alternar({{QString::fromLocal8Bit(argv[2])}, {QString::fromLocal8Bit(argv[1])}}, pares);
    if (r.empty())
        return 1;
    ListaBench::relatarLados("apparel list", r, pares, 1.5);
    return 0;
}
