// The technologies, trends and videos lists on small catalogues made in the test: group
// runs, culling bounds, tabs, visits and taps through the input router.

#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Tendencia.h"
#include "data/Video.h"

#include "content/ConteudoSlot.h"
#include "content/TecnologiaLista.h"
#include "content/TecnologiaSlot.h"
#include "content/TendenciaLista.h"
#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/SlotGrupo.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(TecnologiaListaEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;

Tecnologia tecnologia(int id, const QString &nome, const QString &logo = QString(), const QString &novidade = QString())
{
    Tecnologia t;
    t.id = id;
    t.nome = nome;
    t.subtitulo = nome + QStringLiteral(" sub");
    t.logo = logo;
    t.novidade = novidade;
    t.caminho = QStringLiteral("arquivos/tecnologia/");
    return t;
}

// Videos "v0".. with ids from 1, in groups "c0".. of `porGrupo`.
void empilharVideos(int total, int porGrupo)
{
    for (int i = 0; i < total; ++i) {
        Video v;
        v.id = i + 1;
        v.nome = QStringLiteral("v%1").arg(i);
        v.categoria = QStringLiteral("c%1").arg(i / porGrupo);
        App::videos.push_back(v);
    }
}

QStringList titulosDosGrupos(ScrollVerticalGroup *s)
{
    QStringList r;
    for (const auto &g : s->grupos())
        r << g->titulo();
    return r;
}
} // namespace

