/*
 * Drives the profile report and the hub of profile rows against a local peer that plays the
 * server, with a stage, temporary storage and a login record around them. Tests script the peer's
 * replies, call onReload or iniciar, wait with QTRY macros while the event loop delivers the
 * answer, and compare the screen, Login::login and the cached JSON of the user. The fetch is
 * static state in MeuPerfilRelatorioControle and can outlive the report that asked for it, so
 * cleanup lets it finish before the peer and the storage are torn down.
 */
#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "account/MeuPerfil.h"
#include "account/MeuPerfilRelatorio.h"
#include "account/MeuPerfilRelatorioControle.h"
#include "account/MeuPerfilSlot.h"
#include "account/ThumbRedondo.h"
#include "data/LocalFiles.h"
#include "passeio/FotoExemplo.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Areas.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

namespace {
constexpr double W = 500;
constexpr double H = 900;
const QString CAMINHO = QStringLiteral("/index2.php/servicos/nivelservice/usuario");

// Tap positions are scene coordinates, so the middle of the item's local bounds is mapped out of
// its own system first.
QPointF centro(const QGraphicsItem *i) { return i->mapToScene(Exibicao::limitesLocais(i).center()); }

// Builds the server's reply. pontos is a raw JSON value so that rows can send a number or a text;
// Extra is there for barra to prove that the cache keeps the reply whole.
QByteArray nivel(const QJsonValue &pontos, int de, int ate, const QString &nome = "vera lima", const QString &foto = "")
{
    QJsonObject u{{"Id", 101}, {"Nome", nome}, {"Pontos", pontos}, {"NivelId", 2}, {"NivelNome", "Prata"},
                  {"NivelPontosDe", de}, {"NivelPontosAte", ate}, {"Extra", "guardado"}};
    if (!foto.isEmpty())
        u.insert("Foto", foto);
    return QJsonDocument(QJsonObject{{"usuario", u}}).toJson(QJsonDocument::Compact);
}

void entrar(int id)
{
    LoginObject l;
    l.id = id;
    l.nome = "u" + QString::number(id);
    l.tipo = "VL";
    Login::login = l;
}

int objetivosAbertos = 0;
class ObjetivoTeste : public ObjetivoTelaBase {
public:
    void iniciar() override { ++objetivosAbertos; }
};
} // namespace

