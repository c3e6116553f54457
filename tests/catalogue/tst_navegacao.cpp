// The shoe list and the shoe page as the controller builds them: the app's makers, the
// real main menu and navigation bar, the packaged catalogue, every step a tap through the
// input router.

#include "CatalogoTeste.h"
#include "data/Produto.h"
#include "TesteComApp.h"

#include "account/Login.h"
#include "catalogue/BomSlot.h"
#include "catalogue/DetalhesSlot.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/ProdutoTela.h"
#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/BarraNavegacao.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "ui/SliderFotos.h"
#include "ui/LoginEvent.h"
#include "ui/ZoomTela.h"

#include <QTest>
#include <QThreadPool>

class TesteNavegacaoCatalogo : public TesteComApp {
    Q_OBJECT
private:
    ProdutoLista *lista() const { return qobject_cast<ProdutoLista *>(m_app->tela("produtoLista")); }
    ProdutoTela *topo() const
    {
        return App::telas.isEmpty() ? nullptr : qobject_cast<ProdutoTela *>(App::telas.last().data());
    }
    // From the menu to the shoe list of the general line, every shoe showing.
    void abrirLista()
    {
        tocarMenu(MenuPrincipal::MENU_PRODUTOS);
        tocarMenu(MenuPrincipal::MENU_PRODUTOS_CALCADOS);
        QVERIFY(lista());
        QVERIFY(lista()->isComboVisible());
        BomSlot *todos = lista()->combo().value(0);
        QVERIFY(todos);
        tocar(todos, QPointF(200, todos->height() / 2));
        QVERIFY(!lista()->isComboVisible());
    }
    // A tap on a row of the list scrolled to it, on its star or on the row itself.
    void tocarLinha(ProdutoSlot *linha, bool naEstrela)
    {
        lista()->scroll()->setarPosicao(linha->y());
        if (naEstrela)
            tocarNoCentro(linha->estrela);
        else
            tocar(linha, QPointF(200, 60));
    }
    // A tap on the list's row of the first shoe with photos, details and related shoes.
    ProdutoSlot *linhaCompleta() const
    {
        for (ProdutoSlot *l : lista()->produtosLista) {
            const Produto *p = l->produto();
            if (p && p->fotos.size() >= 2 && !p->detalhes.isEmpty() && !p->produtos.isEmpty())
                return l;
        }
        return nullptr;
    }

private slots:
    void initTestCase() { definirTela(); }
    void init()
    {
        QVERIFY(montarApp());
        QVERIFY(menu() && menu()->isVisible());
    }
    void cleanup() { desmontarApp(); }

    // The app's makers build the shoe list and the shoe page.
    void fabricasRegistradas()
    {
        const FabricasTelas f = FabricasTelas::registradas();
        QVERIFY(f.produtoLista && f.produtoTela);
        std::unique_ptr<ProdutoListaBase> l(f.produtoLista());
        std::unique_ptr<ProdutoTelaBase> t(f.produtoTela());
        QVERIFY(qobject_cast<ProdutoLista *>(l.get()));
        QVERIFY(qobject_cast<ProdutoTela *>(t.get()));
    }

