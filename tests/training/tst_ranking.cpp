// The ranking block of a championship: the points rule, the layout of a reply and the
// failed state, against a loopback peer.

#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Palco.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "training/QuizRanking.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// The same path registers the reply in criar() and looks up the recorded request in layout(), so
// the two cannot drift apart.
const QString RANKING = QStringLiteral("/index2.php/servicos/liga/get_ranking_default");

// Builds one entry in the reply's shape, with tempo in milliseconds. The medal is a raw QJsonValue
// because layout() passes its data column straight in; the same helper makes the user's own entry
// once "posicao" is inserted.
QJsonObject entrada(const QJsonValue &medalha, int total, int acertos, int tempo, const QString &nome = "x")
{
    return QJsonObject{{"nome", nome}, {"medalha", medalha}, {"total_questoes", total}, {"acertos", acertos}, {"tempo", tempo}};
}
} // namespace

// Each data row gets its own peer, stage, clock and login from init(). A test queues a reply,
// builds the block through criar(), lets the event loop deliver the answer and then inspects the
// block's items.
class TesteRanking : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<PeerRede> m_peer;

    // The reply is registered before the block exists, so it is ready whenever the block sends its
    // request. The tests delete the returned block themselves at their end.
    QuizRanking *criar(int status, const QByteArray &corpo)
    {
        m_peer->responder(RANKING, status, corpo);
        auto *r = new QuizRanking(QStringLiteral("12"));
        m_palco->raiz()->adicionar(r);
        return r;
    }

