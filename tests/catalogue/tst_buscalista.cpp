#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Mochila.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "data/Vestuario.h"

#include "catalogue/BuscaLista.h"
#include "catalogue/ProdutoSlot.h"
#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/Utilidades.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "ui/ListaLinhas.h"
#include "ui/SlotGrupo.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(ProdutoListaEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;

// Shoes: 0 "Rajada Azul" (N, a detail text "sola de borracha"), 1 "Trilha Pro" (S),
// 2 "Céu Aberto" (N, name and description both "aberto"), 3 (line set "X": in no group).
// Apparel: 0 "Camiseta Leve" with apparel technology 11 "SecaJá"; its shoe-technology
// namesake 11 "Amortecedor". Backpacks: 0 "Mochila Urbana" of "20 litros", 1 "Bolsa" whose
// description says "trilha".
void montarFixture()
{
    auto produto = [](std::int32_t id, const QString &nome, const QString &linhaTrv) {
        Produto p;
        p.id = id;
        p.nome = nome;
        p.pertenceLinhaTRV = linhaTrv;
        p.linha = QStringLiteral("Linha ") + linhaTrv;
        p.preco = QStringLiteral("199.9");
        return p;
    };
    App::produtos.clear();
    App::produtos.push_back(produto(10, QStringLiteral("Rajada Azul"), QStringLiteral("N")));
    App::produtos.back().detalhes << Detalhe(QStringLiteral("Solado"), QStringLiteral("sola de <b>borracha</b>"));
    App::produtos.push_back(produto(11, QStringLiteral("Trilha Pro"), QStringLiteral("S")));
    App::produtos.push_back(produto(12, QStringLiteral("Céu Aberto"), QStringLiteral("N")));
    App::produtos.back().descricao = QStringLiteral("Cabedal aberto");
    App::produtos.push_back(produto(13, QStringLiteral("Trilha Perdida"), QStringLiteral("X")));
    App::vestuarios.clear();
    Vestuario v;
    v.id = 20;
    v.nome = QStringLiteral("Camiseta Leve");
    v.tecnologias = {11, 77};
    App::vestuarios.push_back(v);
    App::tecnologiasVestuario.clear();
    Tecnologia t;
    t.id = 11;
    t.nome = QStringLiteral("SecaJá");
    App::tecnologiasVestuario.push_back(t);
    App::tecnologias.clear();
    t.nome = QStringLiteral("Amortecedor");
    App::tecnologias.push_back(t);
    App::mochilas.clear();
    Mochila m;
    m.id = 30;
    m.nome = QStringLiteral("Mochila Urbana");
    m.capacidade = QStringLiteral("20 litros");
    App::mochilas.push_back(m);
    m.id = 31;
    m.nome = QStringLiteral("Bolsa");
    m.capacidade.clear();
    m.descricao = QStringLiteral("Para a trilha");
    App::mochilas.push_back(m);
}
} // namespace

