// A conversation's first build (the fetch from a loopback peer, reading the reply, making
// the bubbles near the window, handing the cache to its writer's thread, the first culling)
// and one drag frame on it (the move handling with the bubbles' culling call-back, plus
// painting the view), with 5,000 messages beside 50, the two sides alternated in one run.
// Then the same opening in a fresh process with its first paint, and a drag that brings new
// bubbles in (the list opens at its end, so the finger moves down, towards the earlier
// messages).
//
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_conversa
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
#include "support/ConversaTela.h"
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
QByteArray mensagens(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i) {
        QJsonObject o;
        o.insert(QStringLiteral("Id"), i + 1);
        o.insert(QStringLiteral("TicketConversaId"), 3);
        o.insert(QStringLiteral("Texto"), QStringLiteral("Mensagem %1 sobre a reposição da vitrine.<br>Segunda linha.").arg(i));
        o.insert(QStringLiteral("Proprietario"), i % 2 ? 7 : 0);
        o.insert(QStringLiteral("DataCriacao"), QStringLiteral("2026-12-20 10:00:00"));
        a.append(o);
    }
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

using ArrastoBench::Medida;

void medir(PeerRede &peer, Palco &palco, JanelaPalco &janela, int n, Medida &m)
{
    QFile::remove(Armazenamento::emPrivado(QStringLiteral("101_3_conversas.xml")));
    peer.responder(QStringLiteral("/index2.php/servicos/ticket_obter_mensagem/3/-1"), 200, mensagens(n));
    QElapsedTimer t;
    t.start();
    auto *tela = palco.raiz()->adicionar(new ConversaTela(0));
    while (tela->isLoader())
        QCoreApplication::processEvents();
    m.aberturaMs.push_back(double(t.nsecsElapsed()) / 1e6);
    ConversaTela::esperarGravacoes(); // the cache's write goes on its own thread: not in the frames
    if (tela->conversasLista.size() != n) {
        std::printf("lista incompleta\n");
        std::exit(1);
    }
    m.quadroUs.push_back(ArrastoBench::quadroUs(palco, janela, 600));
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
    Conversa c;
    c.id = 3;
    c.ativo = true;
    TicketTela::conversas = {c};
    auto *peer = new PeerRede;
    Enderecos::definirServico(peer->base());
    peer->responder(QStringLiteral("/index2.php/servicos/ticket_obter_mensagem/3/-1"), 200, mensagens(total));
    inicio();
    auto *tela = palco.raiz()->adicionar(new ConversaTela(0));
    while (tela->isLoader())
        QCoreApplication::processEvents();
}

} // namespace

using ArrastoBench::ALTURA;
using ArrastoBench::LARGURA;

int main(int argc, char **argv)
{
    if (AberturaBench::filho(argc, argv, abrir, AberturaBench::Sentido::ParaBaixo))
        return 0;
    QApplication app(argc, argv);
    QTemporaryDir raiz;
    ArrastoBench::preparar(raiz);
    Conversa c;
    c.id = 3;
    c.ativo = true;
    TicketTela::conversas = {c};
    PeerRede peer;
    Enderecos::definirServico(peer.base());
    RelogioVirtual relogio;
    Palco palco(QSize(LARGURA, ALTURA));
    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);

    ArrastoBench::medirAquecido("first build", "messages", 5,
                                [&](int n, Medida &m) { medir(peer, palco, janela, n, m); });
    AberturaBench::cabecalho();
    AberturaBench::medir(app.applicationFilePath(), QStringLiteral("conversa"), 50, 5000, 9);
    return 0;
}
