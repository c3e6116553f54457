#pragma once

// What the screen benchmarks share: their screen, storage and login, and the drag frame they
// time: a finger pressed at (300, `y`), 40 frames of
// warm-up, then 200 frames moving 4 units up and down, each the move handling through the
// router plus painting the view into an image; and the warm figures of a list's two sizes.
#include "ProcessosBench.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ArrastoBench {

constexpr int LARGURA = 640;
constexpr int ALTURA = 1060;

// The app's fonts, a 640x1060 screen, fresh storage roots in `raiz` and user 101 logged in.
inline void preparar(const QTemporaryDir &raiz)
{
    Tema::carregarFontes();
    Main::fullW = LARGURA;
    Main::fullH = ALTURA;
    Armazenamento::definirPrivado(raiz.filePath(QStringLiteral("privado")));
    Armazenamento::definirDocumentos(raiz.filePath(QStringLiteral("documentos")));
    LoginObject l;
    l.id = 101;
    Login::login = l;
}

// The mean time of one frame, in microseconds; the image is the screen's size.
inline double quadroUs(Palco &palco, JanelaPalco &janela, double y)
{
    QImage imagem(int(Main::fullW), int(Main::fullH), QImage::Format_ARGB32_Premultiplied);
    Roteador *r = palco.roteador();
    r->pressionar(QPointF(300, y));
    auto quadro = [&](int i) {
        r->mover(QPointF(300, y += (i / 20) % 2 ? 4 : -4));
        janela.viewport()->render(&imagem);
    };
    for (int i = 0; i < 40; ++i)
        quadro(i);
    const int quadros = 200;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < quadros; ++i)
        quadro(i);
    const double us = double(t.nsecsElapsed()) / 1000.0 / quadros;
    r->soltar(QPointF(300, y));
    return us;
}

using ProcessosBench::mediana;

// The warm figures of a list's two sizes in this process: each opening and its drag frame.
struct Medida {
    std::vector<double> aberturaMs;
    std::vector<double> quadroUs;
};

// `rodadas` rounds of `medir(total, medida)`, 50 rows then 5,000, and their medians: the
// opening (`abertura`, of `linhas` rows) and the drag frame, with the frames' ratio.
template<class Medir>
void medirAquecido(const char *abertura, const char *linhas, int rodadas, Medir medir)
{
    Medida pequena, grande;
    for (int k = 0; k < rodadas; ++k) {
        medir(50, pequena);
        medir(5000, grande);
    }
    std::printf("%s, %4d %s: %8.1f ms\n", abertura, 50, linhas, mediana(pequena.aberturaMs));
    std::printf("%s, %4d %s: %8.1f ms\n", abertura, 5000, linhas, mediana(grande.aberturaMs));
    std::printf("drag frame, %4d %s: %8.1f us\n", 50, linhas, mediana(pequena.quadroUs));
    std::printf("drag frame, %4d %s: %8.1f us\n", 5000, linhas, mediana(grande.quadroUs));
    std::printf("drag frame ratio: %.2f (target <= 1.2)\n", mediana(grande.quadroUs) / mediana(pequena.quadroUs));
}

} // namespace ArrastoBench
