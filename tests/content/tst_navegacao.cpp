// The knowledge content as the controller builds it: the app's makers, the real main menu
// and navigation bar, the packaged catalogue; the parts of a shoe with its overlay, Back
// and Home; the lists' visits over their life; the shoe page's thumbs.

#include "CatalogoTeste.h"
#include "data/Parte.h"
#include "data/Produto.h"
#include "data/Tendencia.h"
#include "TesteComApp.h"

#include "account/Login.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoTela.h"
#include "content/Partes.h"
#include "content/TecnologiaLista.h"
#include "content/TecnologiaSlot.h"
#include "content/TecnologiaTela.h"
#include "content/TendenciaLista.h"
#include "content/TendenciaTela.h"
#include "content/VideoTela.h"
#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Areas.h"
#include "shell/BarraNavegacao.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"

#include <QTest>
#include <QThreadPool>

class TesteNavegacaoConteudo : public TesteComApp {
    Q_OBJECT
private:
    Partes *partes() const { return qobject_cast<Partes *>(m_app->tela("parte")); }
    QStringList visitas() const { return Rastro::chamadas().filter(QStringLiteral("verificar")); }
    template<class T>
    T *topo() const
    {
        return App::telas.isEmpty() ? nullptr : qobject_cast<T *>(App::telas.last().data());
    }
    // The parts screen with every picture in.
    Partes *abrirPartes()
    {
        m_app->onMenuPrincipalPartes();
        Partes *p = partes();
        if (p && !QTest::qWaitFor([p] {
                return std::all_of(p->partes.begin(), p->partes.end(), [](ParteSlot *s) { return s->isCompleto(); });
            }))
            qWarning("imagens das partes não chegaram");
        return p;
    }

private slots:
    void initTestCase() { definirTela(); }
    void init()
    {
        QVERIFY(montarApp());
        Rastro::limpar();
    }
    void cleanup() { desmontarApp(); }

    // The app's makers build every screen of the knowledge content here.
    void fabricasRegistradas()
    {
        const FabricasTelas f = FabricasTelas::registradas();
        QVERIFY(f.tecnologiaLista && f.tendenciaLista && f.videosLista && f.tecnologiaTela && f.tendenciaTela
                && f.videoTela && f.parte);
    }

