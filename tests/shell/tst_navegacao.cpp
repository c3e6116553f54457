/*
 * Drives the navigation controller with test screens and checks which screen shows, which title
 * the bar has and which screens are gone. Requests enter through the menu or through a screen's
 * own events, and the calls the controller makes on menu and screens are read back in order from
 * the shared diario(). Lists and hubs are found by field name, while detail pages pile up in the
 * static App::telas with the page on view last. Tests that measure one step first build the state,
 * clear the log, and then act.
 */
#include "EstadoGlobal.h"
#include "TelasTeste.h"

#include "account/Login.h"
#include "data/Produto.h"
#include "plataforma/Animacao.h"
#include "plataforma/CicloVida.h"
#include "plataforma/Palco.h"
#include "shell/BarraNavegacao.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The table is rebuilt on each call, so it holds the pointers of this moment and a destroyed
// screen reads as null. Names outside it, such as "menu" or "nada", also give null.
Tela *campo(App *a, const QString &n)
{
    const QHash<QString, Tela *> campos = {
        {"produtoLista", a->tela("produtoLista")}, {"vestuarioLista", a->tela("vestuarioLista")},
        {"mochilaLista", a->tela("mochilaLista")}, {"tecnologiaLista", a->tela("tecnologiaLista")},
        {"tendenciaLista", a->tela("tendenciaLista")}, {"videosLista", a->tela("videosLista")},
        {"quizLista", a->tela("quizLista")}, {"meuPerfil", a->tela("meuPerfil")}, {"ticket", a->tela("ticket")},
        {"conversa", a->tela("conversa")}, {"enciclopediaMenu", a->tela("enciclopediaMenu")},
        {"planogramaTela", a->tela("planogramaTela")}, {"parte", a->tela("parte")}, {"buscaLista", a->tela("buscaLista")},
        {"atualizacao", a->tela("atualizacao")}, {"quizPartidas", a->tela("quizPartidas")}, {"quizTela", a->tela("quizTela")},
        {"codigoTela", a->tela("codigoTela")}, {"objetivoTela", a->tela("objetivoTela")}, {"medalhaTela", a->tela("medalhaTela")},
    };
    return campos.value(n);
}

// Gives null for a null screen as well as for one of another type. The setters in preparar rely on
// that to skip screens that are not there; calls that use the result directly need the screen open
// first.
template<class T>
T *como(Tela *t) { return dynamic_cast<T *>(t); }

// Brings the controller into a named state through the same roads the user takes:
// "tela" or "tela:vista,vista" with the inner views to open on the screen showing.
void preparar(Cena &c, const QString &cenario)
{
    App *a = c.app;
    // "produtoLista:combo,popup" gives the screen produtoLista and the views combo and popup.
    // Without a colon the second part is empty, and skipping empty parts leaves an empty list.
    const QString tela = cenario.section(':', 0, 0);
    const QStringList vistas = cenario.section(':', 1).split(',', Qt::SkipEmptyParts);
    auto tem = [&](const char *v) { return vistas.contains(QLatin1String(v)); };
    static const QHash<QString, QString> ids = {
        {"produtoLista", "MENU_PRODUTOS_CALCADOS"}, {"vestuarioLista", "MENU_PRODUTOS_VESTUARIO"},
        {"mochilaLista", "MENU_PRODUTOS_MOCHILAS"}, {"ticket", "MENU_VOCE_TREVANTA"},
        {"tecnologiaLista", "MENU_CONHECIMENTOS_TECNOLOGIA"}, {"videosLista", "MENU_CONHECIMENTOS_VIDEOS"},
        {"tendenciaLista", "MENU_CONHECIMENTOS_TENDENCIA"}, {"quizLista", "MENU_LIGA"},
        {"meuPerfil", "MENU_MEU_PERFIL"}, {"enciclopediaMenu", "MENU_CONHECIMENTOS_ENCICLOPEDIA"},
        {"planogramaTela", "MENU_CONHECIMENTOS_PLANOGRAMA"}, {"parte", "MENU_CONHECIMENTOS_PARTES_TENIS"},
        {"buscaLista", "MENU_BUSCA"}, {"atualizacao", "MENU_ATUALIZACAO"},
    };
    // The screens in this table are one menu request away. The others need a parent opened first
    // and are handled below; "menu" is in neither group and leaves the menu showing.
    if (ids.contains(tela))
        c.menu()->pedir(ids.value(tela));
    // A conversation opens from the ticket list, which stays alive beneath it. That is the screen
    // a Back step has to return to.
    if (tela == "conversa") {
        c.menu()->pedir("MENU_VOCE_TREVANTA");
        como<TicketTelaTeste>(a->tela("ticket"))->tocar(0);
    } else if (tela == "quizPartidas" || tela == "quizTela") {
        // Both screens hang below quizLista: the list opens quizPartidas, and that opens quizTela.
        // The chain is walked in order because each screen exists only after its parent's event.
        c.menu()->pedir("MENU_LIGA");
        como<QuizListaTeste>(a->tela("quizLista"))->tocar(TecnologiaListaEvent::ABRIR_TECNOLOGIA, 1);
        if (tela == "quizTela")
            como<QuizPartidasTeste>(a->tela("quizPartidas"))->tocar(2);
    } else if (tela == "codigoTela" || tela == "medalhaTela" || tela == "objetivoTela") {
        c.menu()->pedir("MENU_MEU_PERFIL");
        // The last branch of the choice covers objetivoTela, the one name left from the condition
        // above.
        const QString id = tela == "codigoTela" ? "MENU_MEU_PERFIL_CODIGO"
            : tela == "medalhaTela"             ? "MENU_MEU_PERFIL_MEDALHAS"
                                                : "MENU_MEU_PERFIL_OBJETIVOS";
        como<MeuPerfilTeste>(a->tela("meuPerfil"))->pedir(id);
    } else if (tela == "login") {
        // The login is opened over the shoe list, so that the Back test can check that the list is
        // still the screen on view.
        c.menu()->pedir("MENU_PRODUTOS_CALCADOS");
        a->criarTelaLogin();
    } else if (tela == "nada") {
        // Hides the menu with no screen open, a state in which the Back step finds nothing to do.
        c.menu()->setVisible(false);
    }
    // For a name that is not a catalogue list the cast gives null and the block is skipped.
    // Inside, one of the three casts matches, and views that were not named are set to false.
    if (auto *l = dynamic_cast<ListaCatalogoBase *>(campo(a, tela))) {
        if (auto *p = como<ProdutoListaTeste>(l)) { p->combo = tem("combo"); p->popup = tem("popup"); p->busca = tem("busca"); }
        if (auto *p = como<VestuarioListaTeste>(l)) { p->combo = tem("combo"); p->popup = tem("popup"); p->busca = tem("busca"); }
        if (auto *p = como<MochilaListaTeste>(l)) { p->combo = tem("combo"); p->popup = tem("popup"); p->busca = tem("busca"); }
    }
    // Looks for the ticket list whatever screen was asked for. With "conversa:loader,aviso" the
    // hidden ticket list therefore gets both flags as well, and the Back step must still act on
    // the conversation alone.
    if (auto *t = como<TicketTelaTeste>(a->tela("ticket"))) {
        t->novaConversa = tem("novaConversa"); t->loader = tem("loader"); t->aviso = tem("aviso");
    }
    if (auto *t = como<ConversaTelaTeste>(a->tela("conversa"))) {
        t->composerAberto = tem("composer");
        // The composer and the conversation each have a fotoGrande, so the scenario text uses
        // fotoGrandeComposer for the composer's.
        t->composer.escolhaFoto = tem("escolhaFoto");
        t->composer.fotoGrande = tem("fotoGrandeComposer");
        t->composer.opcoes = tem("opcoes");
        t->fotoGrande = tem("fotoGrande"); t->loader = tem("loader"); t->aviso = tem("aviso");
    }
    if (auto *t = como<CodigoTelaTeste>(a->tela("codigoTela"))) t->popupAberta = tem("popup");
    if (auto *t = como<QuizPartidasTeste>(a->tela("quizPartidas"))) t->termo = tem("termo");
    if (auto *t = como<PartesTeste>(a->tela("parte"))) t->detalhe = tem("detalhe");
    // These two states belong to the menu itself and are set directly on the test menu, without a
    // tap.
    if (tem("contexto")) c.menu()->contexto = true;
    if (tem("submenu")) c.menu()->nivel = 1;
    // Opening the screens has filled the log. It is emptied here, so callers find just the calls
    // of the step they make next.
    diario().clear();
}

} // namespace