class TstMeuPerfil : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        m_estado.emplace().tela(W, H);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
        m_peer = std::make_unique<PeerRede>();
        Enderecos::definirObjetivos(m_peer->base());
        Enderecos::definirConteudo(m_peer->base());
        entrar(101);
        MeuPerfilBase::idAbrirAutomatico = -1;
    }
    void cleanup()
    {
        // The app goes first, while the stage it was added to still exists; deleting a null
        // pointer is harmless for tests that create no app. Deferred deletions are then delivered
        // by hand, so that those objects are gone before the stage is.
        delete m_app.data();
        App::telas.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        // A reply still under way could land in the next test or need a peer and storage already
        // gone, so the fetch has to end before those are reset.
        QTRY_VERIFY(!MeuPerfilRelatorioControle::isBuscando());
        Enderecos::definirObjetivos(QString());
        Enderecos::definirConteudo(QString());
        m_estado.reset();
        MeuPerfilRelatorioControle::perfil.reset();
        m_peer.reset();
        m_ambiente.reset();
    }

    void barra_data()
    {
        QTest::addColumn<QJsonValue>("pontos");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("ate");
        QTest::addColumn<double>("porcento");
        QTest::addColumn<QString>("texto");
        // The bar is the share of the level already covered: (150 - 100) / (200 - 100) gives 50
        // percent. The text keeps the raw points over the upper limit, so 250 shows as 250/200
        // although the bar stops at 100.
        QTest::newRow("metade") << QJsonValue(150) << 100 << 200 << 50.0 << "150/200";
        QTest::newRow("texto numerico") << QJsonValue("150") << 100 << 200 << 50.0 << "150/200";
        QTest::newRow("acima") << QJsonValue(250) << 100 << 200 << 100.0 << "250/200";
        QTest::newRow("abaixo") << QJsonValue(50) << 100 << 200 << 0.0 << "50/200";
        // Equal limits leave a range of zero to divide by; a full bar is expected instead.
        QTest::newRow("limites iguais") << QJsonValue(100) << 100 << 100 << 100.0 << "100/100";
    }
    // The report after a fetch: name in upper case, level, points, the bar and its text;
    // the cache holds the whole reply, and the login record takes the photo name.
    void barra()
    {
        QFETCH(QJsonValue, pontos);
        QFETCH(int, de);
        QFETCH(int, ate);
        QFETCH(double, porcento);
        QFETCH(QString, texto);
        m_peer->responder(CAMINHO, 200, nivel(pontos, de, ate, "vera lima", "v.jpg"));
        m_peer->responder("/uploads/usuario/v.jpg", 200, FotoExemplo::jpeg(FotoExemplo::quadrantes({40, 40}), -1));
        MeuPerfilRelatorio *rel = novoRelatorio();
        rel->onReload();
        // The event loop has not run since onReload, so the reply cannot have been handled yet and
        // the loading state can be checked without a race.
        QVERIFY(rel->isCarregando());
        QVERIFY(!rel->isReloadVisivel());
        QTRY_VERIFY(!rel->isCarregando());
        QCOMPARE(rel->nome(), QStringLiteral("VERA LIMA"));
        QCOMPARE(rel->nivel(), QStringLiteral("Prata"));
        // toVariant also converts the text "150", for which QJsonValue::toInt would give 0.
        QCOMPARE(rel->pontos(), QString::number(pontos.toVariant().toInt()) + " pontos");
        QVERIFY(rel->isBarraVisivel());
        QCOMPARE(rel->porcentagemBarra(), porcento);
        QCOMPARE(rel->textoBarra(), texto);
        QVERIFY(rel->isReloadVisivel());
        const PedidoRecebido p = m_peer->pedidos(CAMINHO).first();
        QCOMPARE(p.metodo, QByteArray("POST"));
        QCOMPARE(p.campo("AppUsuarioId"), QStringLiteral("101"));
        QCOMPARE(p.campo("versao_app"), QStringLiteral("63"));
        QCOMPARE(Login::login->foto, QStringLiteral("v.jpg"));
        const auto cache = LocalFiles::lerJsonObject("perfil_101.json");
        QVERIFY(cache.temValor());
        QCOMPARE(cache.valor.toObject().value("usuario").toObject().value("Extra").toString(), QStringLiteral("guardado"));
        // The photo is a separate download that may end after the report stops loading, hence a
        // wait and not a plain compare.
        QTRY_COMPARE(rel->thumb->foto(), QStringLiteral("v.jpg"));
    }

    // A failed fetch writes nothing and shows the cache; without one only the reload.
    void falhas_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("comCache");
        QTest::newRow("nao JSON") << 200 << QByteArray("<html>") << false;
        // Status 200 is not enough: a body that is no JSON, or has no usuario object, counts as a
        // failure just like a 500.
        QTest::newRow("sem usuario") << 200 << QByteArray(R"({"done":"ok"})") << false;
        QTest::newRow("500") << 500 << QByteArray() << false;
        QTest::newRow("500 com cache") << 500 << QByteArray() << true;
        QTest::newRow("sem usuario com cache") << 200 << QByteArray(R"({"usuario":null})") << true;
    }
    void falhas()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, comCache);
        const QByteArray guardado = nivel(120, 100, 200, "cache");
        if (comCache)
            QVERIFY(LocalFiles::salvar("perfil_101.json", QString::fromUtf8(guardado)));
        // A value to recognise afterwards: a failed fetch must neither blank nor replace the photo
        // in the login record.
        Login::login->foto = "antes.jpg";
        m_peer->responder(CAMINHO, status, corpo);
        MeuPerfilRelatorio *rel = novoRelatorio();
        rel->onReload();
        QTRY_VERIFY(!rel->isCarregando());
        QVERIFY(rel->isReloadVisivel());
        QCOMPARE(Login::login->foto, QStringLiteral("antes.jpg"));
        const auto cache = LocalFiles::ler("perfil_101.json", false);
        if (comCache) {
            QCOMPARE(cache.texto.toUtf8(), guardado);
            QCOMPARE(rel->nome(), QStringLiteral("CACHE"));
            QCOMPARE(rel->textoBarra(), QStringLiteral("120/200"));
        } else {
            QVERIFY(!cache.isOk());
            QCOMPARE(rel->nome(), QString());
            QVERIFY(!rel->isBarraVisivel());
        }
    }

    // Two reports asking at once: one request, and the last to ask is answered.
    void duasAoMesmoTempo()
    {
        m_peer->responder(CAMINHO, {200, nivel(150, 100, 200), {}, 200});
        MeuPerfilRelatorio *a = novoRelatorio();
        MeuPerfilRelatorio *b = novoRelatorio();
        a->onReload();
        b->onReload();
        QTRY_VERIFY(!b->isCarregando());
        // Leaves time for a second request or a late answer to the first report to show up;
        // without it the checks below could pass too early.
        QTest::qWait(50);
        QCOMPARE(m_peer->pedidos(CAMINHO).size(), 1);
        QCOMPARE(b->textoBarra(), QStringLiteral("150/200"));
        QVERIFY(a->isCarregando()); // its slot was taken
    }

    // A reply that arrives after limpar changes nothing on screen; the record and the
    // cache are still updated.
    void respostaAposLimpar()
    {
        m_peer->responder(CAMINHO, {200, nivel(150, 100, 200, "x", "f.jpg"), {}, 150});
        MeuPerfilRelatorio *rel = novoRelatorio();
        rel->onReload();
        // Called before the event loop runs, so the reply is handled after it. The wait is then on
        // the controller, because the cleared report is not expected to react when the fetch ends.
        rel->limpar();
        QTRY_VERIFY(!MeuPerfilRelatorioControle::isBuscando());
        QCOMPARE(rel->nome(), QString());
        QVERIFY(!rel->isBarraVisivel());
        QCOMPARE(Login::login->foto, QStringLiteral("f.jpg"));
        QVERIFY(LocalFiles::isExiste("perfil_101.json"));
    }

    // A reply for the user who logged out lands nowhere: the next user's record and cache
    // stay untouched, and their report shows nothing of the first one.
    void outroUsuario()
    {
        QVERIFY(LocalFiles::salvar("perfil_101.json", QString::fromUtf8(nivel(300, 200, 400, "primeiro"))));
        m_peer->responder(CAMINHO, {200, nivel(150, 100, 200, "primeiro", "p.jpg"), {}, 200});
        MeuPerfilRelatorio *rel = novoRelatorio();
        rel->onReload();
        Login::login.reset();
        entrar(202);
        MeuPerfilRelatorio *segundo = novoRelatorio();
        // Asks while the fetch for 101 is still under way. This report must stop loading with
        // nothing shown, since neither that reply nor the cache of 101 belongs to user 202.
        segundo->onReload();
        QTRY_VERIFY(!segundo->isCarregando());
        QCOMPARE(segundo->nome(), QString());
        QVERIFY(!segundo->isBarraVisivel());
        QCOMPARE(Login::login->foto, QString());
        QVERIFY(!LocalFiles::isExiste("perfil_202.json"));
        QVERIFY(!MeuPerfilRelatorioControle::perfil);
    }

    // The hub: rows named by their screen ids; a tap opens a row, a drag opens nothing and
    // hides the highlight; a photo tap asks for the personal data.
    void hubLinhasEToques()
    {
        // Time is moved on by hand through avancar, so the drag and what follows its release run
        // in fixed steps.
        RelogioVirtual relogio;
        m_peer->responder(CAMINHO, 200, nivel(150, 100, 200));
        auto *hub = m_palco->raiz()->adicionar(new MeuPerfil);
        QSignalSpy pedidos(hub, &MeuPerfil::menuEvento);
        hub->iniciar();
        QCOMPARE(pedidos.count(), 0);
        QCOMPARE(hub->scroll()->y(), MeuPerfil::TOPO);
        QStringList titulos;
        for (const QString &id : MeuPerfil::idsLinhas())
            titulos << hub->filho<MeuPerfilSlot>(id)->textoTitulo();
        QCOMPARE(titulos, (QStringList{"DADOS PESSOAIS", "OBJETIVOS", "MEDALHAS", "CÓDIGO"}));
        QCOMPARE(hub->filho<MeuPerfilSlot>(MenuPrincipal::MENU_MEU_PERFIL_CODIGO)->textoSubtitulo(),
                 QStringLiteral("INSIRA CÓDIGO RECEBIDO"));

        Roteador *r = m_palco->roteador();
        const QPointF medalhas = centro(hub->filho<MeuPerfilSlot>(MenuPrincipal::MENU_MEU_PERFIL_MEDALHAS));
        r->pressionar(medalhas);
        QVERIFY(hub->isDestaqueVisivel());
        r->soltar(medalhas);
        QCOMPARE(pedidos.count(), 1);
        QCOMPARE(pedidos.takeFirst().first().toString(), MenuPrincipal::MENU_MEU_PERFIL_MEDALHAS);
        QVERIFY(!hub->isDestaqueVisivel());

        r->pressionar(medalhas);
        // Five moves of 8 units upwards add up to 40, the offset at which the pointer is then
        // released; that must count as a scroll and not as a tap.
        for (int i = 1; i <= 5; ++i) {
            r->mover(medalhas + QPointF(0, -8 * i));
            relogio.avancar(16);
        }
        QVERIFY(!hub->isDestaqueVisivel());
        r->soltar(medalhas + QPointF(0, -40));
        relogio.avancar(500);
        QCOMPARE(pedidos.count(), 0);

        r->tocar(centro(hub->relatorio()->thumb) + QPointF(-30, -30));
        QCOMPARE(pedidos.count(), 1);
        QCOMPARE(pedidos.first().first().toString(), MenuPrincipal::MENU_MEU_PERFIL_DADOS_PESSOAIS);
        hub->limpar();
    }

    void aberturaAutomatica_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("esperado");
        // Ids count the hub's rows from 1: 1 is the first and 4 the last. 0, 5 and -1 lie outside
        // that range and open nothing.
        QTest::newRow("1") << 1 << MenuPrincipal::MENU_MEU_PERFIL_DADOS_PESSOAIS;
        QTest::newRow("4") << 4 << MenuPrincipal::MENU_MEU_PERFIL_CODIGO;
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("5") << 5 << QString();
        QTest::newRow("-1") << -1 << QString();
    }
    void aberturaAutomatica()
    {
        QFETCH(int, id);
        QFETCH(QString, esperado);
        MeuPerfilBase::idAbrirAutomatico = id;
        auto *hub = m_palco->raiz()->adicionar(new MeuPerfil);
        // Connected before iniciar, because the request is emitted during that call and would
        // otherwise be missed.
        QSignalSpy pedidos(hub, &MeuPerfil::menuEvento);
        hub->iniciar();
        QCOMPARE(pedidos.count(), esperado.isEmpty() ? 0 : 1);
        if (!esperado.isEmpty())
            QCOMPARE(pedidos.first().first().toString(), esperado);
        QCOMPARE(MeuPerfilBase::idAbrirAutomatico, -1);
        hub->limpar();
    }

    // Through the controller: a link with 2 builds the hub and opens the objectives once;
    // Back shows the hub; a new hub from the menu opens nothing; "x" opens only the hub.
    void linkProfundo()
    {
        m_peer->responder(CAMINHO, 200, nivel(150, 100, 200));
        objetivosAbertos = 0;
        // Only the objectives factory is replaced, and before the App is created, so the other
        // screens on this path come from their registered factories.
        App::fabricas = FabricasTelas::registradas();
        App::fabricas.objetivoTela = [] { return new ObjetivoTeste; };
        App::telas.clear();
        m_app = new App;
        m_palco->raiz()->adicionar(m_app.data());
        m_app->criarMenuPrincipal();
        // The text "2" selects the second row: the hub is built, opens the objectives and stays
        // hidden until Back.
        m_app->abrirTela(Areas::MEU_PERFIL, "2");
        QVERIFY(m_app->tela("meuPerfil"));
        QCOMPARE(objetivosAbertos, 1);
        QVERIFY(!m_app->tela<MeuPerfilBase>("meuPerfil")->isVisible());
        m_app->onBarraVoltar();
        QVERIFY(m_app->tela<MeuPerfilBase>("meuPerfil")->isVisible());
        m_app->onBarraVoltar();
        // The closed hub goes through a deferred deletion; delivering it here lets the next check
        // find the screen gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_app->tela("meuPerfil"));
        m_app->onMenuPrincipalMeuPerfil();
        QVERIFY(m_app->tela("meuPerfil") && m_app->tela<MeuPerfilBase>("meuPerfil")->isVisible());
        // Still 1, because the first hub used up the id from the link and put it back to -1.
        QCOMPARE(objetivosAbertos, 1);
        m_app->onBarraVoltar();
        m_app->abrirTela(Areas::MEU_PERFIL, "x");
        QVERIFY(m_app->tela("meuPerfil") && m_app->tela<MeuPerfilBase>("meuPerfil")->isVisible());
        QCOMPARE(objetivosAbertos, 1);
    }

private:
    MeuPerfilRelatorio *novoRelatorio() { return m_palco->raiz()->adicionar(new MeuPerfilRelatorio); }

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<PeerRede> m_peer;
    // Set only in linkProfundo. A QPointer turns null when the app is destroyed, so cleanup cannot
    // delete it twice.
    QPointer<App> m_app;
};

QTEST_MAIN(TstMeuPerfil)
#include "tst_meuperfil.moc"
