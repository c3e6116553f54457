// Opening the conversation list (the fetch from a loopback peer, reading the reply,
// building every row, writing the cache, the first culling) and one drag frame on it (the
// move handling with the rows' culling call-back, plus painting the view), with 5,000
// conversations beside 50, the two sides alternated in one run. Only rows within 125 units
// of the window show, so the drag frame should stay flat. Then the same opening in a fresh
// process with its first paint, and a drag that brings new rows in (from the list's top:
// the list opens at its end, so the child run moves it to the top before the paint).
//
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_ticket
//
// Built with the tests, run by hand; use a Release build for figures worth comparing.
#include "AberturaBench.h"
#include "ArrastoBench.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Tema.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "support/TicketTela.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const QString LISTA = QStringLiteral("/index2.php/servicos/ticket_buscar_conversas/101");

QByteArray conversas(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i) {
        QJsonObject o;
        o.insert(QStringLiteral("Id"), i + 1);
        o.insert(QStringLiteral("Nome"), QStringLiteral("Conversa número %1 sobre a vitrine").arg(i));
        o.insert(QStringLiteral("Ativo"), i == n - 1 ? QStringLiteral("1") : QStringLiteral("0"));
        o.insert(QStringLiteral("DataCriacao"), QStringLiteral("2026-05-12 10:00:00"));
        o.insert(QStringLiteral("TemMensagemParaLer"), i % 7 == 0 ? 1 : 0);
        a.append(o);
    }
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

using ArrastoBench::Medida;

void medir(PeerRede &peer, Palco &palco, JanelaPalco &janela, int n, Medida &m)
{
    peer.responder(LISTA, 200, conversas(n));
    QElapsedTimer t;
    t.start();
    auto *tela = palco.raiz()->adicionar(new TicketTela());
    while (tela->isLoader())
        QCoreApplication::processEvents();
    m.aberturaMs.push_back(double(t.nsecsElapsed()) / 1e6);
    if (tela->linhas().size() != n) {
        std::printf("lista incompleta: %d de %d\n", int(tela->linhas().size()), n);
        std::exit(1);
    }
    m.quadroUs.push_back(ArrastoBench::quadroUs(palco, janela, 700));
    tela->limpar();
    delete tela;
    QCoreApplication::processEvents();
}

// The child run of the fresh-process figures: the peer and the screen stay up for the drag.
void abrir(Palco &palco, const QString &, int total, const std::function<void()> &inicio)
{
    auto *raiz = new QTemporaryDir;
    ArrastoBench::preparar(*raiz);
    Main::fullW = AberturaBench::LARGURA;
    Main::fullH = AberturaBench::ALTURA;
    auto *peer = new PeerRede;
    Enderecos::definirServico(peer->base());
    peer->responder(LISTA, 200, conversas(total));
    inicio();
    auto *tela = palco.raiz()->adicionar(new TicketTela());
    while (tela->isLoader())
        QCoreApplication::processEvents();
    tela->scroll()->setarPosicao(0);
    tela->updateStateLista();
}

} // namespace

using ArrastoBench::ALTURA;
using ArrastoBench::LARGURA;

int main(int argc, char **argv)
{
    if (AberturaBench::filho(argc, argv, abrir))
        return 0;
    QApplication app(argc, argv);
    QTemporaryDir raiz;
    ArrastoBench::preparar(raiz);
    PeerRede peer;
    Enderecos::definirServico(peer.base());
    RelogioVirtual relogio;
    Palco palco(QSize(LARGURA, ALTURA));
    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);

    ArrastoBench::medirAquecido("list opening", "rows", 7, [&](int n, Medida &m) { medir(peer, palco, janela, n, m); });
    AberturaBench::cabecalho();
    AberturaBench::medir(app.applicationFilePath(), QStringLiteral("conversas"), 50, 5000, 5);
    return 0;
}
