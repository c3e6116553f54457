/*
 * Feeds presses, moves and releases at stage coordinates into the Roteador of a Palco and checks
 * who receives them. The router finds the topmost object that accepts the point, then runs
 * listeners from the stage down to that target and back up. Tests register lambdas that count
 * calls or note their order. Others cover the switches that let hits pass through, listeners that
 * vanish with their context, target or group, and the handling of a second finger. Each test gets
 * a new stage.
 */
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/GrupoOuvintes.h"
#include "plataforma/Palco.h"

#include <QGraphicsProxyWidget>
#include <QTest>
#include <QWidget>

// Drives the router with synthetic pointer input on a small stage:
//   stage > lista (a container) > linha (a row, 0..100 x 0..50)
//   stage > cobertura (a cover at 200..300), above the list
class TesteRoteador : public QObject {
    Q_OBJECT
private slots:
    // The cover is added after the list and so lies above it. The row and the cover do not
    // overlap, which lets a test choose its target by the point alone.
    void init()
    {
        m_palco = std::make_unique<Palco>(QSize(400, 400));
        m_lista = m_palco->raiz()->adicionar(new MolduraExtended(), QStringLiteral("lista"));
        m_linha = m_lista->adicionar(Forma::retangulo(0, 0, 100, 50, Qt::red), QStringLiteral("linha"));
        m_cobertura = m_palco->raiz()->adicionar(Forma::retangulo(200, 0, 100, 100, Qt::blue), QStringLiteral("cobertura"));
    }
    void cleanup() { m_palco.reset(); }

    void capturaAlvoBolhaEmOrdem()
    {
        Roteador *r = m_palco->roteador();
        QStringList ordem;
        // Builds a listener that notes its name and the phase. The name is captured by value
        // because the parameter is gone when the event arrives; ordem is shared by reference and
        // must outlive the press.
        auto anotar = [&](const QString &quem) {
            return [&ordem, quem](EventoToque &e) { ordem << QStringLiteral("%1:%2").arg(quem).arg(int(e.fase)); };
        };
        r->ouvirPalco(Roteador::MOUSE_DOWN, this, anotar("palco-c"), true);
        r->ouvir(m_lista, Roteador::MOUSE_DOWN, this, anotar("lista-c"), true);
        r->ouvir(m_linha, Roteador::MOUSE_DOWN, this, anotar("linha"));
        r->ouvir(m_lista, Roteador::MOUSE_DOWN, this, anotar("lista"));
        r->ouvirPalco(Roteador::MOUSE_DOWN, this, anotar("palco"));
        r->pressionar(QPointF(10, 10));
        // Phase 1 is the way down, 2 the target and 3 the way up. The order follows the tree and
        // the capture flag, as the row was registered before the bubbling listener of its own
        // container.
        QCOMPARE(ordem, QStringList({"palco-c:1", "lista-c:1", "linha:2", "lista:3", "palco:3"}));
    }

    // A group removes exactly its own listeners, on limpar and when it dies, and never
    // touches another router's.
    void grupoDeOuvintes()
    {
        Roteador *r = m_palco->roteador();
        int grupo = 0, fora = 0;
        // Counting from a baseline keeps the check below valid even if the stage registers
        // listeners of its own.
        const int antes = r->totalOuvintes();
        r->ouvir(m_linha, Roteador::MOUSE_DOWN, this, [&](EventoToque &) { ++fora; });
        {
            GrupoOuvintes ouvintes;
            ouvintes << r->ouvir(m_linha, Roteador::MOUSE_DOWN, this, [&](EventoToque &) { ++grupo; });
            ouvintes.adicionar(r, r->ouvirPalco(Roteador::MOUSE_DOWN, this, [&](EventoToque &) { ++grupo; }));
            ouvintes << 0; // a refused registration
            QCOMPARE(ouvintes.size(), 2);
            r->pressionar(QPointF(10, 10));
            // A single press reaches both: the listener on the row as the target, and the one on
            // the stage when the event bubbles up.
            QCOMPARE(grupo, 2);
            ouvintes.limpar();
            QVERIFY(ouvintes.isEmpty());
            r->pressionar(QPointF(10, 10));
            QCOMPARE(grupo, 2);
            // No press happens while this listener lives, so grupo stays at 2 unless the group
            // fails to remove it on leaving the scope.
            ouvintes << r->ouvir(m_linha, Roteador::MOUSE_DOWN, this, [&](EventoToque &) { ++grupo; });
        }
        r->pressionar(QPointF(10, 10));
        QCOMPARE(grupo, 2); // the last one went with the group
        // The listener outside the group hears all three presses: before limpar, after it, and
        // after the group is destroyed.
        QCOMPARE(fora, 3);
        QCOMPARE(r->totalOuvintes(), antes + 1);

        // Ids of a router that is gone are forgotten, not removed from the new one.
        GrupoOuvintes orfao;
        orfao << r->ouvirPalco(Roteador::MOUSE_UP, this, [](EventoToque &) {});
        // Replacing the stage also invalidates m_lista, m_linha and m_cobertura, so nothing after
        // this point in the test may use them.
        m_palco = std::make_unique<Palco>(QSize(400, 400));
        Roteador *novo = m_palco->roteador();
        const int idNovo = novo->ouvirPalco(Roteador::MOUSE_UP, this, [](EventoToque &) {});
        QVERIFY(idNovo != 0);
        const int totalNovo = novo->totalOuvintes();
        orfao.limpar();
        // Routers may hand out equal ids, so the orphaned group must not remove by number alone;
        // an unchanged total shows that the new listener survived.
        QCOMPARE(novo->totalOuvintes(), totalNovo);
    }

