// The planogram hub and pages in the controller, on page files written in the test.

#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"

#include "account/Login.h"
#include "account/MeuPerfilSlot.h"
#include "content/Planograma.h"
#include "data/LocalFiles.h"
#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"

#include <QTest>
#include <QThreadPool>

namespace {
constexpr int W = 640;
constexpr int H = 1060;

// The first arg puts the id into both %1 places, the id field and the text, so pagina(2, ...)
// shows "Página 2". The two-argument call then fills %2 with publico and %3 with area in one pass.
// The tests tell pages apart by that text.
QString pagina(int id, const QString &area, const QString &publico)
{
    return QStringLiteral("{\"id\":\"%1\",\"publico\":\"%2\",\"area\":\"%3\",\"modulos\":[{\"tipo\":\"TC\",\"texto\":\"Página %1\"}]}")
        .arg(id)
        .arg(publico, area);
}
} // namespace

class TestePlanograma : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    // Turns null by itself once the App is deleted, whoever deletes it, so the delete in cleanup
    // cannot hit a dangling pointer.
    QPointer<App> m_app;

    // Null both for a missing screen and for one of another type. botaoFinal relies on this to see
    // that the hub has gone.
    PlanogramaTela *hub() const { return qobject_cast<PlanogramaTela *>(m_app->tela("planogramaTela")); }
    // The hub is not in App::telas, which holds the screens opened over it. An empty list
    // therefore means that the hub or the main menu is in front.
    Tela *topo() const { return App::telas.isEmpty() ? nullptr : App::telas.last().data(); }
    // A failing QVERIFY in here leaves this helper and not the calling test, which runs on with
    // the failure recorded.
    void arquivo(const QStringList &paginas)
    {
        QVERIFY(LocalFiles::salvar(QStringLiteral("arquivos/xml/construtor.json"),
                                   QLatin1Char('[') + paginas.join(QLatin1Char(',')) + QLatin1Char(']')));
    }
    // Objects given to deleteLater stay until the event loop handles them. This carries the
    // deletions out now, so that the checks after a Back see the screens really gone.
    void descartar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado(QStringLiteral("VL")));
        App::fabricas = FabricasTelas::registradas();
        App::telas.clear();
        m_app = new App;
        m_palco->raiz()->adicionar(m_app.data());
        m_app->criarMenuPrincipal();
        Rastro::limpar();
        // Static, so a value left by one test would open a page in the next. -1 is also what
        // linkDireto expects once a link has been consumed.
        PlanogramaTelaBase::idAbrirAutomatico = -1;
    }
    void cleanup()
    {
        // The App goes while the stage still stands, followed by its deferred deletions. The pool
        // is drained before processEvents, so that results queued by its threads are delivered
        // before the clock and the state are torn down.
        delete m_app.data();
        App::telas.clear();
        descartar();
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        CatalogoTeste::zerar();
        m_estado.reset();
        m_ambiente.reset();
    }

    // The rows by the areas the file holds (audience not applied), h - 2 apart.
    void linhas_data()
    {
        QTest::addColumn<QStringList>("paginas");
        QTest::addColumn<QStringList>("titulos");
        // The page is for "PR" while init loads the catalogue of "VL": the row appears all the
        // same.
        QTest::newRow("só conteúdo") << QStringList{pagina(1, "planograma-conteudo", "PR")} << QStringList{"CONTEÚDO", "TREINE"};
        QTest::newRow("nenhuma") << QStringList{pagina(1, "enciclopedia", "VL")} << QStringList{"TREINE"};
        // The examples page comes first in the file, yet the content row is expected first: the
        // order of the rows does not follow the file.
        QTest::newRow("as duas") << QStringList{pagina(1, "planograma-exemplo", "VL"), pagina(2, "planograma-conteudo", "VL")}
                                 << QStringList{"CONTEÚDO", "EXEMPLOS", "TREINE"};
    }
    void linhas()
    {
        QFETCH(QStringList, paginas);
        QFETCH(QStringList, titulos);
        arquivo(paginas);
        m_app->onMenuPrincipalPlanograma();
        PlanogramaTela *h = hub();
        QVERIFY(h);
        QStringList vistos;
        for (int k = 0; k < h->linhas.size(); ++k) {
            vistos << h->linhas[k]->textoTitulo();
            QCOMPARE(h->linhas[k]->y(), k * (MeuPerfilSlot::ALTURA - 2));
        }
        QCOMPARE(vistos, titulos);
        QCOMPARE(h->linhas.last()->objectName(), MenuPrincipal::MENU_PLANOGRAMA_TREINE);
        // The filter matches substrings, so the comparison also fails on a second check or on a
        // numbered one: opening the hub records exactly one call.
        QCOMPARE(Rastro::chamadas().filter(QStringLiteral("PLANOGRAMA")), QStringList{"ObjetivosControle::verificar PLANOGRAMA"});
    }

    // Deep links: 1 the content page, 2 the examples page, 3 the training, others nothing;
    // consumed once; Back shows the hub.
    void linkDireto_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("aberta");
        QTest::newRow("1") << "1" << "planogramaConteudoTela";
        QTest::newRow("2") << "2" << "planogramaExemplosTela";
        QTest::newRow("3") << "3" << "planogramaTreineTela";
        QTest::newRow("7") << "7" << "";
        QTest::newRow("vazio") << "" << "";
    }
    void linkDireto()
    {
        QFETCH(QString, valor);
        QFETCH(QString, aberta);
        // The first content page is for "FV" and the user is "VL", so link 1 has to pass over it
        // and show "Página 2".
        arquivo({pagina(1, "planograma-conteudo", "FV"), pagina(2, "planograma-conteudo", "VL"), pagina(3, "planograma-exemplo", "VL")});
        m_app->abrirTela(Areas::PLANOGRAMA, valor);
        QVERIFY(hub());
        // For "7" and the empty value no screen is over the hub. The null from topo() becomes an
        // empty QString, which equals the empty expected name.
        QCOMPARE(topo() ? topo()->objectName() : QString(), aberta);
        QCOMPARE(PlanogramaTelaBase::idAbrirAutomatico, -1);
        if (aberta.isEmpty())
            return;
        QVERIFY(!hub()->isVisible());
        // The first page of the area for the user; its visit once.
        const QString n = valor;
        // The space ending the filter leaves out the hub's own call, which has no number after
        // PLANOGRAMA. Link 3 is not compared here.
        if (n != QLatin1String("3"))
            QCOMPARE(Rastro::chamadas().filter(QStringLiteral("verificar PLANOGRAMA ")),
                 QStringList{QStringLiteral("ObjetivosControle::verificar PLANOGRAMA %1").arg(n)});
        // The cast is null for the examples and the training, so the layout checks run for link 1
        // alone. The button starts where the modules end, and the scrolled content ends at the
        // bottom of the button.
        if (auto *c = qobject_cast<PlanogramaConteudoTela *>(topo())) {
            QVERIFY(c->modulos);
            QCOMPARE(c->modulos->modulos.first().texto, QStringLiteral("Página 2"));
            QVERIFY(c->botaoEnciclopedia);
            QCOMPARE(c->botaoEnciclopedia->y(), c->modulos->y() + c->modulos->extensao());
            QCOMPARE(c->movieFinal()->boundingRect().height(), c->botaoEnciclopedia->y() + c->botaoEnciclopedia->height());
        }
        m_app->onBarraVoltar();
        descartar();
        QVERIFY(hub() && hub()->isVisible());
    }

    // The closing button: Home, then the hub again, which opens the training over itself;
    // Back shows the hub, a further Back the main menu.
    void botaoFinal()
    {
        arquivo({pagina(1, "planograma-conteudo", "VL")});
        m_app->abrirTela(Areas::PLANOGRAMA, QStringLiteral("1"));
        auto *c = qobject_cast<PlanogramaConteudoTela *>(topo());
        QVERIFY(c && c->botaoEnciclopedia);
        auto *b = c->botaoEnciclopedia->filho<QGraphicsObject>(QStringLiteral("_botao"));
        QVERIFY(b);
        // The tap goes through the router in scene coordinates, so the point (100, 20) inside the
        // button must be mapped first.
        m_palco->roteador()->tocar(b->mapToScene(QPointF(100, 20)));
        descartar();
        // One screen left means that the content page was closed and the training did not just
        // pile up on it.
        QCOMPARE(App::telas.size(), 1);
        QVERIFY(qobject_cast<PlanogramaTreineTelaBase *>(topo()));
        QVERIFY(hub() && !hub()->isVisible());
        m_app->onBarraVoltar();
        descartar();
        QVERIFY(App::telas.isEmpty());
        QVERIFY(hub() && hub()->isVisible());
        m_app->onBarraVoltar();
        descartar();
        QVERIFY(!hub());
        QVERIFY(m_app->menuPrincipal->isVisible());
    }
};

QTEST_MAIN(TestePlanograma)
#include "tst_planograma.moc"
