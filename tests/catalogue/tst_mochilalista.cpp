/*
 * Drives the backpack list on a test stage and checks which rows stand, in what order, and what a
 * tap on them does. Each test starts from the packaged catalogue with no favourites and the filter
 * flags of ligarTudo on, then changes App::mochilas, the favourites or those flags and reads the
 * result back through the rows' positions. The catalogue, favourites and flags are shared statics,
 * so init sets them up and cleanup puts the catalogue and flags back. Taps go through the stage's
 * input router; searches and category changes call the list directly.
 */
#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Mochila.h"

#include "account/Login.h"
#include "catalogue/MochilaLista.h"
#include "catalogue/PopupFiltro.h"
#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Main.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <cmath>

Q_DECLARE_METATYPE(ProdutoListaEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;
} // namespace

class TesteMochilaLista : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;

    MochilaLista *abrir()
    {
        auto *l = m_palco->raiz()->adicionar(new MochilaLista());
        l->iniciar();
        l->updateTitulo(QStringLiteral("TODOS"));
        return l;
    }
    // The rows on, as catalogue indices, in the order they stand.
    static QList<int> mostradas(MochilaLista *l)
    {
        // Rows keep their place in mochilasLista whatever the filter, so the shown order comes
        // from sorting on y: rows 4, 1 and 2 standing from top to bottom give {4, 1, 2}.
        QList<QPair<double, int>> r;
        for (MochilaSlot *s : l->mochilasLista)
            if (s->isAtivo())
                r << qMakePair(s->y(), s->id);
        std::sort(r.begin(), r.end());
        QList<int> ids;
        for (const auto &p : r)
            ids << p.second;
        return ids;
    }
    // A toggle: the same call marks an unmarked backpack and unmarks a marked one. The row must
    // have a place in the current category, because the list is scrolled to its y before the tap.
    void marcar(MochilaLista *l, int i)
    {
        MochilaSlot *s = l->linhaDaMochila(i);
        QVERIFY(s);
        l->mecanismo()->scroll()->setarPosicao(s->y());
        l->updateStateLista();
        // Checked after updateStateLista has brought the rows up to date with the new scroll
        // position, and before the tap dereferences the star.
        QVERIFY(s->estrela);
        m_palco->roteador()->tocar(s->estrela->mapToScene(QPointF(20, 20)));
    }
    // The flags are static and would carry a value set by one test into the next. The shoe popup's
    // four bands are included because busca turns them off too.
    static void ligarTudo()
    {
        for (bool *b : {&PopupFiltroMochila::isProduto, &PopupFiltroMochila::isTag, &PopupFiltroMochila::isMaterial,
                        &PopupFiltroMochila::isDescritivo, &PopupFiltroMochila::isTamanho, &PopupFiltroMochila::isCapacidade,
                        &PopupFiltroMochila::isLimite0, &PopupFiltroMochila::isLimite1, &PopupFiltroMochila::isLimite2,
                        &PopupFiltroMochila::isLimite3, &PopupFiltro::isLimite0, &PopupFiltro::isLimite1,
                        &PopupFiltro::isLimite2, &PopupFiltro::isLimite3})
            *b = true;
    }