    void stopPropagationParaNoNoAtual()
    {
        Roteador *r = m_palco->roteador();
        int lista = 0, lista2 = 0, palco = 0;
        // Stopping propagation lets the other listeners of the same node finish and then keeps the
        // event from the ancestors. The immediate variant tested below also silences the later
        // listeners of that node.
        r->ouvir(m_lista, Roteador::MOUSE_DOWN, this, [&](EventoToque &e) { ++lista; e.stopPropagation(); });
        r->ouvir(m_lista, Roteador::MOUSE_DOWN, this, [&](EventoToque &) { ++lista2; });
        r->ouvirPalco(Roteador::MOUSE_DOWN, this, [&](EventoToque &) { ++palco; });
        r->pressionar(QPointF(10, 10));
        QCOMPARE(lista, 1);
        QCOMPARE(lista2, 1); // the rest of the node still runs
        QCOMPARE(palco, 0);

        int imediato = 0, depois = 0;
        r->ouvir(m_linha, Roteador::MOUSE_UP, this, [&](EventoToque &e) { ++imediato; e.stopImmediatePropagation(); });
        r->ouvir(m_linha, Roteador::MOUSE_UP, this, [&](EventoToque &) { ++depois; });
        r->soltar(QPointF(10, 10));
        QCOMPARE(imediato, 1);
        QCOMPARE(depois, 0);
    }

    void toqueSoNoMesmoAlvo()
    {
        Roteador *r = m_palco->roteador();
        int cliques = 0;
        r->ouvir(m_linha, Roteador::CLICK, this, [&](EventoToque &) { ++cliques; });
        r->tocar(QPointF(20, 20));
        QCOMPARE(cliques, 1);
        r->pressionar(QPointF(20, 20));
        // The point (150, 150) lies outside both the row and the cover, so the release has another
        // target than the press and no click is made.
        r->mover(QPointF(150, 150));
        r->soltar(QPointF(150, 150)); // released elsewhere: no tap
        QCOMPARE(cliques, 1);
    }

    void arrastoNaoChegaALinha()
    {
        // A container that follows the finger counts moves; from the second move on it
        // swallows the release and the tap in the capture phase, before any row.
        Roteador *r = m_palco->roteador();
        int movimentos = 0;
        // Listening in the capture phase lets the container act before the row. Resetting the
        // count on each press keeps a finished drag from swallowing the next tap.
        r->ouvir(m_lista, Roteador::MOUSE_DOWN, this, [&](EventoToque &) { movimentos = 0; }, true);
        r->ouvir(m_lista, Roteador::MOUSE_MOVE, this, [&](EventoToque &) { ++movimentos; }, true);
        auto engolir = [&](EventoToque &e) {
            if (movimentos >= 2)
                e.stopPropagation();
        };
        r->ouvir(m_lista, Roteador::MOUSE_UP, this, engolir, true);
        r->ouvir(m_lista, Roteador::CLICK, this, engolir, true);
        int soltou = 0, cliques = 0;
        r->ouvir(m_linha, Roteador::MOUSE_UP, this, [&](EventoToque &) { ++soltou; });
        r->ouvir(m_linha, Roteador::CLICK, this, [&](EventoToque &) { ++cliques; });

        r->pressionar(QPointF(10, 10));
        r->mover(QPointF(10, 14));
        r->mover(QPointF(10, 30));
        // The finger is still on the row at y = 30, so without the swallowing listeners this would
        // count as a click.
        r->soltar(QPointF(10, 30));
        QCOMPARE(soltou, 0);
        QCOMPARE(cliques, 0);

        // A press with one move is still a tap.
        r->pressionar(QPointF(10, 10));
        r->mover(QPointF(11, 10));
        r->soltar(QPointF(11, 10));
        QCOMPARE(soltou, 1);
        QCOMPARE(cliques, 1);
    }