// Each test builds its own Cena, or its own App where the menu must be absent or real. Static data
// such as App::telas and App::fabricas outlives a single test, so tests that do without Cena set
// it themselves.
class TesteNavegacao : public QObject {
    Q_OBJECT
private slots:
    // Screens that were scheduled for deletion are deleted here, between tests, and do not linger
    // into the next one.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Each main-menu screen id opens its screen under the bar's title; the menu is paused
    // and hidden first.
    void edicaoDoCadastroVoltaAoPerfil()
    {
        // The profile hub opens the login screen in its editing mode and waits hidden below it. A
        // successful save has to bring back the hub with its bar title, not the main menu.
        Cena c;
        c.menu()->pedir("MENU_MEU_PERFIL");
        como<MeuPerfilTeste>(c.app->tela("meuPerfil"))->pedir("MENU_MEU_PERFIL_DADOS_PESSOAIS");
        QVERIFY(!c.app->tela<MeuPerfilBase>("meuPerfil")->isVisible());
        QVERIFY(c.app->login && c.app->login->isAlterar());
        emit c.app->login->evento(LoginEvent(LoginEvent::LOGIN_OK));
        // Checked right after the signal, so the controller has already let go of the login screen
        // when emit returns.
        QVERIFY(!c.app->login);
        QVERIFY(c.app->tela<MeuPerfilBase>("meuPerfil")->isVisible());
        QVERIFY(c.barraVisivel());
        QCOMPARE(c.titulo(), QString("MEU PERFIL"));
    }

