// The controller's news and sponsored-athlete openers, Back and Home, on the test screens.

#include "TelasTeste.h"

#include <QTest>

namespace {
// A null result means the screen is absent or of another type. The callers here use the pointer at
// once, so the scenario must already have opened that screen.
template<class T>
T *como(Tela *t) { return dynamic_cast<T *>(t); }

// Brings the controller to a named state through the openers.
void preparar(Cena &c, const QString &cenario)
{
    App *a = c.app;
    // The prefix covers the news scenarios, which build on each other. "noticiaTela>tenis" opens
    // the list, then item 2, then shoe 1, while "noticiasLista" stops after the first step.
    if (cenario.startsWith("noticia")) {
        a->onMenuPrincipalNoticias();
        if (cenario != "noticiasLista")
            como<NoticiasListaTeste>(a->tela("noticiasLista"))->tocar(TecnologiaListaEvent::ABRIR_TECNOLOGIA, 2);
        // The shoe is asked for through the page's own event, so the news page stays beneath it on
        // the stack and Back has something to return to.
        if (cenario == "noticiaTela>tenis")
            emit c.topo<NoticiaTelaTeste>()->evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, 1));
    } else if (cenario.startsWith("patrocinados")) {
        // The encyclopedia menu has to be open first, because the sponsored list pauses it and
        // Back from that list restarts it.
        c.menu()->pedir("MENU_CONHECIMENTOS_ENCICLOPEDIA");
        a->onAbrirPatrocinados();
        if (cenario == "patrocinadosTela")
            como<PatrocinadosListaTeste>(a->tela("patrocinadosLista"))->tocar(1);
    }
    // Cleared last, so a test that calls this helper compares only the calls made after the setup.
    diario().clear();
}

// Looks at the screens reachable by name and at the main menu first, and the first visible one
// wins. The stack top is the fallback: after Back from a shoe the named screens are hidden, and
// App::telas.last() is the news page. With an empty stack the result is null.
QGraphicsObject *visivelDe(App *a)
{
    // The casts give the braced list one element type, which the range for needs in order to
    // deduce it.
    for (QGraphicsObject *t : {static_cast<QGraphicsObject *>(a->tela("noticiasLista")), static_cast<QGraphicsObject *>(a->tela("patrocinadosLista")),
                               static_cast<QGraphicsObject *>(a->tela("patrocinadosTela")), static_cast<QGraphicsObject *>(a->tela("enciclopediaMenu")),
                               static_cast<QGraphicsObject *>(a->menuPrincipal.data())})
        if (t && t->isVisible())
            return t;
    return App::telas.isEmpty() ? nullptr : App::telas.last().data();
}
// Null becomes an empty name, so a comparison with nothing on screen fails with a readable
// mismatch instead of a crash.
QString nomeDe(QGraphicsObject *t) { return t ? t->objectName() : QString(); }
} // namespace