private slots:
    void initTestCase()
    {
        // The spy in abertura stores the signal's argument as a QVariant, which needs the type
        // registered at run time.
        qRegisterMetaType<ProdutoListaEvent>();
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        // A favourite is held twice, as an id in this list and as a flag on the backpack; both are
        // cleared so they start in agreement.
        App::favoritosMochila.clear();
        for (Mochila &m : App::mochilas)
            m.favorito = false;
        ligarTudo();
        // Last, so that the trace holds only what the test itself causes; construcao compares the
        // whole trace.
        Rastro::limpar();
    }
    void cleanup()
    {
        // The stage goes first, while the catalogue and global state its items read still exist.
        // Pool tasks are then finished and their queued events delivered before the rest is taken
        // down.
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        CatalogoTeste::zerar();
        m_estado.reset();
        ligarTudo();
        m_ambiente.reset();
    }

    // One plain list (row i is backpack i, no header), the combo of two entries, closed;
    // every reiniciar reports the visit.
    void construcao()
    {
        MochilaLista *l = abrir();
        QCOMPARE(l->mochilasLista.size(), int(App::mochilas.size()));
        QCOMPARE(l->mochilasLista[2]->objectName(), QStringLiteral("link2"));
        // Neighbouring rows overlap by 2: with a height of 100, row 2 would stand at 2 * 98 = 196.
        QCOMPARE(l->mochilasLista[2]->y(), 2 * (l->mochilasLista[2]->altura() - 2));
        QVERIFY(l->mecanismo()->scroll()->grupos().isEmpty());
        QVERIFY(!l->isComboVisible());
        QCOMPARE(l->mecanismo()->combo().size(), 2);
        QCOMPARE(l->mecanismo()->scrollCombo()->alturaJanela(), 192.0);
        QCOMPARE(Rastro::chamadas(), QStringList{QStringLiteral("ObjetivosControle::verificar MOCHILA")});
    }

    // Favourites in the order of marking: C, A, B; unmarking A and marking it again: C, B, A.
    // An unknown id takes no place; an empty FAVORITOS shows no notice.
    void favoritosNaOrdem()
    {
        // The highest index used below is 4.
        QVERIFY(App::mochilas.size() >= 5);
        MochilaLista *l = abrir();
        l->updateListaPorCategoria(1);
        QVERIFY(mostradas(l).isEmpty());
        QVERIFY(!l->mecanismo()->semResultado()->isVisible());
        l->updateListaPorCategoria(0);
        const int a = 1, b = 2, c = 4;
        marcar(l, c);
        marcar(l, a);
        marcar(l, b);
        // The favourites are now c, 999999, a, b. The stray id sits in the middle so that a gap
        // left for it would show in the y of the rows after it.
        App::favoritosMochila.insert(1, 999999);
        l->updateListaPorCategoria(1);
        QCOMPARE(mostradas(l), QList<int>({c, a, b}));
        // Second place, one step down, although the id of a is third in the favourites.
        QCOMPARE(l->mochilasLista[a]->y(), l->mochilasLista[a]->altura() - 2);
        l->updateListaPorCategoria(0);
        // The first tap takes a out, the second appends it at the end, which moves it behind b.
        marcar(l, a);
        marcar(l, a);
        l->updateListaPorCategoria(1);
        QCOMPARE(mostradas(l), QList<int>({c, b, a}));
        QCOMPARE(App::favoritosMochila.last(), App::mochilas[std::size_t(a)].id);
    }

    // The search: a capacity text; a price that is not a number never after a search but
    // under TODOS; the backpack popup's bands decide, the shoe popup's do not.
    void busca()
    {
        Mochila &m = App::mochilas[0];
        m.capacidade = QStringLiteral("Cabe 77 litros");
        MochilaLista *l = abrir();
        // Part of the text is enough to match, and no other backpack in the catalogue may contain
        // it.
        l->onBuscar(QStringLiteral("77 li"));
        QCOMPARE(mostradas(l), QList<int>{0});
        // With the capacity field switched off, the same text finds nothing and the notice
        // appears.
        PopupFiltroMochila::isCapacidade = false;
        l->onBuscar(QStringLiteral("77 li"));
        QVERIFY(mostradas(l).isEmpty());
        QVERIFY(l->mecanismo()->semResultado()->isVisible());
        PopupFiltroMochila::isCapacidade = true;

        // NaN compares false with every bound, so this backpack falls in no price band even with
        // all four on.
        m.precoNumber = std::nan("");
        l->onBuscar(QString());
        QVERIFY(!mostradas(l).contains(0));
        l->updateListaPorCategoria(0);
        QVERIFY(mostradas(l).contains(0));

        PopupFiltro::isLimite0 = PopupFiltro::isLimite1 = PopupFiltro::isLimite2 = PopupFiltro::isLimite3 = false;
        l->onBuscar(QString());
        // The one missing is the backpack with the NaN price; turning off the shoe bands took out
        // no other.
        QCOMPARE(mostradas(l).size(), int(App::mochilas.size()) - 1);
        PopupFiltroMochila::isLimite0 = PopupFiltroMochila::isLimite1 = PopupFiltroMochila::isLimite2 =
            PopupFiltroMochila::isLimite3 = false;
        l->onBuscar(QString());
        QVERIFY(mostradas(l).isEmpty());
    }

    // No backpacks: no rows; any search shows the notice; FAVORITOS none.
    void semMochilas()
    {
        App::mochilas.clear();
        MochilaLista *l = abrir();
        QVERIFY(l->mochilasLista.isEmpty());
        l->onBuscar(QString());
        QVERIFY(l->mecanismo()->semResultado()->isVisible());
        l->updateListaPorCategoria(1);
        QVERIFY(!l->mecanismo()->semResultado()->isVisible());
    }

    // A tap on a row sends ABRIR_MOCHILA with the index and hides the list.
    void abertura()
    {
        MochilaLista *l = abrir();
        QSignalSpy aberturas(l, &MochilaLista::evento);
        MochilaSlot *s = l->mochilasLista[1];
        m_palco->roteador()->tocar(s->mapToScene(QPointF(300, 60)));
        QCOMPARE(aberturas.size(), 1);
        QCOMPARE(aberturas[0][0].value<ProdutoListaEvent>().type, ProdutoListaEvent::ABRIR_MOCHILA);
        // The id carried by the event is the position in App::mochilas, not the backpack's own id
        // field.
        QCOMPARE(aberturas[0][0].value<ProdutoListaEvent>().id, 1);
        QVERIFY(!l->isVisible());
    }
};

QTEST_MAIN(TesteMochilaLista)
#include "tst_mochilalista.moc"