    // Menu -> PRODUTOS -> CALÇADOS TREVANTA -> the list -> a shoe -> zoom -> Back x3, each
    // step checked on what shows.
    void caminhoTipico()
    {
        abrirLista();
        ProdutoLista *l = lista();
        QVERIFY(l->isVisible());
        QCOMPARE(l->qualLista, ProdutoListaBase::LINHA_GERAL);
        QCOMPARE(l->textoTitulo(), QStringLiteral("TODOS"));
        QVERIFY(!menu()->isVisible());
        QVERIFY(barra()->isVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("PRODUTOS"));

        // The shoe tap goes through App's opener: the page on the stack, the list hidden,
        // the bar's title kept.
        ProdutoSlot *linha = l->produtosLista.value(0);
        QVERIFY(linha);
        tocar(linha, QPointF(200, 60));
        QCOMPARE(App::telas.size(), 1);
        ProdutoTela *t = topo();
        QVERIFY(t);
        QCOMPARE(m_app->tela("produtoTela"), t);
        QCOMPARE(t->parentItem(), m_app.data());
        QCOMPARE(t->quem, linha->id);
        QVERIFY(t->isVisible());
        QVERIFY(!l->isVisible());
        QVERIFY(barra()->isVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("PRODUTOS"));

        // The zoom of the photo.
        tocar(t->slider, QPointF(W / 2.0, 100));
        QVERIFY(t->isZoomVisible());

        // Back 1: the zoom closes, the page stays.
        QPointer<ProdutoTela> pagina(t);
        voltar();
        QVERIFY(pagina && !pagina->isZoomVisible() && pagina->isVisible());
        QCOMPARE(App::telas.size(), 1);
        QVERIFY(!l->isVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("PRODUTOS"));

        // Back 2: the page goes, the list shows again as it was (no combo).
        voltar();
        QVERIFY(!pagina);
        QVERIFY(App::telas.isEmpty());
        QVERIFY(l->isVisible());
        QVERIFY(!l->isComboVisible());
        QCOMPARE(l->textoTitulo(), QStringLiteral("TODOS"));
        QCOMPARE(barra()->titulo(), QStringLiteral("PRODUTOS"));

        // Back 3: the list is hidden (kept) and the menu shows without the bar.
        voltar();
        QCOMPARE(lista(), l);
        QVERIFY(!l->isVisible());
        QVERIFY(menu()->isVisible());
        QVERIFY(!barra()->isVisible());

        // The list comes back with its combo (the menu may still show the products level).
        if (!menu()->linha(MenuPrincipal::MENU_PRODUTOS_CALCADOS)->isVisible())
            tocarMenu(MenuPrincipal::MENU_PRODUTOS);
        tocarMenu(MenuPrincipal::MENU_PRODUTOS_CALCADOS);
        QCOMPARE(lista(), l);
        QVERIFY(l->isVisible() && l->isComboVisible());
    }

    // VL opens the shoe list and a shoe, logs out ("Sair"), FV logs in: no screen built on
    // the first reading survives, and the rebuilt list's row opens and marks the shoe it shows.
    void novoLoginRefazAsTelasDoCatalogo()
    {
        auto *leitor = m_app->findChild<LeitorCatalogo *>();
        QVERIFY(leitor);
        m_app->iniciarSequenciaLeituraXML(); // the app's own first reading, as VL
        QVERIFY(CatalogoTeste::esperarFim(*leitor));
        abrirLista();
        QPointer<ProdutoLista> velha = lista();
        QHash<int, std::int32_t> idsVL; // row index -> the VL shoe's id at that index
        for (ProdutoSlot *l : velha->produtosLista)
            idsVL.insert(l->id, App::produtos[std::size_t(l->id)].id);
        tocarLinha(velha->produtosLista.value(0), false);
        QPointer<Tela> pagina = App::telas.value(0);
        QVERIFY(pagina);

        // "Sair": Home, the login gone, the login screen.
        m_app->onBarraHome();
        Login::login.reset();
        Login::deletarLogin();
        m_app->onMenuPrincipalLogin();
        QVERIFY(m_app->login);
        CatalogoTeste::entrarComo(QStringLiteral("FV"));
        emit m_app->login->evento(LoginEvent(LoginEvent::LOGIN_OK));
        QVERIFY(CatalogoTeste::esperarFim(*leitor));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!velha);
        QVERIFY(!pagina);
        QVERIFY(!m_app->tela("produtoTela"));
        QVERIFY(App::telas.isEmpty());

