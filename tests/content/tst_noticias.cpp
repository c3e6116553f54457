// The news list and page and the sponsored-athletes list and page on small records made in
// the test: group runs and places, inactive items, culling bounds, taps, the news page's
// differences from the video page, logos, and the sponsored page's layout.

#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Patrocinado.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"

#include "account/Login.h"
#include "content/NoticiaTela.h"
#include "content/NoticiasLista.h"
#include "content/Patrocinados.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/ArteUi.h"
#include "ui/CategoriaSlot.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(TecnologiaListaEvent)
Q_DECLARE_METATYPE(PatrocinadosListaEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;

Noticia noticia(int id, const QString &categoria, bool ativo = true)
{
    Noticia n;
    n.id = id;
    n.nome = QStringLiteral("Notícia %1").arg(id);
    n.categoria = categoria;
    n.descricao = QStringLiteral("<p>Texto <b>%1</b></p>").arg(id);
    n.ativo = ativo;
    return n;
}

Patrocinado patrocinado(int id, const QString &logo = QString(), bool ativo = true)
{
    Patrocinado p;
    p.id = id;
    p.nome = QStringLiteral("Atleta %1").arg(id);
    p.logo = logo;
    p.descricao = QStringLiteral("<p>Sobre o atleta %1</p>").arg(id);
    p.ativo = ativo;
    return p;
}

// A picture in the app's storage copy of a packaged folder.
void gravarImagem(const QString &relativo, int w, int h)
{
    const QString caminho = Armazenamento::emPrivado(relativo);
    QDir().mkpath(QFileInfo(caminho).path());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QVERIFY(img.save(caminho, "PNG"));
}
} // namespace