private slots:
    void initTestCase()
    {
        Main::idleTime = 800;
    }
    void init()
    {
        m_estado.emplace().tela(640, 1060);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(640, 1060));
        m_peer = std::make_unique<PeerRede>();
        Enderecos::definirObjetivos(m_peer->base());
        // Only the objectives base leads to the peer; a request sent under the service base would
        // be refused and never be recorded there.
        Enderecos::definirServico(urlRecusada());
        LoginObject l;
        // layout() expects this id back as the AppUsuarioId field.
        l.id = 7;
        Login::login = l;
    }
    void cleanup()
    {
        // The stage goes first, while the clock and the peer created before and after it still
        // exist.
        m_palco.reset();
        m_relogio.reset();
        m_peer.reset();
        m_estado.reset();
        m_ambiente.reset();
        Enderecos::definirObjetivos(QString());
        Enderecos::definirServico(QString());
    }

    void pontos_data()
    {
        QTest::addColumn<QJsonValue>("total");
        QTest::addColumn<QJsonValue>("acertos");
        QTest::addColumn<QJsonValue>("tempo");
        QTest::addColumn<int>("pontos");
        // The expected values fit 10000 x acertos / total, less the seconds taken up to 30, with
        // the fraction dropped. Here 7000 - 30 = 6970, although 45 s were used.
        QTest::newRow("7/10 45 s") << QJsonValue(10) << QJsonValue(7) << QJsonValue(45000) << 6970;
        // 6666.67 - 12.345 = 6654.32, which gives 6654.
        QTest::newRow("2/3 12.345 s") << QJsonValue(3) << QJsonValue(2) << QJsonValue(12345) << 6654;
        // The result may be negative: 0 - 12.345 is cut towards zero, to -12 and not -13.
        QTest::newRow("0 right") << QJsonValue(3) << QJsonValue(0) << QJsonValue(12345) << -12;
        // With no questions there is no division and no time penalty either: 0, not -5.
        QTest::newRow("total 0") << QJsonValue(0) << QJsonValue(0) << QJsonValue(5000) << 0;
        // Numbers sent as text count like numbers: 10000 - 1.5 = 9998.5, cut to 9998.
        QTest::newRow("texts") << QJsonValue("10") << QJsonValue("10") << QJsonValue("1500") << 9998;
    }
    void pontos()
    {
        QFETCH(QJsonValue, total);
        QFETCH(QJsonValue, acertos);
        QFETCH(QJsonValue, tempo);
        QTEST(QuizRanking::pontos(total, acertos, tempo), "pontos");
    }

    // The own block (medal hidden for ""), the band and one row per entry in order, the
    // background as tall as the content; the request under the objectives base.
    void layout_data()
    {
        QTest::addColumn<QJsonValue>("posicao");
        QTest::addColumn<QJsonValue>("medalha");
        QTest::newRow("own place, gold") << QJsonValue(3) << QJsonValue("ouro");
        // The place arrives as text here and as a number in the row above; both must read as 3º.
        QTest::newRow("own place, no medal") << QJsonValue("3") << QJsonValue("");
        QTest::newRow("no own place") << QJsonValue(0) << QJsonValue("ouro");
    }
    void layout()
    {
        QFETCH(QJsonValue, posicao);
        QFETCH(QJsonValue, medalha);
        QJsonObject proprio = entrada(medalha, 10, 7, 61500);
        proprio.insert("posicao", posicao);
        const QJsonArray ranking{entrada("diamante", 10, 10, 1000, "ana"), entrada("", 3, 2, 12345, "bia"),
                                 entrada("prata", 0, 0, 0, "caio")};
        QuizRanking *r = criar(200, QJsonDocument(QJsonObject{{"posicao_usuario", proprio}, {"ranking", ranking}})
                                        .toJson(QJsonDocument::Compact));
        // Checked before the event loop runs again: the reply can only be handled inside the
        // QTRY_VERIFY that follows.
        QVERIFY(r->loading());
        QTRY_VERIFY(!r->loading());
        // value(0) yields an empty request if none was recorded, so the comparisons below fail
        // instead of indexing past the end.
        const PedidoRecebido p = m_peer->pedidos(RANKING).value(0);
        QCOMPARE(p.campo("AppUsuarioId"), "7");
        QCOMPARE(p.campo("CampeonatoId"), "12");
        // Only the number 0 means no own place. The text "3" is of another JSON type, so it
        // differs from 0 and counts as a place.
        const bool proprioVisivel = posicao != QJsonValue(0);
        QCOMPARE(r->textoPosicao()->isVisible(), proprioVisivel);
        QCOMPARE(r->posicao()->isVisible(), proprioVisivel);
        QCOMPARE(r->medalha()->isVisible(), proprioVisivel && medalha != QJsonValue(""));
        if (proprioVisivel) {
            // 61500 ms shows as 01:01, and the points are 7000 - 30 = 6970, the same as for 45 s
            // in pontos_data().
            QCOMPARE(r->posicao()->toPlainText(), QStringLiteral("3º lugar \n Pontos: 6970\nTempo: 01:01"));
            if (r->medalha()->isVisible())
                QCOMPARE(r->medalha()->quadroAtual(), 3);
        }
        QVERIFY(r->tarja()->isVisible());
        QCOMPARE(r->linhas.size(), 3);
        QCOMPARE(r->linhas[0]->titulo()->toPlainText(), QStringLiteral("1º - ANA"));
        QCOMPARE(r->linhas[0]->icone()->quadroAtual(), 4);
        QCOMPARE(r->linhas[1]->icone()->quadroAtual(), 1); // "" in a row: frame 1
        QCOMPARE(r->linhas[1]->pontos()->toPlainText(), QStringLiteral("6654 pts"));
        // The third entry has zero questions, so this also covers the total 0 case through the
        // layout.
        QCOMPARE(r->linhas[2]->pontos()->toPlainText(), QStringLiteral("0 pts"));
        QCOMPARE(r->linhas[1]->y(), r->linhas[0]->y() + RankingSlot::ALTURA);
        // The height must end exactly at the bottom edge of the last row.
        QCOMPARE(r->altura(), r->linhas[2]->y() + RankingSlot::ALTURA);
        QVERIFY(!r->texto()->isVisible());
        delete r;
    }

    // An empty list is a valid answer: loading ends with no band, no rows and no own place, unlike
    // the missing list in falha_data().
    void vazio()
    {
        QuizRanking *r = criar(200, R"({"posicao_usuario":{"posicao":0},"ranking":[]})");
        QTRY_VERIFY(!r->loading());
        QVERIFY(!r->tarja()->isVisible() && r->linhas.isEmpty() && !r->textoPosicao()->isVisible());
        delete r;
    }

    void falha_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::newRow("204") << 204 << QByteArray();
        QTest::newRow("401") << 401 << QByteArray();
        QTest::newRow("500") << 500 << QByteArray();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
        // Valid JSON with status 200 still fails when the "ranking" key is absent.
        QTest::newRow("no ranking") << 200 << QByteArray(R"({"posicao_usuario":{}})");
    }
    void falha()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QuizRanking *r = criar(status, corpo);
        QTRY_VERIFY(!r->loading());
        QVERIFY(r->texto()->isVisible() && r->reload()->isVisible());
        QCOMPARE(r->texto()->toPlainText(), QuizRanking::FALHA);
        // The good reply replaces the failing one before the tap, since the tap starts the new
        // request. Its entry has no totals or time, and must still produce a row.
        m_peer->responder(RANKING, 200, R"({"posicao_usuario":{"posicao":0},"ranking":[{"nome":"a","medalha":"ouro"}]})");
        m_palco->roteador()->tocar(r->reload()->filho<QGraphicsObject>("_reloadBTN")->mapToScene(QPointF(10, 10)));
        // The tap itself must hide the message and set loading, before any reply can arrive.
        QVERIFY(!r->texto()->isVisible() && r->loading());
        QTRY_VERIFY(!r->loading());
        QCOMPARE(r->linhas.size(), 1);
        delete r;
    }
};

QTEST_MAIN(TesteRanking)
#include "tst_ranking.moc"