    void camadaSemToqueDeixaPassar()
    {
        Roteador *r = m_palco->roteador();
        auto *camada = m_palco->raiz()->adicionar(new MolduraExtended(), QStringLiteral("camada"));
        camada->adicionar(Forma::retangulo(0, 0, 400, 400, Qt::green));
        QCOMPARE(r->alvoEm(QPointF(10, 10))->objectName(), QString()); // the layer's art covers the row
        // Both switches are needed to let hits through: the first takes out the container itself,
        // the second its children. With the children alone switched off, the container takes the
        // hit, as the last check shows.
        Roteador::setMouseEnabled(camada, false);
        Roteador::setMouseChildren(camada, false);
        QCOMPARE(r->alvoEm(QPointF(10, 10)), m_linha);
        Roteador::setMouseEnabled(camada, true);
        Roteador::setMouseChildren(camada, false);
        QCOMPARE(r->alvoEm(QPointF(10, 10)), camada); // the layer itself takes the hit
    }

    // The switch works the same on every kind of display object, the app's own (whose
    // switches are members) and Qt's (whose switches are properties): off, a hit on the
    // object goes through to the row beneath.
    void chaveEmCadaTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        for (const char *t : {"Forma", "Texto", "Bitmap", "MolduraExtended", "QGraphicsProxyWidget"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void chaveEmCadaTipo()
    {
        QFETCH(QString, tipo);
        QGraphicsObject *o = nullptr;
        if (tipo == QLatin1String("Forma")) {
            o = Forma::retangulo(0, 0, 100, 50, Qt::green);
        } else if (tipo == QLatin1String("Texto")) {
            auto *t = new Texto(QStringLiteral("MMMMMMMM"), QFont(), Qt::black);
            t->setLarguraTexto(100);
            o = t;
        } else if (tipo == QLatin1String("Bitmap")) {
            QPixmap p(100, 50);
            p.fill(Qt::blue);
            o = new Bitmap(p);
        } else if (tipo == QLatin1String("MolduraExtended")) {
            auto *m = new MolduraExtended();
            m->adicionar(Forma::retangulo(0, 0, 100, 50, Qt::green));
            o = m;
        } else {
            // The proxy takes ownership of the widget given to setWidget, so deleting the proxy is
            // enough to free both.
            auto *proxy = new QGraphicsProxyWidget();
            auto *w = new QWidget();
            w->resize(100, 50);
            proxy->setWidget(w);
            o = proxy;
        }
        // The new object becomes a later sibling of the row and is therefore drawn and hit above
        // it.
        o->setParentItem(m_lista);
        Roteador *r = m_palco->roteador();
        QVERIFY(Roteador::mouseEnabled(o));
        QVERIFY(r->alvoEm(QPointF(5, 5)) != m_linha);
        Roteador::setMouseEnabled(o, false);
        QVERIFY(!Roteador::mouseEnabled(o));
        QVERIFY(Roteador::mouseChildren(o));
        // Switching off a container does not affect its children, so the rectangle inside is still
        // found until mouseChildren is off as well.
        if (tipo == QLatin1String("MolduraExtended")) { // its art still takes the hit
            QCOMPARE(r->alvoEm(QPointF(5, 5))->parentObject(), o);
            Roteador::setMouseChildren(o, false);
            QVERIFY(!Roteador::mouseChildren(o));
        }
        QCOMPARE(r->alvoEm(QPointF(5, 5)), m_linha);
        // For the container mouseChildren stays off here, so it is the container itself that
        // covers the row again.
        Roteador::setMouseEnabled(o, true);
        QVERIFY(r->alvoEm(QPointF(5, 5)) != m_linha);
    }

    void invisivelERecortadoNaoRecebem()
    {
        Roteador *r = m_palco->roteador();
        QCOMPARE(r->alvoEm(QPointF(250, 50)), m_cobertura);
        m_cobertura->setVisible(false);
        QCOMPARE(r->alvoEm(QPointF(250, 50)), m_palco->raiz());
        // A clipped container is not hit outside its clip.
        m_lista->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        auto *mascarada = m_lista->adicionar(Forma::retangulo(0, 0, 400, 400, Qt::gray));
        Q_UNUSED(mascarada);
        QCOMPARE(r->alvoEm(QPointF(150, 150)), m_palco->raiz()); // a container without shape clips all
    }

    void ouvinteMorreComContextoOuAlvo()
    {
        Roteador *r = m_palco->roteador();
        int chamadas = 0;
        auto contexto = std::make_unique<QObject>();
        // The third argument ties the listener to the life of an object: once the context is
        // destroyed the call is dropped, although the row is still there.
        r->ouvir(m_linha, Roteador::MOUSE_DOWN, contexto.get(), [&](EventoToque &) { ++chamadas; });
        contexto.reset();
        r->pressionar(QPointF(10, 10));
        r->soltar(QPointF(10, 10));
        QCOMPARE(chamadas, 0);

        int doPalco = 0;
        r->ouvirPalco(Roteador::MOUSE_DOWN, this, [&](EventoToque &e) {
            ++doPalco;
            QCOMPARE(e.alvo, m_palco->raiz()); // nothing under the point: the stage is the target
        });
        // Deleting an item takes it out of its parent, so the stage does not delete it again. The
        // member is left dangling until the next init and must not be used in between.
        delete m_linha;
        r->pressionar(QPointF(10, 10));
        QCOMPARE(doPalco, 1);
    }

    void ouvinteRemovidoDuranteODespacho()
    {
        Roteador *r = m_palco->roteador();
        int segundo = 0;
        int idSegundo = 0;
        // The id is captured by reference because the second listener does not exist yet; its
        // value is filled in by the next line, before the press.
        r->ouvir(m_linha, Roteador::MOUSE_DOWN, this, [&](EventoToque &) { r->remover(idSegundo); });
        idSegundo = r->ouvir(m_linha, Roteador::MOUSE_DOWN, this, [&](EventoToque &) { ++segundo; });
        r->pressionar(QPointF(10, 10));
        // A removal must take effect within the dispatch already running, even though the second
        // listener was registered when the press began.
        QCOMPARE(segundo, 0);
    }

    void doisDedos()
    {
        Roteador *r = m_palco->roteador();
        QList<int> inicios;
        // Starting from true means the check below passes only if the listener really ran for
        // finger 7 and found it not primary.
        bool segundoPrimario = true;
        int mouseDowns = 0;
        r->ouvirPalco(Roteador::TOUCH_BEGIN, this, [&](EventoToque &e) {
            inicios << e.idToque;
            if (e.idToque == 7)
                segundoPrimario = e.primario;
        });
        r->ouvirPalco(Roteador::MOUSE_DOWN, this, [&](EventoToque &) { ++mouseDowns; });
        r->pressionar(QPointF(10, 10), 3);
        r->pressionar(QPointF(60, 10), 7);
        QCOMPARE(inicios, QList<int>({3, 7}));
        QVERIFY(!segundoPrimario);
        // Both fingers produce TOUCH_BEGIN, but the second press, made while the first is still
        // down, adds no MOUSE_DOWN.
        QCOMPARE(mouseDowns, 1);
    }

    void coordenadasLocais()
    {
        m_lista->setPos(50, 20);
        Exibicao::definirEscala(m_lista, 2);
        QPointF local;
        m_palco->roteador()->ouvir(m_linha, Roteador::MOUSE_DOWN, this, [&](EventoToque &e) { local = e.local(); });
        m_palco->roteador()->pressionar(QPointF(70, 40));
        // The stage point is mapped back through position and scale: (70 - 50) / 2 = 10 and (40 -
        // 20) / 2 = 10.
        QCOMPARE(local, QPointF(10, 10));
    }

private:
    // Owns the stage and its router. The raw pointers below point into its tree, are set again by
    // each init and are not deleted in cleanup.
    std::unique_ptr<Palco> m_palco;
    MolduraExtended *m_lista = nullptr;
    Forma *m_linha = nullptr;
    Forma *m_cobertura = nullptr;
};

QTEST_MAIN(TesteRoteador)
#include "tst_roteador.moc"
