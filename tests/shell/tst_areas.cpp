/*
 * Checks that opening an area by code and value runs Home first and then shows the right list, hub
 * or item page, or just the menu. One data table drives the main test: each row names the diary
 * lines and title expected, and the test compares them with what the screens wrote to diario().
 * Two further tests cover going Back from an item and a push notification that is already pending
 * when the menu is created. The catalogue vectors, App::telas and the automatic-open ids are
 * shared between tests, so each run depends on what earlier ones left there.
 */
#include "TelasTeste.h"

#include "account/Login.h"
#include "data/Mochila.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "data/Tendencia.h"
#include "data/Vestuario.h"
#include "data/Video.h"
#include "plataforma/AbridorUrl.h"
#include "shell/Areas.h"
#include "support/Suporte.h"

#include <QTest>

// Deep links: every area code with and without a value, from a state far from the menu.
class TesteAreas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Ids chosen so that the index and the id never coincide.
        auto ids = [](auto &vetor, std::initializer_list<int> lista) {
            // The vectors belong to App itself, so they are emptied before filling; leftovers
            // would shift the indexes that the table expects.
            vetor.clear();
            for (int id : lista) {
                vetor.emplace_back();
                vetor.back().id = id;
            }
        };
        // The table passes ids but expects indexes: id 7 sits third here, so "7" must give
        // produtoTela.iniciar(2). Reordering or inserting ids means updating the rows.
        ids(App::produtos, {11, 22, 7});
        ids(App::vestuarios, {31, 32, 33});
        ids(App::mochilas, {41, 42});
        ids(App::tecnologias, {51, 52});
        ids(App::tecnologiasVestuario, {61, 62, 63});
        ids(App::tendencias, {71, 72});
        ids(App::videos, {81, 82, 83});
        // Opened addresses are recorded in abertos, where abrirTela compares them. The lambda
        // holds this, so it must not be called after the test object is gone.
        AbridorUrl::definirDestino([this](const QUrl &url) { abertos.append(url.toString()); });
    }
    // Runs after each test and each data row. Objects released with deleteLater wait for a
    // DeferredDelete event, so those events are sent here to destroy them before the next row
    // starts.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void abrirTela_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("raiz");     // the list or hub left showing or hidden under the item
        QTest::addColumn<QString>("item");     // diary line of the item's page, "" for none
        QTest::addColumn<QString>("titulo");
        auto linha = [](const char *nome, const QString &tipo, const char *valor, const char *raiz, const char *item, const char *titulo) {
            QTest::newRow(nome) << tipo << QString(valor) << QString(raiz) << QString(item) << QString(titulo);
        };
        // The root is written as iniciar(N), but abrirTela swaps that exact text for
        // produtoLista.reiniciar, because its setup has already built this list.
        linha("calçado", Areas::PRODUTO, "7", "produtoLista.iniciar(N)", "produtoTela.iniciar(2)", "PRODUTOS");
        linha("calçado sem valor", Areas::PRODUTO, "", "produtoLista.iniciar(N)", "", "PRODUTOS");
        // An item is expected only when the text matches the id exactly: "07" does not stand for
        // 7, so the list shows alone.
        linha("calçado com zero à esquerda", Areas::PRODUTO, "07", "produtoLista.iniciar(N)", "", "PRODUTOS");
        linha("calçado TRV", Areas::PRODUTO_TRV, "22", "produtoLista.iniciar(S)", "produtoTela.iniciar(1)", "PRODUTOS");
        linha("calçado TRV sem valor", Areas::PRODUTO_TRV, "", "produtoLista.iniciar(S)", "", "PRODUTOS");
        linha("vestuário", Areas::VESTUARIO, "33", "vestuarioLista.iniciar", "vestuarioTela.iniciar(2)", "VESTUÁRIO");
        linha("vestuário sem item", Areas::VESTUARIO, "99", "vestuarioLista.iniciar", "", "VESTUÁRIO");
        linha("vestuário sem valor", Areas::VESTUARIO, "", "vestuarioLista.iniciar", "", "VESTUÁRIO");
        linha("mochila", Areas::MOCHILA, "42", "mochilaLista.iniciar", "mochilaTela.iniciar(1)", "MOCHILAS");
        linha("mochila sem valor", Areas::MOCHILA, "", "mochilaLista.iniciar", "", "MOCHILAS");
        linha("tecnologia", Areas::TECNOLOGIA, "52", "tecnologiaLista.iniciar", "tecnologiaTela.iniciar(1,PRODUTO)", "TECNOLOGIAS");
        linha("tecnologia sem valor", Areas::TECNOLOGIA, "", "tecnologiaLista.iniciar", "", "TECNOLOGIAS");
        // Same root text as the plain technology rows; the second argument of the item line and
        // the abriuVestuario check tell them apart. Id 63 is index 2 of tecnologiasVestuario.
        linha("tecnologia de vestuário", Areas::TECNOLOGIA_VESTUARIO, "63", "tecnologiaLista.iniciar", "tecnologiaTela.iniciar(2,VESTUARIO)", "TECNOLOGIAS");
        linha("tecnologia de vestuário sem valor", Areas::TECNOLOGIA_VESTUARIO, "", "tecnologiaLista.iniciar", "", "TECNOLOGIAS");
        linha("tendência", Areas::TENDENCIA, "72", "tendenciaLista.iniciar", "tendenciaTela.iniciar(1)", "TENDÊNCIAS");
        linha("tendência sem valor", Areas::TENDENCIA, "", "tendenciaLista.iniciar", "", "TENDÊNCIAS");
        linha("vídeo", Areas::VIDEO, "81", "videosLista.iniciar", "videoTela.iniciar(0)", "VÍDEOS");
        linha("vídeo sem valor", Areas::VIDEO, "", "videosLista.iniciar", "", "VÍDEOS");
        // For this area and the next three the value makes no difference: the rows with "3" and
        // with nothing expect the same result.
        linha("partes", Areas::PARTE_TENIS, "3", "parte.iniciar", "", "PARTES DO TÊNIS");
        linha("partes sem valor", Areas::PARTE_TENIS, "", "parte.iniciar", "", "PARTES DO TÊNIS");
        linha("liga", Areas::LIGA, "3", "quizLista.iniciar", "", "CAMPEONATOS");
        linha("liga sem valor", Areas::LIGA, "", "quizLista.iniciar", "", "CAMPEONATOS");
        linha("você", Areas::VOCE_TREVANTA, "3", "ticket.iniciar", "", "VOCÊ E A TREVANTA");
        linha("você sem valor", Areas::VOCE_TREVANTA, "", "ticket.iniciar", "", "VOCÊ E A TREVANTA");
        linha("cadastro", Areas::CADASTRO, "3", "login:CADASTRO", "", "");
        linha("cadastro sem valor", Areas::CADASTRO, "", "login:CADASTRO", "", "");
        linha("enciclopédia", Areas::ENCICLOPEDIA, "5", "enciclopediaMenu.iniciar(5)", "enciclopediaTela.iniciar", "ENCICLOPÉDIA");
        linha("enciclopédia sem entrada", Areas::ENCICLOPEDIA, "6", "enciclopediaMenu.iniciar(6)", "", "ENCICLOPÉDIA");
        // A missing value reaches the hub as -1, which differs from a number without an entry,
        // such as 6 above.
        linha("enciclopédia sem valor", Areas::ENCICLOPEDIA, "", "enciclopediaMenu.iniciar(-1)", "", "ENCICLOPÉDIA");
        linha("planograma treino", Areas::PLANOGRAMA, "3", "planogramaTela.iniciar(3)", "planogramaTreineTela.iniciar", "PLANOGRAMA");
        // A fraction is cut, not rounded, so "1.9" opens 1. Text that is no number gives 0, while
        // an empty value gives -1.
        linha("planograma fração", Areas::PLANOGRAMA, "1.9", "planogramaTela.iniciar(1)", "planogramaConteudoTela.iniciar", "PLANOGRAMA");
        linha("planograma texto", Areas::PLANOGRAMA, "dois", "planogramaTela.iniciar(0)", "", "PLANOGRAMA");
        linha("planograma sem valor", Areas::PLANOGRAMA, "", "planogramaTela.iniciar(-1)", "", "PLANOGRAMA");
        // The title follows the page opened from the profile, so it changes with the value; only
        // the row without a value keeps MEU PERFIL.
        linha("perfil código", Areas::MEU_PERFIL, "4", "meuPerfil.iniciar(4)", "codigoTela.iniciar", "TICKET");
        linha("perfil objetivos", Areas::MEU_PERFIL, "2", "meuPerfil.iniciar(2)", "objetivoTela.iniciar", "OBJETIVOS");
        linha("perfil sem valor", Areas::MEU_PERFIL, "", "meuPerfil.iniciar(-1)", "", "MEU PERFIL");
        linha("link", Areas::LINK, "https://exemplo.com.br/promo", "menu", "", "");
        linha("link sem valor", Areas::LINK, "", "menu", "", "");
        linha("link de arquivo", Areas::LINK, "file:///etc/passwd", "menu", "", "");
        linha("link de script", Areas::LINK, "javascript:alert(1)", "menu", "", "");
        linha("outro código", "NOTICIA", "3", "menu", "", "");
        linha("código vazio", "", "", "menu", "", "");
        // Codes are compared with case, so this one counts as unknown and ends at the menu even
        // though id 7 exists.
        linha("código em minúsculas", "produto", "7", "menu", "", "");
    }
    void abrirTela()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, raiz);
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        // One test object serves all rows, so addresses from an earlier row would still be here.
        abertos.clear();
        Cena c;
        // Start far from the menu: a shoe page over a shoe page over the list, a sub-level.
        c.menu()->pedir("MENU_PRODUTOS_CALCADOS");
        static_cast<ProdutoListaTeste *>(c.app->tela("produtoLista"))->tocar(ProdutoListaEvent::ABRIR_TENIS, 0);
        c.topo<ProdutoTelaTeste>()->tocarTenis(1);
        // Set to a non-zero level so that the later comparison with 0 proves that Home reset it.
        c.menu()->nivel = 1;
        // Drops the lines written by the setup, so that the menu.zerar found below can only come
        // from the call under test.
        diario().clear();

        c.app->abrirTela(tipo, valor);

        const QStringList d = diario();
        QVERIFY2(d.indexOf("menu.zerar") >= 0, "Home runs first");
        // Keeps only what was started after Home. A missing menu.zerar has already ended the test,
        // so the index is valid.
        const QStringList depois = d.mid(d.indexOf("menu.zerar") + 1);
        if (raiz == "menu") {
            // After Home nothing else may start: unknown codes and links both leave the menu as it
            // was reset.
            QCOMPARE(depois, QStringList{});
            QVERIFY(c.menu()->isVisible());
            QCOMPARE(c.menu()->nivel, 0);
            QVERIFY(!c.barraVisivel());
            QVERIFY(App::telas.isEmpty());
            // Only the https link is expected in abertos. The file and javascript rows, the empty
            // value and the unknown codes must all leave it empty.
            const bool permitido = valor.startsWith("https:");
            QCOMPARE(abertos, permitido ? QStringList{valor} : QStringList{});
            return;
        }
        QVERIFY(!c.menu()->isVisible());
        if (raiz.startsWith("login:")) {
            QVERIFY(c.app->login);
            // The part after the colon is the expected stage, so "login:CADASTRO" compares with
            // CADASTRO. The row's empty title is not checked, since the test returns here.
            QCOMPARE(c.app->login->estagioAtual(), raiz.section(':', 1));
            return;
        }
        // The general list is restored rather than rebuilt: it survived Home, hidden.
        const QString esperadaRaiz = (raiz == "produtoLista.iniciar(N)") ? "produtoLista.reiniciar" : raiz;
        QVERIFY2(depois.contains(esperadaRaiz), qPrintable(depois.join(' ')));
        if (item.isEmpty()) {
            // The profile row without a value is exempt from the empty stack and relies on the
            // next check to show that no item page started.
            QVERIFY(App::telas.isEmpty() || tipo == Areas::MEU_PERFIL);
            // Names the item pages one by one, so planogramaTela.iniciar(0), a hub, does not
            // match. A new item page has to be added here to be noticed.
            QVERIFY(depois.filter(QRegularExpression("^(produto|vestuario|mochila|tecnologia|video|tendencia|enciclopedia|planogramaConteudo|planogramaExemplos|planogramaTreine|codigo|objetivo|medalha)Tela\\.iniciar")).isEmpty());
        } else {
            QVERIFY2(depois.contains(item), qPrintable(depois.join(' ')));
            // The list or hub must start before the item, so that the item lies above it and Back
            // has somewhere to go.
            QVERIFY(depois.indexOf(item) > depois.indexOf(esperadaRaiz));
        }
        QCOMPARE(c.titulo(), titulo);
        if (tipo == Areas::TECNOLOGIA || tipo == Areas::TECNOLOGIA_VESTUARIO)
            QCOMPARE(static_cast<TecnologiaListaTeste *>(c.app->tela("tecnologiaLista"))->abriuVestuario,
                     tipo == Areas::TECNOLOGIA_VESTUARIO);
        // These ids are shared by all instances, so one left set would open an item by itself the
        // next time that hub starts. Each must be back at -1, even in rows for other areas.
        QCOMPARE(EnciclopediaMenuBase::idAbrirAutomatico, -1);
        QCOMPARE(PlanogramaTelaBase::idAbrirAutomatico, -1);
        QCOMPARE(MeuPerfilBase::idAbrirAutomatico, -1);
    }

    // An item opened by a deep link lands above its list: Back shows the list, a second
    // Back the menu.
    void voltarDeUmItem()
    {
        Cena c;
        c.app->abrirTela(Areas::PRODUTO, "7");
        QCOMPARE(c.topo<ProdutoTelaTeste>()->indice, 2);
        QVERIFY(!c.app->tela<ProdutoListaBase>("produtoLista")->isVisible());
        c.app->onBarraVoltar();
        // The list is not kept in App::telas: the stack is empty after the first Back while the
        // list is visible.
        QVERIFY(App::telas.isEmpty());
        QVERIFY(c.app->tela<ProdutoListaBase>("produtoLista")->isVisible());
        QCOMPARE(c.titulo(), QString("PRODUTOS"));
        c.app->onBarraVoltar();
        QVERIFY(c.menu()->isVisible());
    }

    // A push notification left pending before the menu existed opens once the menu is made.
    void pushPendente()
    {
        // App is built by hand instead of through Cena, so that the notification can be set before
        // the menu exists. The factories must be in place before the menu is created.
        App::fabricas = fabricasTeste();
        App::telas.clear();
        App app;
        PushNotification::isAbrirPush = true;
        PushNotification::tipo_area = Areas::VIDEO;
        PushNotification::valor_area = "83";
        diario().clear();
        // Creating the menu consumes the request: the flag drops and id 83 opens as index 2 of the
        // videos.
        app.criarMenuPrincipal();
        QVERIFY(!PushNotification::isAbrirPush);
        QVERIFY(diario().contains("videoTela.iniciar(2)"));
        app.onBarraHome();
        diario().clear();
        // A second creation must not repeat the notification. The diary was cleared just before,
        // so a videosLista.iniciar here could only come from this call.
        app.criarMenuPrincipal();
        QVERIFY(!diario().contains("videosLista.iniciar"));
        // The stack outlives the local app, so it is emptied before app is destroyed.
        App::telas.clear();
    }

private:
    // Filled by the handler set in initTestCase and cleared at the start of each abrirTela row.
    QStringList abertos;
};

// Supplies main and runs the private slots. The moc include after it is needed because a class
// with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TesteAreas)
#include "tst_areas.moc"