    void entradasDoMenu_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("calçados") << "MENU_PRODUTOS_CALCADOS" << "produtoLista" << "PRODUTOS";
        // Opens the same screen under the same title as the shoe entry. What differs is the line
        // set, checked at the end of the test.
        QTest::newRow("linha TRV") << "MENU_PRODUTOS_TRV" << "produtoLista" << "PRODUTOS";
        QTest::newRow("vestuário") << "MENU_PRODUTOS_VESTUARIO" << "vestuarioLista" << "VESTUÁRIO";
        QTest::newRow("mochilas") << "MENU_PRODUTOS_MOCHILAS" << "mochilaLista" << "MOCHILAS";
        QTest::newRow("tecnologias") << "MENU_CONHECIMENTOS_TECNOLOGIA" << "tecnologiaLista" << "TECNOLOGIAS";
        QTest::newRow("tendências") << "MENU_CONHECIMENTOS_TENDENCIA" << "tendenciaLista" << "TENDÊNCIAS";
        QTest::newRow("vídeos") << "MENU_CONHECIMENTOS_VIDEOS" << "videosLista" << "VÍDEOS";
        QTest::newRow("enciclopédia") << "MENU_CONHECIMENTOS_ENCICLOPEDIA" << "enciclopediaMenu" << "ENCICLOPÉDIA";
        QTest::newRow("planograma") << "MENU_CONHECIMENTOS_PLANOGRAMA" << "planogramaTela" << "PLANOGRAMA";
        QTest::newRow("partes") << "MENU_CONHECIMENTOS_PARTES_TENIS" << "parte" << "PARTES DO TÊNIS";
        QTest::newRow("liga") << "MENU_LIGA" << "quizLista" << "CAMPEONATOS";
        QTest::newRow("você") << "MENU_VOCE_TREVANTA" << "ticket" << "VOCÊ E A TREVANTA";
        QTest::newRow("perfil") << "MENU_MEU_PERFIL" << "meuPerfil" << "MEU PERFIL";
        QTest::newRow("busca") << "MENU_BUSCA" << "buscaLista" << "BUSCA";
        QTest::newRow("atualização") << "MENU_ATUALIZACAO" << "atualizacao" << "ATUALIZAÇÃO";
        // The text after "login:" is the stage expected on the login screen. The title stays empty
        // because the test returns before it compares one.
        QTest::newRow("cadastro") << "MENU_MEU_PERFIL_DADOS_PESSOAIS" << "login:CADASTRO" << "";
        QTest::newRow("login") << "MENU_LOGIN" << "login:LOGIN" << "";
    }
    void entradasDoMenu()
    {
        QFETCH(QString, id);
        QFETCH(QString, tela);
        QFETCH(QString, titulo);
        Cena c;
        // The search entry is requested while the menu's search bar is open, as it is for a user.
        // The log must then begin with the closing of that bar.
        c.menu()->busca = (id == "MENU_BUSCA");
        c.menu()->pedir(id);
        QVERIFY(!c.menu()->isVisible());
        QVERIFY(diario().contains("menu.pausar"));
        // The login is not one of the screens campo knows, and it has no navigation bar, so these
        // rows end with their own checks.
        if (tela.startsWith("login:")) {
            QVERIFY(c.app->login);
            QCOMPARE(c.app->login->estagioAtual(), tela.section(':', 1));
            QVERIFY(!c.barraVisivel());
            return;
        }
        Tela *t = campo(c.app, tela);
        QVERIFY(t && t->isVisible());
        QCOMPARE(c.titulo(), titulo);
        QVERIFY(c.barraVisivel());
        if (id == "MENU_BUSCA")
            QCOMPARE(diario().first(), QString("menu.onRemoverBusca"));
        // "S" is the line set asked for by this entry; listasRestauradas shows "N" for the shoe
        // entry.
        if (id == "MENU_PRODUTOS_TRV")
            QCOMPARE(c.app->tela<ProdutoListaBase>("produtoLista")->qualLista, QString("S"));
    }

    // A confirmed search closes the bar even while no results screen is plugged in; the
    // menu stays as it was.
    void buscaSemTelaDeResultadosFechaABarra()
    {
        Cena c;
        // An empty factory leaves the controller unable to make the screen. It is emptied after
        // Cena is built, which works because the factory is looked up at the time of the request.
        App::fabricas.buscaLista = nullptr;
        c.menu()->busca = true;
        c.menu()->pedir("MENU_BUSCA");
        QVERIFY(!c.menu()->busca);
        // The exact list shows that the menu was not paused: closing the search bar is the single
        // call made.
        QCOMPARE(diario(), QStringList{"menu.onRemoverBusca"});
        QVERIFY(c.menu()->isVisible());
        QVERIFY(!c.app->tela("buscaLista"));
    }

    // A second opening restores the same list; only the shoe and apparel lists open
    // their category picker again; the other line set rebuilds the shoe list.
    void listasRestauradas()
    {
        Cena c;
        // Opens each list once and leaves it again, so that all three exist, hidden, before the
        // second round is measured.
        for (const char *id : {"MENU_PRODUTOS_CALCADOS", "MENU_PRODUTOS_VESTUARIO", "MENU_PRODUTOS_MOCHILAS"}) {
            c.menu()->pedir(id);
            c.app->onBarraVoltar();
        }
        // A QPointer turns null when its object is deleted. The comparison below would therefore
        // fail for a rebuilt list, even one that landed at the same address.
        QPointer<ProdutoListaBase> geral = c.app->tela<ProdutoListaBase>("produtoLista");
        diario().clear();
        c.menu()->pedir("MENU_PRODUTOS_CALCADOS");
        QCOMPARE(c.app->tela("produtoLista"), geral);
        c.app->onBarraVoltar();
        c.menu()->pedir("MENU_PRODUTOS_VESTUARIO");
        c.app->onBarraVoltar();
        c.menu()->pedir("MENU_PRODUTOS_MOCHILAS");
        // The backpack list was reopened as well, but it has no entry here, since its reopening
        // does not show the category picker.
        QCOMPARE(diario().filter("showMenu"), QStringList({"produtoLista.showMenu", "vestuarioLista.showMenu"}));
        c.app->onBarraVoltar();
        c.menu()->pedir("MENU_PRODUTOS_TRV");
        QVERIFY(c.app->tela("produtoLista") != geral);
        // One field holds the shoe list for both line sets, so a request for the other set
        // replaces the object. Going back to the first set replaces it once more.
        QCOMPARE(c.app->tela<ProdutoListaBase>("produtoLista")->qualLista, QString("S"));
        c.app->onBarraVoltar();
        c.menu()->pedir("MENU_PRODUTOS_CALCADOS");
        QCOMPARE(c.app->tela<ProdutoListaBase>("produtoLista")->qualLista, QString("N"));
    }

    // Back: the first case that holds closes one inner view or leaves the screen.
    void voltar_data()
    {
        QTest::addColumn<QString>("cenario");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<QString>("mostra");   // visible afterwards ("menu": the menu, bar hidden)
        QTest::addColumn<QString>("destruida"); // field cleared afterwards
        // Builds one row from plain strings. An empty destr means that the row makes no check on a
        // cleared field, not that the field must still be set.
        auto linha = [](const char *nome, const char *cen, QStringList esp, const char *mostra, const char *destr = "") {
            QTest::newRow(nome) << QString(cen) << esp << QString(mostra) << QString(destr);
        };
        linha("1 login", "login", {}, "produtoLista");
        // Three views are open at once and just one call is expected. This row and the next two
        // drop one view at a time, which fixes the order: combo, filter, search, and then the list
        // itself.
        linha("2 combo", "produtoLista:combo,popup,busca", {"produtoLista.fecharCombo"}, "produtoLista");
        linha("2 filtro", "produtoLista:popup,busca", {"produtoLista.fecharPopup"}, "produtoLista");
        linha("2 busca", "produtoLista:busca", {"produtoLista.fecharBusca"}, "produtoLista");
        // Leaving this list pauses it but does not clear it, so there is no limpar in the log and
        // the list can be shown again later.
        linha("2 lista", "produtoLista", {"produtoLista.pausar", "menu.reiniciar"}, "menu");
        linha("3 combo", "vestuarioLista:combo", {"vestuarioLista.fecharCombo"}, "vestuarioLista");
        linha("3 lista", "vestuarioLista", {"vestuarioLista.pausar", "menu.reiniciar"}, "menu");
        linha("4 filtro", "mochilaLista:popup", {"mochilaLista.fecharPopup"}, "mochilaLista");
        linha("4 lista", "mochilaLista", {"mochilaLista.pausar", "menu.reiniciar"}, "menu");
        // The order on the ticket screen is new conversation, loader, notice. Each of these three
        // rows still has the later ones open behind it.
        linha("5 nova conversa", "ticket:novaConversa,loader,aviso", {"ticket.removerNovaConversa"}, "ticket");
        linha("5 busca", "ticket:loader,aviso", {"ticket.limparLoader", "ticket.removerLoading"}, "ticket");
        linha("5 aviso", "ticket:aviso", {"ticket.onFecharAviso"}, "ticket");
        // Unlike the shoe list, the ticket list is cleared and its field emptied on leaving. The
        // menu is restarted after that.
        linha("5 lista", "ticket", {"ticket.pausar", "ticket.limpar", "menu.reiniciar"}, "menu", "ticket");
        // The composer's inner views go before the composer, and the photo choice goes before the
        // large photo and the options.
        linha("6 escolha de foto", "conversa:composer,escolhaFoto,fotoGrandeComposer,opcoes",
              {"novaMensagem.removerJanelaEscolhaFoto"}, "conversa");
        linha("6 foto do composer", "conversa:composer,fotoGrandeComposer,opcoes",
              {"novaMensagem.onFecharFotoGrande"}, "conversa");
        linha("6 opções", "conversa:composer,opcoes", {"novaMensagem.limparJanelaOpcoes"}, "conversa");
        // With the composer and a large photo both open, the composer goes first. Closing it also
        // clears the conversation's loader.
        linha("6 composer", "conversa:composer,fotoGrande",
              {"conversa.removerNovaMensagem", "conversa.limparLoader"}, "conversa");
        linha("6 foto", "conversa:fotoGrande,loader", {"conversa.onFecharFotoGrande"}, "conversa");
        linha("6 busca", "conversa:loader,aviso", {"conversa.limparLoader", "conversa.removerLoading"}, "conversa");
        linha("6 aviso", "conversa:aviso", {"conversa.onFecharAviso"}, "conversa");
        // The conversation returns to the ticket list it was opened from, so ticket.reiniciar
        // takes the place of menu.reiniciar.
        linha("6 conversa", "conversa", {"conversa.pausar", "conversa.limpar", "ticket.reiniciar"}, "ticket", "conversa");
        linha("7 tecnologias", "tecnologiaLista", {"tecnologiaLista.pausar", "menu.reiniciar"}, "menu");
        linha("8 vídeos", "videosLista", {"videosLista.pausar", "menu.reiniciar"}, "menu");
        linha("9 tendências", "tendenciaLista", {"tendenciaLista.pausar", "menu.reiniciar"}, "menu");
        // The three lists above are paused and kept. The championship list is destroyed, as are
        // the screens in the rows that follow and return to the menu.
        linha("10 campeonatos", "quizLista", {"quizLista.pausar", "quizLista.limpar", "menu.reiniciar"}, "menu", "quizLista");
        linha("11 perfil", "meuPerfil", {"meuPerfil.pausar", "meuPerfil.limpar", "menu.reiniciar"}, "menu", "meuPerfil");
        linha("12 enciclopédia", "enciclopediaMenu",
              {"enciclopediaMenu.pausar", "enciclopediaMenu.limpar", "menu.reiniciar"}, "menu", "enciclopediaMenu");
        linha("13 planograma", "planogramaTela",
              {"planogramaTela.pausar", "planogramaTela.limpar", "menu.reiniciar"}, "menu", "planogramaTela");
        // Screens opened from another screen restart that parent and leave the menu hidden; here
        // it is quizPartidas, not quizLista.
        linha("14 partida", "quizTela", {"quizTela.pausar", "quizTela.limpar", "quizPartidas.reiniciar"}, "quizPartidas", "quizTela");
        // An open popup takes the whole step, and the code screen itself stays until the next
        // Back.
        linha("15 popup", "codigoTela:popup", {"codigoTela.removerPopup"}, "codigoTela");
        linha("15 código", "codigoTela", {"codigoTela.pausar", "codigoTela.limpar", "meuPerfil.reiniciar"}, "meuPerfil", "codigoTela");
        linha("16 medalhas", "medalhaTela", {"medalhaTela.pausar", "medalhaTela.limpar", "meuPerfil.reiniciar"}, "meuPerfil", "medalhaTela");
        linha("17 objetivos", "objetivoTela", {"objetivoTela.pausar", "objetivoTela.limpar", "meuPerfil.reiniciar"}, "meuPerfil", "objetivoTela");
        linha("18 regras", "quizPartidas:termo", {"quizPartidas.limparTermoDeUso"}, "quizPartidas");
        linha("18 campeonato", "quizPartidas", {"quizPartidas.pausar", "quizPartidas.limpar", "quizLista.reiniciar"}, "quizLista", "quizPartidas");
        linha("19 detalhe", "parte:detalhe", {"parte.fecharDetalhe"}, "parte");
        linha("20 partes", "parte", {"parte.pausar", "parte.limpar", "menu.reiniciar"}, "menu", "parte");
        linha("21 busca", "buscaLista", {"buscaLista.pausar", "buscaLista.limpar", "menu.reiniciar"}, "menu", "buscaLista");
        // The update screen is cleared without being paused first, so its log is one entry shorter
        // than that of the search results.
        linha("22 atualização", "atualizacao", {"atualizacao.limpar", "menu.reiniciar"}, "menu", "atualizacao");
        // With no screen open the step goes to the menu, which decides by itself whether to close
        // the context menu or to leave the sub-level.
        linha("23 contexto", "menu:contexto", {"menu.voltar"}, "menu");
        linha("23 submenu", "menu:submenu", {"menu.voltar"}, "menu");
        // No case applies: nothing is called, and the empty third column skips the check on what
        // shows.
        linha("25 nada", "nada", {}, "");
    }
    void voltar()
    {
        QFETCH(QString, cenario);
        QFETCH(QStringList, esperado);
        QFETCH(QString, mostra);
        QFETCH(QString, destruida);
        Cena c;
        // preparar leaves the log empty, so the comparison below sees the calls of the Back step
        // and nothing from the set-up.
        preparar(c, cenario);
        c.app->onBarraVoltar();
        QCOMPARE(diario(), esperado);
        // "menu" is not a field name and is checked through Cena. Other names must be on view with
        // the menu hidden.
        if (mostra == "menu") {
            QVERIFY(c.menu()->isVisible());
            QVERIFY(!c.barraVisivel());
        } else if (!mostra.isEmpty()) {
            QVERIFY(campo(c.app, mostra) && campo(c.app, mostra)->isVisible());
            QVERIFY(!c.menu()->isVisible());
        }
        if (!destruida.isEmpty())
            QVERIFY(!campo(c.app, destruida));
        if (cenario == "menu:contexto") {
            QVERIFY(!c.menu()->contexto);
        }
        // preparar set the level to 1, so 0 shows that the test menu really took the step.
        if (cenario == "menu:submenu")
            QCOMPARE(c.menu()->nivel, 0);
    }

    // A restored screen gets back its bar title.
    void voltarRestauraTitulo_data()
    {
        QTest::addColumn<QString>("cenario");
        QTest::addColumn<QString>("titulo");
        // Singular and plural tell two screens apart: Back from quizTela lands on quizPartidas,
        // titled CAMPEONATO, and Back from there lands on quizLista, titled CAMPEONATOS.
        QTest::newRow("partida") << "quizTela" << "CAMPEONATO";
        QTest::newRow("código") << "codigoTela" << "MEU PERFIL";
        QTest::newRow("campeonato") << "quizPartidas" << "CAMPEONATOS";
    }
    void voltarRestauraTitulo()
    {
        QFETCH(QString, cenario);
        QFETCH(QString, titulo);
        Cena c;
        preparar(c, cenario);
        c.app->onBarraVoltar();
        QCOMPARE(c.titulo(), titulo);
    }

    // Back on the detail stack (steps A and B) and the restore step C, on stacks of one,
    // two and three screens. The road: a list, then the pages named, each opened from
    // the page below it.
    void pilha_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("vistas");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<int>("restam");
        QTest::addColumn<QString>("titulo");
        // After the row name come the road, the inner views open on the top page, the expected
        // calls, the number of pages left and the bar title.
        auto linha = [](const char *nome, const char *cam, const char *vis, QStringList esp, int restam, const char *tit) {
            QTest::newRow(nome) << QString(cam) << QString(vis) << esp << restam << QString(tit);
        };
        // With a single page the list is restarted first, and the page is paused and cleared after
        // it. No page is left, and the title is the list's.
        linha("1 calçado", "produto", "", {"produtoLista.reiniciar", "produtoTela.pausar", "produtoTela.limpar"}, 0, "PRODUTOS");
        // Closing an inner view keeps the page: one page remains, it is restarted, and the list
        // below is not touched.
        linha("1 calçado, zoom", "produto", "zoom", {"produtoTela.fecharZoom", "produtoTela.reiniciar"}, 1, "PRODUTOS");
        // When both are open the detail closes before the zoom.
        linha("1 calçado, detalhe e zoom", "produto", "detalhe,zoom", {"produtoTela.fecharDetalhe", "produtoTela.reiniciar"}, 1, "PRODUTOS");
        linha("1 vestuário, look e popup", "vestuario", "look,popup", {"vestuarioTela.onFecharPopup", "vestuarioTela.reiniciar"}, 1, "VESTUÁRIO");
        // On an apparel page the zoom closes before the look. On a backpack page, a few rows down,
        // the look closes before the zoom, so the two orders must not be merged.
        linha("1 vestuário, zoom e look", "vestuario", "zoom,look", {"vestuarioTela.onFecharZoomTela", "vestuarioTela.reiniciar"}, 1, "VESTUÁRIO");
        linha("1 vestuário, look", "vestuario", "look", {"vestuarioTela.onFecharLookTela", "vestuarioTela.reiniciar"}, 1, "VESTUÁRIO");
        linha("1 vestuário", "vestuario", "", {"vestuarioLista.reiniciar", "vestuarioTela.pausar", "vestuarioTela.limpar"}, 0, "VESTUÁRIO");
        linha("1 mochila, popup, look e zoom", "mochila", "popup,look,zoom", {"mochilaTela.onFecharPopup", "mochilaTela.reiniciar"}, 1, "MOCHILAS");
        linha("1 mochila, look e zoom", "mochila", "look,zoom", {"mochilaTela.onFecharLookTela", "mochilaTela.reiniciar"}, 1, "MOCHILAS");
        linha("1 mochila", "mochila", "", {"mochilaLista.reiniciar", "mochilaTela.pausar", "mochilaTela.limpar"}, 0, "MOCHILAS");
        linha("1 tecnologia", "tecnologia", "", {"tecnologiaLista.reiniciar", "tecnologiaTela.pausar", "tecnologiaTela.limpar"}, 0, "TECNOLOGIAS");
        linha("1 vídeo", "video", "", {"videosLista.reiniciar", "videoTela.pausar", "videoTela.limpar"}, 0, "VÍDEOS");
        linha("1 tendência", "tendencia", "", {"tendenciaLista.reiniciar", "tendenciaTela.pausar", "tendenciaTela.limpar"}, 0, "TENDÊNCIAS");
        linha("1 enciclopédia, leitor", "enciclopedia", "leitor", {"enciclopediaTela.fecharLeitor", "enciclopediaTela.reiniciar"}, 1, "ENCICLOPÉDIA");
        // The gallery closes before the reader. Page and title stay the same in both rows.
        linha("1 enciclopédia, galeria e leitor", "enciclopedia", "galeria,leitor", {"enciclopediaTela.fecharGaleria", "enciclopediaTela.reiniciar"}, 1, "ENCICLOPÉDIA");
        linha("1 enciclopédia", "enciclopedia", "", {"enciclopediaMenu.reiniciar", "enciclopediaTela.pausar", "enciclopediaTela.limpar"}, 0, "ENCICLOPÉDIA");
        // The planogram pages close their inner view without a restart of the page, so one call is
        // expected where the encyclopedia page has two.
        linha("1 conteúdo, galeria", "conteudo", "galeria", {"planogramaConteudoTela.fecharGaleria"}, 1, "PLANOGRAMA");
        linha("1 conteúdo", "conteudo", "", {"planogramaTela.reiniciar", "planogramaConteudoTela.pausar", "planogramaConteudoTela.limpar"}, 0, "PLANOGRAMA");
        linha("1 exemplos, leitor", "exemplos", "leitor", {"planogramaExemplosTela.fecharLeitor"}, 1, "PLANOGRAMA");
        linha("1 treino, dica", "treine", "dica", {"planogramaTreineTela.fecharDica"}, 1, "PLANOGRAMA");
        linha("1 treino", "treine", "", {"planogramaTela.reiniciar", "planogramaTreineTela.pausar", "planogramaTreineTela.limpar"}, 0, "PLANOGRAMA");
        // With a page below, the order turns round: the top page is paused and cleared first, and
        // then the page beneath is restarted. The title goes back to that page's own.
        linha("2 calçado, tecnologia", "produto,tecnologia", "", {"tecnologiaTela.pausar", "tecnologiaTela.limpar", "produtoTela.reiniciar"}, 1, "PRODUTOS");
        // An open zoom takes the step on a deeper stack too, so both pages remain.
        linha("2 calçado, calçado com zoom", "produto,produto", "zoom", {"produtoTela.fecharZoom", "produtoTela.reiniciar"}, 2, "PRODUTOS");
        linha("2 enciclopédia, calçado", "enciclopedia,produto", "", {"produtoTela.pausar", "produtoTela.limpar", "enciclopediaTela.reiniciar"}, 1, "ENCICLOPÉDIA");
        linha("3 calçado, calçado, tecnologia", "produto,produto,tecnologia", "", {"tecnologiaTela.pausar", "tecnologiaTela.limpar", "produtoTela.reiniciar"}, 2, "PRODUTOS");
        // Back removes one page at a time. Two of the three are left, and the title belongs to the
        // technology page in the middle, not to the list of videos.
        linha("3 vídeo, tecnologia, vestuário", "video,tecnologia,vestuario", "", {"vestuarioTela.pausar", "vestuarioTela.limpar", "tecnologiaTela.reiniciar"}, 2, "TECNOLOGIAS");
    }
    void pilha()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, vistas);
        QFETCH(QStringList, esperado);
        QFETCH(int, restam);
        QFETCH(QString, titulo);
        Cena c;
        App *a = c.app;
        const QStringList passos = caminho.split(',');
        // The list (or hub) of the first page.
        const QString primeiro = passos.first();
        // The last branch serves conteudo, exemplos and treine, the three pages that open from the
        // planogram hub.
        if (primeiro == "produto") c.menu()->pedir("MENU_PRODUTOS_CALCADOS");
        else if (primeiro == "vestuario") c.menu()->pedir("MENU_PRODUTOS_VESTUARIO");
        else if (primeiro == "mochila") c.menu()->pedir("MENU_PRODUTOS_MOCHILAS");
        else if (primeiro == "tecnologia") c.menu()->pedir("MENU_CONHECIMENTOS_TECNOLOGIA");
        else if (primeiro == "video") c.menu()->pedir("MENU_CONHECIMENTOS_VIDEOS");
        else if (primeiro == "tendencia") c.menu()->pedir("MENU_CONHECIMENTOS_TENDENCIA");
        else if (primeiro == "enciclopedia") c.menu()->pedir("MENU_CONHECIMENTOS_ENCICLOPEDIA");
        else c.menu()->pedir("MENU_CONHECIMENTOS_PLANOGRAMA");
        // The first page opens from its list or hub, and each later one from the page on top of
        // the stack. For "produto,tecnologia" the list opens the shoe page, and that page's
        // technology event opens the second.
        for (int i = 0; i < passos.size(); ++i) {
            const QString p = passos[i];
            // Both events are prepared for each step, whatever the page is. For pages other than
            // shoes and apparel the first one goes unused, so its type does not matter there.
            const ProdutoListaEvent ep(p == "produto" ? ProdutoListaEvent::ABRIR_TENIS : ProdutoListaEvent::ABRIR_VESTUARIO, i);
            const TecnologiaListaEvent et(TecnologiaListaEvent::ABRIR_TECNOLOGIA, i);
            if (i == 0) {
                // Lists are tapped at their first item with the type of event they send. The
                // planogram hub goes by number: 1 for conteudo, 2 for exemplos and 3 for the
                // training page.
                if (p == "produto") como<ProdutoListaTeste>(a->tela("produtoLista"))->tocar(ep.type, 0);
                else if (p == "vestuario") como<VestuarioListaTeste>(a->tela("vestuarioLista"))->tocar(ep.type, 0);
                else if (p == "mochila") como<MochilaListaTeste>(a->tela("mochilaLista"))->tocar(ProdutoListaEvent::ABRIR_MOCHILA, 0);
                else if (p == "tecnologia") como<TecnologiaListaTeste>(a->tela("tecnologiaLista"))->tocar(et.type, 0);
                else if (p == "video") como<VideosListaTeste>(a->tela("videosLista"))->tocar(et.type, 0);
                else if (p == "tendencia") como<TendenciaListaTeste>(a->tela("tendenciaLista"))->tocar(et.type, 0);
                else if (p == "enciclopedia") como<EnciclopediaMenuTeste>(a->tela("enciclopediaMenu"))->pedir();
                else como<PlanogramaTelaTeste>(a->tela("planogramaTela"))->pedir(p == "conteudo" ? 1 : p == "exemplos" ? 2 : 3);
                continue;
            }
            // Opened from the page below, as that page's own events do.
            Tela *abaixo = App::telas.last();
            // The page beneath decides which signal is sent. A pair without a branch here sends
            // nothing, and the size check after the loop then fails the row.
            if (p == "produto" || p == "vestuario") {
                if (auto *e = qobject_cast<EnciclopediaTelaBase *>(abaixo)) emit e->evento(ep);
                else if (auto *t = qobject_cast<ProdutoTelaBase *>(abaixo)) emit t->evento(ep);
                else if (auto *t = qobject_cast<TecnologiaTelaBase *>(abaixo)) emit t->evento(ep);
            } else if (p == "tecnologia") {
                if (auto *t = qobject_cast<ProdutoTelaBase *>(abaixo)) emit t->eventoTecnologia(et);
                else if (auto *t = qobject_cast<VideoTelaBase *>(abaixo)) emit t->eventoTecnologia(et);
            }
        }
        // Guards the rest of the test: it makes sure that the whole road was opened before the top
        // page is picked and changed.
        QCOMPARE(App::telas.size(), passos.size());
        // Only the top shows.
        for (int i = 0; i + 1 < App::telas.size(); ++i)
            QVERIFY(!App::telas[i]->isVisible());
        Tela *topo = App::telas.last();
        const QStringList vs = vistas.split(',', Qt::SkipEmptyParts);
        auto tem = [&](const char *v) { return vs.contains(QLatin1String(v)); };
        // The casts find the kind of page on top, and flags not named in the row are set to false.
        // The page below keeps its flags, so a reaction from there would show up in the log.
        if (auto *t = dynamic_cast<ProdutoTelaTeste *>(topo)) { t->detalhe = tem("detalhe"); t->zoom = tem("zoom"); }
        if (auto *t = dynamic_cast<VestuarioTelaTeste *>(topo)) { t->detalhe = tem("detalhe"); t->zoom = tem("zoom"); t->look = tem("look"); t->popup = tem("popup"); }
        if (auto *t = dynamic_cast<MochilaTelaTeste *>(topo)) { t->zoom = tem("zoom"); t->look = tem("look"); t->popup = tem("popup"); }
        // Three kinds of page share this base and the same two inner views. The training page has
        // a hint instead and is handled after this block.
        if (auto *t = dynamic_cast<PaginaModulosBase *>(topo)) {
            if (auto *e = dynamic_cast<EnciclopediaTelaTeste *>(t)) { e->galeria = tem("galeria"); e->leitor = tem("leitor"); }
            if (auto *e = dynamic_cast<PlanogramaConteudoTelaTeste *>(t)) { e->galeria = tem("galeria"); e->leitor = tem("leitor"); }
            if (auto *e = dynamic_cast<PlanogramaExemplosTelaTeste *>(t)) { e->galeria = tem("galeria"); e->leitor = tem("leitor"); }
        }
        if (auto *t = dynamic_cast<PlanogramaTreineTelaTeste *>(topo)) t->dica = tem("dica");
        // Opening the pages has written to the log, and a Back step is about to be compared
        // against an exact list.
        diario().clear();
        c.app->onBarraVoltar();
        QCOMPARE(diario(), esperado);
        QCOMPARE(App::telas.size(), restam);
        QCOMPARE(c.titulo(), titulo);
        QVERIFY(!c.menu()->isVisible());
        if (restam > 0)
            QVERIFY(App::telas.last()->isVisible());
        // An inner view of a single page keeps its origin hidden.
        if (restam == 1 && passos.size() == 1)
            QVERIFY(!diario().join(' ').contains("Lista.reiniciar"));
    }

    // The overview's road: list, shoe, its technology; Back pops one screen at a time
    // and the last Back shows the menu with the bar hidden.
    void caminhoCompleto()
    {
        Cena c;
        c.menu()->pedir("MENU_PRODUTOS_CALCADOS");
        como<ProdutoListaTeste>(c.app->tela("produtoLista"))->tocar(ProdutoListaEvent::ABRIR_TENIS, 4);
        // The index tapped in the list reaches the page unchanged.
        QCOMPARE(c.topo<ProdutoTelaTeste>()->indice, 4);
        QVERIFY(!c.app->tela<ProdutoListaBase>("produtoLista")->isVisible());
        c.topo<ProdutoTelaTeste>()->tocarTecnologia(1);
        QCOMPARE(c.titulo(), QString("TECNOLOGIAS"));
        // The technology page is told where it was opened from, and here that is a product page.
        QCOMPARE(c.topo<TecnologiaTelaTeste>()->tipo, QString("PRODUTO"));
        c.app->onBarraVoltar();
        QVERIFY(c.topo<ProdutoTelaTeste>()->isVisible());
        QCOMPARE(c.titulo(), QString("PRODUTOS"));
        c.app->onBarraVoltar();
        // Emptying the stack does not remove the list: it comes back into view, and one more Back
        // is needed to reach the menu.
        QVERIFY(App::telas.isEmpty());
        QVERIFY(c.app->tela<ProdutoListaBase>("produtoLista")->isVisible());
        c.app->onBarraVoltar();
        QVERIFY(c.menu()->isVisible());
        QVERIFY(!c.barraVisivel());
    }

    // Home from each kind of state: what it destroys, what it only hides, what survives.
    void home_data()
    {
        QTest::addColumn<QString>("cenario");
        QTest::addColumn<QStringList>("vivas");     // alive and hidden afterwards
        QTest::addColumn<QStringList>("destruidas");
        QTest::newRow("calçado da lista") << "produto" << QStringList{"produtoLista"} << QStringList{};
        // The technology list is destroyed when Home is pressed on it, while the video list in the
        // next row is hidden and kept.
        QTest::newRow("tecnologias") << "tecnologiaLista" << QStringList{} << QStringList{"tecnologiaLista"};
        QTest::newRow("vídeos") << "videosLista" << QStringList{"videosLista"} << QStringList{};
        QTest::newRow("campeonatos") << "quizLista" << QStringList{} << QStringList{"quizLista"};
        // The two inner screens go and the list beneath them survives, hidden. The row before
        // shows the other side: the same list is destroyed when it is the screen on view.
        QTest::newRow("partida") << "quizTela" << QStringList{"quizLista"} << QStringList{"quizPartidas", "quizTela"};
        QTest::newRow("perfil") << "meuPerfil" << QStringList{} << QStringList{"meuPerfil"};
        QTest::newRow("código") << "codigoTela" << QStringList{"meuPerfil"} << QStringList{"codigoTela"};
        QTest::newRow("medalhas") << "medalhaTela" << QStringList{"meuPerfil"} << QStringList{"medalhaTela"};
        // The hub goes together with its page here and in the planogram row, unlike the profile
        // hub, which survives under its inner screens.
        QTest::newRow("página da enciclopédia") << "enciclopedia" << QStringList{} << QStringList{"enciclopediaMenu"};
        QTest::newRow("treino do planograma") << "treine" << QStringList{} << QStringList{"planogramaTela"};
        QTest::newRow("partes com detalhe") << "parte:detalhe" << QStringList{} << QStringList{"parte"};
        QTest::newRow("busca") << "buscaLista" << QStringList{} << QStringList{"buscaLista"};
        QTest::newRow("atualização") << "atualizacao" << QStringList{} << QStringList{"atualizacao"};
        QTest::newRow("conversa") << "conversa" << QStringList{} << QStringList{"ticket", "conversa"};
    }
    void home()
    {
        QFETCH(QString, cenario);
        QFETCH(QStringList, vivas);
        QFETCH(QStringList, destruidas);
        Cena c;
        // These three states end on a detail page, which preparar does not open, so the road is
        // walked here.
        if (cenario == "produto") {
            c.menu()->pedir("MENU_PRODUTOS_CALCADOS");
            como<ProdutoListaTeste>(c.app->tela("produtoLista"))->tocar(ProdutoListaEvent::ABRIR_TENIS, 0);
            // Opens a second shoe page from the first, so Home has a stack of two to empty.
            c.topo<ProdutoTelaTeste>()->tocarTenis(1);
        } else if (cenario == "enciclopedia") {
            c.menu()->pedir("MENU_CONHECIMENTOS_ENCICLOPEDIA");
            como<EnciclopediaMenuTeste>(c.app->tela("enciclopediaMenu"))->pedir();
        } else if (cenario == "treine") {
            c.menu()->pedir("MENU_CONHECIMENTOS_PLANOGRAMA");
            como<PlanogramaTelaTeste>(c.app->tela("planogramaTela"))->pedir(3);
        } else {
            preparar(c, cenario);
        }
        // The menu is put into a sub-level, so that the check for level 0 cannot pass unless Home
        // resets it.
        c.menu()->nivel = 1;
        diario().clear();
        c.app->onBarraHome();
        QVERIFY(App::telas.isEmpty());
        QVERIFY(c.menu()->isVisible());
        QCOMPARE(c.menu()->nivel, 0);
        // Takes the last two entries of the log: the menu is restarted and then reset, after the
        // screens have been dealt with.
        QCOMPARE(diario().mid(diario().size() - 2), QStringList({"menu.reiniciar", "menu.zerar"}));
        QVERIFY(!c.barraVisivel());
        for (const QString &v : vivas)
            QVERIFY2(campo(c.app, v) && !campo(c.app, v)->isVisible(), qPrintable(v));
        for (const QString &d : destruidas)
            QVERIFY2(!campo(c.app, d), qPrintable(d));
        // The open detail is closed before the screen is paused and cleared, so it is not left
        // behind when its owner goes.
        if (cenario == "parte:detalhe")
            QCOMPARE(diario().mid(0, 3), QStringList({"parte.fecharDetalhe", "parte.pausar", "parte.limpar"}));
        // On these roads Home removes the screens without pausing them. The pattern is tied to the
        // start of an entry and names both the screen on view and its parent.
        if (cenario == "atualizacao" || cenario == "conversa" || cenario == "quizTela" || cenario == "codigoTela")
            QVERIFY(diario().filter(QRegularExpression("^(atualizacao|conversa|ticket|quizTela|quizPartidas|codigoTela)\\.pausar")).isEmpty());
        if (cenario == "produto") {
            // The same list comes back, not rebuilt.
            QPointer<ProdutoListaBase> lista = c.app->tela<ProdutoListaBase>("produtoLista");
            // The menu asks for the list that Home hid. An equal QPointer shows that the same
            // object is shown again.
            c.menu()->pedir("MENU_PRODUTOS_CALCADOS");
            QCOMPARE(c.app->tela("produtoLista"), lista);
            QVERIFY(lista->isVisible());
        }
        if (cenario == "codigoTela") {
            // The hub that survived hidden is restored by its next opening.
            QPointer<MeuPerfilBase> hub = c.app->tela<MeuPerfilBase>("meuPerfil");
            c.menu()->pedir("MENU_MEU_PERFIL");
            QCOMPARE(c.app->tela("meuPerfil"), hub);
            QVERIFY(hub->isVisible());
        }
    }

    // Home before the main menu exists tears the screens down and touches no menu.
    void homeSemMenu()
    {
        // Built without Cena, whose controller already has a menu. The factories are therefore set
        // by hand and the controller lives on the stack.
        App::fabricas = fabricasTeste();
        App app;
        app.onMenuPrincipalLogin(); // a lock reply before the menu: the login screen opens
        QVERIFY(app.login);
        app.onBarraHome();
        QVERIFY(!app.menuPrincipal);
        // The login screen stays open: without a menu there is nothing to go home to, and closing
        // it would leave an empty screen.
        QVERIFY(app.login);
    }

    // The hardware Back key: consumed, or left to the device, case by case.
    void teclaVoltar_data()
    {
        QTest::addColumn<QString>("cenario");
        QTest::addColumn<bool>("consumida");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("oferta de atualização") << "popup" << true << QStringList{};
        QTest::newRow("busca do menu") << "menu:busca" << true << QStringList{"menu.onRemoverBusca"};
        // On the menu the key goes to zerar unless the context menu is open, when it goes to
        // voltar.
        QTest::newRow("primeiro nível") << "menu" << true << QStringList{"menu.zerar"};
        // The key resets the menu from a sub-level with zerar, while the bar's Back step in the
        // same state calls menu.voltar.
        QTest::newRow("submenu") << "menu:submenu" << true << QStringList{"menu.zerar"};
        QTest::newRow("contexto aberto") << "menu:contexto" << true << QStringList{"menu.voltar"};
        // The one row where the key is not consumed: the terms stay up, and the device's default
        // action is asked for.
        QTest::newRow("termos abertos") << "termo" << false << QStringList{};
        QTest::newRow("lista") << "produtoLista:combo" << true << QStringList{"produtoLista.fecharCombo"};
        QTest::newRow("login") << "login" << true << QStringList{};
    }
    void teclaVoltar()
    {
        QFETCH(QString, cenario);
        QFETCH(bool, consumida);
        QFETCH(QStringList, esperado);
        Palco palco(QSize(450, 800));
        Cena c;
        if (cenario == "popup") {
            auto *p = new Popup(Popup::SIM_NAO, "NOVA ATUALIZAÇÃO DISPONÍVEL", "Recomendamos que se conecte a uma rede WIFI",
                                {"ATUALIZAR", "IGNORAR"}, Popup::ICONE_ATUALIZACAO);
            // The popup is both added to the scene and set in the field, because the controller
            // reaches it through the field. The terms below are set up in the same way.
            c.app->adicionar(p);
            c.app->popup = p;
        } else if (cenario == "termo") {
            c.menu()->pedir("MENU_PRODUTOS_CALCADOS");
            auto *t = new TermoUso(TermoUso::SIM_NAO, "TERMOS", "texto", {"ACEITAR", "RECUSAR"});
            c.app->adicionar(t);
            c.app->termoUso = t;
        } else {
            preparar(c, cenario);
        }
        // preparar applies "busca" to the three catalogue lists and not to the menu, so the menu's
        // search bar is opened here.
        if (cenario == "menu:busca")
            c.menu()->busca = true;
        diario().clear();
        // The signal fires when nobody has taken the key. A count of 0 means consumed, and 1 means
        // left to the device.
        QSignalSpy padrao(&CicloVida::instancia(), &CicloVida::padraoVoltar);
        CicloVida::instancia().pressionarVoltar();
        QCOMPARE(padrao.count(), consumida ? 0 : 1);
        QCOMPARE(diario(), esperado);
        if (cenario == "popup")
            QVERIFY(!c.app->popup);
        if (cenario == "menu:contexto")
            QVERIFY(!c.menu()->contexto);
        if (cenario == "termo")
            QVERIFY(c.app->tela<ProdutoListaBase>("produtoLista")->isVisible());
        // The comparison binds tighter than the "or": the menu shows exactly in the rows that
        // start with "menu", and the popup row is let through whatever the menu does.
        QVERIFY(c.menu()->isVisible() == cenario.startsWith("menu") || cenario == "popup");
    }

    // The one logout path: the per-user screens go, also those hidden under Home's
    // survivors, so the next user cannot see them.
    void sairDescartaTelasDoUsuario()
    {
        Cena c;
        // Leaves the profile hub alive and hidden after Home. The steps that follow do the same
        // with the championship list, so two survivors exist when the user logs out.
        preparar(c, "codigoTela");
        c.app->onBarraHome();
        c.menu()->pedir("MENU_LIGA");
        como<QuizListaTeste>(c.app->tela("quizLista"))->tocar(TecnologiaListaEvent::ABRIR_TECNOLOGIA, 0);
        c.app->onBarraHome();
        QVERIFY(c.app->tela("meuPerfil") && c.app->tela("quizLista")); // both survived Home, hidden
        QPointer<MeuPerfilBase> hubAntigo = c.app->tela<MeuPerfilBase>("meuPerfil");
        diario().clear();
        c.menu()->pedir("MENU_LOGIN");
        QVERIFY(!c.app->tela("meuPerfil"));
        QVERIFY(!c.app->tela("quizLista"));
        // Both screens were hidden and not on view, yet limpar is called on them before they go.
        QVERIFY(diario().contains("meuPerfil.limpar") && diario().contains("quizLista.limpar"));
        QVERIFY(c.app->login);
        QVERIFY(!c.menu()->isVisible());
        // The next user's profile is a new hub.
        delete c.app->login.data();
        // The login is deleted by hand just before, in place of a finished login, and this call
        // brings back the existing menu for the next user.
        c.app->criarMenuPrincipal();
        c.menu()->pedir("MENU_MEU_PERFIL");
        QVERIFY(c.app->tela("meuPerfil") && c.app->tela("meuPerfil") != hubAntigo);
    }

    // A destroyed screen is reached by nothing: its delays stop, queued calls are
    // dropped, and it is deleted once control is back in the event loop.
    void telaDestruidaSemRetorno()
    {
        RelogioVirtual relogio;
        Cena c;
        c.menu()->pedir("MENU_LIGA");
        QPointer<QuizListaBase> lista = c.app->tela<QuizListaBase>("quizLista");
        bool atrasou = false, enfileirou = false;
        // The delay and the queued call are both tied to the list and still pending when Back
        // destroys it. Their flags would show a late arrival.
        Animacao::atrasar(lista, 1000, [&] { atrasou = true; });
        QMetaObject::invokeMethod(lista, [&] { enfileirou = true; }, Qt::QueuedConnection);
        c.app->onBarraVoltar();
        QVERIFY(!c.app->tela("quizLista"));
        // The list still exists at this point, or these calls could not be made, but it is already
        // out of the scene and has no parent.
        QVERIFY(!lista->scene() && !lista->parentItem());
        // 2000 is past the 1000 of the delay, so the callback would have run if it were still
        // alive. The queued call gets its chance in processEvents, before the deletion is carried
        // out.
        relogio.avancar(2000);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!atrasou);
        QVERIFY(!enfileirou);
        QVERIFY(!lista);
    }

    // "Atualizar" goes Home first and leaves the menu hidden under the update screen.
    void atualizacaoVaiParaHome()
    {
        Cena c;
        c.menu()->pedir("MENU_PRODUTOS_CALCADOS");
        como<ProdutoListaTeste>(c.app->tela("produtoLista"))->tocar(ProdutoListaEvent::ABRIR_TENIS, 0);
        // The request comes while a shoe page is open, so there is something for Home to take down
        // before the update screen opens.
        c.menu()->pedir("MENU_ATUALIZACAO");
        QVERIFY(App::telas.isEmpty());
        QVERIFY(c.app->tela<AtualizacaoBase>("atualizacao")->isVisible());
        QVERIFY(!c.menu()->isVisible());
        // Takes the last menu entry in the log. It has to be menu.pausar, because an entry from
        // Home after it would put the menu over the update screen.
        QCOMPARE(diario().filter("menu.").mid(diario().filter("menu.").size() - 1), QStringList{"menu.pausar"});
        QCOMPARE(c.titulo(), QString("ATUALIZAÇÃO"));
    }

    // The closing button of the planogram content page goes Home and lands on the
    // training page, with a new hub under it.
    void atalhoDoPlanograma()
    {
        Cena c;
        c.menu()->pedir("MENU_CONHECIMENTOS_PLANOGRAMA");
        QPointer<PlanogramaTelaBase> hub = c.app->tela<PlanogramaTelaBase>("planogramaTela");
        como<PlanogramaTelaTeste>(hub)->pedir(1);
        // One call sets off the whole chain: the hub and its content page go, a new hub is made,
        // and the training page opens from it.
        c.topo<PlanogramaConteudoTelaTeste>()->fechamento();
        QVERIFY(c.topo<PlanogramaTreineTelaTeste>());
        QCOMPARE(App::telas.size(), 1);
        QVERIFY(c.app->tela("planogramaTela") && c.app->tela("planogramaTela") != hub);
        QVERIFY(!c.app->tela<PlanogramaTelaBase>("planogramaTela")->isVisible());
        // The static id is back at -1, so the shortcut leaves nothing behind for the next opening
        // of the hub.
        QCOMPARE(PlanogramaTelaBase::idAbrirAutomatico, -1);
        QCOMPARE(c.titulo(), QString("PLANOGRAMA"));
        c.app->onBarraVoltar();
        // Back from the training page shows the new hub, as if the user had opened the page from
        // there.
        QVERIFY(c.app->tela<PlanogramaTelaBase>("planogramaTela")->isVisible());
    }

    // From the search results: the encyclopedia button destroys them first; an item opens
    // by its catalogue id as a deep link.
    void buscaAbreEnciclopediaEItens()
    {
        Cena c;
        c.menu()->pedir("MENU_BUSCA");
        como<BuscaListaTeste>(c.app->tela("buscaLista"))->pedirEnciclopedia();
        QVERIFY(!c.app->tela("buscaLista"));
        QVERIFY(c.app->tela<EnciclopediaMenuBase>("enciclopediaMenu")->isVisible());
        // The results were destroyed when the encyclopedia opened, so this Back leads to the menu
        // and not to the search.
        c.app->onBarraVoltar();
        QVERIFY(c.menu()->isVisible());

        // Three products are made and the last one gets id 77. Opening by that id has to arrive as
        // index 2, the product's place in the list.
        App::produtos.assign(3, Produto());
        App::produtos[2].id = 77;
        c.menu()->pedir("MENU_BUSCA");
        como<BuscaListaTeste>(c.app->tela("buscaLista"))->tocar(ProdutoListaEvent::ABRIR_TENIS, 77, true);
        QVERIFY(!c.app->tela("buscaLista"));
        // The deep link also creates the shoe list beneath the page, with line set "S", so that
        // Back has a list to return to.
        QCOMPARE(c.app->tela<ProdutoListaBase>("produtoLista")->qualLista, QString("S"));
        QCOMPARE(c.topo<ProdutoTelaTeste>()->indice, 2);
        // The catalogue is static and would otherwise carry these three products into later tests.
        App::produtos.clear();
    }

    // A screen that is not part of the build leaves the menu as it is.
    void telaAusente()
    {
        Cena c;
        App::fabricas.videosLista = nullptr;
        c.menu()->pedir("MENU_CONHECIMENTOS_VIDEOS");
        QVERIFY(c.menu()->isVisible());
        // An empty log means that the menu was not even paused: whether the screen can be made is
        // settled before the menu is hidden.
        QVERIFY(diario().isEmpty());
    }

    // The menu is made once; a later call shows it again and runs the end-of-start-up steps.
    void menuCriadoUmaVez()
    {
        Cena c;
        QPointer<MenuPrincipalBase> menu = c.app->menuPrincipal;
        // The menu is hidden by hand, so that its return to view can come only from the second
        // call.
        c.menu()->setVisible(false);
        c.app->criarMenuPrincipal();
        QCOMPARE(c.app->menuPrincipal, menu);
        QVERIFY(menu->isVisible());
        // A single restart and no second menu object.
        QCOMPARE(diario(), QStringList{"menu.reiniciar"});
    }
    // The app's own menu and bar are plugged in: a menu request opens its screen under
    // the real bar, the bar's Back and Home drive the controller.
    void menuEBarraDoApp()
    {
        // The real menu and bar lay themselves out by the screen globals, so these are set before
        // the controller creates them.
        EstadoGlobal estado;
        estado.tela(563, 1000);
        Main::isPhone = true;
        Palco palco(QSize(563, 1000));
        FabricasTelas f = fabricasTeste();
        // Takes two factories from the app's own set and leaves the others as test screens, so
        // menu and bar are the real ones and the screens stay simple.
        const FabricasTelas app = FabricasTelas::registradas();
        f.menuPrincipal = app.menuPrincipal;
        f.barraNavegacao = app.barraNavegacao;
        App::fabricas = f;
        // The stack is static, and pages of an earlier test would count as open here.
        App::telas.clear();
        auto *a = new App;
        palco.raiz()->adicionar(a);
        a->criarMenuPrincipal();
        // The cast gives null for a test menu, so this check also proves that the app's own
        // factory was used.
        auto *menu = qobject_cast<MenuPrincipal *>(a->menuPrincipal.data());
        QVERIFY(menu && menu->isVisible());
        emit menu->evento(MenuPrincipalEvents(MenuPrincipal::MENU_PRODUTOS_VESTUARIO));
        auto *barra = qobject_cast<BarraNavegacao *>(a->barraNavegacao.data());
        QVERIFY(barra && barra->isVisible());
        QCOMPARE(barra->titulo(), QString("VESTUÁRIO"));
        QVERIFY(!menu->isVisible());
        // The signals are sent straight from the bar, with no tap, because the test is about the
        // link between bar and controller.
        emit barra->evento(BarraNavegacaoEvent(BarraNavegacaoEvent::VOLTAR));
        QVERIFY(menu->isVisible() && !barra->isVisible());
        emit menu->evento(MenuPrincipalEvents(MenuPrincipal::MENU_CONHECIMENTOS_TECNOLOGIA));
        emit barra->evento(BarraNavegacaoEvent(BarraNavegacaoEvent::HOME));
        // The technology list is gone after Home, the same result as in the home test with the
        // test menu.
        QVERIFY(!a->tela("tecnologiaLista"));
        QVERIFY(menu->isVisible());
        // The controller is deleted while the stage still exists, and its destructor takes it out
        // of the scene.
        delete a;
    }
};

QTEST_MAIN(TesteNavegacao)
#include "tst_navegacao.moc"