class TesteListas : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;

    template<class T>
    T *criar()
    {
        auto *l = m_palco->raiz()->adicionar(new T());
        l->iniciar();
        return l;
    }
    void tocar(QGraphicsItem *item, QPointF local) { m_palco->roteador()->tocar(item->mapToScene(local)); }
    QStringList visitas() const { return Rastro::chamadas().filter(QStringLiteral("verificar")); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<TecnologiaListaEvent>();
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        CatalogoTeste::zerar();
        Rastro::limpar();
        TecnologiaListaBase::isTecnologiaVestuario = false;
    }
    void cleanup()
    {
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        CatalogoTeste::zerar();
        m_ambiente.reset();
        m_estado.reset();
    }

    // Headers open wherever the name changes from the record before, compared as stored:
    // runs, not groups; an empty name heads a header of its own.
    void gruposPorSequencia_data()
    {
        QTest::addColumn<QStringList>("categorias");
        QTest::addColumn<QStringList>("cabecalhos");
        QTest::newRow("A A B A") << QStringList{"a", "a", "b", "a"} << QStringList{"A", "B", "A"};
        QTest::newRow("só a caixa muda") << QStringList{"Corrida", "corrida"} << QStringList{"CORRIDA", "CORRIDA"};
        QTest::newRow("categoria vazia") << QStringList{"", "", "x"} << QStringList{"", "X"};
        QTest::newRow("nenhum vídeo") << QStringList{} << QStringList{};
    }
    void gruposPorSequencia()
    {
        QFETCH(QStringList, categorias);
        QFETCH(QStringList, cabecalhos);
        for (int i = 0; i < categorias.size(); ++i) {
            Video v;
            v.id = i + 1;
            v.nome = QStringLiteral("v%1").arg(i);
            v.categoria = categorias[i];
            v.novidade = i == 0 ? QStringLiteral("S") : QStringLiteral("s");
            App::videos.push_back(v);
            Tendencia t;
            t.id = i + 1;
            t.titulo = QStringLiteral("Tendência %1").arg(i);
            t.nomeCategoria = categorias[i];
            App::tendencias.push_back(t);
        }
        auto *videos = criar<VideosLista>();
        auto *tendencias = criar<TendenciaLista>();
        QCOMPARE(titulosDosGrupos(videos->scroll()), cabecalhos);
        QCOMPARE(titulosDosGrupos(tendencias->scroll()), cabecalhos);
        // Rows under their header, each (height - 2) below the one before; badge only "S".
        double y = 0;
        QString atual = QStringLiteral("_");
        for (int i = 0; i < categorias.size(); ++i) {
            if (categorias[i] != atual) {
                atual = categorias[i];
                y += SlotGrupo::grupoHeight;
            }
            VideoSlot *l = videos->linhas[i];
            QCOMPARE(l->objectName(), QStringLiteral("link%1").arg(i));
            QCOMPARE(l->y(), y);
            QCOMPARE(l->novidadeMC()->isVisible(), i == 0);
            QCOMPARE(tendencias->linhas[i]->textoTitulo(), QStringLiteral("Tendência %1").arg(i));
            y += l->altura() - 2;
        }
        // The lists report their area even when empty.
        QCOMPARE(visitas(), (QStringList{"ObjetivosControle::verificar VIDEO", "ObjetivosControle::verificar TENDENCIA"}));
    }

    // Rows show exactly while -130 < y + yScroll < tamanhoLista + 130.
    void margemDeCorte_data()
    {
        QTest::addColumn<double>("topo");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("-130") << -130.0 << false;
        QTest::newRow("-129.9") << -129.9 << true;
        QTest::newRow("fim + 129.9") << 1000.0 + 129.9 << true;
        QTest::newRow("fim + 130") << 1000.0 + 130 << false;
    }
    void margemDeCorte()
    {
        QFETCH(double, topo);
        QFETCH(bool, visivel);
        App::videos.push_back(Video{});
        TecnologiaSlot t;
        t.iniciar(tecnologia(1, QStringLiteral("T")), TecnologiaTelaBase::PRODUTO);
        VideoSlot v;
        v.iniciar(0);
        for (QGraphicsObject *l : {static_cast<QGraphicsObject *>(&t), static_cast<QGraphicsObject *>(&v)}) {
            l->setY(500);
            l->setVisible(!visivel);
        }
        t.updateState(topo - 500, 1000);
        v.updateState(topo - 500, 1000);
        QCOMPARE(t.isVisible(), visivel);
        QCOMPARE(v.isVisible(), visivel);
    }

    // Tabs: each switch jumps to the top, stacks only its rows and reports nothing; the
    // deep link to the apparel tab opens there once, and the flag is consumed.
    void abas()
    {
        for (int i = 0; i < 12; ++i)
            App::tecnologias.push_back(tecnologia(i + 1, QStringLiteral("Calçado %1").arg(i)));
        App::tecnologiasVestuario = {tecnologia(50, QStringLiteral("Tecido")), tecnologia(51, QStringLiteral("Malha"))};
        auto *l = criar<TecnologiaLista>();
        QCOMPARE(l->setor, TecnologiaTelaBase::PRODUTO);
        QCOMPARE(visitas(), QStringList{"ObjetivosControle::verificar TECNOLOGIA"});
        QCOMPARE(l->tecnologiasLista.size(), 14);
        QCOMPARE(l->tecnologiasLista[12]->objectName(), QStringLiteral("vest0"));
        QCOMPARE(l->tecnologiasLista[3]->y(), 3 * (TecnologiaSlot::ALTURA - 2));
        QVERIFY(!l->tecnologiasLista[12]->isVisible());
        QCOMPARE(l->tituloAba(0)->defaultTextColor(), QColor(0x072365));
        QCOMPARE(l->tituloAba(1)->opacity(), 0.5);
        QCOMPARE(l->aba(1)->x(), W / 2.0 + 1);
        QCOMPARE(Exibicao::largura(l->aba(0)), W / 2.0 - 1);

        l->scroll()->setarPosicao(300);
        Rastro::limpar();
        tocar(l->aba(1), QPointF(50, 30));
        QCOMPARE(l->setor, TecnologiaTelaBase::VESTUARIO);
        QCOMPARE(l->scroll()->getY(), 0.0);
        QCOMPARE(l->tecnologiasLista[13]->y(), TecnologiaSlot::ALTURA - 2);
        QVERIFY(l->tecnologiasLista[13]->isVisible());
        for (int i = 0; i < 12; ++i) {
            QVERIFY(!l->tecnologiasLista[i]->isVisible());
            QCOMPARE(l->tecnologiasLista[i]->y(), 0.0);
        }
        QCOMPARE(l->tituloAba(1)->defaultTextColor(), QColor(0x072365));
        QCOMPARE(l->tituloAba(0)->defaultTextColor(), QColor(0x999999));
        QCOMPARE(l->tituloAba(0)->opacity(), 0.5);
        QVERIFY(visitas().isEmpty());

        // The deep link: the apparel tab and its own report, then the flag is gone.
        l->limpar();
        delete l;
        TecnologiaListaBase::isTecnologiaVestuario = true;
        l = criar<TecnologiaLista>();
        QCOMPARE(l->setor, TecnologiaTelaBase::VESTUARIO);
        QCOMPARE(visitas(), QStringList{"ObjetivosControle::verificar TECNOLOGIA_VESTUARIO"});
        QVERIFY(!TecnologiaListaBase::isTecnologiaVestuario);
        l->limpar();
        delete l;
        l = criar<TecnologiaLista>();
        QCOMPARE(l->setor, TecnologiaTelaBase::PRODUTO);
        // Showing it again reports nothing.
        Rastro::limpar();
        l->pausar();
        l->reiniciar();
        QVERIFY(visitas().isEmpty());
    }

    // A tab with no technologies is empty; logos load only for a named logo, the badge only
    // for "S", and a row whose logo is in is drawn from its cache.
    void logosEBadge()
    {
        App::tecnologias = {tecnologia(1, QStringLiteral("Com logo"), QStringLiteral("tec-1-logo.png"), QStringLiteral("S")),
                            tecnologia(2, QStringLiteral("Sem logo"), QString(), QStringLiteral("N")),
                            tecnologia(3, QStringLiteral("Logo ausente"), QStringLiteral("nao-existe.png"))};
        auto *l = criar<TecnologiaLista>();
        TecnologiaSlot *com = l->tecnologiasLista[0];
        TecnologiaSlot *sem = l->tecnologiasLista[1];
        TecnologiaSlot *ausente = l->tecnologiasLista[2];
        QVERIFY(com->isLogoPedido() && !sem->isLogoPedido() && ausente->isLogoPedido());
        QVERIFY(com->novidadeMC()->isVisible());
        QVERIFY(!sem->novidadeMC()->isVisible() && !ausente->novidadeMC()->isVisible());
        QVERIFY(QTest::qWaitFor([com, ausente] {
            return com->isCacheado() && ausente->logo() && !ausente->logo()->isCarregando();
        }));
        QCOMPARE(com->logo()->pos(), QPointF(26, 28));
        QCOMPARE(com->logo()->width(), 62.0);
        QVERIFY(!ausente->isCacheado());
        QCOMPARE(ausente->logo()->height(), 0.0);
        tocar(l->aba(1), QPointF(50, 30));
        for (TecnologiaSlot *s : l->tecnologiasLista)
            QVERIFY(!s->isVisible());
    }

    // A long list opens without making what lies far from the window: a far row has no
    // pieces, asks for no logo and stays off the stage, a far header has no pieces; once
    // scrolled to, they show whole.
    // A short grouped list whose rows are still off the stage sizes its bar to the whole
    // list at the opening.
    void barraDesdeAAbertura()
    {
        for (int i = 0; i < 9; ++i) {
            Video v;
            v.id = i + 1;
            v.nome = QStringLiteral("v%1").arg(i);
            v.categoria = QStringLiteral("c%1").arg(i);
            App::videos.push_back(v);
        }
        auto *v = criar<VideosLista>();
        QVERIFY(v->scroll()->alturaConteudo() > v->scroll()->alturaJanela());
        QVERIFY(v->scroll()->alturaBarra() > 0);
    }

    void longeDaJanelaNadaFeito()
    {
        for (int i = 0; i < 300; ++i)
            App::tecnologias.push_back(tecnologia(i + 1, QStringLiteral("T%1").arg(i), QStringLiteral("tec-1-logo.png")));
        empilharVideos(300, 10);
        auto *t = criar<TecnologiaLista>();
        TecnologiaSlot *longe = t->tecnologiasLista[200];
        // Rows without their pieces still make up the content: the scroll reaches the last.
        QVERIFY(t->scroll()->alturaConteudo() >= t->tecnologiasLista.last()->y() + t->tecnologiasLista.last()->altura());
        QVERIFY(!longe->isVisible() && !longe->isLogoPedido() && longe->childItems().isEmpty() && !longe->parentItem());
        t->scroll()->setarPosicao(longe->y());
        QVERIFY(longe->isVisible() && longe->isLogoPedido() && longe->parentItem());
        QVERIFY(longe->filho<QGraphicsObject>(QStringLiteral("_titulo")));

        auto *v = criar<VideosLista>();
        VideoSlot *linha = v->linhas[250];
        QVERIFY(v->scroll()->alturaConteudo() >= v->linhas.last()->y());
        SlotGrupo *grupo = v->scroll()->grupos()[25];
        QVERIFY(!linha->isVisible() && !linha->parentItem());
        QVERIFY(!grupo->isVisible() && grupo->childItems().isEmpty());
        // Only the rows near the window are on show, wherever the list stands.
        QVERIFY(v->holder()->totalMostradas() < 20);
        v->scroll()->setarPosicao(grupo->getYOrigial());
        QVERIFY(linha->isVisible() && linha->parentItem() == v->holder());
        QVERIFY(v->holder()->totalMostradas() < 20);
        QVERIFY(grupo->isVisible() && grupo->filho<QGraphicsObject>(QStringLiteral("_titulo")));
    }

    // Headers show exactly where they can: not below the margin, and of the headers passed
    // only the last one, stuck at the top; each one on show at max(0, offset + home y).
    // The list goes down, further down, back up and to the top.
    void cabecalhosUteis()
    {
        empilharVideos(300, 10);
        auto *v = criar<VideosLista>();
        ScrollVerticalGroup *s = v->scroll();
        const QList<QPointer<SlotGrupo>> grupos = s->grupos();
        QCOMPARE(grupos.size(), 30);
        for (double topo : {0.0, 2000.0, 9000.0, 9035.0, 3000.0, 2999.0, 0.0}) {
            s->setarPosicao(topo);
            const double y = s->getY();
            int preso = -1;
            for (int k = 0; k < grupos.size(); ++k)
                if (grupos[k]->getYOrigial() + y <= 0)
                    preso = k;
            for (int k = 0; k < grupos.size(); ++k) {
                const bool util = k >= preso && grupos[k]->getYOrigial() + y < v->tamanhoLista + VideoSlot::MARGEM;
                QVERIFY2(grupos[k]->isVisible() == util, qPrintable(QStringLiteral("topo %1, cabeçalho %2").arg(topo).arg(k)));
                if (util)
                    QCOMPARE(grupos[k]->y(), std::max(0.0, y + grupos[k]->getYOrigial()));
            }
        }
    }

    // A tap opens the row's item with its index, pausing and hiding the list; a drag over
    // the rows and a tap on a stuck header open nothing.
    void toques()
    {
        for (int i = 0; i < 30; ++i) {
            Video v;
            v.id = i;
            v.nome = QStringLiteral("v%1").arg(i);
            v.categoria = i < 15 ? QStringLiteral("a") : QStringLiteral("b");
            App::videos.push_back(v);
        }
        auto *l = criar<VideosLista>();
        QSignalSpy eventos(l, &VideosLista::evento);
        Roteador *r = m_palco->roteador();
        // A drag from row 3 upwards.
        const QPointF inicio = l->linhas[3]->mapToScene(QPointF(200, 40));
        r->pressionar(inicio);
        for (int k = 1; k <= 5; ++k)
            r->mover(inicio - QPointF(0, 40 * k));
        r->soltar(inicio - QPointF(0, 200));
        QCOMPARE(eventos.size(), 0);
        m_relogio->avancar(3000);
        // The header stuck at the top.
        l->scroll()->setarPosicao(400);
        SlotGrupo *g = l->scroll()->grupos().first();
        QCOMPARE(g->mapToScene(QPointF()).y(), l->scroll()->mapToScene(QPointF()).y());
        tocar(g, QPointF(100, 10));
        QCOMPARE(eventos.size(), 0);
        // A tap on row 5.
        VideoSlot *alvo = l->linhas[5];
        tocar(alvo, QPointF(200, 40));
        QCOMPARE(eventos.size(), 1);
        const auto e = eventos.at(0).at(0).value<TecnologiaListaEvent>();
        QCOMPARE(e.type, TecnologiaListaEvent::ABRIR_TECNOLOGIA);
        QCOMPARE(e.id, 5);
        QVERIFY(!l->isVisible());
        QVERIFY(!l->scroll()->isArmado());
        // Shown again: a new report, input back.
        Rastro::limpar();
        l->setVisible(true);
        l->reiniciar();
        QCOMPARE(visitas(), QStringList{"ObjetivosControle::verificar VIDEO"});
        QVERIFY(l->scroll()->isArmado());
    }

    // An apparel technology's row sends its own event type.
    void linhaDeVestuario()
    {
        App::tecnologias = {tecnologia(1, QStringLiteral("A"))};
        App::tecnologiasVestuario = {tecnologia(7, QStringLiteral("B")), tecnologia(8, QStringLiteral("C"))};
        TecnologiaListaBase::isTecnologiaVestuario = true;
        auto *l = criar<TecnologiaLista>();
        QSignalSpy eventos(l, &TecnologiaLista::evento);
        TecnologiaSlot *linha = l->tecnologiasLista[2];
        QCOMPARE(linha->objectName(), QStringLiteral("vest1"));
        m_palco->roteador()->pressionar(linha->mapToScene(QPointF(200, 50)));
        QVERIFY(l->over()->isVisible());
        QCOMPARE(l->over()->pos(), linha->pos());
        m_palco->roteador()->soltar(linha->mapToScene(QPointF(200, 50)));
        QVERIFY(!l->over()->isVisible());
        QCOMPARE(eventos.size(), 1);
        const auto e = eventos.at(0).at(0).value<TecnologiaListaEvent>();
        QCOMPARE(e.type, TecnologiaListaEvent::ABRIR_TECNOLOGIA_VESTUARIO);
        QCOMPARE(e.id, 1);
    }
};

QTEST_MAIN(TesteListas)
#include "tst_listas.moc"
