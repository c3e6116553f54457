// The championship screen as the controller opens it, against a loopback peer: matches
// hidden by stored results, the regulation and its acceptance file, the failed states.

#include "../shell/TelasTeste.h"
#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "Componentes/ScrollVertical.h"
#include "account/Login.h"
#include "data/LocalFiles.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "training/QuizLista.h"
#include "training/QuizPartidas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThreadPool>

namespace {
constexpr int W = 640;
constexpr int H = 1060;
const QString PARTIDAS = QStringLiteral("/index2.php/servicos/liga/get_partidas_nao_jogadas_v3");

// Matches 21, 22 and 23, each with one question. The regulation and the championship id are
// QJsonValue so that a test can send null, or text where a number is usual.
QByteArray resposta(const QJsonValue &regulamento = "<p>Regras</p>", const QJsonValue &idCampeonato = 11)
{
    QJsonArray p;
    for (int id : {21, 22, 23})
        p.append(QJsonObject{{"Id", id}, {"Nome", QStringLiteral("Partida %1").arg(id)},
                             {"respostas", QJsonArray{QJsonObject{{"Id", 1}, {"Pergunta", "?"}, {"Resposta0", "a"}}}}});
    return QJsonDocument(QJsonObject{{"campeonato", QJsonObject{{"Id", idCampeonato}, {"Regulamento", regulamento}}}, {"partidas", p}})
        .toJson(QJsonDocument::Compact);
}

// The ids are passed as text, which lets a test store "011" and check that it still equals 11. The
// question, answer and time are fixed because the filter tests do not vary them.
QuizResultado r(const QString &u, const QString &c, const QString &p)
{
    return {u, c, p, "1", "0", "100"};
}
} // namespace

// Each test opens the championship at index 0 of QuizLista::campeonatos, set in init, and follows
// it through taps. Stored results and acceptances are files of the temporary environment, so a
// test begins with neither.
class TesteQuizPartidas : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<PeerRede> m_peer;
    QPointer<App> m_app;

    QuizPartidas *tela() const { return qobject_cast<QuizPartidas *>(m_app->tela("quizPartidas")); }
    // Taps the middle of the item's local bounds, mapped to the scene at that moment, so it still
    // hits after the list has moved.
    void tocarNoCentro(QGraphicsObject *item)
    {
        QVERIFY(item);
        m_palco->roteador()->tocar(item->mapToScene(Exibicao::limitesLocais(item).center()));
    }
    // Opens the championship and returns once both flags are down: the screen's loading state, and
    // the fetch or read behind it. The rows are not final before that. The ranking has its own
    // request and is not awaited here.
    void abrir(int status, const QByteArray &corpo)
    {
        m_peer->responder(PARTIDAS, status, corpo);
        m_app->onAbrirQuizPartida(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, 0));
        QVERIFY(tela());
        QTRY_VERIFY(!tela()->loading() && !tela()->isBuscandoOuLendo());
    }
    // One entry for each line in the file, duplicates included. The empty piece after the last
    // line end is skipped.
    QStringList aceites() const
    {
        return LocalFiles::ler(QuizPartidas::ARQUIVO_ACEITES, false).texto.split("\r\n", Qt::SkipEmptyParts);
    }
    // Null while no match is open, which the tests use to show that a tap opened nothing.
    QuizTelaTeste *partida() const { return dynamic_cast<QuizTelaTeste *>(m_app->tela("quizTela")); }

