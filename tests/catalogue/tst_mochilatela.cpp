/*
 * Opens the backpack page on a test stage and checks where its bars stand, what its stars change,
 * and how its overlays open and close. Tests edit the freshly read catalogue first and then call
 * abrir, so the page is built from the edited data. Taps are converted from item to scene
 * coordinates and sent through the input router, with the page scrolled first where the target may
 * lie out of view. Photo loading runs on the global thread pool, so tests that depend on a loaded
 * photo wait for it.
 */
#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Mochila.h"
#include "data/Vestuario.h"

#include "Componentes/TouchSheet.h"
#include "account/Login.h"
#include "catalogue/LookTela.h"
#include "catalogue/MochilaLista.h"
#include "catalogue/MochilaTela.h"
#include "catalogue/ProdutoSlot.h"
#include "data/Favoritos.h"
#include "data/XMLS.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/SliderFotos.h"
#include "ui/ZoomTela.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(ProdutoListaEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;
using Posicoes = QMap<QString, double>; // band -> its top; -1: hidden

// Lets the pool finish, then delivers the results queued for this thread. Several rounds leave
// room for events that post further ones.
void esperarCarga()
{
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
} // namespace

class TesteMochilaTela : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;

    // Takes the position in App::mochilas, not the backpack's id.
    MochilaTela *abrir(int indice)
    {
        auto *t = m_palco->raiz()->adicionar(new MochilaTela());
        t->iniciar(indice);
        return t;
    }
    // The offset counts from the top left of the bounding rectangle, not from the item's origin.
    // For an item whose rectangle starts at (0, 543), the default offset taps its point (10, 553).
    void tocar(QGraphicsItem *item, QPointF local = QPointF(10, 10))
    {
        m_palco->roteador()->tocar(item->mapToScene(item->boundingRect().topLeft() + local));
    }
    void tocarNaPagina(MochilaTela *t, QGraphicsItem *item, QPointF local = QPointF(10, 10))
    {
        QVERIFY(item);
        // Leaves the tapped point 300 below the top of the window: a point at 1000 on the page
        // scrolls to 700, while one at 200 would give -100 and is held at 0.
        t->scroll->setarPosicao(std::max(0.0, item->mapToItem(t->holder(), item->boundingRect().topLeft() + local).y() - 300));
        tocar(item, local);
    }
    // A band that is absent and one that is hidden both give -1. Mapping to the holder makes bands
    // comparable whatever parent they have.
    double topo(MochilaTela *t, const QString &nome) const
    {
        QGraphicsObject *o = t->holder()->filhoPorNome(nome);
        return o && o->isVisible() ? o->mapRectToItem(t->holder(), o->boundingRect()).top() : -1;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<ProdutoListaEvent>();
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        // Set again for every test and data row, since layout changes it for the tablet.
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        Rastro::limpar();
    }
    void cleanup()
    {
        // The page is destroyed before the catalogue and global state it reads, and pending loads
        // are drained before those go.
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        CatalogoTeste::zerar();
        m_estado.reset();
        m_ambiente.reset();
    }

    // Each bar only with something to show, in order, 64 + 8 apart from y 543 (phone) or
    // 593 (tablet).
    void layout_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<QString>("capacidade");
        QTest::addColumn<QString>("fabricacao");
        QTest::addColumn<Posicoes>("esperado");
        QTest::newRow("só vídeo, telefone") << false << QString() << QString() << QString() << QString()
                                            << Posicoes{{"_tarjaPreco", -1}, {"_tarjaNumeracao", -1},
                                                        {"_tarjaTecnologia", -1}, {"_tarjaFabricacao", -1},
                                                        {"_tarjaVideo", 543}};
        // Only the bands named in the map are compared, so this row checks the video bar alone.
        QTest::newRow("só vídeo, tablet") << true << QString() << QString() << QString() << QString()
                                          << Posicoes{{"_tarjaVideo", 593}};
        // The missing price leaves no gap: the size takes 543 and the video follows at 543 + 72 =
        // 615.
        QTest::newRow("sem preço: o tamanho no lugar") << false << QString() << QStringLiteral("Único") << QString()
                                                       << QString() << Posicoes{{"_tarjaPreco", -1}, {"_tarjaNumeracao", 543}, {"_tarjaVideo", 615}};
        // Four bars stand before the video, which puts it at 543 + 4 * 72 = 831.
        QTest::newRow("tudo") << false << QStringLiteral("199.9") << QStringLiteral("M") << QStringLiteral("20 L")
                              << QStringLiteral("Brasil")
                              << Posicoes{{"_tarjaPreco", 543}, {"_tarjaNumeracao", 615}, {"_tarjaTecnologia", 687},
                                          {"_tarjaFabricacao", 759}, {"_tarjaVideo", 831}};
    }
    void layout()
    {
        QFETCH(bool, tablet);
        QFETCH(QString, preco);
        QFETCH(QString, tamanho);
        QFETCH(QString, capacidade);
        QFETCH(QString, fabricacao);
        QFETCH(Posicoes, esperado);
        // Must be set before the page opens, as the first bar's place depends on it.
        Main::isPhone = !tablet;
        Mochila &m = App::mochilas[0];
        // Looks and material are emptied so that the catalogue's own data cannot add to what the
        // data row describes.
        m.looks.clear();
        m.preco = preco;
        m.tamanho = tamanho;
        m.capacidade = capacidade;
        m.material.clear();
        m.fabricacao = fabricacao;
        // The spaces around the address must not keep the video bar from showing.
        m.video = QStringLiteral(" https://midia.example/m ");
        MochilaTela *t = abrir(0);
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            QCOMPARE(topo(t, it.key()), it.value());
        // The decimal point becomes a comma and no zero is added: 199.9 reads 199,9.
        if (!preco.isEmpty())
            QCOMPARE(qobject_cast<Texto *>(t->holder()->filhoPorNome(QStringLiteral("_preco")))->toPlainText(),
                     QStringLiteral("R$ 199,9"));
        QVERIFY(!t->holder()->filhoPorNome(QStringLiteral("_tarjaTitulo")));
    }

    // A related row's star changes only that apparel item (the apparel file rewritten);
    // the page star the backpack's, redrawing the list's row; a row tap opens the apparel.
    void estrelasERelacionados()
    {
        Mochila &m = App::mochilas[0];
        m.vestuarios = {App::vestuarios[3].id};
        auto *lista = m_palco->raiz()->adicionar(new MochilaLista());
        // The list stays alive but hidden beside the page, so that its row can be checked against
        // the mark made on the page.
        lista->iniciar();
        lista->setVisible(false);
        MochilaTela *t = abrir(0);
        // This tap opens the related rows; vestuariosLista is read only after it.
        tocarNaPagina(t, t->holder()->filhoPorNome(QStringLiteral("_botao")));
        QCOMPARE(t->vestuariosLista.size(), 1);
        VestuarioSlot *linha = t->vestuariosLista[0];
        // The name carries the apparel's index in App::vestuarios, not its place among the related
        // rows, which would be 0.
        QCOMPARE(linha->objectName(), QStringLiteral("link3"));
        // Kept so that the check holds whether or not the item starts as a favourite.
        const bool antes = App::vestuarios[3].favorito;
        tocarNaPagina(t, linha->estrela, QPointF(20, 20));
        QCOMPARE(App::vestuarios[3].favorito, !antes);
        QVERIFY(!m.favorito);
        // Frame 2 is the unmarked star and frame 1 the marked one.
        QCOMPARE(t->estrela()->quadroAtual(), 2);
        QVERIFY(QFile::exists(Favoritos::caminhoDocumentos(XMLS::FAVORITOS_VESTUARIO)));
        // Must be checked before the page's star is tapped, because that tap writes this file.
        QVERIFY(!QFile::exists(Favoritos::caminhoDocumentos(XMLS::FAVORITOS_MOCHILA)));

        t->scroll->setarPosicao(0);
        tocar(t->estrela(), QPointF(24, 24));
        QVERIFY(m.favorito);
        QCOMPARE(App::favoritosMochila, QList<std::int32_t>{m.id});
        QVERIFY(QFile::exists(Favoritos::caminhoDocumentos(XMLS::FAVORITOS_MOCHILA)));
        QCOMPARE(t->estrela()->quadroAtual(), 1);
        // The row is built and refreshed by hand here; frame 1 then shows that it takes its mark
        // from the same backpack the page changed.
        lista->mochilasLista[0]->construir();
        lista->mochilasLista[0]->updateEstrela();
        QCOMPARE(lista->mochilasLista[0]->estrela->quadroAtual(), 1);

        QSignalSpy eventos(t, &MochilaTela::evento);
        tocarNaPagina(t, linha, QPointF(200, 60));
        QCOMPARE(eventos.size(), 1);
        QCOMPARE(eventos[0][0].value<ProdutoListaEvent>().type, ProdutoListaEvent::ABRIR_VESTUARIO);
        // Index 3 in App::vestuarios, the item related above by its id.
        QCOMPARE(eventos[0][0].value<ProdutoListaEvent>().id, 3);
        QVERIFY(!t->isVisible());
        // The list, started first, leaves the entry without an id; the page adds one with the
        // backpack's id.
        QCOMPARE(Rastro::chamadas().first(), QStringLiteral("ObjetivosControle::verificar MOCHILA"));
        QVERIFY(Rastro::chamadas().contains(QStringLiteral("ObjetivosControle::verificar MOCHILA %1").arg(m.id)));
    }

    // Back in order: the hotspot popup, the gallery ("mochila"), then the zoom on
    // "arquivos/mochila/", then the page.
    void ordemDoVoltar()
    {
        // Looks for the first backpack whose first look has a hotspot; i stays -1 if there is
        // none, and the check stops the test before it is used as an index.
        int i = -1;
        for (std::size_t k = 0; k < App::mochilas.size() && i < 0; ++k)
            if (!App::mochilas[k].looks.isEmpty() && !App::mochilas[k].looks[0].pontos.isEmpty())
                i = int(k);
        QVERIFY(i >= 0);
        MochilaTela *t = abrir(i);
        tocarNaPagina(t, t->holder()->filhoPorNome(QStringLiteral("_botaoLook")));
        QVERIFY(t->isLookVisible());
        QCOMPARE(t->lookTela->caminho, QStringLiteral("mochila"));
        QCOMPARE(t->lookTela->y(), 157.0);
        esperarCarga();
        // value(0) gives a null pointer on an empty list, which the next check catches before the
        // tap.
        MolduraExtended *mais = t->lookTela->botoes.value(0);
        QVERIFY(mais && mais->isVisible());
        tocar(mais, QPointF(25, 25));
        QVERIFY(t->isPopupVisible());
        // Closing the popup must leave the gallery under it open; the gallery needs its own call.
        t->onFecharPopup();
        QVERIFY(t->isLookVisible() && !t->isPopupVisible());
        t->onFecharLookTela();
        QVERIFY(!t->isLookVisible());
        tocar(t->slider, QPointF(W / 2.0, 100));
        QVERIFY(t->isZoomVisible());
        QCOMPARE(t->zoomTela->caminho(), QStringLiteral("arquivos/mochila/") + App::mochilas[std::size_t(i)].fotos[0]);
        t->onFecharZoomTela();
        QVERIFY(!t->isZoomVisible());
        // With no overlay left, the page's scroll must respond again.
        QVERIFY(t->scroll->isArmado());
    }
};

QTEST_MAIN(TesteMochilaTela)
#include "tst_mochilatela.moc"