class TesteBuscaLista : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;

    BuscaLista *abrir(const QString &texto)
    {
        PopupBusca::textoDigitado = texto;
        auto *b = m_palco->raiz()->adicionar(new BuscaLista());
        b->iniciar();
        return b;
    }
    // Headers and rows in stacking order: "#TITLE" for a header, the row's name otherwise.
    static QStringList conteudo(BuscaLista *b)
    {
        QList<QPair<double, QString>> itens;
        for (SlotGrupo *g : b->scroll()->grupos())
            if (g)
                itens << qMakePair(g->getYOrigial() - 0.5, QStringLiteral("#") + g->titulo());
        for (ItemSlot *l : b->produtosLista)
            itens << qMakePair(l->y(), l->tipo.mid(5, 1) + l->objectName());
        std::sort(itens.begin(), itens.end());
        QStringList r;
        for (const auto &i : itens)
            r << i.second;
        return r;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<ProdutoListaEvent>();
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        montarFixture();
    }
    void cleanup()
    {
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        CatalogoTeste::zerar();
        PopupBusca::textoDigitado = QString();
        m_ambiente.reset();
        m_estado.reset();
    }

    // The needle lower-cased, untrimmed, accents kept; the groups in order, absent when
    // empty; each item once; shoe details, apparel technology names (not the shoe
    // technology of the same id), not a backpack's capacity. Rows "C", "V", "M" + name.
    void busca_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        const QString trv = QStringLiteral("#CALÇADOS TREVANTA"), s = QStringLiteral("#CALÇADOS TRV");
        const QString ves = QStringLiteral("#VESTUÁRIOS"), moc = QStringLiteral("#MOCHILAS E ACESSÓRIOS");
        QTest::newRow("caixa diferente") << QStringLiteral("TRILHA")
                                         << QStringList{s, QStringLiteral("Clink1"), moc, QStringLiteral("Mlink1")};
        QTest::newRow("sem acento") << QStringLiteral("ceu") << QStringList{};
        QTest::newRow("com acento") << QStringLiteral("Céu") << QStringList{trv, QStringLiteral("Clink2")};
        QTest::newRow("espaço final mantido") << QStringLiteral("aberto ") << QStringList{};
        QTest::newRow("duas vezes, uma linha") << QStringLiteral("aberto") << QStringList{trv, QStringLiteral("Clink2")};
        QTest::newRow("texto de detalhe") << QStringLiteral("borracha") << QStringList{trv, QStringLiteral("Clink0")};
        QTest::newRow("tecnologia do vestuário") << QStringLiteral("secajá") << QStringList{ves, QStringLiteral("Vlink0")};
        QTest::newRow("tecnologia de calçado") << QStringLiteral("amortecedor") << QStringList{};
        QTest::newRow("capacidade não") << QStringLiteral("20 litros") << QStringList{};
        QTest::newRow("grupos em ordem") << QStringLiteral("a")
                                         << QStringList{trv, QStringLiteral("Clink0"), QStringLiteral("Clink2"), s,
                                                        QStringLiteral("Clink1"), ves, QStringLiteral("Vlink0"), moc,
                                                        QStringLiteral("Mlink0"), QStringLiteral("Mlink1")};
    }
    void busca()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        BuscaLista *b = abrir(texto);
        QCOMPARE(conteudo(b), esperado);
        QCOMPARE(b->semResultado()->isVisible(), esperado.isEmpty());
        QCOMPARE(b->banner()->isVisible(), !esperado.isEmpty());
        if (!esperado.isEmpty()) {
            ItemSlot *ultima = b->produtosLista.last();
            QCOMPARE(b->banner()->y(), ultima->y() + ultima->altura() - 2);
            QCOMPARE(b->scroll()->grupos().first()->fundo->pincel().color(), QColor(QRgb(BuscaLista::COR_GRUPO)));
        }
    }

    // A second search from the screen's own bar after scrolling: from the top, headers in
    // place; the bar shows the typed text.
    void segundaBusca()
    {
        BuscaLista *b = abrir(QStringLiteral("a"));
        QCOMPARE(b->busca()->campo->getText(), QStringLiteral("a"));
        b->scroll()->setarPosicao(300);
        PopupBusca::textoDigitado = QStringLiteral("Trilha");
        b->novaBusca();
        QCOMPARE(b->scroll()->getY(), 0.0);
        QCOMPARE(conteudo(b), QStringList({QStringLiteral("#CALÇADOS TRV"), QStringLiteral("Clink1"),
                                           QStringLiteral("#MOCHILAS E ACESSÓRIOS"), QStringLiteral("Mlink1")}));
        QCOMPARE(b->scroll()->grupos().size(), 2);
        QCOMPARE(b->scroll()->grupos().at(1)->getYOrigial(), 36 + b->produtosLista[0]->altura() - 2);
    }

    // Many hits: the rows far from the window stay hidden and off the stage, yet the content
    // spans them all, from the first row to the banner's bottom (as when every row lay in
    // the holder); a new search leaves only its own rows in the holder and spans them; a
    // row scrolled into view shows with its texts and opens its item.
    void muitasLinhas()
    {
        App::produtos.clear();
        for (int i = 0; i < 40; ++i) {
            Produto p;
            p.id = 100 + i;
            p.nome = QStringLiteral("Corrida %1").arg(i);
            p.pertenceLinhaTRV = QStringLiteral("N");
            p.linha = QStringLiteral("Asfalto");
            p.preco = QStringLiteral("99.5");
            p.fotos = QStringList{QStringLiteral("c%1-a.jpg").arg(i), QStringLiteral("c%1-b.jpg").arg(i)};
            App::produtos.push_back(p);
        }
        BuscaLista *b = abrir(QStringLiteral("corrida"));
        // What the scroller measures: the holder's extent, hidden pieces included.
        const auto extensao = [b] {
            const QRectF r = Exibicao::limitesLocais(b->holder(), 1);
            return std::make_pair(r.top(), r.bottom());
        };
        const auto esperada = [b] {
            return std::make_pair(b->produtosLista.first()->y(),
                                  b->banner()->mapRectToParent(Exibicao::limitesLocais(b->banner())).bottom());
        };
        QCOMPARE(b->produtosLista.size(), 40);
        ItemSlot *ultima = b->produtosLista.last();
        QCOMPARE(ultima->objectName(), QStringLiteral("link39"));
        QVERIFY(!ultima->isVisible());
        QVERIFY(!ultima->scene());
        QVERIFY(b->holder()->totalMostradas() < 12);
        QCOMPARE(extensao(), esperada());

        PopupBusca::textoDigitado = QStringLiteral("Corrida 3");
        b->novaBusca();
        QCOMPARE(b->produtosLista.size(), 11); // 3 and 30 to 39
        QCOMPARE(b->holder()->linhas().size(), std::size_t(11));
        QCOMPARE(extensao(), esperada());

        QSignalSpy eventos(b, &BuscaLista::evento);
        ultima = b->produtosLista.last();
        b->scroll()->setarPosicao(ultima->y());
        b->updateStateLista();
        QVERIFY(ultima->isVisible());
        // Its photo is the first of its shoe's, under the shoes' folder.
        QCOMPARE(ultima->caminhoFoto(), Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/produto/c39-a.jpg")));
        QCOMPARE(ultima->parentItem(), b->holder());
        QCOMPARE(ultima->titulo()->text(), QStringLiteral("Corrida 39"));
        QCOMPARE(ultima->preco()->text(), QStringLiteral("R$ 99,5"));
        QVERIFY(!b->produtosLista.first()->isVisible());
        m_palco->roteador()->tocar(ultima->mapToScene(QPointF(200, 60)));
        QCOMPARE(eventos.size(), 1);
        QCOMPARE(eventos[0][0].value<ProdutoListaEvent>().id, 139);
    }

    // Taps send catalogue ids (isTRV for the brand line) after hiding the screen; the
    // banner asks for the encyclopedia.
    void toques()
    {
        BuscaLista *b = abrir(QStringLiteral("trilha"));
        QSignalSpy eventos(b, &BuscaLista::evento);
        QSignalSpy menu(b, &BuscaLista::menuEvento);
        m_palco->roteador()->tocar(b->banner()->mapToScene(QPointF(200, 30)));
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu[0][0].toString(), MenuPrincipal::MENU_CONHECIMENTOS_ENCICLOPEDIA);
        ItemSlot *l = b->produtosLista[0];
        m_palco->roteador()->tocar(l->mapToScene(QPointF(200, 60)));
        QCOMPARE(eventos.size(), 1);
        const auto e = eventos[0][0].value<ProdutoListaEvent>();
        QCOMPARE(e.type, ProdutoListaEvent::ABRIR_TENIS);
        QCOMPARE(e.id, 11);
        QVERIFY(e.isTRV);
        QVERIFY(!b->isVisible());
        b->reiniciar();
        b->setVisible(true);
        m_palco->roteador()->tocar(b->produtosLista[1]->mapToScene(QPointF(200, 60)));
        QCOMPARE(eventos[1][0].value<ProdutoListaEvent>().type, ProdutoListaEvent::ABRIR_MOCHILA);
        QCOMPARE(eventos[1][0].value<ProdutoListaEvent>().id, 31);
    }
};

QTEST_MAIN(TesteBuscaLista)
#include "tst_buscalista.moc"
