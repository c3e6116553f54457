// The championship list as the controller opens it, against a loopback peer.

#include "../shell/TelasTeste.h"
#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "training/QuizLista.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThreadPool>

namespace {
constexpr int W = 640;
constexpr int H = 1060;
const QString LISTA = QStringLiteral("/index2.php/servicos/liga/get_campeonatos_usuario_particicou_e_abertos_v3");

// Championship i gets Id 10 + i and the name "Camp i", so a test can tell from a row which code it
// came from. The blocked flag is a QJsonValue because the reply may carry it as the number 1 or as
// the text "1", and both forms are tested.
QByteArray resposta(const QStringList &codigos, const QJsonValue &bloqueada = 0)
{
    QJsonArray c;
    // With no codes the array stays empty but present, which is the "no championship" case and not
    // a malformed reply.
    for (int i = 0; i < codigos.size(); ++i)
        c.append(QJsonObject{{"Id", 10 + i},
                             {"Nome", QStringLiteral("Camp %1").arg(i)},
                             {"DataEncerramento", "2027-03-31"},
                             {"StatusCampeonatoCodigo", codigos[i]}});
    return QJsonDocument(QJsonObject{{"usuario", QJsonObject{{"LigaBloqueada", bloqueada}}}, {"campeonatos", c}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

// Each test drives a newly built App through its menu handler and reads the result off the screen.
// The screens, factories, login and service addresses are static, so init sets them again and
// cleanup undoes what would reach the next test.
class TesteQuizLista : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<PeerRede> m_peer;
    // A QPointer, so it turns null once cleanup deletes the App.
    QPointer<App> m_app;

    QuizLista *lista() const { return qobject_cast<QuizLista *>(m_app->tela("quizLista")); }
    // The router takes scene coordinates, so the point is mapped from the item's own ones at the
    // moment of the tap, after any scrolling.
    void tocar(QGraphicsItem *item, QPointF local) { m_palco->roteador()->tocar(item->mapToScene(local)); }
    // The league from the menu's handler, its fetch answered.
    void abrir(int status, const QByteArray &corpo)
    {
        // The answer has to be in place before the handler runs, because opening the league sends
        // the request at once.
        m_peer->responder(LISTA, status, corpo);
        m_app->onMenuPrincipalQuiz();
        QVERIFY(lista());
        QTRY_VERIFY(!lista()->loading());
    }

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
        // The objectives check made on opening goes to the refused address, which keeps its
        // traffic away from the peer that serves the list.
        Enderecos::definirObjetivos(urlRecusada());
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        // This id comes back as AppUsuarioId "7" in the request checked by estados.
        Login::login->id = 7;
        // Restores the registered factories, since toque replaces one of them.
        App::fabricas = FabricasTelas::registradas();
        App::telas.clear();
        m_app = new App;
        m_palco->raiz()->adicionar(m_app.data());
        m_app->criarMenuPrincipal();
        // Cleared after the menu is built, so the trace holds just what opening the league adds.
        Rastro::limpar();
    }
    void cleanup()
    {
        // The App goes first, while the stage it was added to still exists.
        delete m_app.data();
        App::telas.clear();
        // Objects released with deleteLater are destroyed here, before the stage and the clock
        // they may use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_palco.reset();
        // Waits for pool work still running before the clock, peer and temporary environment are
        // taken away.
        QThreadPool::globalInstance()->waitForDone();
        m_relogio.reset();
        m_peer.reset();
        CatalogoTeste::zerar();
        m_estado.reset();
        m_ambiente.reset();
        Enderecos::definirServico(QString());
        Enderecos::definirObjetivos(QString());
    }

    void estados_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<bool>("imagem");
        // An empty 200 is a valid answer with its own notice and the picture, while the 204 row
        // below, with the same empty body, is a failure that offers the reload.
        QTest::newRow("empty text") << 200 << QByteArray() << QuizLista::NENHUM << false << true;
        QTest::newRow("blocked 1") << 200 << resposta({"aberto"}, 1) << QuizLista::BLOQUEADA << false << false;
        QTest::newRow("blocked \"1\"") << 200 << resposta({"aberto"}, "1") << QuizLista::BLOQUEADA << false << false;
        QTest::newRow("no championship") << 200 << resposta({}) << QuizLista::SEM_CAMPEONATOS << false << true;
        QTest::newRow("204") << 204 << QByteArray() << QuizLista::FALHA << true << false;
        QTest::newRow("401") << 401 << QByteArray() << QuizLista::FALHA << true << false;
        QTest::newRow("500") << 500 << resposta({"aberto"}) << QuizLista::FALHA << true << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << QuizLista::FALHA << true << false;
        QTest::newRow("no usuario") << 200 << QByteArray(R"({"campeonatos":[]})") << QuizLista::FALHA << true << false;
        // One championship with nothing but an Id fails the whole reply; no partial list is shown.
        QTest::newRow("no status code") << 200 << QByteArray(R"({"usuario":{},"campeonatos":[{"Id":1}]})")
                                        << QuizLista::FALHA << true << false;
    }
    void estados()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, aviso);
        QFETCH(bool, reload);
        QFETCH(bool, imagem);
        m_peer->responder(LISTA, {status, corpo, {}, 100});
        m_app->onMenuPrincipalQuiz();
        QVERIFY(lista()->loading());
        // Checked before the reply is awaited: the objectives check runs on opening and does not
        // depend on the list.
        QCOMPARE(Rastro::chamadas().count(QStringLiteral("ObjetivosControle::verificar LIGA")), 1);
        QTRY_VERIFY(!lista()->loading());
        // value(0) yields an empty request when none arrived, so the comparisons below fail
        // instead of indexing out of range.
        const PedidoRecebido p = m_peer->pedidos(LISTA).value(0);
        QCOMPARE(p.campo("AppUsuarioId"), "7");
        QCOMPARE(p.campo("versao_app"), "63");
        QVERIFY(lista()->texto()->isVisible());
        QCOMPARE(lista()->texto()->toPlainText(), aviso);
        QCOMPARE(lista()->reload()->isVisible(), reload);
        QCOMPARE(bool(lista()->imagem()), imagem);
        QVERIFY(lista()->linhas.isEmpty());
        if (!reload)
            return;
        // From a failed state, the reload must hide the notice while it loads and then show the
        // row of the new answer.
        m_peer->responder(LISTA, 200, resposta({"aberto"}));
        tocar(lista()->reload()->filho<QGraphicsObject>("_reloadBTN"), QPointF(10, 10));
        QVERIFY(lista()->loading() && !lista()->texto()->isVisible());
        QTRY_VERIFY(!lista()->loading());
        QCOMPARE(lista()->linhas.size(), 1);
    }

    // Headers follow the reply's order: an empty first code gets none; a code coming back
    // after another opens a second header. Rows and headers stack on the picture.
    void grupos()
    {
        // Headers go before rows 1, 3 and 4. Row 0 has an empty code and rows 1 and 2 share one
        // header.
        abrir(200, resposta({"", "aberto", "aberto", "ENCERRADO", "aberto"}));
        QuizLista *l = lista();
        QCOMPARE(QuizLista::campeonatos.size(), 5);
        QCOMPARE(l->linhas.size(), 5);
        const auto &g = l->grupos();
        QCOMPARE(g.size(), 3);
        // The title is the code in capitals, so "aberto" reads "ABERTO".
        QCOMPARE(g[0]->titulo(), QStringLiteral("ABERTO"));
        QCOMPARE(g[1]->titulo(), QStringLiteral("ENCERRADO"));
        QCOMPARE(g[2]->titulo(), QStringLiteral("ABERTO"));
        // The header's colour follows the code: dark blue for open, grey for closed.
        QCOMPARE(g[0]->fundo->pincel().color().rgb(), QColor(0x0C2C6C).rgb());
        QCOMPARE(g[1]->fundo->pincel().color().rgb(), QColor(0xBBBBBB).rgb());
        // A row takes 112 units and a header 32. The last row has four rows and three headers
        // above it, so it lies at base + 4 * 112 + 3 * 32 = base + 544.
        const double base = l->imagem()->height();
        QCOMPARE(l->linhas[0]->y(), base);
        QCOMPARE(g[0]->y(), base + 112);
        QCOMPARE(l->linhas[1]->y(), base + 32 + 112);
        QCOMPARE(l->linhas[2]->y(), base + 32 + 2 * 112);
        QCOMPARE(g[1]->y(), base + 32 + 3 * 112);
        QCOMPARE(l->linhas[3]->y(), base + 64 + 3 * 112);
        QCOMPARE(l->linhas[4]->y(), base + 96 + 4 * 112);
        QCOMPARE(l->linhas[1]->subtitulo()->toPlainText(), QStringLiteral("Data de encerramento: 31/03/2027"));
        QCOMPARE(l->linhas[1]->titulo()->toPlainText(), QStringLiteral("Camp 1"));
    }

    // A tap opens the championship by its index; a drag that starts on a row opens nothing.
    void toque()
    {
        // Set before the tap, because the app builds the screen through this factory. The test
        // screen exposes the index it was opened with.
        App::fabricas.quizPartidas = [] { return new QuizPartidasTeste; };
        abrir(200, resposta({"aberto", "aberto", "aberto"}));
        QuizLista *l = lista();
        CampeonatoSlot *linha = l->linhas[1];
        // Fixed in scene coordinates before the drag, since the row itself may move with the list
        // while the finger travels 60 units.
        const QPointF p = linha->mapToScene(QPointF(200, 50));
        m_palco->roteador()->pressionar(p);
        m_palco->roteador()->mover(p + QPointF(0, 30));
        m_palco->roteador()->mover(p + QPointF(0, 60));
        m_palco->roteador()->soltar(p + QPointF(0, 60));
        QVERIFY(l->isVisible());
        QVERIFY(!m_app->tela("quizPartidas"));
        // Advances the virtual clock so that motion left over from the drag is finished before the
        // next tap.
        m_relogio->avancar(2000);
        tocar(l->linhas[2], QPointF(200, 50));
        QVERIFY(!l->isVisible());
        auto *tela = dynamic_cast<QuizPartidasTeste *>(m_app->tela("quizPartidas"));
        QVERIFY(tela);
        // The index counts from zero over the whole list, so the third row opens championship 2.
        QCOMPARE(tela->indice, 2);
    }
};

QTEST_MAIN(TesteQuizLista)
#include "tst_quizlista.moc"