    // Parts: the overlay of a tapped part, Back closes only it (the list takes taps again),
    // a second Back leaves for the menu; each step's visit.
    void partesComVoltar()
    {
        Partes *p = abrirPartes();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->partes.size(), int(App::partes.size()));
        QCOMPARE(Rastro::chamadas().filter(QStringLiteral("Partes dos tenis")),
                 QStringList{"App::setarEventoAnalytics Partes dos tenis Nome=visualizar"});
        // Each row directly under the one before it, in catalogue order.
        double y = 0;
        for (ParteSlot *s : p->partes) {
            QCOMPARE(s->y(), y);
            y += s->altura();
        }
        ParteSlot *linha = p->partes[1];
        p->scroll->setarPosicao(linha->y());
        tocar(linha, QPointF(W / 2.0, 60));
        QVERIFY(p->isDetalheVisible());
        QVERIFY(p->detalheTexto()->isVisible());
        QVERIFY(p->detalheTexto()->toPlainText().startsWith(App::partes[1].nome + QStringLiteral("\n")));
        QCOMPARE(p->detalheFundo()->y(), p->detalheTexto()->y() - 50);
        QCOMPARE(p->detalheFundo()->boundingRect().height(), p->detalheTexto()->boundingRect().height() + 100);
        QVERIFY(!p->scroll->isArmado());
        // A tap on the text lands on the cover and closes.
        tocar(p->detalheTexto(), QPointF(20, 10));
        QVERIFY(!p->isDetalheVisible());
        QCOMPARE(visitas(), (QStringList{"ObjetivosControle::verificar PARTE_TENIS",
                                         QStringLiteral("ObjetivosControle::verificar PARTE_TENIS %1").arg(App::partes[1].id),
                                         "ObjetivosControle::verificar PARTE_TENIS"}));
        tocar(linha, QPointF(W / 2.0, 60));
        QVERIFY(p->isDetalheVisible());
        voltar();
        QVERIFY(partes() && !p->isDetalheVisible() && p->isVisible());
        QVERIFY(p->scroll->isArmado());
        voltar();
        QVERIFY(!partes());
        QVERIFY(m_app->menuPrincipal->isVisible());
    }

    // Home with the overlay open closes it and leaves for the menu.
    void partesComHome()
    {
        Partes *p = abrirPartes();
        tocar(p->partes[0], QPointF(W / 2.0, 60));
        QVERIFY(p->isDetalheVisible());
        Rastro::limpar();
        home();
        QVERIFY(!partes());
        QCOMPARE(visitas(), QStringList{"ObjetivosControle::verificar PARTE_TENIS"});
        QVERIFY(m_app->menuPrincipal->isVisible());
    }

    // No parts: an empty column, and still the event and the visit.
    void partesVazias()
    {
        App::partes.clear();
        m_app->onMenuPrincipalPartes();
        QVERIFY(partes() && partes()->partes.isEmpty());
        QCOMPARE(Rastro::chamadas(), (QStringList{"App::setarEventoAnalytics Partes dos tenis Nome=visualizar",
                                                  "ObjetivosControle::verificar PARTE_TENIS"}));
    }

    // Pictures arriving in reverse order still stack in catalogue order; a row without its
    // picture keeps its height and takes no tap.
    void partesEmOrdemInversa()
    {
        // No real picture arrives, so only the delivered sizes count.
        App::partes.resize(3);
        for (Parte &parte : App::partes)
            parte.imagem = QStringLiteral("nao-existe.png");
        m_app->onMenuPrincipalPartes();
        Partes *p = partes();
        QCOMPARE(p->partes.size(), 3);
        // The real loads are still on their way: the test delivers them itself, last first.
        const double alturas[] = {300, 180};
        for (int i = 1; i >= 0; --i) {
            LeitorImagemEvent e;
            e.type = LeitorImagemEvent::TERMINOU;
            e.width = W * 0.9;
            e.height = alturas[i];
            emit p->partes[i]->imagem()->terminou(e);
        }
        QCOMPARE(p->partes[0]->y(), 0.0);
        QCOMPARE(p->partes[1]->y(), 10 + 300.0);
        QCOMPARE(p->partes[2]->y(), 10 + 300.0 + 10 + 180);
        QCOMPARE(p->partes[2]->altura(), ParteSlot::ALTURA);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        tocar(p->partes[2], QPointF(W / 2.0, 50));
        QVERIFY(!p->isDetalheVisible());
    }

    // The trends and videos lists report at every showing and live on through Home; the
    // technologies list reports once and Home destroys it; Back from a technology page
    // shows the list again without a report, from a trend page with one.
    void visitasDasListas()
    {
        m_app->onMenuPrincipalTendencia();
        QPointer<TendenciaListaBase> tendencias = m_app->tela<TendenciaListaBase>("tendenciaLista");
        QVERIFY(tendencias && tendencias->isVisible());
        auto *lt = qobject_cast<TendenciaLista *>(tendencias.data());
        tocar(lt->linhas.first(), QPointF(200, 40));
        QVERIFY(topo<TendenciaTela>());
        voltar();
        QVERIFY(tendencias->isVisible());
        home();
        QVERIFY(tendencias && !tendencias->isVisible());
        m_app->onMenuPrincipalTendencia();
        QCOMPARE(visitas().filter(QStringLiteral("TENDENCIA")),
                 (QStringList{"ObjetivosControle::verificar TENDENCIA", QStringLiteral("ObjetivosControle::verificar TENDENCIA %1").arg(App::tendencias[0].id),
                              "ObjetivosControle::verificar TENDENCIA", "ObjetivosControle::verificar TENDENCIA"}));
        home();

        Rastro::limpar();
        m_app->onMenuPrincipalTecnologias();
        auto *l = qobject_cast<TecnologiaLista *>(m_app->tela("tecnologiaLista"));
        QVERIFY(l);
        tocar(l->tecnologiasLista.first(), QPointF(200, 50));
        QVERIFY(topo<TecnologiaTela>());
        voltar();
        QVERIFY(l->isVisible());
        QCOMPARE(visitas().filter(QRegularExpression(QStringLiteral("TECNOLOGIA$"))),
                 QStringList{"ObjetivosControle::verificar TECNOLOGIA"});
        home();
        QVERIFY(!m_app->tela("tecnologiaLista"));
    }

    // A shoe page's thumb opens the technology page above it; Back returns to the shoe.
    void miniaturaDoTenis()
    {
        int i = -1;
        for (std::size_t k = 0; k < App::produtos.size() && i < 0; ++k)
            if (!App::produtos[k].tecnologias.isEmpty() && ProdutoLista::buscarTecnologia(App::produtos[k].tecnologias[0]) >= 0)
                i = int(k);
        QVERIFY(i >= 0);
        esconderMenuEAbrir(i);
        auto *pt = topo<ProdutoTela>();
        QVERIFY(pt && !pt->tecnologias.isEmpty());
        TecnologiaThumb *th = pt->tecnologias.first();
        pt->scroll->setarPosicao(std::max(0.0, th->y() - 200));
        tocar(th, QPointF(30, 30));
        auto *tt = topo<TecnologiaTela>();
        QVERIFY(tt);
        QCOMPARE(tt->quem, ProdutoLista::buscarTecnologia(App::produtos[std::size_t(i)].tecnologias[0]));
        QCOMPARE(tt->setor, TecnologiaTelaBase::PRODUTO);
        QVERIFY(!pt->isVisible());
        voltar();
        QCOMPARE(topo<ProdutoTela>(), pt);
        QVERIFY(pt->isVisible());
    }

private:
    // Through the deep link, as a banner would: the list of its line set, then the shoe.
    void esconderMenuEAbrir(int i)
    {
        const Produto &p = App::produtos[std::size_t(i)];
        m_app->abrirTela(p.pertenceLinhaTRV == QLatin1String("S") ? Areas::PRODUTO_TRV : Areas::PRODUTO, QString::number(p.id));
    }
};

QTEST_MAIN(TesteNavegacaoConteudo)
#include "tst_navegacao.moc"
