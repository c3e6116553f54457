// The objectives, medals and points-code screens as the controller opens them, against a
// loopback peer standing in for the service, objectives and content servers.

#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "Componentes/ScrollVerticalGroup.h"
#include "account/Login.h"
#include "catalogue/ProdutoTela.h"
#include "data/LocalFiles.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "training/CodigoTela.h"
#include "training/MedalhaTela.h"
#include "training/ObjetivoTela.h"
#include "training/ObjetivosControle.h"
#include "ui/Loading.h"
#include "ui/Popup.h"
#include "ui/SlotGrupo.h"
#include "ui/TextfieldPrompt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThreadPool>

namespace {
// The stage and the global screen size both take these numbers in init, so layout and taps share
// one coordinate space. At 640 wide the medals grid fits two columns, which the first row of
// medalhasGrade relies on.
constexpr int W = 640;
constexpr int H = 1060;
const QString BUSCA = QStringLiteral("/index2.php/servicos/objetivoservice/nao_realizado_por_usuario");
const QString REGISTRO = QStringLiteral("/index2.php/servicos/objetivoservice/registrar");
const QString CODIGO = QStringLiteral("/index2.php/servicos/cartao/utilizar");

// The points follow from the id, so a row can be recognised by its price: id 2 gives 20 and its
// row shows "20pts". tipo and valor are JSON values rather than strings so that a test can pass
// null, as for an objective that names no product. The deadline lies far ahead so that no
// objective lapses during a run.
QJsonObject objetivo(int id, const QJsonValue &tipo, const QJsonValue &valor)
{
    return QJsonObject{{"Id", id},         {"BadgeId", 1},        {"Titulo", QStringLiteral("Obj %1").arg(id)},
                       {"Texto", "texto"}, {"Pontos", 10 * id},   {"TipoArea", tipo},
                       {"ValorArea", valor}, {"DataLimite", "2099-01-01T00:00:00Z"}, {"BadgeNome", "b"},
                       {"BadgeLogo", QJsonValue()}};
}

// All three lists are present even when empty. The same bytes serve as the server's reply and as
// the content of the cache file, which is how semConexao and medalhasGrade prepare a cache without
// a fetch.
QByteArray resposta(const QJsonArray &ativos, const QJsonArray &concluidos = {}, const QJsonArray &medalhas = {})
{
    return QJsonDocument(QJsonObject{{"done", "success"},
                                     {"objetivos_ativos", ativos},
                                     {"objetivos_concluidos", concluidos},
                                     {"medalhas", medalhas}})
        .toJson(QJsonDocument::Compact);
}

QString textoDe(QGraphicsObject *o, const QString &nome)
{
    auto *m = qobject_cast<MolduraExtended *>(o);
    Texto *t = m ? m->filho<Texto>(nome) : nullptr;
    return t ? t->toPlainText() : QStringLiteral("<none>");
}
} // namespace

