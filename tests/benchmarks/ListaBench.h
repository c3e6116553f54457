#pragma once

// What the list benchmarks share: the storage and screen they run on, the catalogue read,
// and the drag that times one frame (the move handling through the router, then painting
// the view into an image).
#include "CatalogoTeste.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <utility>
#include <vector>

namespace ListaBench {

constexpr int LARGURA = 640;
constexpr int ALTURA = 1060;

// The app's fonts, a 640x1060 screen and fresh storage roots in `raiz`.
inline void preparar(const QTemporaryDir &raiz)
{
    Tema::carregarFontes();
    Main::fullW = LARGURA;
    Main::fullH = ALTURA;
    Armazenamento::definirPrivado(raiz.filePath(QStringLiteral("privado")));
    Armazenamento::definirDocumentos(raiz.filePath(QStringLiteral("documentos")));
}

// Reads the generated catalogue in `origem` (or its arquivos/xml) as a seller ("VL").
inline bool lerCatalogo(QString origem)
{
    if (QDir(origem + QStringLiteral("/arquivos/xml")).exists())
        origem += QStringLiteral("/arquivos/xml");
    CatalogoTeste::zerar();
    CatalogoTeste::entrarComo(QStringLiteral("VL"));
    if (!CatalogoTeste::instalar(origem))
        return false;
    LeitorCatalogo leitor;
    leitor.iniciarSequenciaLeituraXML();
    return CatalogoTeste::esperarFim(leitor, 10000000).has_value();
}

struct Arrasto {
    double quadroUs = 0;    // a whole frame
    double movimentoUs = 0; // its move handling
};

// A finger pressed at (300, 700) on the stage that shows the list, a warm-up of 50 frames,
// then 7 rounds of `quadros` frames moving 4 up and down; the median round.
inline Arrasto arrastar(Palco &palco, JanelaPalco &janela, int quadros)
{
    QImage imagem(LARGURA, ALTURA, QImage::Format_ARGB32_Premultiplied);
    Roteador *r = palco.roteador();
    qint64 movimento = 0;
    auto quadro = [&](double y) {
        QElapsedTimer t;
        t.start();
        r->mover(QPointF(300, y));
        movimento += t.nsecsElapsed();
        janela.viewport()->render(&imagem);
    };
    r->pressionar(QPointF(300, 700));
    double y = 700;
    for (int i = 0; i < 50; ++i) // warm-up
        quadro(y += (i / 10) % 2 ? 3 : -3);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    std::vector<std::pair<double, double>> rodadas;
    for (int k = 0; k < 7; ++k) {
        movimento = 0;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < quadros; ++i)
            quadro(y += (i / 20) % 2 ? 4 : -4);
        rodadas.emplace_back(double(t.nsecsElapsed()) / 1000.0 / quadros, double(movimento) / 1000.0 / quadros);
    }
    r->soltar(QPointF(300, y));
    std::sort(rodadas.begin(), rodadas.end());
    return {rodadas[rodadas.size() / 2].first, rodadas[rodadas.size() / 2].second};
}

} // namespace ListaBench
