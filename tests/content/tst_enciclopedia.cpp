// The encyclopedia in the controller, on a page file written in the test: category runs,
// the audience, the deep link (any area and audience, consumed once), visits, the related
// bar under the module page.

#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Produto.h"

#include "account/Login.h"
#include "content/EnciclopediaMenu.h"
#include "catalogue/ProdutoSlot.h"
#include "data/Favoritos.h"
#include "data/LocalFiles.h"
#include "data/XMLS.h"
#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "ui/SlotGrupo.h"

#include <QFile>
#include <QTest>
#include <QThreadPool>

namespace {
constexpr int W = 640;
constexpr int H = 1060;

QString pagina(int id, const QString &categoria, const QString &publico, const QString &area, const QString &produtos)
{
    return QStringLiteral("{\"id\":\"%1\",\"titulo\":\"Página %1\",\"categoria\":\"%2\",\"publico\":\"%3\",\"area\":\"%4\","
                          "\"produtos\":[%5],\"modulos\":[{\"tipo\":\"TC\",\"texto\":\"Texto da página %1\"}]}")
        .arg(id)
        .arg(categoria, publico, area, produtos);
}

// A page outside the list (reached by id) that is long: thirty text blocks and twelve shoes.
QString paginaLonga(int id)
{
    QStringList produtos;
    for (int k = 0; k < 12; ++k)
        produtos << QLatin1Char('"') + QString::number(App::produtos[std::size_t(k)].id) + QLatin1Char('"');
    const QString texto = QStringLiteral("{\"tipo\":\"TC\",\"texto\":\"%1\"}").arg(QString(400, QLatin1Char('x')));
    QStringList modulos;
    for (int k = 0; k < 30; ++k)
        modulos << texto;
    return QStringLiteral("{\"id\":\"%1\",\"titulo\":\"Longa\",\"area\":\"outra\",\"produtos\":[%2],\"modulos\":[%3]}")
        .arg(QString::number(id), produtos.join(QLatin1Char(',')), modulos.join(QLatin1Char(',')));
}
} // namespace

class TesteEnciclopedia : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QPointer<App> m_app;

    EnciclopediaMenu *menu() const { return qobject_cast<EnciclopediaMenu *>(m_app->tela("enciclopediaMenu")); }
    EnciclopediaTela *topo() const
    {
        return App::telas.isEmpty() ? nullptr : qobject_cast<EnciclopediaTela *>(App::telas.last().data());
    }
    QStringList visitas() const { return Rastro::chamadas().filter(QStringLiteral("verificar ENCICLOPEDIA")); }

