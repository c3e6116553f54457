// One drag frame of a list (the move handling, with the rows' culling call-back, plus
// painting the view through the stage's window) on 5,000 rows beside the same on 50 rows.
// Only rows near the window are visible, so the cost should stay flat. Measured with the
// rows in the lists' holder (ListaLinhas: culling and hit test by position) and in a
// plain holder culled by visiting every row. Run by hand:
//   QT_QPA_PLATFORM=offscreen ./build/normal/tests/bench_scroll
#include "Componentes/ScrollVertical.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Palco.h"
#include "plataforma/Tema.h"
#include "ui/ListaLinhas.h"
#include "ui/SlotBase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int LARGURA = 450;
constexpr int ALTURA = 800;
constexpr double ALTURA_LINHA = 100;

class Linha : public SlotBase {
public:
    explicit Linha(int i)
    {
        setObjectName(QStringLiteral("link%1").arg(i));
        adicionar(Forma::retangulo(0, 0, LARGURA, ALTURA_LINHA, i % 2 ? Tema::BRANCO : Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
        adicionar(Forma::arredondado(12, 12, 76, 76, 8, Tema::AZUL_CLARO), QStringLiteral("_foto"));
        auto *t = adicionar(new Texto(QStringLiteral("Produto número %1").arg(i), Tema::fonte(22, true), Tema::TEXTO), QStringLiteral("_titulo"));
        t->setPos(100, 20);
        auto *s = adicionar(new Texto(QStringLiteral("Linha de corrida · R$ 499,90"), Tema::fonte(18), Tema::CINZA_TEXTO), QStringLiteral("_sub"));
        s->setPos(100, 55);
    }
    void updateState(double yScroll, double tamanho) override { mostrarNaMargem(yScroll, tamanho, 125); }
};

class Tela : public MolduraExtended, public ControleLista {
public:
    void updateStateLista() override
    {
        if (lista) {
            lista->atualizar(scroll->getY(), ALTURA);
            return;
        }
        for (Linha *l : linhas)
            l->updateState(scroll->getY(), ALTURA);
    }
    ScrollVertical *scroll = nullptr;
    ListaLinhas *lista = nullptr;
    std::vector<Linha *> linhas;
};

qint64 tempoMovimento = 0;

// Microseconds per drag frame (median of rounds); `movimento` gets the move handling's share.
double medir(int linhas, int quadros, bool simples, double &movimento)
{
    RelogioVirtual relogio;
    Palco palco(QSize(LARGURA, ALTURA));
    auto *tela = palco.raiz()->adicionar(new Tela());
    MolduraExtended *holder = nullptr;
    if (simples) {
        holder = new MolduraExtended();
    } else {
        tela->lista = new ListaLinhas();
        holder = tela->lista;
    }
    auto *scroll = tela->adicionar(new ScrollVertical());
    tela->scroll = scroll;
    for (int i = 0; i < linhas; ++i) {
        auto *l = holder->adicionar(new Linha(i));
        l->setY(i * (ALTURA_LINHA - 2));
        tela->linhas.push_back(l);
    }
    scroll->criar(LARGURA, ALTURA, holder, true, true);
    tela->updateStateLista();
    scroll->iniciar();
    scroll->setarPosicao(std::min(2000.0, linhas * (ALTURA_LINHA - 2) / 2));

    // The app's own window paints the stage.
    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);
    QImage imagem(LARGURA, ALTURA, QImage::Format_ARGB32_Premultiplied);
    Roteador *r = palco.roteador();
    auto quadro = [&](double y) {
        QElapsedTimer t;
        t.start();
        r->mover(QPointF(200, y));
        tempoMovimento += t.nsecsElapsed();
        janela.viewport()->render(&imagem); // the view's own paint event
    };

    r->pressionar(QPointF(200, 600));
    double y = 600;
    for (int i = 0; i < 50; ++i) // warm-up
        quadro(y += (i / 10) % 2 ? 3 : -3);
    std::vector<std::pair<double, double>> rodadas;
    for (int k = 0; k < 7; ++k) {
        tempoMovimento = 0;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < quadros; ++i)
            quadro(y += (i / 20) % 2 ? 4 : -4);
        rodadas.emplace_back(double(t.nsecsElapsed()) / 1000.0 / quadros, double(tempoMovimento) / 1000.0 / quadros);
    }
    r->soltar(QPointF(200, y));
    std::sort(rodadas.begin(), rodadas.end());
    movimento = rodadas[rodadas.size() / 2].second;
    return rodadas[rodadas.size() / 2].first;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Tema::carregarFontes();
    const int quadros = 200;
    for (bool simples : {false, true}) {
        double movPoucas = 0, movMuitas = 0;
        const double poucas = medir(50, quadros, simples, movPoucas);
        const double muitas = medir(5000, quadros, simples, movMuitas);
        std::printf("%s\n", simples ? "plain holder, every row visited:" : "list holder (ListaLinhas):");
        std::printf("  drag frame, 50 rows:   %8.1f us (move handling %.1f us)\n", poucas, movPoucas);
        std::printf("  drag frame, 5000 rows: %8.1f us (move handling %.1f us)\n", muitas, movMuitas);
        std::printf("  ratio: %.2f (target <= 1.2)\n", muitas / poucas);
    }
    return 0;
}