        // A row at an index that holds another shoe in the other user type's catalogue.
        abrirLista();
        ProdutoSlot *linha = nullptr;
        for (ProdutoSlot *l : lista()->produtosLista) {
            if (idsVL.contains(l->id) && idsVL.value(l->id) != App::produtos[std::size_t(l->id)].id) {
                linha = l;
                break;
            }
        }
        QVERIFY(linha);
        ProdutoSlot referencia;
        referencia.iniciar(linha->id);
        QCOMPARE(linha->titulo()->text(), referencia.titulo()->text());
        const std::int32_t idMostrado = App::produtos[std::size_t(linha->id)].id;
        App::favoritos.clear();
        tocarLinha(linha, true);
        QCOMPARE(App::favoritos, QList<std::int32_t>{idMostrado});
        tocarLinha(linha, false);
        QVERIFY(topo());
        QCOMPARE(topo()->quem, linha->id);
    }

    // Back on the shoe page closes the detail text first, then the zoom, then the page;
    // a related shoe opens on top of the page through App's opener and its Back shows the
    // first page again.
    void voltarNaPagina()
    {
        abrirLista();
        ProdutoSlot *linha = linhaCompleta();
        QVERIFY(linha);
        lista()->scroll()->setarPosicao(std::max(0.0, linha->y() - 200));
        tocar(linha, QPointF(200, 60));
        QPointer<ProdutoTela> t(topo());
        QVERIFY(t);
        QCOMPARE(t->quem, linha->id);

        // The detail text over the mask.
        auto *detalhe = t->holder()->filho<DetalhesSlot>(QStringLiteral("detalhe0"));
        QVERIFY(detalhe);
        t->scroll->setarPosicao(std::max(0.0, detalhe->y() - 300));
        tocar(detalhe, QPointF(200, 50));
        QVERIFY(t->isDetalheVisible());
        voltar();
        QVERIFY(t && !t->isDetalheVisible() && t->isVisible());
        QVERIFY(t->scroll->isArmado());
        QCOMPARE(App::telas.size(), 1);

        // The zoom.
        t->scroll->setarPosicao(0);
        tocar(t->slider, QPointF(W / 2.0, 100));
        QVERIFY(t->isZoomVisible());
        voltar();
        QVERIFY(t && !t->isZoomVisible() && t->isVisible());
        QVERIFY(t->scroll->isArmado());

        // A related shoe: a second page over the first, the bar's title kept.
        auto *botao = t->holder()->filho<QGraphicsObject>(QStringLiteral("_botao"));
        QVERIFY(botao);
        t->scroll->setarPosicao(std::max(0.0, botao->boundingRect().top() - 300));
        tocar(botao, botao->boundingRect().topLeft() + QPointF(100, 20));
        QVERIFY(!t->produtosLista.isEmpty());
        ProdutoSlot *relacionado = t->produtosLista[0];
        tocar(relacionado, QPointF(200, 60));
        QCOMPARE(App::telas.size(), 2);
        QPointer<ProdutoTela> segunda(topo());
        QVERIFY(segunda && segunda != t);
        QCOMPARE(segunda->quem, relacionado->id);
        QVERIFY(segunda->isVisible() && !t->isVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("PRODUTOS"));

        voltar();
        QVERIFY(!segunda);
        QCOMPARE(App::telas.size(), 1);
        QVERIFY(t && t->isVisible());
        QVERIFY(t->scroll->isArmado());
        QVERIFY(!lista()->isVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("PRODUTOS"));

        voltar();
        QVERIFY(!t);
        QVERIFY(lista()->isVisible());
    }

    // Home from the shoe page: the page is destroyed, the list hidden, the menu shows.
    void homeNaPagina()
    {
        abrirLista();
        tocar(lista()->produtosLista.value(0), QPointF(200, 60));
        QPointer<ProdutoTela> t(topo());
        QVERIFY(t);
        tocarNoCentro(barra()->filho<QGraphicsObject>(QStringLiteral("_homeBTN")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!t);
        QVERIFY(App::telas.isEmpty());
        QVERIFY(!lista() || !lista()->isVisible());
        QVERIFY(menu()->isVisible());
    }
};

QTEST_MAIN(TesteNavegacaoCatalogo)
#include "tst_navegacao.moc"