private slots:
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado(QStringLiteral("VL")));
        const QString s1 = QString::number(App::produtos[1].id);
        const QStringList paginas = {
            pagina(1, "A", "VL/FV", "enciclopedia", ""), pagina(2, "A", "VL", "enciclopedia", ""),
            pagina(3, "B", "VL", "enciclopedia", "\"987654\",\"" + s1 + "\",\"0\""), pagina(4, "A", "VL", "enciclopedia", ""),
            pagina(5, "A", "PR", "enciclopedia", ""), pagina(11, "C", "VL", "planograma-conteudo", ""), paginaLonga(6)};
        QVERIFY(LocalFiles::salvar(QStringLiteral("arquivos/xml/construtor.json"),
                                   QLatin1Char('[') + paginas.join(QLatin1Char(',')) + QLatin1Char(']')));
        App::fabricas = FabricasTelas::registradas();
        App::telas.clear();
        m_app = new App;
        m_palco->raiz()->adicionar(m_app.data());
        m_app->criarMenuPrincipal();
        Rastro::limpar();
        EnciclopediaMenuBase::idAbrirAutomatico = -1;
    }
    void cleanup()
    {
        delete m_app.data();
        App::telas.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        CatalogoTeste::zerar();
        m_estado.reset();
        m_ambiente.reset();
    }

    // A, A, B, A for the user: three headers; another audience's page and another area's
    // are left out; the list reports once.
    void listaEPagina()
    {
        m_app->onMenuPrincipalEnciclopediaMenu();
        EnciclopediaMenu *l = menu();
        QVERIFY(l);
        QStringList nomes;
        for (EnciclopediaSlot *s : l->linhas)
            nomes << s->objectName();
        QCOMPARE(nomes, (QStringList{"link0", "link1", "link2", "link3"}));
        QStringList cabecalhos;
        for (const auto &g : l->scroll()->grupos())
            cabecalhos << g->titulo();
        QCOMPARE(cabecalhos, (QStringList{"A", "B", "A"}));
        QCOMPARE(l->linhas[1]->y(), SlotGrupo::grupoHeight + EnciclopediaSlot::ALTURA - 2);
        QCOMPARE(visitas(), QStringList{"ObjetivosControle::verificar ENCICLOPEDIA"});
        // A tap opens the page: two visits with its id.
        m_palco->roteador()->tocar(l->linhas[2]->mapToScene(QPointF(200, 50)));
        EnciclopediaTela *t = topo();
        QVERIFY(t && !l->isVisible());
        QCOMPARE(t->pagina()->id, QStringLiteral("3"));
        QCOMPARE(visitas().mid(1), (QStringList{"ObjetivosControle::verificar ENCICLOPEDIA 3", "ObjetivosControle::verificar ENCICLOPEDIA 3"}));
        QCOMPARE(Rastro::chamadas().filter(QStringLiteral("Enciclopedia")),
                 QStringList{"App::setarEventoAnalytics Enciclopedia Nome=Página 3"});
        // The related bar under the module page; one known shoe of three ids, 10 below the bar.
        QVERIFY(t->barraDobra().isVisivel());
        QCOMPARE(t->barraDobra().y(), t->modulos->y() + t->modulos->extensao());
        QCOMPARE(t->tarjaPreta()->boundingRect().height(), t->barraDobra().base() + 30);
        m_palco->roteador()->tocar(t->barraDobra().botao->mapToScene(QPointF(100, 20)));
        QCOMPARE(t->produtosLista.size(), 1);
        QCOMPARE(t->produtosLista[0]->objectName(), QStringLiteral("link1"));
        QCOMPARE(t->produtosLista[0]->y(), t->barraDobra().base() + 10);
        // A short page stays at the top after the fold.
        QVERIFY(t->scroll->getY() <= 0);
        // A star on a related row rewrites the favourites file and opens nothing; a second
        // tap empties it again.
        auto *linha = qobject_cast<ProdutoSlot *>(t->produtosLista[0]);
        QVERIFY(linha && !App::produtos[1].favorito);
        const QPointF estrela = linha->estrela->mapToScene(linha->estrela->boundingRect().center());
        QCOMPARE(m_palco->roteador()->alvoEm(estrela), linha->estrela);
        m_palco->roteador()->tocar(estrela);
        QVERIFY(App::produtos[1].favorito);
        QCOMPARE(App::favoritos, QList<std::int32_t>{App::produtos[1].id});
        QCOMPARE(linha->estrela->quadroAtual(), 1);
        QCOMPARE(favoritosNoArquivo(), Favoritos::gerarLinhas({App::produtos[1].id}));
        QCOMPARE(topo(), t);
        m_palco->roteador()->tocar(estrela);
        QVERIFY(!App::produtos[1].favorito && App::favoritos.isEmpty());
        QCOMPARE(favoritosNoArquivo(), QString());
        // Back: the list again, one more list visit.
        m_app->onBarraVoltar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(l->isVisible());
        QCOMPARE(visitas().last(), QStringLiteral("ObjetivosControle::verificar ENCICLOPEDIA"));
    }

    // A long list: far rows wait off the stage, the scroll still reaches the last one, and
    // a row scrolled to shows and opens its page.
    void listaLonga()
    {
        QStringList paginas;
        for (int i = 0; i < 300; ++i)
            paginas << pagina(100 + i, QStringLiteral("C%1").arg(i / 10), "VL", "enciclopedia", "");
        QVERIFY(LocalFiles::salvar(QStringLiteral("arquivos/xml/construtor.json"),
                                   QLatin1Char('[') + paginas.join(QLatin1Char(',')) + QLatin1Char(']')));
        m_app->onMenuPrincipalEnciclopediaMenu();
        EnciclopediaMenu *l = menu();
        QVERIFY(l && l->linhas.size() == 300);
        EnciclopediaSlot *ultima = l->linhas.last(), *longe = l->linhas[200];
        QVERIFY(l->scroll()->alturaConteudo() >= ultima->y() + ultima->altura() - l->linhas.first()->y());
        QVERIFY(!longe->isVisible() && !longe->parentItem());
        l->scroll()->setarPosicao(longe->y());
        QVERIFY(longe->isVisible() && longe->parentItem());
        m_palco->roteador()->tocar(longe->mapToScene(QPointF(200, 50)));
        QVERIFY(topo());
        QCOMPARE(topo()->pagina()->id, QStringLiteral("300"));
    }

    // On a long page the fold's jump puts the bar 200 below the view's top.
    void saltoNaPaginaLonga()
    {
        m_app->abrirTela(Areas::ENCICLOPEDIA, QStringLiteral("6"));
        EnciclopediaTela *t = topo();
        QVERIFY(t && t->pagina()->id == QStringLiteral("6"));
        const double barra = t->barraDobra().y();
        QVERIFY(barra > 3 * H);
        t->scroll->setarPosicao(barra - 200);
        m_palco->roteador()->tocar(t->barraDobra().botao->mapToScene(QPointF(100, 20)));
        QCOMPARE(t->produtosLista.size(), 12);
        QCOMPARE(t->barraDobra().y() + t->scroll->getY(), 200.0);
    }

    // A deep link opens a page of any area or audience by its id as a number, once.
    void linkDireto_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("aberta");
        QTest::newRow("outro público") << "5" << "5";
        QTest::newRow("outra área") << "11" << "11";
        QTest::newRow("id desconhecido") << "99" << "";
    }
    void linkDireto()
    {
        QFETCH(QString, valor);
        QFETCH(QString, aberta);
        m_app->abrirTela(Areas::ENCICLOPEDIA, valor);
        QVERIFY(menu());
        QCOMPARE(topo() ? topo()->pagina()->id : QString(), aberta);
        QCOMPARE(EnciclopediaMenuBase::idAbrirAutomatico, -1);
        m_app->onBarraHome();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app->onMenuPrincipalEnciclopediaMenu();
        QVERIFY(!topo());
    }

private:
    // The favourites file's lines between its header and footer ("?" when it is absent).
    static QString favoritosNoArquivo()
    {
        QFile f(Favoritos::caminhoDocumentos(XMLS::FAVORITOS));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("?");
        const QString t = QString::fromUtf8(f.readAll());
        if (!t.startsWith(Favoritos::obterCabecalho()) || !t.endsWith(Favoritos::obterRodape()))
            return QStringLiteral("?") + t;
        return t.mid(Favoritos::obterCabecalho().size(),
                     t.size() - Favoritos::obterCabecalho().size() - Favoritos::obterRodape().size());
    }
};

QTEST_MAIN(TesteEnciclopedia)
#include "tst_enciclopedia.moc"
