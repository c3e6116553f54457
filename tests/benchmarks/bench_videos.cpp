// The videos list on a generated catalogue: one drag frame (the move handling with the
// rows' culling call-back, plus painting the stage's window) with 5,000 videos beside 50,
// the two sizes alternated in one run, and the time to build each list. Run by hand in
// the Release build:
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_videos
#include "content/TendenciaLista.h"
#include "data/Video.h"
#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int LARGURA = 450;
constexpr int ALTURA = 800;

// Replaces the shared App::videos that the list reads, so it must run before a list is built. Ids
// start at 1, and twenty neighbours share a category: 50 videos fill categories 0 to 2, while 5000
// fill 0 to 249.
void gerar(int total)
{
    App::videos.clear();
    for (int i = 0; i < total; ++i) {
        Video v;
        v.id = i + 1;
        v.nome = QStringLiteral("Vídeo de treino número %1").arg(i);
        v.categoria = QStringLiteral("Categoria %1").arg(i / 20);
        v.novidade = i % 7 == 0 ? QStringLiteral("S") : QStringLiteral("N");
        App::videos.push_back(v);
    }
}

struct Medida {
    double quadro = 0;    // microseconds per drag frame (median of rounds)
    double montagem = 0;  // milliseconds to build the list
};

// The build clock stops before the window exists, so painting is not counted in montagem. The drag
// frames are timed afterwards on that same list.
Medida medir(int total, int quadros)
{
    gerar(total);
    RelogioVirtual relogio;
    Palco palco(QSize(LARGURA, ALTURA));
    Medida m;
    QElapsedTimer t;
    t.start();
    auto *lista = palco.raiz()->adicionar(new VideosLista());
    lista->iniciar();
    m.montagem = double(t.nsecsElapsed()) / 1e6;
    // Both sizes start the drag at the same offset: 50 videos give 2200, which the cap turns into
    // 2000, and 5000 are capped as well.
    lista->scroll()->setarPosicao(std::min(2000.0, total * 88.0 / 2));

    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);
    QImage imagem(LARGURA, ALTURA, QImage::Format_ARGB32_Premultiplied);
    Roteador *r = palco.roteador();
    auto quadro = [&](double y) {
        r->mover(QPointF(200, y));
        janela.viewport()->render(&imagem);
    };
    // The press starts the drag that the moves continue. The 50 frames after it are a warm-up
    // outside the clock; they swing 30 units up and down and leave y at 570.
    r->pressionar(QPointF(200, 600));
    double y = 600;
    for (int i = 0; i < 50; ++i)
        quadro(y += (i / 10) % 2 ? 3 : -3);
    std::vector<double> rodadas;
    for (int k = 0; k < 7; ++k) {
        QElapsedTimer q;
        q.start();
        // With 200 frames the direction flips every 20, so y swings 80 units and ends each round
        // where it began. Every round thus covers the same stretch of the list.
        for (int i = 0; i < quadros; ++i)
            quadro(y += (i / 20) % 2 ? 4 : -4);
        rodadas.push_back(double(q.nsecsElapsed()) / 1000.0 / quadros);
    }
    r->soltar(QPointF(200, y));
    std::sort(rodadas.begin(), rodadas.end());
    // The fourth of seven sorted rounds is the median, so one disturbed round does not move the
    // figure.
    m.quadro = rodadas[rodadas.size() / 2];
    lista->limpar();
    delete lista;
    return m;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Tema::carregarFontes();
    Main::fullW = LARGURA;
    Main::fullH = ALTURA;
    const int quadros = 200;
    std::vector<double> poucas, muitas, montarPoucas, montarMuitas;
    for (int vez = 0; vez < 3; ++vez) {
        const Medida a = medir(50, quadros);
        const Medida b = medir(5000, quadros);
        poucas.push_back(a.quadro);
        muitas.push_back(b.quadro);
        montarPoucas.push_back(a.montagem);
        montarMuitas.push_back(b.montagem);
    }
    // Sorting the three turns puts their median at index 1, which the lines below print.
    for (auto *v : {&poucas, &muitas, &montarPoucas, &montarMuitas})
        std::sort(v->begin(), v->end());
    std::printf("videos list, drag frame:  50 videos %8.1f us, 5000 videos %8.1f us, ratio %.2f (target <= 1.5)\n",
                poucas[1], muitas[1], muitas[1] / poucas[1]);
    std::printf("videos list, build:       50 videos %8.1f ms, 5000 videos %8.1f ms\n", montarPoucas[1], montarMuitas[1]);
    return 0;
}