// Each test drives a full App on a virtual stage by taps and controller calls, then looks the
// screen up again by name. Closing a screen is checked by that lookup returning null, after the
// pending deletions have been run.
class TesteTelasObjetivos : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<PeerRede> m_peer;
    // A QPointer because the app also hangs under the stage's root; it turns null on deletion,
    // which keeps the explicit delete in cleanup valid.
    QPointer<App> m_app;

    // These three lookups are repeated at each use instead of kept, as a screen may close between
    // two steps. The cast passes null through when no such screen is open.
    ObjetivoTela *objetivos() const { return qobject_cast<ObjetivoTela *>(m_app->tela("objetivoTela")); }
    MedalhaTela *medalhas() const { return qobject_cast<MedalhaTela *>(m_app->tela("medalhaTela")); }
    CodigoTela *telaCodigo() const { return qobject_cast<CodigoTela *>(m_app->tela("codigoTela")); }
    void tocar(QGraphicsItem *item, QPointF local) { m_palco->roteador()->tocar(item->mapToScene(local)); }
    void tocarNoCentro(QGraphicsObject *item) { tocar(item, Exibicao::limitesLocais(item).center()); }
    // deleteLater only takes effect when its event is delivered. Delivering it here makes a closed
    // screen disappear before the next check instead of at some later turn of the event loop.
    void descartar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The 7 must match the login id set in init; with another id the tests would prepare a cache
    // the app does not read.
    QString arqCache() const { return ObjetivosControle::arquivoCache(7); }

    // The app on its main menu, its own start-up fetch answered with `corpo`.
    void iniciarApp(int status = 500, const QByteArray &corpo = {})
    {
        // With the default status the start-up fetch fails, so a test begins without objectives
        // unless it saved a cache first. That 500 is also the answer a screen's own fetch gets
        // until the test sets another.
        m_peer->responder(BUSCA, status, corpo);
        m_peer->responder(REGISTRO, 200, R"({"done":"success"})");
        m_app->criarMenuPrincipal();
        // Fetching and sending must both be over before the requests are forgotten; a late
        // start-up request would otherwise be counted as one made by the screen under test.
        QTRY_VERIFY(!ObjetivosControle::isBuscando());
        QTRY_VERIFY(!ObjetivosEnvio::isEnviando());
        m_peer->esquecerPedidos();
    }
    void esperarLista()
    {
        // The loading box exists only while the fetch is out, so its absence marks the point where
        // the list can be read.
        QVERIFY(objetivos());
        QTRY_VERIFY(!objetivos()->loading());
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
        // One peer plays all three servers, and requests are told apart by path alone. It has to
        // exist before this point because its base address is taken here.
        Enderecos::definirServico(m_peer->base());
        Enderecos::definirObjetivos(m_peer->base());
        Enderecos::definirConteudo(m_peer->base());
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        Login::login->id = 7;
        ObjetivosControle::trocarUsuario();
        // Replaced by an empty function so that an objective completed during a test, as in
        // listaEAbertura, puts no plate over the screen being checked.
        ObjetivosControle::mostrarPlaca = [](const Objetivo &) {};
        App::fabricas = FabricasTelas::registradas();
        // The list of open screens is static and outlives an App, so it is emptied before a new
        // one is built and again after the old one is deleted.
        App::telas.clear();
        m_app = new App;
        m_palco->raiz()->adicionar(m_app.data());
    }
    void cleanup()
    {
        // The app goes first, while the stage, clock and peer it works with still stand.
        delete m_app.data();
        App::telas.clear();
        descartar();
        ObjetivosControle::trocarUsuario();
        m_palco.reset();
        // Worker tasks are waited for, then the events they queued are delivered, and only after
        // that do the clock and the peer go away.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        m_peer.reset();
        CatalogoTeste::zerar();
        m_estado.reset();
        m_ambiente.reset();
        Enderecos::definirServico(QString());
        Enderecos::definirObjetivos(QString());
        Enderecos::definirConteudo(QString());
    }

    // The fetch answered: "ATIVOS" then "CONCLUÍDOS"; a tap on a concluded row does
    // nothing, one on an open row naming a shoe opens that shoe's page.
    void listaEAbertura()
    {
        iniciarApp();
        // Objective 1 has a product type but no product, objective 2 names product 1002, and
        // objective 3 is already concluded. Only the second can open a page.
        m_peer->responder(BUSCA, 200,
                          resposta({objetivo(1, "PRODUTO", QJsonValue()), objetivo(2, "PRODUTO", "1002")},
                                   {objetivo(3, "VIDEO", QJsonValue())}));
        m_app->onAbrirObjetivo();
        QVERIFY(objetivos()->loading());
        QCOMPARE(textoDe(objetivos()->loading(), "_titulo"), ObjetivoTela::ATUALIZANDO);
        esperarLista();
        ObjetivoTela *t = objetivos();
        QCOMPARE(m_peer->pedidos(BUSCA).size(), 1);
        QCOMPARE(t->objetivosLista.size(), 3);
        const auto &grupos = t->scroll()->grupos();
        QCOMPARE(grupos.size(), 2);
        QCOMPARE(grupos[0]->titulo(), QStringLiteral("ATIVOS"));
        QCOMPARE(grupos[1]->titulo(), QStringLiteral("CONCLUÍDOS"));
        // The second group starts below both open rows, each of which adds ALTURA - 2 to the
        // offset. The 36 is the part that does not depend on the number of rows.
        QCOMPARE(grupos[1]->getYOrigial(), 36 + 2 * (ObjetivoSlot::ALTURA - 2));
        QCOMPARE(t->objetivosLista[1]->preco()->toPlainText(), QStringLiteral("20pts"));
        QVERIFY(t->objetivosLista[2]->isConcluido);
        QVERIFY(!t->mensagem()->isVisible());

        ObjetivoSlot *concluida = t->objetivosLista[2];
        tocar(concluida, QPointF(100, 50));
        QVERIFY(objetivos() && !t->over()->isVisible());
        // Index 1 is objective 2, the one with a product. The list screen closes by deferred
        // deletion, so it is flushed before checking that the screen is gone and the product page
        // is last in the list.
        tocar(t->objetivosLista[1], QPointF(100, 50));
        descartar();
        QVERIFY(!objetivos());
        QVERIFY(!App::telas.isEmpty());
        auto *pagina = qobject_cast<ProdutoTela *>(App::telas.last().data());
        QVERIFY(pagina);
        // The page's visit completed the objective that led there.
        QCOMPARE(ObjetivosControle::objetivosConcluidos.last().id, 2);
    }

    // A failed fetch: the cache with the notice, or the message and the reload, which
    // fetches again.
    void semConexao_data()
    {
        QTest::addColumn<bool>("comCache");
        QTest::newRow("cache") << true;
        QTest::newRow("no cache") << false;
    }
    void semConexao()
    {
        QFETCH(bool, comCache);
        // The cache has to be on disk before the app starts, since the start-up fetch and the
        // screen's fetch both fail and leave it as the only source of rows.
        if (comCache)
            QVERIFY(LocalFiles::salvar(arqCache(), QString::fromUtf8(resposta({}, {objetivo(3, "VIDEO", QJsonValue())}))));
        iniciarApp();
        m_app->onAbrirObjetivo();
        esperarLista();
        ObjetivoTela *t = objetivos();
        QCOMPARE(t->mensagem()->isVisible(), !comCache);
        QCOMPARE(t->reload()->isVisible(), !comCache);
        QCOMPARE(t->objetivosLista.size(), comCache ? 1 : 0);
        if (comCache)
            return;
        QCOMPARE(t->mensagem()->toPlainText(), ObjetivoTela::SEM_CONEXAO);
        // The good answer is set before the tap because the reload button sends its request at
        // once: the loading box is back and the button hidden right after it.
        m_peer->responder(BUSCA, 200, resposta({objetivo(1, "PRODUTO", QJsonValue())}));
        tocarNoCentro(t->reload()->filho<QGraphicsObject>("_reloadBTN"));
        QVERIFY(t->loading());
        QVERIFY(!t->reload()->isVisible());
        esperarLista();
        QCOMPARE(t->objetivosLista.size(), 1);
        QCOMPARE(t->scroll()->grupos().size(), 1);
        // A lone group starts at 0, which also shows that the reload filled the list from scratch.
        QCOMPARE(t->scroll()->grupos()[0]->getYOrigial(), 0.0);
    }

    // A fetch already out when the screen opens: no second request, the screen fills at
    // its end. Leaving before a fetch ends: nothing happens then, the reply is still stored.
    void buscaEmAndamento()
    {
        iniciarApp();
        // This answer is held back, so the fetch started by hand on the next line is still out
        // when the screen opens. The screen has to join it, hence the single request counted
        // below.
        m_peer->responder(BUSCA, {200, resposta({}, {objetivo(3, "VIDEO", QJsonValue())}), {}, 300});
        ObjetivosControle::buscarObjetivos();
        m_app->onAbrirObjetivo();
        esperarLista();
        QCOMPARE(m_peer->pedidos(BUSCA).size(), 1);
        QCOMPARE(objetivos()->objetivosLista.size(), 1);

        m_app->onBarraHome();
        // The first fetch has already written the cache. Deleting it makes the file's existence at
        // the end proof that the second reply was stored although its screen had closed.
        QVERIFY(LocalFiles::excluir(arqCache()));
        m_app->onAbrirObjetivo();
        m_app->onBarraHome();
        descartar();
        QVERIFY(!objetivos());
        // Leaving the screen drops only its callback; the fetch itself goes on, as the next check
        // shows.
        QVERIFY(!ObjetivosControle::callback);
        QVERIFY(ObjetivosControle::isBuscando());
        QTRY_VERIFY(!ObjetivosControle::isBuscando());
        QVERIFY(LocalFiles::isExiste(arqCache()));
    }

    // The logout path drops everything of the user who left, a fetch in flight included.
    void sairDaConta()
    {
        // The start-up fetch succeeds here so that there is an objective to drop, and the next
        // line adds a send list. Without both, the emptiness checked after the logout would prove
        // nothing.
        iniciarApp(200, resposta({objetivo(1, "PRODUTO", QJsonValue())}));
        ObjetivosControle::updateListaEnvio(5);
        m_peer->responder(BUSCA, {200, resposta({objetivo(2, "VIDEO", QJsonValue())}), {}, 300});
        m_app->onAbrirObjetivo();
        QVERIFY(ObjetivosControle::isBuscando() && ObjetivosControle::callback);
        m_app->onMenuPrincipalLogin();
        descartar();
        QVERIFY(!objetivos());
        QVERIFY(ObjetivosControle::objetivos.isEmpty() && !ObjetivosControle::listaEnvio);
        QVERIFY(!ObjetivosControle::callback && !ObjetivosControle::isBuscando());
        // Long enough for the held-back reply to arrive. It belongs to the user who left and must
        // not refill the list.
        QTest::qWait(500);
        QVERIFY(ObjetivosControle::objetivos.isEmpty());
    }

    // The medals grid from the cache only, at two widths; the message without medals.
    void medalhasGrade_data()
    {
        // A cell is 220 wide. At 640 two cells take 440 and leave three gaps of about 66.7, while
        // a third would need 660. At 1000 four cells take 880 and leave five gaps of 24.
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("colunas");
        QTest::newRow("640") << 640 << 2;
        QTest::newRow("1000") << 1000 << 4;
    }
    void medalhasGrade()
    {
        QFETCH(int, largura);
        QFETCH(int, colunas);
        QJsonArray m;
        // Five medals give a second row at both widths: it starts at index 2 with two columns and
        // at index 4, the last medal, with four.
        for (int i = 1; i <= 5; ++i)
            m.append(QJsonObject{{"Id", i}, {"Nome", QStringLiteral("M%1").arg(i)}, {"Pontos", 10 * i}, {"LogoUrl", QJsonValue()}});
        QVERIFY(LocalFiles::salvar(arqCache(), QString::fromUtf8(resposta({}, {}, m))));
        iniciarApp();
        // Set after the app has started and before the screen opens, because the grid takes the
        // width when it is built.
        Main::fullW = largura;
        m_app->onAbrirMedalha();
        MedalhaTela *t = medalhas();
        QVERIFY(t);
        QCOMPARE(MedalhaTela::colunas(largura), colunas);
        QCOMPARE(t->medalhasLista.size(), 5);
        const double gap = (largura - colunas * 220.0) / (colunas + 1);
        MedalhaSlot *c = t->medalhasLista[colunas]; // first cell of the second row
        QCOMPARE(c->x(), gap);
        QCOMPARE(c->y(), 50 + MedalhaSlot::ALTURA);
        QCOMPARE(t->medalhasLista[1]->x(), gap + 220 + gap);
        QCOMPARE(t->medalhasLista[2]->preco()->toPlainText(), QStringLiteral("30 pontos"));
        QVERIFY(!t->mensagem()->isVisible());
        QVERIFY(m_peer->pedidos().isEmpty()); // never asks the server
    }
    void semMedalhas()
    {
        iniciarApp();
        m_app->onAbrirMedalha();
        QVERIFY(medalhas()->mensagem()->isVisible());
        QCOMPARE(medalhas()->mensagem()->toPlainText(), MedalhaTela::SEM_MEDALHAS);
    }

    // The code as typed, what goes to the server, its answer and what shows.
    void codigo_data()
    {
        // Ten characters make a code. Leading blanks, including the tab and the bar, and a
        // trailing line break are removed before counting, but a trailing space counts, so
        // "123456789 " is sent as ten characters. The server's own text shows for success,
        // inativo, cancelado and error; any other answer shows the general problem text. Only
        // success leaves the screen.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("enviado"); // null: nothing sent
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("sai");
        const QString inv = CodigoTela::TITULO_INVALIDO;
        const QString val = CodigoTela::TITULO_VALIDACAO;
        const QString prob = CodigoTela::TEXTO_PROBLEMA;
        const QByteArray ok = R"({"done":"success","resposta":"<b>50</b> pontos"})";
        QTest::newRow("9") << "123456789" << QString() << 200 << ok << inv << CodigoTela::TEXTO_INVALIDO << false;
        QTest::newRow("11") << "123456789AB" << QString() << 200 << ok << inv << CodigoTela::TEXTO_INVALIDO << false;
        QTest::newRow("leading blanks") << " \t|123456789A" << "123456789A" << 200 << ok << val << "50 pontos" << true;
        QTest::newRow("trailing line break") << "123456789A\n" << "123456789A" << 200 << ok << val << "50 pontos" << true;
        QTest::newRow("trailing blank counts") << "123456789 " << "123456789 " << 200
                                               << QByteArray(R"({"done":"inativo","resposta":"inativo"})") << val
                                               << "inativo" << false;
        QTest::newRow("cancelado") << "ABCDEFGHIJ" << "ABCDEFGHIJ" << 200
                                   << QByteArray(R"({"done":"cancelado","resposta":"cancelado"})") << val << "cancelado"
                                   << false;
        QTest::newRow("error") << "ABCDEFGHIJ" << "ABCDEFGHIJ" << 200
                               << QByteArray(R"({"done":"error","resposta":"usado"})") << val << "usado" << false;
        QTest::newRow("other done") << "ABCDEFGHIJ" << "ABCDEFGHIJ" << 200
                                    << QByteArray(R"({"done":"talvez","resposta":"x"})") << val << prob << false;
        QTest::newRow("not JSON") << "ABCDEFGHIJ" << "ABCDEFGHIJ" << 200 << QByteArray("<html>") << val << prob << false;
        QTest::newRow("204") << "ABCDEFGHIJ" << "ABCDEFGHIJ" << 204 << QByteArray() << val << prob << false;
        QTest::newRow("401") << "ABCDEFGHIJ" << "ABCDEFGHIJ" << 401 << QByteArray() << val << prob << false;
        QTest::newRow("500") << "ABCDEFGHIJ" << "ABCDEFGHIJ" << 500 << QByteArray() << val << prob << false;
    }
    void codigo()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, enviado);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, sai);
        iniciarApp();
        m_peer->responder(CODIGO, status, corpo);
        m_app->onAbrirCodigo();
        CodigoTela *t = telaCodigo();
        QVERIFY(t);
        t->campo()->setText(digitado);
        tocarNoCentro(t->botaoValidar()->filho<QGraphicsObject>("_validarBTN"));
        // A code of the wrong length opens the popup within the tap itself, so waiting is needed
        // only when something was sent. The loading box and hidden controls are checked before the
        // reply can arrive.
        if (!enviado.isNull()) {
            QVERIFY(t->loading());
            QCOMPARE(textoDe(t->loading(), "_titulo"), CodigoTela::PROCESSANDO);
            QVERIFY(!t->botaoValidar()->isVisible() && !t->campo()->isVisible());
            QTRY_VERIFY(t->isPopupAberta());
            // value(0) yields an empty request when none came, so the comparisons below fail
            // instead of reading past the list.
            const PedidoRecebido p = m_peer->pedidos(CODIGO).value(0);
            QCOMPARE(p.campo("codigo"), enviado);
            QCOMPARE(p.campo("AppUsuarioId"), "7");
            QCOMPARE(p.campo("versao_app"), "63");
        }
        QVERIFY(t->isPopupAberta());
        QCOMPARE(m_peer->pedidos(CODIGO).size(), enviado.isNull() ? 0 : 1);
        QVERIFY(!t->loading());
        QVERIFY(t->botaoValidar()->isVisible());
        // QTEST takes the expected value from the named column, which is why titulo and texto are
        // not fetched above. The markup in "<b>50</b> pontos" is rendered, leaving "50 pontos".
        QTEST(textoDe(t->popup(), "_titulo"), "titulo");
        QTEST(textoDe(t->popup(), "_descritivo"), "texto");
        tocarNoCentro(t->popup()->filho<QGraphicsObject>("_okBTN"));
        descartar();
        QCOMPARE(telaCodigo() == nullptr, sai);
        // After a success the screen has been deleted and t must not be used. Otherwise the field
        // keeps exactly what was typed, spaces included, so the user can correct it.
        if (!sai) {
            QVERIFY(!t->isPopupAberta());
            QCOMPARE(t->campo()->getText(), digitado);
        }
    }

    // Back with a popup open closes only the popup, even after success; a reply that
    // comes after the screen is gone shows nothing.
    void voltarComPopup()
    {
        iniciarApp();
        m_peer->responder(CODIGO, 200, R"({"done":"success","resposta":"ok"})");
        m_app->onAbrirCodigo();
        telaCodigo()->campo()->setText("ABCDEFGHIJ");
        telaCodigo()->validar();
        QTRY_VERIFY(telaCodigo()->isPopupAberta());
        // The OK button would leave the screen after a success, but Back takes one layer at a
        // time: the popup first, then the screen on the second call.
        m_app->onBarraVoltar();
        descartar();
        QVERIFY(telaCodigo() && !telaCodigo()->isPopupAberta());
        m_app->onBarraVoltar();
        descartar();
        QVERIFY(!telaCodigo());

        m_peer->responder(CODIGO, {200, R"({"done":"success","resposta":"ok"})", {}, 300});
        m_app->onAbrirCodigo();
        // Watched through a QPointer because the screen is deleted while its request is out; a
        // plain pointer could not show that.
        QPointer<CodigoTela> t = telaCodigo();
        t->campo()->setText("ABCDEFGHIJ");
        t->validar();
        m_app->onBarraHome();
        descartar();
        QVERIFY(!t);
        // Outlasts the delayed reply, so a popup or a reopened screen caused by it would have
        // appeared by the last check.
        QTest::qWait(500);
        QVERIFY(!telaCodigo());
    }
};

QTEST_MAIN(TesteTelasObjetivos)
#include "tst_telas.moc"
