// Opening a championship (the matches and the ranking fetched from a loopback peer, the
// screen and every ranking row built) and one drag frame on it (the move handling with the
// rows' call-back, plus painting the view), with 5,000 ranking entries beside 50, the two
// sides alternated in one run. The drag frame should stay flat. Then the same opening in a
// fresh process with its first paint, and a drag that brings new rows in.
//
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_ranking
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
#include "training/QuizLista.h"
#include "training/QuizPartidas.h"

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
const QString PARTIDAS = QStringLiteral("/index2.php/servicos/liga/get_partidas_nao_jogadas_v3");
const QString RANKING = QStringLiteral("/index2.php/servicos/liga/get_ranking_default");

QByteArray partidas()
{
    QJsonArray p;
    for (int id : {21, 22, 23})
        p.append(QJsonObject{{"Id", id}, {"Nome", QStringLiteral("Partida %1").arg(id)},
                             {"respostas", QJsonArray{QJsonObject{{"Id", 1}, {"Pergunta", "?"}, {"Resposta0", "a"}}}}});
    return QJsonDocument(QJsonObject{{"campeonato", QJsonObject{{"Id", 11}, {"Regulamento", "<p>Regras</p>"}}}, {"partidas", p}})
        .toJson(QJsonDocument::Compact);
}

QByteArray ranking(int n)
{
    const QStringList medalhas = {"diamante", "ouro", "prata", "bronze", ""};
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject{{"nome", QStringLiteral("Participante número %1").arg(i)},
                             {"medalha", medalhas[i % medalhas.size()]},
                             {"total_questoes", 10},
                             {"acertos", 10 - i % 10},
                             {"tempo", 20000 + i}});
    const QJsonObject proprio{{"posicao", 3}, {"medalha", "ouro"}, {"total_questoes", 10}, {"acertos", 8}, {"tempo", 30000}};
    return QJsonDocument(QJsonObject{{"posicao_usuario", proprio}, {"ranking", a}}).toJson(QJsonDocument::Compact);
}

using ArrastoBench::Medida;

void medir(PeerRede &peer, Palco &palco, JanelaPalco &janela, int n, Medida &m)
{
    peer.responder(PARTIDAS, 200, partidas());
    peer.responder(RANKING, 200, ranking(n));
    QElapsedTimer t;
    t.start();
    auto *tela = palco.raiz()->adicionar(new QuizPartidas());
    tela->iniciar(0);
    while (tela->isBuscandoOuLendo() || !tela->ranking() || tela->ranking()->loading())
        QCoreApplication::processEvents();
    m.aberturaMs.push_back(double(t.nsecsElapsed()) / 1e6);
    if (tela->ranking()->linhas.size() != n) {
        std::printf("ranking incompleto: %d de %d\n", int(tela->ranking()->linhas.size()), n);
        std::exit(1);
    }
    m.quadroUs.push_back(ArrastoBench::quadroUs(palco, janela, 700));
    tela->pausar();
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
    Campeonato c;
    c.Id = QStringLiteral("11");
    c.Nome = QStringLiteral("Copa");
    c.Descricao = QStringLiteral("Um campeonato de teste.");
    QuizLista::campeonatos = {c};
    auto *peer = new PeerRede;
    Enderecos::definirServico(peer->base());
    Enderecos::definirObjetivos(peer->base());
    peer->responder(PARTIDAS, 200, partidas());
    peer->responder(RANKING, 200, ranking(total));
    inicio();
    auto *tela = palco.raiz()->adicionar(new QuizPartidas());
    tela->iniciar(0);
    while (tela->isBuscandoOuLendo() || !tela->ranking() || tela->ranking()->loading())
        QCoreApplication::processEvents();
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
    Campeonato c;
    c.Id = QStringLiteral("11");
    c.Nome = QStringLiteral("Copa");
    c.Descricao = QStringLiteral("Um campeonato de teste.");
    QuizLista::campeonatos = {c};
    PeerRede peer;
    Enderecos::definirServico(peer.base());
    Enderecos::definirObjetivos(peer.base());
    RelogioVirtual relogio;
    Palco palco(QSize(LARGURA, ALTURA));
    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);

    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    ArrastoBench::medirAquecido("championship opening", "ranking rows", rodadas,
                                [&](int n, Medida &m) { medir(peer, palco, janela, n, m); });
    AberturaBench::cabecalho();
    AberturaBench::medir(app.applicationFilePath(), QStringLiteral("ranking"), 50, 5000, rodadas);
    return 0;
}
