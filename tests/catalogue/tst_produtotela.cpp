#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Produto.h"

#include "account/Login.h"
#include "catalogue/DetalhesSlot.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/ProdutoTela.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Analytics.h"
#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/SliderFotos.h"
#include "ui/TecnologiaThumb.h"
#include "ui/ZoomTela.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(ProdutoListaEvent)
Q_DECLARE_METATYPE(TecnologiaListaEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;

// The index in App::produtos of the first shoe that satisfies the test.
template<class F>
int primeiro(F f)
{
    for (std::size_t i = 0; i < App::produtos.size(); ++i)
        if (f(App::produtos[i]))
            return int(i);
    return -1;
}
} // namespace

class TesteProdutoTela : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QList<QUrl> m_abertas;

    ProdutoTela *abrir(int indice)
    {
        auto *t = m_palco->raiz()->adicionar(new ProdutoTela());
        t->iniciar(indice);
        return t;
    }
    void tocar(QGraphicsItem *item, QPointF local = QPointF(10, 10)) { m_palco->roteador()->tocar(item->mapToScene(local)); }
    // The controller's Back on a shoe page: the detail text, then the zoom, then the page.
    QString voltar(ProdutoTela *t)
    {
        if (t->isDetalheVisible()) {
            t->fecharDetalhe();
            return QStringLiteral("detalhe");
        }
        if (t->isZoomVisible()) {
            t->fecharZoom();
            return QStringLiteral("zoom");
        }
        t->pausar();
        t->limpar();
        delete t;
        return QStringLiteral("tela");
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

    // The visit and the analytics event once per opening: not again after the page is
    // shown again; the area by the shoe's line set, the shoe's id as the value.
    void visitaUmaVezPorAbertura()
    {
        const int n = primeiro([](const Produto &p) { return p.pertenceLinhaTRV == QLatin1String("N"); });
        const int s = primeiro([](const Produto &p) { return p.pertenceLinhaTRV == QLatin1String("S"); });
        QVERIFY(n >= 0 && s >= 0);
        // The event goes through the controller's analytics hook, as every screen's does.
        App app;
        app.prapararAnalytics();
        const auto eventos = [] {
            QFile f(Analytics::arquivo());
            return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().split('\n') : QList<QByteArray>();
        };
        ProdutoTela *t = abrir(n);
        const QString nome = App::produtos[std::size_t(n)].nome;
        const QStringList esperado = {
            QStringLiteral("ObjetivosControle::verificar PRODUTO %1").arg(App::produtos[std::size_t(n)].id)};
        QCOMPARE(Rastro::chamadas(), esperado);
        QCOMPARE(eventos().size(), 1);
        const QJsonObject evento = QJsonDocument::fromJson(eventos().first()).object();
        QCOMPARE(evento.value(QStringLiteral("evento")).toString(), QStringLiteral("Produtos"));
        QCOMPARE(evento.value(QStringLiteral("parametros")).toObject(), (QJsonObject{{"Nome", nome}}));
        t->pausar();
        t->setVisible(false);
        t->reiniciar();
        t->setVisible(true);
        QCOMPARE(Rastro::chamadas(), esperado);
        QCOMPARE(eventos().size(), 1);
        voltar(t);
        Rastro::limpar();
        abrir(s);
        QCOMPARE(Rastro::chamadas().last(),
                 QStringLiteral("ObjetivosControle::verificar PRODUTO_TRV %1").arg(App::produtos[std::size_t(s)].id));
    }

    // Back closes the detail text first, then the zoom, then the page; while the detail
    // text shows the page is paused.
    void ordemDoVoltar()
    {
        const int i = primeiro([](const Produto &p) { return p.fotos.size() >= 2 && !p.detalhes.isEmpty(); });
        QVERIFY(i >= 0);
        ProdutoTela *t = abrir(i);
        QPointer<ProdutoTela> guarda(t);

        // A tap on a detail row shows its text over the mask.
        auto *linha = t->holder()->filho<DetalhesSlot>(QStringLiteral("detalhe0"));
        QVERIFY(linha);
        t->scroll->setarPosicao(std::max(0.0, linha->y() - 300));
        tocar(linha, QPointF(200, 50));
        QVERIFY(t->isDetalheVisible());
        QCOMPARE(t->detalheTexto()->toHtml().contains(QStringLiteral("<")), true);
        QVERIFY(!t->scroll->isArmado());
        QCOMPARE(voltar(t), QStringLiteral("detalhe"));
        QVERIFY(guarda && !t->isDetalheVisible());
        QVERIFY(t->scroll->isArmado());

        // The zoom: the page at its top and still.
        t->scroll->setarPosicao(0);
        tocar(t->slider, QPointF(W / 2.0, 100));
        QVERIFY(t->isZoomVisible());
        QCOMPARE(t->scroll->getY(), 0.0);
        QVERIFY(!t->scroll->isArmado());
        QCOMPARE(t->zoomTela->y(), 157.0);
        QCOMPARE(t->zoomTela->altura(), H - 157.0);
        QCOMPARE(t->zoomTela->caminho(), QStringLiteral("arquivos/produto/") + App::produtos[std::size_t(i)].fotos[0]);
        QCOMPARE(voltar(t), QStringLiteral("zoom"));
        QVERIFY(!t->isZoomVisible());
        QVERIFY(t->scroll->isArmado());
        QCOMPARE(voltar(t), QStringLiteral("tela"));
        QVERIFY(!guarda);
    }

    // A swipe on the slider changes the photo and zooms nothing; a tap then zooms the
    // photo shown.
    void deslizeNaoAbreZoom()
    {
        const int i = primeiro([](const Produto &p) { return p.fotos.size() >= 2; });
        ProdutoTela *t = abrir(i);
        Roteador *r = m_palco->roteador();
        const QPointF c = t->slider->mapToScene(QPointF(W / 2.0, 150));
        r->pressionar(c);
        r->mover(c - QPointF(20, 0));
        r->mover(c - QPointF(80, 0));
        r->soltar(c - QPointF(80, 0));
        m_relogio->avancar(1000);
        QVERIFY(!t->isZoomVisible());
        QCOMPARE(t->slider->imagemCorrente, 1);
        r->tocar(c);
        QVERIFY(t->isZoomVisible());
        QCOMPARE(t->zoomTela->caminho(), QStringLiteral("arquivos/produto/") + App::produtos[std::size_t(i)].fotos[1]);
    }

    // Technology thumbs: an id that names no technology gets no thumb (no index-0 stand-in);
    // on a phone 4 a row, (fullW - 24) / 4 wide; a tap on a thumb opens its technology.
    void tecnologias()
    {
        const int i = primeiro([](const Produto &p) { return p.tecnologias.size() >= 2; });
        QVERIFY(i >= 0);
        Produto &p = App::produtos[std::size_t(i)];
        const QList<std::int32_t> conhecidos = p.tecnologias;
        p.tecnologias.insert(1, 987654); // names no technology
        ProdutoTela *t = abrir(i);
        QCOMPARE(t->tecnologias.size(), conhecidos.size());
        for (int k = 0; k < t->tecnologias.size(); ++k) {
            TecnologiaThumb *th = t->tecnologias[k];
            QCOMPARE(th->objectName(), QStringLiteral("tecnologia%1").arg(ProdutoLista::buscarTecnologia(conhecidos[k])));
            QCOMPARE(th->width(), (W - 24) / 4.0);
            QCOMPARE(th->x(), 12 + (W - 24) / 4.0 * (k % 4));
        }
        // A press highlights the thumb; the release pauses and hides the page and asks for
        // that technology by its index in App::tecnologias.
        QSignalSpy eventos(t, &ProdutoTela::evento);
        QSignalSpy tecs(t, &ProdutoTela::eventoTecnologia);
        TecnologiaThumb *ultimo = t->tecnologias.last();
        t->scroll->setarPosicao(std::max(0.0, ultimo->y() - 300));
        m_palco->roteador()->pressionar(ultimo->mapToScene(QPointF(30, 30)));
        auto *over = t->holder()->filho<QGraphicsObject>(QStringLiteral("_over"));
        QVERIFY(over && over->isVisible());
        QCOMPARE(over->pos(), ultimo->pos());
        m_palco->roteador()->soltar(ultimo->mapToScene(QPointF(30, 30)));
        QVERIFY(!over->isVisible());
        QCOMPARE(eventos.size(), 0);
        QCOMPARE(tecs.size(), 1);
        const auto e = tecs.at(0).at(0).value<TecnologiaListaEvent>();
        QCOMPARE(e.type, TecnologiaListaEvent::ABRIR_TECNOLOGIA);
        QCOMPARE(e.id, ProdutoLista::buscarTecnologia(conhecidos.last()));
        QVERIFY(!t->isVisible());

        // Every id unknown: no thumbs and no technology bar.
        voltar(t);
        p.tecnologias = {987654};
        t = abrir(i);
        QVERIFY(t->tecnologias.isEmpty());
        QVERIFY(!t->holder()->filho<QGraphicsObject>(QStringLiteral("_tarjaTecnologia")));
    }

    // Related shoes: unknown ids skipped, rows built on the first unfold only, a related
    // star toggling that shoe only, a row opening its shoe; the page scrolled so that the
    // bar stands 200 below the top, or only as far as the page's end, never above 0.
    void relacionados()
    {
        const int i = primeiro([](const Produto &p) { return p.produtos.size() >= 2; });
        QVERIFY(i >= 0);
        Produto &p = App::produtos[std::size_t(i)];
        const std::int32_t a = p.produtos[0], b = p.produtos[1];
        p.produtos = {a, 987654, b};
        ProdutoTela *t = abrir(i);
        auto *botao = t->holder()->filho<QGraphicsObject>(QStringLiteral("_botao"));
        QVERIFY(botao);
        t->scroll->setarPosicao(std::max(0.0, botao->boundingRect().top() - 300));
        tocar(botao, botao->boundingRect().topLeft() + QPointF(100, 20));
        QVERIFY(t->isAberto);
        QCOMPARE(t->produtosLista.size(), 2);
        QCOMPARE(t->seta()->scaleY(), -t->escalaSeta);
        QCOMPARE(t->produtosLista[0]->produto()->id, a);
        QCOMPARE(t->produtosLista[1]->produto()->id, b);
        const double base = t->topoRelacionados() + ProdutoTela::ALTURA_BARRA + 10;
        QCOMPARE(t->produtosLista[0]->y(), base);
        QCOMPARE(t->produtosLista[1]->y(), base + t->produtosLista[0]->altura() - 2);
        const double conteudo = t->scroll->alturaConteudo();
        const double esperado = std::max(0.0, std::min(t->topoRelacionados() - 200, conteudo - t->tamanhoLista));
        QCOMPARE(-t->scroll->getY(), esperado);

        // The related star toggles that shoe only.
        ProdutoSlot *r0 = t->produtosLista[0];
        const bool antes = p.favorito;
        tocar(r0->estrela, QPointF(24, 24));
        QVERIFY(r0->produto()->favorito);
        QVERIFY(App::favoritos.contains(a));
        QCOMPARE(p.favorito, antes);

        // Fold and unfold: no new rows, the kept ones stand again from 10 below the bar.
        ProdutoSlot *kept = t->produtosLista[0];
        tocar(botao, botao->boundingRect().topLeft() + QPointF(100, 20));
        QVERIFY(!t->isAberto);
        QVERIFY(!kept->isVisible());
        tocar(botao, botao->boundingRect().topLeft() + QPointF(100, 20));
        QCOMPARE(t->produtosLista.size(), 2);
        QCOMPARE(t->produtosLista[0], kept);
        QCOMPARE(kept->y(), base);

        QSignalSpy eventos(t, &ProdutoTela::evento);
        tocar(t->produtosLista[1], QPointF(200, 60));
        QCOMPARE(eventos.size(), 1);
        const auto e = eventos.at(0).at(0).value<ProdutoListaEvent>();
        QCOMPARE(e.type, ProdutoListaEvent::ABRIR_TENIS);
        QCOMPARE(e.id, t->produtosLista[1]->id);
        QVERIFY(!t->isVisible());
    }

    // A short page: the related bar's scroll target is clamped at the top (the list offset
    // never goes positive).
    void alvoDoRelacionadoNuncaNegativo()
    {
        const int i = primeiro([](const Produto &p) { return !p.produtos.isEmpty(); });
        Produto &p = App::produtos[std::size_t(i)];
        p.fotos.clear();
        p.detalhes.clear();
        p.tecnologias.clear();
        p.descricao.clear();
        p.video.clear();
        p.peso = QStringLiteral("  ");
        p.pisada.clear();
        p.ocasiao.clear();
        p.produtos = {p.produtos[0]};
        ProdutoTela *t = abrir(i);
        QVERIFY(!t->holder()->filho<QGraphicsObject>(QStringLiteral("_tarjaPeso")));
        auto *botao = t->holder()->filho<QGraphicsObject>(QStringLiteral("_botao"));
        tocar(botao, botao->boundingRect().topLeft() + QPointF(100, 20));
        QVERIFY(t->isAberto);
        const double alvo = std::min(t->topoRelacionados() - 200, t->scroll->alturaConteudo() - t->tamanhoLista);
        QCOMPARE(-t->scroll->getY(), std::max(0.0, alvo));
        QVERIFY(t->scroll->getY() <= 0);
    }

    // The video goes to the device through the URL opener only.
    void video_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("aberto");
        QTest::newRow("https") << "  https://videos.exemplo.com/v/123" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }
    void video()
    {
        QFETCH(QString, link);
        QFETCH(bool, aberto);
        App::produtos[0].video = link;
        ProdutoTela *t = abrir(0);
        QCOMPARE(App::produtos[0].video, link.trimmed()); // written back trimmed
        auto *botao = t->holder()->filho<QGraphicsObject>(QStringLiteral("_botaoVideo"));
        QVERIFY(botao);
        t->scroll->setarPosicao(std::max(0.0, botao->boundingRect().top() - 300));
        tocar(botao, botao->boundingRect().topLeft() + QPointF(100, 20));
        QCOMPARE(m_abertas.size(), aberto ? 1 : 0);
        if (aberto)
            QCOMPARE(m_abertas[0], QUrl(link.trimmed()));
    }

    // The page star toggles this shoe and redraws the list's row of it.
    void estrelaDaPagina()
    {
        auto *lista = m_palco->raiz()->adicionar(new ProdutoLista());
        lista->iniciar(QStringLiteral("N"));
        ProdutoSlot *linha = lista->produtosLista.at(0);
        ProdutoTela *t = abrir(linha->id);
        auto *estrela = t->holder()->filho<MolduraExtended>(QStringLiteral("_estrela"));
        QCOMPARE(estrela->parentItem(), t->holder());
        tocar(estrela, QPointF(24, 24));
        QVERIFY(linha->produto()->favorito);
        QCOMPARE(estrela->quadroAtual(), 1);
        QCOMPARE(linha->estrela->quadroAtual(), 1);
        QVERIFY(App::favoritos.contains(linha->produto()->id));
    }
};

QTEST_MAIN(TesteProdutoTela)
#include "tst_produtotela.moc"