// The data-driven slots name a scenario, and a new Cena is brought to it. The checks then compare
// the diary of screen calls, the static stack App::telas, the bar title and which screens are
// still alive.
class TesteNoticiasControle : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row. Objects handed to deleteLater are destroyed here,
    // not left pending while the next row runs.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void abrir_data()
    {
        QTest::addColumn<QString>("cenario");
        QTest::addColumn<QStringList>("chamadas"); // from the state before the last opener
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("pilha");
        // Depth 0 with the list open: the news list is reached by name and takes no place in
        // App::telas.
        QTest::newRow("lista de notícias") << "noticiasLista" << QStringList{"noticiasLista.iniciar"} << "NOTÍCIAS" << 0;
        QTest::newRow("notícia") << "noticiaTela" << QStringList{"noticiasLista.pausar", "noticiaTela.iniciar(2)"}
                                 << "NOTÍCIAS" << 1;
        // The product page goes on top of the news page, giving depth 2, and the page below is
        // paused before the new one starts.
        QTest::newRow("calçado da notícia") << "noticiaTela>tenis" << QStringList{"noticiaTela.pausar", "produtoTela.iniciar(1)"}
                                            << "PRODUTOS" << 2;
        QTest::newRow("patrocinados") << "patrocinadosLista"
                                      << QStringList{"enciclopediaMenu.pausar", "patrocinadosLista.iniciar"}
                                      << "PATROCINADOS" << 0;
        // Both sponsored screens are held outside the stack, so the depth stays 0 even with the
        // page open over its list.
        QTest::newRow("patrocinado") << "patrocinadosTela"
                                     << QStringList{"patrocinadosLista.pausar", "patrocinadosTela.iniciar(1)"}
                                     << "PATROCINADOS" << 0;
    }
    void abrir()
    {
        QFETCH(QString, cenario);
        QFETCH(QStringList, chamadas);
        QFETCH(QString, titulo);
        QFETCH(int, pilha);
        Cena c;
        diario().clear();
        // Replays the road, recording only its last opener.
        const QHash<QString, QString> antes = {{"noticiaTela", "noticiasLista"},
                                               {"noticiaTela>tenis", "noticiaTela"},
                                               {"patrocinadosTela", "patrocinadosLista"}};
        // Scenarios without an entry start from the plain scene. For the others preparar goes as
        // far as the previous state and clears the diary, so the final opener alone is recorded.
        if (antes.contains(cenario))
            preparar(c, antes.value(cenario));
        // This opener needs the encyclopedia menu beneath it. Clearing the diary again keeps the
        // opening of that menu out of the expected calls.
        if (cenario == "patrocinadosLista") {
            c.menu()->pedir("MENU_CONHECIMENTOS_ENCICLOPEDIA");
            diario().clear();
        }
        if (cenario == "noticiaTela")
            como<NoticiasListaTeste>(c.app->tela("noticiasLista"))->tocar(TecnologiaListaEvent::ABRIR_TECNOLOGIA, 2);
        else if (cenario == "noticiaTela>tenis")
            emit c.topo<NoticiaTelaTeste>()->evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, 1));
        else if (cenario == "patrocinadosTela")
            como<PatrocinadosListaTeste>(c.app->tela("patrocinadosLista"))->tocar(1);
        else if (cenario == "patrocinadosLista")
            c.app->onAbrirPatrocinados();
        else
            c.app->onMenuPrincipalNoticias();
        // The lookahead drops entries that begin with "menu", such as "menu.reiniciar".
        // "enciclopediaMenu.pausar" is kept, because the pattern is anchored at the start of the
        // entry.
        QCOMPARE(diario().filter(QRegularExpression("^(?!menu)")), chamadas);
        QCOMPARE(c.titulo(), titulo);
        QCOMPARE(App::telas.size(), pilha);
        QVERIFY(!c.menu()->isVisible());
        // The sponsored page is held in its field, never on the stack.
        if (cenario == "patrocinadosTela")
            QVERIFY(c.app->tela("patrocinadosTela") && c.app->tela<PatrocinadosTelaBase>("patrocinadosTela")->isVisible());
    }

    // The routes of a news page: related shoes, apparel items and shoe technologies.
    void paginaRoteiaSeusEventos()
    {
        Cena c;
        preparar(c, "noticiaTela");
        auto *p = c.topo<NoticiaTelaTeste>();
        emit p->eventoTecnologia(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, 3));
        QVERIFY(c.topo<TecnologiaTelaTeste>());
        QCOMPARE(c.topo<TecnologiaTelaTeste>()->indice, 3);
        // Back takes the technology page off, and the next check wants the same page object on
        // top, not a rebuilt one. The second event below is emitted from that same pointer.
        c.app->onBarraVoltar();
        QCOMPARE(c.topo<NoticiaTelaTeste>(), p);
        QCOMPARE(c.titulo(), QStringLiteral("NOTÍCIAS"));
        emit p->evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_VESTUARIO, 4));
        QVERIFY(c.topo<VestuarioTelaTeste>());
        QCOMPARE(c.titulo(), QStringLiteral("VESTUÁRIO"));
    }

    void voltar_data()
    {
        QTest::addColumn<QString>("cenario");
        QTest::addColumn<QStringList>("chamadas");
        QTest::addColumn<QString>("mostrada");   // the screen showing afterwards
        QTest::addColumn<QString>("titulo");      // "" when the bar is hidden
        QTest::addColumn<QStringList>("destruidas");
        QTest::newRow("lista de notícias: só escondida")
            << "noticiasLista" << QStringList{"noticiasLista.pausar", "menu.reiniciar"} << "menuPrincipal" << ""
            << QStringList{};
        // The order differs from the shoe row below: here the list restarts before the page is
        // paused and cleaned, while there the top page is cleaned before the one beneath restarts.
        QTest::newRow("notícia única: volta à lista")
            << "noticiaTela" << QStringList{"noticiasLista.reiniciar", "noticiaTela.pausar", "noticiaTela.limpar"}
            << "noticiasLista" << "NOTÍCIAS" << QStringList{"noticiaTela"};
        QTest::newRow("calçado sobre a notícia")
            << "noticiaTela>tenis" << QStringList{"produtoTela.pausar", "produtoTela.limpar", "noticiaTela.reiniciar"}
            << "noticiaTela" << "NOTÍCIAS" << QStringList{};
        QTest::newRow("patrocinados: à enciclopédia")
            << "patrocinadosLista"
            << QStringList{"patrocinadosLista.pausar", "patrocinadosLista.limpar", "enciclopediaMenu.reiniciar"}
            << "enciclopediaMenu" << "ENCICLOPÉDIA" << QStringList{"patrocinadosLista"};
        QTest::newRow("patrocinado: à lista")
            << "patrocinadosTela"
            << QStringList{"patrocinadosTela.pausar", "patrocinadosTela.limpar", "patrocinadosLista.reiniciar"}
            << "patrocinadosLista" << "PATROCINADOS" << QStringList{"patrocinadosTela"};
    }
    void voltar()
    {
        QFETCH(QString, cenario);
        QFETCH(QStringList, chamadas);
        QFETCH(QString, mostrada);
        QFETCH(QString, titulo);
        QFETCH(QStringList, destruidas);
        Cena c;
        preparar(c, cenario);
        // Stays null in the sponsored scenarios, where no news list was opened, so the identity
        // check at the end applies to the news rows.
        QPointer<Tela> lista = c.app->tela("noticiasLista");
        c.app->onBarraVoltar();
        // Compared without a filter, unlike in abrir, so the calls on the main menu count too, and
        // so does their order.
        QCOMPARE(diario(), chamadas);
        QCOMPARE(nomeDe(visivelDe(c.app)), mostrada);
        // A hidden bar is turned into an empty title, which is what the row that returns to the
        // main menu expects.
        QCOMPARE(c.barraVisivel() ? c.titulo() : QString(), titulo);
        if (destruidas.contains("noticiaTela"))
            QVERIFY(App::telas.isEmpty());
        if (destruidas.contains("patrocinadosLista"))
            QVERIFY(!c.app->tela("patrocinadosLista"));
        if (destruidas.contains("patrocinadosTela"))
            QVERIFY(!c.app->tela("patrocinadosTela"));
        // The news list is never rebuilt by Back.
        if (lista)
            QCOMPARE(c.app->tela("noticiasLista"), lista.data());
    }

    void home_data()
    {
        QTest::addColumn<QString>("cenario");
        QTest::addColumn<bool>("listaNoticiasViva");
        QTest::addColumn<bool>("listaPatrocinadosViva");
        QTest::newRow("lista de notícias") << "noticiasLista" << true << false;
        QTest::newRow("notícia") << "noticiaTela" << true << false;
        QTest::newRow("patrocinados") << "patrocinadosLista" << false << false;
        // Only the visible one of the sponsored screens goes; the hidden list stays.
        QTest::newRow("patrocinado") << "patrocinadosTela" << false << true;
    }
    void home()
    {
        QFETCH(QString, cenario);
        QFETCH(bool, listaNoticiasViva);
        QFETCH(bool, listaPatrocinadosViva);
        Cena c;
        preparar(c, cenario);
        c.app->onBarraHome();
        QVERIFY(App::telas.isEmpty());
        QVERIFY(!c.app->tela("patrocinadosTela"));
        // Survival is compared as a flag: Home leaves the news list alive in both news scenarios,
        // but keeps the sponsored list only when its page was covering it.
        QCOMPARE(bool(c.app->tela("noticiasLista")), listaNoticiasViva);
        QCOMPARE(bool(c.app->tela("patrocinadosLista")), listaPatrocinadosViva);
        // Being alive is not being shown, so a list that survives Home must still be hidden behind
        // the main menu.
        if (c.app->tela("noticiasLista"))
            QVERIFY(!c.app->tela<NoticiasListaBase>("noticiasLista")->isVisible());
        QVERIFY(c.menu()->isVisible());
        QVERIFY(!c.barraVisivel());
        if (listaNoticiasViva) {
            // The same list shows again with reiniciar.
            QPointer<NoticiasListaBase> l = c.app->tela<NoticiasListaBase>("noticiasLista");
            diario().clear();
            c.app->onMenuPrincipalNoticias();
            QCOMPARE(c.app->tela("noticiasLista"), l);
            // The filter leaves out calls on other screens. A single reiniciar, with no iniciar,
            // shows that the list was reused and not built again.
            QCOMPARE(diario().filter("noticiasLista"), QStringList{"noticiasLista.reiniciar"});
            QVERIFY(l->isVisible());
        }
        if (listaPatrocinadosViva) {
            QPointer<PatrocinadosListaBase> l = c.app->tela<PatrocinadosListaBase>("patrocinadosLista");
            // Called without going through the encyclopedia menu again; the hidden list must still
            // come back as the same object.
            c.app->onAbrirPatrocinados();
            QCOMPARE(c.app->tela("patrocinadosLista"), l);
            QVERIFY(l->isVisible());
        }
    }

    // A content update drops the news list, so the next opening builds it from the new
    // catalogue.
    void atualizacaoDescartaAListaDeNoticias()
    {
        Cena c;
        preparar(c, "noticiasLista");
        // Home first leaves the list alive but hidden, so the update is tested on a list that is
        // no longer on show.
        c.app->onBarraHome();
        c.app->limparItensAposAtualizacao();
        QVERIFY(!c.app->tela("noticiasLista"));
        QVERIFY(diario().contains("noticiasLista.limpar"));
        diario().clear();
        c.app->onMenuPrincipalNoticias();
        // The expected call is iniciar and not the reiniciar seen when a surviving list is
        // reopened, which proves a new build.
        QCOMPARE(diario().filter("noticiasLista"), QStringList{"noticiasLista.iniciar"});
    }

    // The news list is among the lists an item opener hides.
    void openersEscondemAListaDeNoticias_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("calçado") << "tenis";
        QTest::newRow("tecnologia") << "tecnologia";
    }
    void openersEscondemAListaDeNoticias()
    {
        QFETCH(QString, opener);
        Cena c;
        preparar(c, "noticiasLista");
        if (opener == "tenis")
            c.app->onAbrirTenis(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, 0));
        else
            c.app->onAbrirTecnologia(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, 0));
        // preparar emptied the diary, so the first entry is the opener's first effect: the list is
        // paused before anything happens on the item page.
        QCOMPARE(diario().first(), QStringLiteral("noticiasLista.pausar"));
        QVERIFY(!c.app->tela<NoticiasListaBase>("noticiasLista")->isVisible());
        QCOMPARE(App::telas.size(), 1);
    }
};

QTEST_MAIN(TesteNoticiasControle)
#include "tst_noticias.moc"