class TesteNoticias : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QList<QUrl> m_abertas;

    template<class T>
    T *criarLista()
    {
        auto *l = m_palco->raiz()->adicionar(new T());
        l->iniciar();
        return l;
    }
    template<class T>
    T *abrirPagina(int id)
    {
        auto *t = m_palco->raiz()->adicionar(new T());
        t->iniciar(id);
        if (!QTest::qWaitFor([t] { return t->isLayoutFeito(); }))
            qWarning("página sem layout");
        return t;
    }
    void tocar(QGraphicsItem *item, QPointF local) { m_palco->roteador()->tocar(item->mapToScene(local)); }
    QStringList chamadas(const QString &filtro) const { return Rastro::chamadas().filter(filtro); }
    static double base(const QGraphicsItem *t) { return t->y() + t->boundingRect().height(); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<TecnologiaListaEvent>();
        qRegisterMetaType<PatrocinadosListaEvent>();
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        CatalogoTeste::zerar();
        Rastro::limpar();
        m_abertas.clear();
        AbridorUrl::definirDestino([this](const QUrl &u) { m_abertas << u; });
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

    // Runs of the category, compared as stored and shown upper-cased; the leading item
    // without a category gets no header; headers are rows of the content placed without
    // overlap; an inactive item keeps its place hidden; no visit.
    void gruposDeNoticias()
    {
        App::noticias = {noticia(1, ""), noticia(2, "a"), noticia(3, "a", false), noticia(4, "B"), noticia(5, "a")};
        auto *l = criarLista<NoticiasLista>();
        QStringList textos;
        for (CategoriaSlot *c : l->cabecalhos) {
            QCOMPARE(c->parentItem(), l->holder());
            textos << c->filho<Texto>(QStringLiteral("_titulo"))->toPlainText();
        }
        QCOMPARE(textos, QStringList({"A", "B", "A"}));
        const double hc = CategoriaSlot::ALTURA, passo = NoticiaSlot::ALTURA - 2;
        QCOMPARE(l->cabecalhos[0]->y(), 0 * hc + 1 * passo);
        QCOMPARE(l->cabecalhos[1]->y(), 1 * hc + 3 * passo);
        QCOMPARE(l->cabecalhos[2]->y(), 2 * hc + 4 * passo);
        const QList<double> ys{0, hc + passo, hc + 2 * passo, 2 * hc + 3 * passo, 3 * hc + 4 * passo};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(l->linhas[i]->y(), ys[i]);
        // Each header ends where the next row starts.
        QCOMPARE(l->cabecalhos[0]->y() + hc, l->linhas[1]->y());
        QCOMPARE(l->cabecalhos[1]->y() + hc, l->linhas[3]->y());
        QCOMPARE(l->cabecalhos[2]->y() + hc, l->linhas[4]->y());
        QCOMPARE(l->linhas[0]->y() + NoticiaSlot::ALTURA - 2, l->cabecalhos[0]->y());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(l->linhas[i]->isVisible(), i != 2);
        // Headers scroll with the rows.
        l->scroll()->setarPosicao(100);
        QCOMPARE(l->cabecalhos[0]->mapToScene(QPointF()).y(), l->linhas[1]->mapToScene(QPointF()).y() - hc);
        QVERIFY(chamadas("verificar").isEmpty());
        // The row: the arrow 15 from the right edge, the headline 50 short of it, no badge.
        NoticiaSlot *r = l->linhas[0];
        QCOMPARE(r->seta()->x(), W - r->seta()->width() - 15);
        QCOMPARE(r->titulo()->textWidth(), r->seta()->x() - r->titulo()->x() - 50);
        QVERIFY(!r->filho<QGraphicsObject>(QStringLiteral("_novidade")));
        l->limpar();
        QVERIFY(l->cabecalhos.isEmpty());
    }

    // Both lists cull a row at exactly 130 above and below the view, both bounds strict.
    void culling_data()
    {
        QTest::addColumn<bool>("patrocinados");
        QTest::addColumn<double>("topo"); // the row's top against the view's top
        QTest::addColumn<bool>("visivel");
        const double fundo = H - 71.65;
        for (bool p : {false, true}) {
            const char *n = p ? "patrocinados" : "notícias";
            QTest::addRow("%s -130", n) << p << -130.0 << false;
            QTest::addRow("%s -129.5", n) << p << -129.5 << true;
            QTest::addRow("%s fundo+129.5", n) << p << fundo + 129.5 << true;
            QTest::addRow("%s fundo+130", n) << p << fundo + 130 << false;
        }
    }
    void culling()
    {
        QFETCH(bool, patrocinados);
        QFETCH(double, topo);
        QFETCH(bool, visivel);
        for (int i = 0; i < 40; ++i) {
            App::noticias.push_back(noticia(i, QStringLiteral("A")));
            App::patrocinados.push_back(patrocinado(i));
        }
        QGraphicsObject *linha;
        ScrollVertical *s;
        if (patrocinados) {
            auto *l = criarLista<PatrocinadosLista>();
            linha = l->linhas[20];
            s = l->scroll();
        } else {
            auto *l = criarLista<NoticiasLista>();
            linha = l->linhas[20];
            s = l->scroll();
        }
        s->setarPosicao(linha->y() - topo);
        QCOMPARE(linha->isVisible(), visivel);
        QCOMPARE(linha->parentItem() != nullptr, visivel);
        // A row never near the window has made no pieces.
        QCOMPARE(linha->childItems().isEmpty(), !visivel);
    }

    // The headers of a long news list are culled like its rows: one far from the window
    // is hidden and has made no pieces; brought into the window it shows its title, lies
    // under the row above it (whose separator shows over its top) and still highlights on
    // a press.
    void cabecalhosLonge()
    {
        for (int i = 0; i < 400; ++i)
            App::noticias.push_back(noticia(i, QStringLiteral("G%1").arg(i / 5)));
        auto *l = criarLista<NoticiasLista>();
        QCOMPARE(l->cabecalhos.size(), 80);
        CategoriaSlot *c = l->cabecalhos[60];
        QVERIFY(!c->isVisible() && c->childItems().isEmpty());
        QVERIFY(l->holder()->totalMostradas() < 30);
        l->scroll()->setarPosicao(c->y());
        QVERIFY(c->isVisible());
        QCOMPARE(c->filho<Texto>(QStringLiteral("_titulo"))->toPlainText(), QStringLiteral("G60"));
        QVERIFY(!l->cabecalhos[0]->isVisible());
        NoticiaSlot *acima = l->linhas[299]; // the last row of group 59
        QCOMPARE(acima->y() + NoticiaSlot::ALTURA - 2, c->y());
        const QList<QGraphicsItem *> pilha = m_palco->cena()->items(c->mapToScene(QPointF(200, 1)));
        QVERIFY(!pilha.isEmpty());
        QCOMPARE(pilha.first()->parentItem(), acima);
        QCOMPARE(pilha.first()->toGraphicsObject()->objectName(), QStringLiteral("_separador"));
        QVERIFY(l->holder()->totalMostradas() < 30);
        m_palco->roteador()->pressionar(c->mapToScene(QPointF(200, 30)));
        QVERIFY(l->over()->isVisible());
        QCOMPARE(l->over()->pos(), c->pos());
        m_palco->roteador()->soltar(c->mapToScene(QPointF(200, 30)));
    }

    // A row opens its item; a header highlights on a press and opens nothing.
    void toquesNaListaDeNoticias()
    {
        App::noticias = {noticia(1, "A"), noticia(2, "A"), noticia(3, "B")};
        auto *l = criarLista<NoticiasLista>();
        QSignalSpy spy(l, &NoticiasLista::evento);
        CategoriaSlot *c = l->cabecalhos[1];
        m_palco->roteador()->pressionar(c->mapToScene(QPointF(200, 30)));
        QVERIFY(l->over()->isVisible());
        QCOMPARE(l->over()->pos(), c->pos());
        QCOMPARE(l->over()->boundingRect().height(), CategoriaSlot::ALTURA);
        m_palco->roteador()->soltar(c->mapToScene(QPointF(200, 30)));
        QVERIFY(!l->over()->isVisible());
        QCOMPARE(spy.count(), 0);
        QVERIFY(l->isVisible());
        tocar(l->linhas[2], QPointF(200, 50));
        QCOMPARE(spy.count(), 1);
        const auto e = spy.first().first().value<TecnologiaListaEvent>();
        QCOMPARE(e.type, TecnologiaListaEvent::ABRIR_TECNOLOGIA);
        QCOMPARE(e.id, 2);
        QVERIFY(!l->isVisible());
        QVERIFY(!l->scroll()->isArmado());
    }

    // As always in the app: empty vectors, empty lists, nothing sent.
    void listasVazias()
    {
        auto *n = criarLista<NoticiasLista>();
        auto *p = criarLista<PatrocinadosLista>();
        QVERIFY(n->linhas.isEmpty() && n->cabecalhos.isEmpty() && p->linhas.isEmpty());
        QSignalSpy sn(n, &NoticiasLista::evento);
        QSignalSpy sp(p, &PatrocinadosLista::evento);
        tocar(n->scroll(), QPointF(200, 100));
        tocar(p->scroll(), QPointF(200, 100));
        QCOMPARE(sn.count() + sp.count(), 0);
        QVERIFY(Rastro::chamadas().isEmpty());
    }

    // The news page: no visit or analytics event, the news bar always shown under its own
    // names, the body 25 under the heading without a picture, the picture from its folder.
    void paginaDaNoticia_data()
    {
        QTest::addColumn<bool>("comImagem");
        QTest::newRow("sem imagem") << false;
        QTest::newRow("com imagem") << true;
    }
    void paginaDaNoticia()
    {
        QFETCH(bool, comImagem);
        Noticia n = noticia(7, "A");
        n.link = QString();
        if (comImagem) {
            gravarImagem(QStringLiteral("arquivos/noticia/n7.png"), 320, 160);
            n.imagem = QStringLiteral("n7.png");
        } else {
            n.imagem = QStringLiteral("nao-existe.png");
        }
        App::noticias = {n};
        auto *t = abrirPagina<NoticiaTela>(0);
        QVERIFY(chamadas("verificar").isEmpty());
        QVERIFY(chamadas("Analytics").isEmpty());
        const double topo = comImagem ? t->imagem()->y() + t->imagem()->height() : base(t->titulo());
        QCOMPARE(bool(t->imagem()), comImagem);
        if (comImagem)
            QCOMPARE(t->imagem()->width(), double(W));
        QCOMPARE(t->descricao()->y(), topo + 25);
        // The bar shows even with an empty link.
        QCOMPARE(t->barraLink().botao->objectName(), QStringLiteral("_botaoNoticia"));
        QCOMPARE(t->barraLink().tarja->objectName(), QStringLiteral("_tarjaNoticia"));
        QCOMPARE(t->barraLink().seta->objectName(), QStringLiteral("_iconeNoticia"));
        QCOMPARE(t->barraLink().titulo->objectName(), QStringLiteral("_tituloNoticia"));
        QVERIFY(t->barraLink().isVisivel());
        QVERIFY(!t->barraDobra().isVisivel());
        QVERIFY(!t->barraTec().isVisivel());
        t->pausar();
        QVERIFY(t->scroll->isArmado()); // pausar does nothing
    }

    // The link goes only through the URL opener; related shoes and thumbs as on the video page.
    void linkERelacionadosDaNoticia()
    {
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        Rastro::limpar();
        Noticia n = noticia(8, "A");
        n.link = QStringLiteral("javascript:alert(1)");
        n.produtos = {App::produtos[1].id, 999999, App::produtos[0].id};
        n.tecnologias = {App::tecnologias[2].id, App::tecnologiasVestuario.empty() ? 0 : App::tecnologiasVestuario[0].id + 100000};
        App::noticias = {n};
        auto *t = abrirPagina<NoticiaTela>(0);
        tocar(t->barraLink().botao, QPointF(40, 20));
        QVERIFY(m_abertas.isEmpty());
        App::noticias[0].link = QStringLiteral("https://exemplo.com.br/n");
        tocar(t->barraLink().botao, QPointF(40, 20));
        QCOMPARE(m_abertas, QList<QUrl>{QUrl(QStringLiteral("https://exemplo.com.br/n"))});
        QVERIFY(t->barraDobra().isVisivel() && t->barraTec().isVisivel());
        t->scroll->setarPosicao(std::max(0.0, t->barraDobra().y() - 200));
        tocar(t->barraDobra().botao, QPointF(40, 20));
        QCOMPARE(t->produtosLista.size(), 2);
        QCOMPARE(t->produtosLista[0]->objectName(), QStringLiteral("link1"));
        t->scroll->setarPosicao(std::max(0.0, t->barraTec().y() - 200));
        tocar(t->barraTec().botao, QPointF(40, 20));
        QCOMPARE(t->tecnologiasLista.size(), 1);
        QCOMPARE(t->tecnologiasLista[0]->objectName(), QStringLiteral("tec2"));
        QVERIFY(chamadas("verificar").isEmpty());
    }

    // Any logo is drawn at 86 x 86 at fullW - 96, 13, read once when the row first shows;
    // an inactive athlete stays hidden; a tap opens the athlete by index.
    void listaDePatrocinados()
    {
        gravarImagem(QStringLiteral("arquivos/patrocinado/logo.png"), 300, 100);
        App::patrocinados = {patrocinado(1, "logo.png"), patrocinado(2, "", false), patrocinado(3)};
        auto *l = criarLista<PatrocinadosLista>();
        QCOMPARE(l->linhas.size(), 3);
        QCOMPARE(l->linhas[2]->y(), 2 * (PatrocinadosSlot::ALTURA - 2));
        QVERIFY(!l->linhas[1]->isVisible());
        PatrocinadosSlot *r = l->linhas[0];
        QVERIFY(QTest::qWaitFor([r] { return r->isCacheado(); }));
        QCOMPARE(r->logo()->width(), 86.0);
        QCOMPARE(r->logo()->height(), 86.0);
        QCOMPARE(r->logo()->pos(), QPointF(W - 96, 13));
        QVERIFY(!l->linhas[2]->logo() && l->linhas[2]->isLogoPedido());
        QSignalSpy spy(l, &PatrocinadosLista::evento);
        tocar(l->linhas[2], QPointF(100, 50));
        QCOMPARE(spy.count(), 1);
        const auto e = spy.first().first().value<PatrocinadosListaEvent>();
        QCOMPARE(e.type, QStringLiteral("ABRIR_PATROCINADO"));
        QCOMPARE(e.id, 2);
        QVERIFY(!l->isVisible());
        QVERIFY(chamadas("verificar").isEmpty());
        r->limpar();
        QVERIFY(!r->logo());
    }

    // The sponsored page on phone and tablet, with and without a picture and a video.
    void paginaDoPatrocinado_data()
    {
        QTest::addColumn<bool>("telefone");
        QTest::addColumn<QString>("imagem");   // "" none, "x" a file that cannot be read
        QTest::addColumn<QString>("video");
        QTest::newRow("telefone, foto, vídeo") << true << "foto.png" << "  https://v.exemplo/1";
        QTest::newRow("tablet, foto, vídeo em branco") << false << "foto.png" << "   ";
        QTest::newRow("sem foto, vídeo") << true << "" << "https://v.exemplo/2";
        QTest::newRow("foto ilegível, sem vídeo") << true << "x.png" << "";
    }
    void paginaDoPatrocinado()
    {
        QFETCH(bool, telefone);
        QFETCH(QString, imagem);
        QFETCH(QString, video);
        Main::isPhone = telefone;
        gravarImagem(QStringLiteral("arquivos/patrocinado/foto.png"), 400, 200);
        Patrocinado p = patrocinado(5);
        p.imagem = imagem;
        p.video = video;
        App::patrocinados = {patrocinado(4), p};
        auto *t = abrirPagina<PatrocinadosTela>(1);
        const QString limpo = video.trimmed();
        QCOMPARE(limpo.isEmpty(), Utilidades::trim(video).isEmpty());
        QCOMPARE(App::patrocinados[1].video, limpo); // written back
        const bool comFoto = imagem == QLatin1String("foto.png");
        QCOMPARE(bool(t->imagem()), comFoto);
        const double baseTitulo = base(t->titulo());
        QCOMPARE(t->titulo()->y(), 12.0);
        double ancora = baseTitulo + 30;
        if (comFoto) {
            const double largura = telefone ? W : W * 0.7;
            QCOMPARE(t->imagem()->width(), largura);
            QCOMPARE(t->imagem()->height(), largura / 2);
            QCOMPARE(t->imagem()->x(), std::floor((W - largura) / 2));
            QCOMPARE(t->imagem()->y(), baseTitulo + 30);
            ancora = t->imagem()->y() + t->imagem()->height() + 8;
            QCOMPARE(t->tarjaPreta()->boundingRect().height(), t->imagem()->y() + t->imagem()->height());
        } else {
            QCOMPARE(t->tarjaPreta()->boundingRect().height(), PatrocinadosTela::ALTURA_TARJA);
        }
        QCOMPARE(t->barraVideo().isVisivel(), !limpo.isEmpty());
        if (!limpo.isEmpty()) {
            QCOMPARE(t->barraVideo().y(), ancora);
            QCOMPARE(t->barraVideo().titulo->x(), 10.0);
            QCOMPARE(Exibicao::limitesLocais(t->barraVideo().seta).left() + t->barraVideo().seta->x(),
                     W - 1.5 * t->barraVideo().seta->width());
            ancora += ConteudoComum::Barra::ALTURA + 15;
            tocar(t->barraVideo().botao, QPointF(40, 20));
            QCOMPARE(m_abertas, QList<QUrl>{QUrl(limpo)});
        }
        QCOMPARE(t->descricao()->y(), ancora);
        QVERIFY(t->titulo()->isVisible() && t->descricao()->isVisible());
        t->limpar();
        QVERIFY(!t->scroll);
    }

    // Only http, https, tel and mailto leave the app from the sponsored page.
    void videoDoPatrocinadoSoPeloAbridor()
    {
        Patrocinado p = patrocinado(9);
        p.video = QStringLiteral("file:///etc/passwd");
        App::patrocinados = {p};
        auto *t = abrirPagina<PatrocinadosTela>(0);
        QVERIFY(t->barraVideo().isVisivel());
        tocar(t->barraVideo().botao, QPointF(40, 20));
        QVERIFY(m_abertas.isEmpty());
    }
};

QTEST_MAIN(TesteNoticias)
#include "tst_noticias.moc"