private slots:
    void initTestCase()
    {
        Main::idleTime = 800;
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        m_peer = std::make_unique<PeerRede>();
        Enderecos::definirServico(m_peer->base());
        // Here the objectives service is the peer too, unlike in the list's tests, so tests that
        // count requests filter them by path.
        Enderecos::definirObjetivos(m_peer->base());
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        Login::login->id = 7;
        App::fabricas = FabricasTelas::registradas();
        // Replaced after the registered set is restored, otherwise that assignment would overwrite
        // it.
        App::fabricas.quizTela = [] { return new QuizTelaTeste; };
        App::telas.clear();
        m_app = new App;
        m_palco->raiz()->adicionar(m_app.data());
        m_app->criarMenuPrincipal();
        // Its Id equals the default championship id in resposta, so the screen and the reply speak
        // of the same one.
        Campeonato c;
        c.Id = "11";
        c.Nome = "Copa";
        c.DataInicio = "2026-02-01";
        c.DataEncerramento = "2027-03-31";
        QuizLista::campeonatos = {c};
        // The results list is static; without this, matches stored by an earlier test would stay
        // hidden here.
        ControleQuiz::reiniciar();
        Rastro::limpar();
    }
    void cleanup()
    {
        delete m_app.data();
        App::telas.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_palco.reset();
        // Background work must end before the clock, the peer and the temporary files are
        // released.
        QThreadPool::globalInstance()->waitForDone();
        m_relogio.reset();
        m_peer.reset();
        CatalogoTeste::zerar();
        m_estado.reset();
        ControleQuiz::reiniciar();
        m_ambiente.reset();
        Enderecos::definirServico(QString());
        Enderecos::definirObjetivos(QString());
    }

    // A stored result hides its match, by value and whoever played it; another
    // championship's result with the same match id does not.
    void filtragem()
    {
        // The first record hides 22 although user 99 played it, the second hides 23 because "011"
        // equals 11 by value, and the third belongs to championship 12, so 21 remains.
        ControleQuiz::listaResultados = {r("99", "11", "22"), r("7", "011", "23"), r("7", "12", "21")};
        // Saved as well as kept in memory, so a read of the file gives the same three records.
        QVERIFY(ControleQuiz::gravarXML());
        abrir(200, resposta());
        QuizPartidas *t = tela();
        QCOMPARE(m_peer->pedidos(PARTIDAS).first().campo("CampeonatoId"), "11");
        QCOMPARE(QuizPartidas::quizLista.size(), 1);
        QCOMPARE(QuizPartidas::quizLista[0].id, 21);
        QCOMPARE(QuizPartidas::quizLista[0].idCampeonato, 11);
        QCOMPARE(t->linhas.size(), 1);
        QCOMPARE(t->linhas[0]->subtitulo()->toPlainText(), QStringLiteral("1 questões."));
        QCOMPARE(t->partidasTXT()->toPlainText(), QuizPartidas::COM_PARTIDAS);
        QCOMPARE(t->tituloTXT()->toPlainText(), QStringLiteral("COPA"));
        QCOMPARE(t->datasTXT()->toPlainText(), QStringLiteral("DURAÇÃO: de 01/02/2026 a 31/03/2027"));
        QVERIFY(t->ranking());
        // The ranking starts 8 units below the last match row, so its place depends on how many
        // matches the filter leaves.
        QCOMPARE(t->ranking()->y(), t->linhas[0]->y() + QuizSlot::ALTURA + 8);
        QVERIFY(Rastro::chamadas().contains("ObjetivosControle::verificar LIGA 11"));
    }

    // With each match already played the screen is not in a failed state: it shows the text for no
    // matches and still offers the ranking.
    void todasJogadas()
    {
        ControleQuiz::listaResultados = {r("7", "11", "21"), r("7", "11", "22"), r("7", "11", "23")};
        QVERIFY(ControleQuiz::gravarXML());
        abrir(200, resposta());
        QCOMPARE(tela()->linhas.size(), 0);
        QCOMPARE(tela()->partidasTXT()->toPlainText(), QuizPartidas::SEM_PARTIDAS);
        QVERIFY(tela()->ranking());
    }

    // "FECHAR" writes the line but the build's flag stays; "NÃO ACEITO" writes nothing and
    // opens nothing; after a rebuild rows open at once; "ACEITO" opens the tapped row.
    void regulamento()
    {
        abrir(200, resposta());
        QuizPartidas *t = tela();
        // Opened from its button the regulation is for reading and has a single closing button;
        // opened by tapping a row it asks for yes or no.
        tocarNoCentro(t->regulamentoBTN()->filho<QGraphicsObject>("_regulamentoArea"));
        QVERIFY(t->isTermoUsoAberto());
        QCOMPARE(t->termo()->texto(), QStringLiteral("<p>Regras</p>"));
        tocarNoCentro(t->termo()->filho<QGraphicsObject>("_okBTN"));
        QVERIFY(!t->isTermoUsoAberto());
        // A line is the user id, an underscore and the championship id.
        QCOMPARE(aceites(), QStringList{"7_11"});
        // The line is in the file, but this screen keeps the flag it was built with, so the next
        // tap on a row still asks.
        QVERIFY(!t->isAceito);
        tocarNoCentro(t->linhas[2]);
        QVERIFY(t->isTermoUsoAberto());
        tocarNoCentro(t->termo()->filho<QGraphicsObject>("_naoBTN"));
        QVERIFY(!partida());
        QCOMPARE(aceites(), QStringList{"7_11"});
        tocarNoCentro(t->linhas[2]);
        tocarNoCentro(t->termo()->filho<QGraphicsObject>("_simBTN"));
        QVERIFY(partida());
        QCOMPARE(partida()->indice, 2);
        // Accepting appends without looking for an existing line, so the same pair appears twice.
        QCOMPARE(aceites(), (QStringList{"7_11", "7_11"}));

        // Back from the match: rebuilt, accepted, a row opens at once.
        m_app->onBarraVoltar();
        // Deletions pending from the way back run now, before tela() is looked up again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pointer is tested first, because the screen may not exist yet while it is rebuilt.
        QTRY_VERIFY(tela() && tela()->isVisible() && !tela()->loading() && tela()->isAceito);
        // The rebuild fetched the matches again instead of reusing the first reply.
        QCOMPARE(m_peer->pedidos(PARTIDAS).size(), 2);
        tocarNoCentro(tela()->linhas[0]);
        QVERIFY(partida());
        QCOMPARE(partida()->indice, 0);
    }

    // Only an id of ASCII digits is written to, or matched in, the acceptances file: an id
    // carrying a line end and a second pair must not make another championship accepted.
    void aceiteSoDeDigitos_data()
    {
        QTest::addColumn<QString>("id");
        // The same value says whether the line is written and whether the id is later found as
        // accepted.
        QTest::addColumn<bool>("grava");
        QTest::newRow("dígitos") << "77" << true;
        // Written as it stands, this id would give the lines "7_9" and "42_77", and the second
        // would count as user 42 accepting championship 77.
        QTest::newRow("linha injetada") << "9\r\n42_77" << false;
        QTest::newRow("LF injetado") << "9\n42_77" << false;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("negativo") << "-3" << false;
        QTest::newRow("fração") << "11.5" << false;
        QTest::newRow("branco") << " 11" << false;
        // Unicode classes these characters as decimal digits, so a check built on QChar::isDigit
        // would let them through.
        QTest::newRow("dígitos árabes") << QStringLiteral("\u0661\u0662") << false;
    }
    void aceiteSoDeDigitos()
    {
        QFETCH(QString, id);
        QFETCH(bool, grava);
        QuizPartidas::registrarAceite(id);
        QCOMPARE(aceites(), grava ? QStringList{"7_" + id} : QStringList{});
        QCOMPARE(QuizPartidas::isAceitoNoArquivo(id), grava);
        Login::login->id = 42;
        // Also holds in the "77" row, where the file does contain "7_77": an acceptance belongs to
        // the user who gave it.
        QVERIFY(!QuizPartidas::isAceitoNoArquivo(QStringLiteral("77")));
        Login::login->id = 7;
        // A line already in the file with such an id matches nothing either.
        QVERIFY(LocalFiles::append(QuizPartidas::ARQUIVO_ACEITES, "7_" + id + "\r\n"));
        // The line was appended directly, past registrarAceite, so this checks that the lookup
        // itself rejects the id and does not rely on the file having been written correctly.
        QCOMPARE(QuizPartidas::isAceitoNoArquivo(id), grava);
    }

    // A championship whose id is not all digits: the regulation still closes, nothing is
    // written.
    void regulamentoComIdEstranho()
    {
        abrir(200, resposta("<p>Regras</p>", "9\r\n42_77"));
        QuizPartidas *t = tela();
        tocarNoCentro(t->regulamentoBTN()->filho<QGraphicsObject>("_regulamentoArea"));
        QVERIFY(t->isTermoUsoAberto());
        tocarNoCentro(t->termo()->filho<QGraphicsObject>("_okBTN"));
        QVERIFY(!t->isTermoUsoAberto());
        // Stronger than an empty list: the file was not even created.
        QVERIFY(!LocalFiles::isExiste(QuizPartidas::ARQUIVO_ACEITES));
    }

    // A null regulation opens as an empty text, so the button still works.
    void regulamentoNulo()
    {
        abrir(200, resposta(QJsonValue()));
        tocarNoCentro(tela()->regulamentoBTN()->filho<QGraphicsObject>("_regulamentoArea"));
        QCOMPARE(tela()->termo()->texto(), QString());
    }

    // Only the ranking rows within 125 units of the window show, also after a drag; a row
    // is built when it first shows.
    void rankingPertoDaJanela()
    {
        QJsonArray ranking;
        for (int i = 0; i < 60; ++i)
            ranking.append(QJsonObject{{"nome", QStringLiteral("P%1").arg(i)}, {"medalha", ""}, {"total_questoes", 1}, {"acertos", 1}, {"tempo", 0}});
        // Registered before the screen opens, because the ranking asks for its own data separately
        // from the matches.
        m_peer->responder("/index2.php/servicos/liga/get_ranking_default", 200,
                          QJsonDocument(QJsonObject{{"posicao_usuario", QJsonObject{{"posicao", 0}}}, {"ranking", ranking}})
                              .toJson(QJsonDocument::Compact));
        abrir(200, resposta());
        QuizPartidas *t = tela();
        QTRY_VERIFY(t->ranking() && t->ranking()->linhas.size() == 60);
        auto *scroll = t->filho<ScrollVertical>("_scroll");
        QVERIFY(scroll);
        // A row's top in the window is the sum of the scroll offset, the ranking's place and the
        // row's place. Both limits are exclusive: a top at -124 shows, one at -125 does not.
        auto conferir = [&] {
            int visiveis = 0;
            for (RankingSlot *l : std::as_const(t->ranking()->linhas)) {
                const double topo = scroll->getY() + t->ranking()->y() + l->y();
                QCOMPARE(l->isVisible(), -125 < topo && topo < scroll->alturaJanela() + 125);
                // The rule runs one way: a visible row must be built, but a built row may be
                // hidden again after scrolling.
                QVERIFY(!l->isVisible() || l->isConstruida());
                visiveis += l->isVisible();
            }
            // Guards against a check that passes because no row shows, or because nearly all of
            // them do.
            QVERIFY(visiveis > 0 && visiveis < 30);
        };
        conferir();
        // Before any scrolling, most of the 60 rows have not been built.
        QVERIFY(std::count_if(t->ranking()->linhas.cbegin(), t->ranking()->linhas.cend(),
                              [](const RankingSlot *l) { return l->isConstruida(); }) < 30);
        // Puts the thirty-first row at the top of the window. Visibility is brought up to date by
        // the call to updateStateLista that follows.
        scroll->setarPosicao(t->ranking()->y() + 30 * RankingSlot::ALTURA);
        t->updateStateLista();
        conferir();
        scroll->setarPosicao(0);
        t->updateStateLista();
        conferir();
    }

    void falhas_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("falha");
        // An empty 200 shows neither notice nor reload, yet there is no content holder either. The
        // same empty body with a 204 is a failure.
        QTest::newRow("empty text") << 200 << QByteArray() << false;
        QTest::newRow("204") << 204 << QByteArray() << true;
        QTest::newRow("500") << 500 << QByteArray() << true;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << true;
        QTest::newRow("no partidas") << 200 << QByteArray(R"({"campeonato":{"Id":11}})") << true;
    }
    void falhas()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, falha);
        abrir(status, corpo);
        QCOMPARE(tela()->texto()->isVisible(), falha);
        QCOMPARE(tela()->reload()->isVisible(), falha);
        QVERIFY(!tela()->holder());
        if (!falha)
            return;
        QCOMPARE(tela()->texto()->toPlainText(), QuizPartidas::FALHA);
        // The good answer replaces the failing one before the reload is tapped, since the tap
        // sends the request.
        m_peer->responder(PARTIDAS, 200, resposta());
        tocarNoCentro(tela()->reload()->filho<QGraphicsObject>("_reloadBTN"));
        QTRY_VERIFY(!tela()->loading() && tela()->holder());
        // No results are stored in this test, so none of the three matches is hidden.
        QCOMPARE(tela()->linhas.size(), 3);
    }
};

QTEST_MAIN(TesteQuizPartidas)
#include "tst_quizpartidas.moc"
