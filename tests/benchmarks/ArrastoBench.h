#pragma once

// What the screen benchmarks share: their screen, storage and login, and the drag frame they
// time: a finger pressed at (300, `y`), 40 frames of
// warm-up, then 200 frames moving 4 units up and down, each the move handling through the
// router plus painting the view into an image; and the median of a benchmark's rounds.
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

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace ArrastoBench
