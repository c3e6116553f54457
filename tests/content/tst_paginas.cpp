// The technology, trend and video pages on the packaged catalogue, adjusted per test:
// related rows, fold positions, the jump, the thumb grid, link bars, visits and pictures
// that fail.

#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "data/Tendencia.h"
#include "data/Vestuario.h"

#include "account/Login.h"
#include "content/ConteudoComum.h"
#include "content/TecnologiaTela.h"
#include "content/TendenciaTela.h"
#include "content/VideoTela.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Main.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(ProdutoListaEvent)
Q_DECLARE_METATYPE(TecnologiaListaEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;
} // namespace

class TestePaginas : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QList<QUrl> m_abertas;

    template<class T, class... A>
    T *abrir(A... args)
    {
        auto *t = m_palco->raiz()->adicionar(new T());
        t->iniciar(args...);
        if (!QTest::qWaitFor([t] { return t->isLayoutFeito(); }))
            qWarning("página sem layout");
        return t;
    }
    template<class T>
    void fechar(T *t)
    {
        t->pausar();
        t->limpar();
        delete t;
    }
    // A tap on a piece of a page, scrolled into view first.
    template<class T>
    void tocarPeca(T *t, QGraphicsItem *peca, QPointF local = QPointF(40, 20))
    {
        t->scroll->setarPosicao(std::max(0.0, peca->y() - 200));
        m_palco->roteador()->tocar(peca->mapToScene(local));
    }
    QStringList chamadas(const QString &filtro) const { return Rastro::chamadas().filter(filtro); }
    static QList<double> posicoes(const QList<SlotItem *> &linhas)
    {
        QList<double> r;
        for (const SlotItem *l : linhas)
            r << l->y();
        return r;
    }
    static int indiceTecnologia(std::int32_t id)
    {
        for (std::size_t i = 0; i < App::tecnologias.size(); ++i)
            if (App::tecnologias[i].id == id)
                return int(i);
        return -1;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<ProdutoListaEvent>();
        qRegisterMetaType<TecnologiaListaEvent>();
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        Rastro::limpar();
        m_abertas.clear();
        AbridorUrl::definirDestino([this](const QUrl &u) { m_abertas << u; });
        App::fabricas = FabricasTelas::registradas();
        Main::isPhone = true;
    }
    void cleanup()
    {
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        CatalogoTeste::zerar();
        m_estado.reset();
        m_ambiente.reset();
    }

    // The technology page: every candidate that carries the id gets one row, however often
    // it lists it, in catalogue order; rows appear on the first fold-out only.
    void relacionadosDaTecnologia()
    {
        QVERIFY(App::produtos.size() > 5);
        const std::int32_t id = App::tecnologias[0].id;
        for (Produto &p : App::produtos)
            p.tecnologias.removeAll(id);
        App::produtos[4].tecnologias << id << id;
        App::produtos[1].tecnologias << id;
        auto *t = abrir<TecnologiaTela>(0, TecnologiaTelaBase::PRODUTO);
        QVERIFY(t->barraDobra().isVisivel());
        QVERIFY(t->produtosLista.isEmpty());
        tocarPeca(t, t->barraDobra().botao);
        QCOMPARE(t->produtosLista.size(), 2);
        QCOMPARE(t->produtosLista[0]->objectName(), QStringLiteral("link1"));
        QCOMPARE(t->produtosLista[1]->objectName(), QStringLiteral("link4"));
        QCOMPARE(t->produtosLista[0]->y(), t->barraDobra().base() + 10);
        QVERIFY(t->scroll->monitorar);
        tocarPeca(t, t->barraDobra().botao);
        QVERIFY(!t->scroll->monitorar);
        fechar(t);

        // Carried by nobody: no fold bar; the background still reaches its place.
        for (Produto &p : App::produtos)
            p.tecnologias.removeAll(id);
        t = abrir<TecnologiaTela>(0, TecnologiaTelaBase::PRODUTO);
        QVERIFY(!t->barraDobra().isVisivel());
        QCOMPARE(t->tarjaPreta()->boundingRect().height(), t->barraDobra().base());
    }

    // An apparel technology lists apparel rows: a star there writes only the apparel
    // favourites; while no apparel page is registered, a row takes no tap.
    void vestuarioNaTecnologia()
    {
        QVERIFY(!App::tecnologiasVestuario.empty() && !App::vestuarios.empty());
        const std::int32_t id = App::tecnologiasVestuario[0].id;
        App::vestuarios[0].tecnologias << id;
        const QList<std::int32_t> favoritos = App::favoritos;
        const QList<std::int32_t> vestFavoritos = App::favoritosVestuario;
        App::fabricas.vestuarioTela = {};
        auto *t = abrir<TecnologiaTela>(0, TecnologiaTelaBase::VESTUARIO);
        QSignalSpy eventos(t, &TecnologiaTela::evento);
        tocarPeca(t, t->barraDobra().botao);
        QVERIFY(!t->produtosLista.isEmpty());
        auto *linha = qobject_cast<VestuarioSlot *>(t->produtosLista.first());
        QVERIFY(linha);
        const int i = linha->id;
        const bool antes = App::vestuarios[std::size_t(i)].favorito;
        tocarPeca(t, linha->estrela, QPointF(10, 10));
        QCOMPARE(App::vestuarios[std::size_t(i)].favorito, !antes);
        QCOMPARE(App::favoritos, favoritos);
        QVERIFY(App::favoritosVestuario != vestFavoritos);
        QVERIFY(QFile::exists(Armazenamento::emDocumentos(QStringLiteral("vurivo/xml/favorito_vestuario.xml"))));
        tocarPeca(t, linha, QPointF(200, 60));
        QCOMPARE(eventos.size(), 0);
        QVERIFY(t->isVisible());
        // With an apparel page: the row opens it.
        App::fabricas.vestuarioTela = [] { return static_cast<VestuarioTelaBase *>(nullptr); };
        tocarPeca(t, linha, QPointF(200, 60));
        QCOMPARE(eventos.size(), 1);
        QCOMPARE(eventos.at(0).at(0).value<ProdutoListaEvent>().type, ProdutoListaEvent::ABRIR_VESTUARIO);
        QCOMPARE(eventos.at(0).at(0).value<ProdutoListaEvent>().id, i);
        QVERIFY(!t->isVisible());
    }

    // Trend and video pages: the first shoe per listed id, duplicates twice, unknown none;
    // fold-out, fold-in, fold-out give the same positions.
    void relacionadosDaTendencia()
    {
        Tendencia &td = App::tendencias[0];
        td.produtos = {App::produtos[2].id, 987654, App::produtos[0].id, App::produtos[2].id};
        auto *t = abrir<TendenciaTela>(0);
        tocarPeca(t, t->barraDobra().botao);
        QStringList nomes;
        for (SlotItem *l : t->produtosLista)
            nomes << l->objectName();
        QCOMPARE(nomes, (QStringList{"link2", "link0", "link2"}));
        const QList<double> primeiras = posicoes(t->produtosLista);
        const double passo = t->produtosLista[0]->altura() - 2;
        QCOMPARE(primeiras, (QList<double>{t->barraDobra().base() + 10, t->barraDobra().base() + 10 + passo,
                                           t->barraDobra().base() + 10 + 2 * passo}));
        // The background grows to 50 below the last row, and back.
        const double alturaLayout = t->tarjaPreta()->boundingRect().height();
        QCOMPARE(t->tarjaPreta()->y() + t->tarjaPreta()->boundingRect().height(),
                 std::max(primeiras.last() + t->produtosLista.last()->altura() + 50, double(H)));
        tocarPeca(t, t->barraDobra().botao);
        QCOMPARE(posicoes(t->produtosLista), (QList<double>{0, 0, 0}));
        QCOMPARE(t->tarjaPreta()->boundingRect().height(), t->alturaTarjaLayout());
        tocarPeca(t, t->barraDobra().botao);
        QCOMPARE(posicoes(t->produtosLista), primeiras);
        QCOMPARE(t->produtosLista.size(), 3);
        Q_UNUSED(alturaLayout);
        fechar(t);

        // Only unknown ids: no fold bar.
        td.produtos = {987654};
        t = abrir<TendenciaTela>(0);
        QVERIFY(!t->barraDobra().isVisivel());
    }

    // The jump: the bar 200 below the view's top, lowered so the content ends at the view's
    // bottom, never below 0 on a short page.
    void salto_data()
    {
        QTest::addColumn<double>("barra");
        QTest::addColumn<double>("conteudo");
        QTest::addColumn<double>("alvo");
        const double janela = H - 72;
        QTest::newRow("longa") << 1500.0 << 4000.0 << 1300.0;
        QTest::newRow("fim perto") << 1500.0 << 2000.0 << 2000.0 - janela;
        QTest::newRow("barra no alto") << 100.0 << 4000.0 << 0.0;
        QTest::newRow("curta") << 500.0 << 700.0 << 0.0;
    }
    void salto()
    {
        QFETCH(double, barra);
        QFETCH(double, conteudo);
        QFETCH(double, alvo);
        QCOMPARE(ConteudoComum::alvoDoSalto(barra, conteudo, H - 72), alvo);
    }

    // On the page itself: a short trend stays at the top after a fold; a long one puts the
    // bar 200 below the view's top.
    void saltoNaPagina()
    {
        Tendencia &td = App::tendencias[0];
        td.TextoDestaque.clear();
        td.TextoPrincipal.clear();
        td.linkPDF = QStringLiteral("  ");
        td.produtos = {App::produtos[0].id};
        auto *t = abrir<TendenciaTela>(0);
        QVERIFY(!t->barraLink().isVisivel());
        QCOMPARE(td.linkPDF, QString());
        QVERIFY(t->scroll->alturaConteudo() <= H - 72 + 400);
        tocarPeca(t, t->barraDobra().botao);
        const double esperado = ConteudoComum::alvoDoSalto(t->barraDobra().y(), t->scroll->alturaConteudo(), H - 72);
        QCOMPARE(-t->scroll->getY(), esperado);
        QVERIFY(t->scroll->getY() <= 0);
        fechar(t);

        td.produtos.clear();
        for (int k = 0; k < 12; ++k)
            td.produtos << App::produtos[std::size_t(k)].id;
        td.TextoPrincipal = QString(40, QLatin1Char('x')).repeated(40);
        t = abrir<TendenciaTela>(0);
        tocarPeca(t, t->barraDobra().botao);
        QCOMPARE(t->barraDobra().y() + t->scroll->getY(), 200.0);
    }

    // Video page: the technologies bar follows the related shoes; seven technologies make
    // a grid of 4 + 3 on a phone and 6 + 1 on a tablet; a thumb opens its technology.
    void gradeDeTecnologias_data()
    {
        QTest::addColumn<bool>("telefone");
        QTest::addColumn<int>("porLinha");
        QTest::newRow("telefone") << true << 4;
        QTest::newRow("tablet") << false << 6;
    }
    void gradeDeTecnologias()
    {
        QFETCH(bool, telefone);
        QFETCH(int, porLinha);
        Main::isPhone = telefone;
        QVERIFY(App::tecnologias.size() >= 7);
        Video &v = App::videos[0];
        v.tecnologias.clear();
        for (int k = 0; k < 7; ++k)
            v.tecnologias << App::tecnologias[std::size_t(k)].id;
        if (!App::tecnologiasVestuario.empty())
            v.tecnologias << 900000; // names no shoe technology
        v.produtos = {App::produtos[0].id, App::produtos[1].id, App::produtos[2].id, App::produtos[3].id};
        auto *t = abrir<VideoTela>(0);
        QVERIFY(t->barraDobra().isVisivel() && t->barraTec().isVisivel());
        QCOMPARE(t->barraTec().y(), t->barraDobra().base() + 10);
        tocarPeca(t, t->barraDobra().botao);
        const double passo = t->produtosLista[0]->altura() - 2;
        QCOMPARE(t->inicioY0, t->barraDobra().base() + 20 + 4 * passo);
        QCOMPARE(t->barraTec().y(), t->inicioY0);
        tocarPeca(t, t->barraTec().botao);
        QCOMPARE(t->tecnologiasLista.size(), 7);
        const double lado = (W - 24.0) / porLinha;
        const double gap = 24.0 / (porLinha - 1);
        for (int n = 0; n < 7; ++n) {
            TecnologiaThumb *th = t->tecnologiasLista[n];
            QCOMPARE(th->objectName(), QStringLiteral("tec%1").arg(n));
            QCOMPARE(th->x(), (lado + gap) * (n % porLinha));
            QCOMPARE(th->y(), t->barraTec().base() + 10 + (gap + lado) * (n / porLinha));
            QCOMPARE(th->width(), lado);
        }
        // Folding the shoes in moves the bar and its thumbs back up.
        tocarPeca(t, t->barraDobra().botao);
        QCOMPARE(t->inicioY0, t->barraDobra().base() + 10);
        QCOMPARE(t->barraTec().y(), t->inicioY0);
        QCOMPARE(t->tecnologiasLista[0]->y(), t->barraTec().base() + 10);
        // A thumb: the page pauses, hides and asks for that shoe technology.
        QSignalSpy tecs(t, &VideoTela::eventoTecnologia);
        tocarPeca(t, t->tecnologiasLista[5], QPointF(30, 30));
        QCOMPARE(tecs.size(), 1);
        QCOMPARE(tecs.at(0).at(0).value<TecnologiaListaEvent>().id, 5);
        QVERIFY(!t->isVisible());
    }

    // A video whose only technology is an apparel one: no thumbs, no technologies bar.
    void tecnologiaSoDeVestuario()
    {
        QVERIFY(!App::tecnologiasVestuario.empty());
        std::int32_t soVestuario = App::tecnologiasVestuario[0].id;
        while (indiceTecnologia(soVestuario) >= 0)
            soVestuario += 1000;
        App::tecnologiasVestuario[0].id = soVestuario;
        App::videos[0].tecnologias = {soVestuario};
        auto *t = abrir<VideoTela>(0);
        QVERIFY(!t->barraTec().isVisivel());
    }

    // Link bars: only through the URL opener; a blank technology link hides its bar and
    // moves the fold bar up; the video's bar shows even for an empty link and opens nothing.
    void barrasDeLink()
    {
        Tecnologia &tec = App::tecnologias[0];
        App::produtos[0].tecnologias << tec.id;
        tec.video = QStringLiteral(" \n");
        auto *t = abrir<TecnologiaTela>(0, TecnologiaTelaBase::PRODUTO);
        QVERIFY(!t->barraLink().isVisivel());
        QCOMPARE(tec.video, QString());
        QCOMPARE(t->barraDobra().y(), t->descricao()->y() + t->descricao()->boundingRect().height() + 10);
        fechar(t);

        tec.video = QStringLiteral("javascript:alert(1)");
        t = abrir<TecnologiaTela>(0, TecnologiaTelaBase::PRODUTO);
        QVERIFY(t->barraLink().isVisivel());
        QCOMPARE(t->barraDobra().y(), t->barraLink().base() + 10);
        tocarPeca(t, t->barraLink().botao);
        QVERIFY(m_abertas.isEmpty());
        fechar(t);

        tec.video = QStringLiteral("https://midia.example/v");
        t = abrir<TecnologiaTela>(0, TecnologiaTelaBase::PRODUTO);
        tocarPeca(t, t->barraLink().botao);
        QCOMPARE(m_abertas, QList<QUrl>{QUrl(QStringLiteral("https://midia.example/v"))});
        fechar(t);

        App::videos[0].link.clear();
        auto *v = abrir<VideoTela>(0);
        QVERIFY(v->barraLink().isVisivel());
        tocarPeca(v, v->barraLink().botao);
        QCOMPARE(m_abertas.size(), 1);
    }

    // One visit and one analytics event per page, not again when it shows again; stars
    // redrawn by the technology and trend pages.
    void visitasPorPagina()
    {
        const Tecnologia &tec = App::tecnologias[1];
        auto *t = abrir<TecnologiaTela>(1, TecnologiaTelaBase::PRODUTO);
        const Tendencia &td = App::tendencias[1];
        auto *tt = abrir<TendenciaTela>(1);
        const Video &vd = App::videos[1];
        auto *vt = abrir<VideoTela>(1);
        const Tecnologia &tv = App::tecnologiasVestuario[0];
        auto *tvt = abrir<TecnologiaTela>(0, TecnologiaTelaBase::VESTUARIO);
        const QStringList esperado = {
            QStringLiteral("ObjetivosControle::verificar TECNOLOGIA %1").arg(tec.id),
            QStringLiteral("App::setarEventoAnalytics Tecnologias Nome=%1").arg(tec.nome),
            QStringLiteral("App::setarEventoAnalytics Tendencias Nome=%1").arg(td.titulo),
            QStringLiteral("ObjetivosControle::verificar TENDENCIA %1").arg(td.id),
            QStringLiteral("App::setarEventoAnalytics Videos Nome=%1").arg(vd.nome),
            QStringLiteral("ObjetivosControle::verificar VIDEO %1").arg(vd.id),
            QStringLiteral("ObjetivosControle::verificar TECNOLOGIA_VESTUARIO %1").arg(tv.id),
            QStringLiteral("App::setarEventoAnalytics Tecnologias Nome=%1").arg(tv.nome)};
        QCOMPARE(Rastro::chamadas(), esperado);
        for (Tela *p : {static_cast<Tela *>(t), static_cast<Tela *>(tt), static_cast<Tela *>(vt),
                        static_cast<Tela *>(tvt)}) {
            p->pausar();
            p->setVisible(false);
            p->reiniciar();
            p->setVisible(true);
        }
        QCOMPARE(Rastro::chamadas(), esperado);
        // A favourite changed elsewhere shows on the trend page when it shows again.
        App::tendencias[1].produtos = {App::produtos[0].id};
        fechar(tt);
        tt = abrir<TendenciaTela>(1);
        tocarPeca(tt, tt->barraDobra().botao);
        SlotItem *linha = tt->produtosLista.first();
        QCOMPARE(linha->estrela->quadroAtual(), App::produtos[0].favorito ? 1 : 2);
        App::produtos[0].favorito = !App::produtos[0].favorito;
        tt->pausar();
        tt->reiniciar();
        QCOMPARE(linha->estrela->quadroAtual(), App::produtos[0].favorito ? 1 : 2);
    }

    // Pictures that cannot be read leave their place empty and the page lays out without
    // them: the description under the heading (8 on the technology page, 25 on the video page).
    void imagensAusentes()
    {
        Tecnologia &tec = App::tecnologias[0];
        tec.destaque = QStringLiteral("nao-existe.png");
        tec.logo = QStringLiteral("tambem-nao.png");
        auto *t = abrir<TecnologiaTela>(0, TecnologiaTelaBase::PRODUTO);
        QVERIFY(t->isLayoutFeito());
        QVERIFY(!t->destaque());
        QCOMPARE(t->descricao()->y(), t->titulo()->y() + t->titulo()->boundingRect().height() + 8);
        QVERIFY(t->descricao()->isVisible());
        fechar(t);

        App::videos[0].imagem = QStringLiteral("nao-existe.png");
        auto *v = abrir<VideoTela>(0);
        QVERIFY(v->isLayoutFeito());
        QVERIFY(!v->imagem());
        QCOMPARE(v->descricao()->y(), v->titulo()->y() + v->titulo()->boundingRect().height() + 25);
        fechar(v);

        // With its picture the description stands 8 under it, full width.
        App::tecnologias[1].destaque = App::tecnologias[2].destaque;
        t = abrir<TecnologiaTela>(1, TecnologiaTelaBase::PRODUTO);
        QVERIFY(t->destaque());
        QCOMPARE(t->destaque()->width(), double(W));
        QCOMPARE(t->descricao()->y(), t->destaque()->y() + t->destaque()->height() + 8);
    }
};

QTEST_MAIN(TestePaginas)
#include "tst_paginas.moc"
