// The apparel list and the apparel page as the controller builds them: the app's makers,
// the real main menu and navigation bar, the packaged catalogue, every step a tap through
// the input router.

#include "CatalogoTeste.h"
#include "data/Mochila.h"
#include "data/Vestuario.h"
#include "TesteComApp.h"

#include "account/Login.h"
#include "catalogue/BomSlot.h"
#include "catalogue/BuscaLista.h"
#include "catalogue/LookTela.h"
#include "catalogue/MochilaLista.h"
#include "catalogue/MochilaTela.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/VestuarioLista.h"
#include "catalogue/VestuarioTela.h"
#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/App.h"
#include "shell/BarraNavegacao.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "ui/SliderFotos.h"

#include <QTest>
#include <QThreadPool>

class TesteNavegacaoVestuario : public TesteComApp {
    Q_OBJECT
private:
    VestuarioLista *lista() const { return qobject_cast<VestuarioLista *>(m_app->tela("vestuarioLista")); }
    VestuarioTela *topo() const
    {
        return App::telas.isEmpty() ? nullptr : qobject_cast<VestuarioTela *>(App::telas.last().data());
    }
    // A tap at a point of a page piece's drawn box, the piece brought into the window.
    void tocarNaPagina(VestuarioTela *t, QGraphicsObject *o, QPointF local = QPointF(10, 10))
    {
        QVERIFY(o);
        const QPointF p = o->boundingRect().topLeft() + local;
        t->scroll->setarPosicao(std::max(0.0, o->mapToItem(t->holder(), p).y() - 300));
        tocar(o, p);
    }

private slots:
    void initTestCase() { definirTela(); }
    void init()
    {
        QVERIFY(montarApp());
        QVERIFY(menu() && menu()->isVisible());
    }
    void cleanup() { desmontarApp(); }

    // Menu -> PRODUTOS -> VESTUÁRIO (the combo open) -> TODOS -> an item -> a related item ->
    // Back (the first page, titled VESTUÁRIO) -> its looks -> Back (gallery) -> Back (the list
    // as it was) -> Back (the menu); the list comes back with its combo.
    void caminhoTipico()
    {
        tocarMenu(MenuPrincipal::MENU_PRODUTOS);
        tocarMenu(MenuPrincipal::MENU_PRODUTOS_VESTUARIO);
        VestuarioLista *l = lista();
        QVERIFY(l && l->isVisible() && l->isComboVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("VESTUÁRIO"));
        QCOMPARE(l->mecanismo()->textoTitulo(), QStringLiteral("TODOS"));
        BomSlot *todos = l->mecanismo()->combo().value(0);
        tocar(todos, QPointF(200, todos->height() / 2));
        QVERIFY(!l->isComboVisible());

        // The first item with related apparel and looks.
        int i = -1;
        for (std::size_t k = 0; k < App::vestuarios.size() && i < 0; ++k)
            if (!App::vestuarios[k].looks.isEmpty() && !App::vestuarios[k].vestuario.isEmpty())
                i = int(k);
        QVERIFY(i >= 0);
        VestuarioSlot *linha = l->vestuariosLista[i];
        l->mecanismo()->scroll()->setarPosicao(linha->y());
        tocar(linha, QPointF(200, 60));
        QCOMPARE(App::telas.size(), 1);
        VestuarioTela *t = topo();
        QVERIFY(t && t->isVisible() && !l->isVisible());
        QCOMPARE(t->quem, i);
        QCOMPARE(barra()->titulo(), QStringLiteral("VESTUÁRIO"));

        // A related item stacks on top.
        tocarNaPagina(t, t->holder()->filhoPorNome(QStringLiteral("_botao")));
        QVERIFY(!t->vestuariosLista.isEmpty());
        VestuarioSlot *rel = t->vestuariosLista.first();
        tocarNaPagina(t, rel, QPointF(200, 60));
        QCOMPARE(App::telas.size(), 2);
        QCOMPARE(topo()->quem, rel->id);
        QVERIFY(!t->isVisible());
        QPointer<VestuarioTela> segunda(topo());
        voltar();
        QVERIFY(!segunda);
        QCOMPARE(topo(), t);
        QVERIFY(t->isVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("VESTUÁRIO"));

        // The looks, then Back: the gallery closes and the page stays.
        tocarNaPagina(t, t->holder()->filhoPorNome(QStringLiteral("_botaoLook")));
        QVERIFY(t->isLookVisible());
        voltar();
        QVERIFY(!t->isLookVisible());
        QCOMPARE(App::telas.size(), 1);

        QPointer<VestuarioTela> pagina(t);
        voltar();
        QVERIFY(!pagina && App::telas.isEmpty());
        QVERIFY(l->isVisible() && !l->isComboVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("VESTUÁRIO"));
        voltar();
        QCOMPARE(lista(), l);
        QVERIFY(!l->isVisible() && menu()->isVisible());
        if (!menu()->linha(MenuPrincipal::MENU_PRODUTOS_VESTUARIO)->isVisible())
            tocarMenu(MenuPrincipal::MENU_PRODUTOS);
        tocarMenu(MenuPrincipal::MENU_PRODUTOS_VESTUARIO);
        QCOMPARE(lista(), l);
        QVERIFY(l->isVisible() && l->isComboVisible());
    }

    // Menu -> PRODUTOS -> MOCHILAS (no combo) -> two stars -> FAVORITOS -> a backpack -> its
    // related apparel -> an apparel page -> Back (the backpack, titled MOCHILAS) -> Back
    // (the list as it was) -> Back (the menu).
    void caminhoMochilas()
    {
        tocarMenu(MenuPrincipal::MENU_PRODUTOS);
        tocarMenu(MenuPrincipal::MENU_PRODUTOS_MOCHILAS);
        auto *l = qobject_cast<MochilaLista *>(m_app->tela("mochilaLista"));
        QVERIFY(l && l->isVisible() && !l->isComboVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("MOCHILAS"));
        int i = -1;
        for (std::size_t k = 0; k < App::mochilas.size() && i < 0; ++k)
            if (!App::mochilas[k].vestuarios.isEmpty() && !App::mochilas[k].favorito)
                i = int(k);
        QVERIFY(i >= 0);
        MochilaSlot *linha = l->mochilasLista[i];
        l->mecanismo()->scroll()->setarPosicao(linha->y());
        l->updateStateLista();
        QVERIFY(linha->estrela);
        tocar(linha->estrela, QPointF(20, 20));
        QVERIFY(App::mochilas[std::size_t(i)].favorito);
        tocar(l->mecanismo()->botao(), QPointF(100, 130));
        QVERIFY(l->isComboVisible());
        BomSlot *favoritos = l->mecanismo()->combo().value(1);
        tocar(favoritos, QPointF(200, favoritos->height() / 2));
        QVERIFY(linha->isAtivo());

        l->mecanismo()->scroll()->setarPosicao(linha->y());
        l->updateStateLista();
        tocar(linha, QPointF(250, 60));
        auto *t = App::telas.isEmpty() ? nullptr : qobject_cast<MochilaTela *>(App::telas.last().data());
        QVERIFY(t && t->isVisible() && !l->isVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("MOCHILAS"));
        QGraphicsObject *botao = t->holder()->filhoPorNome(QStringLiteral("_botao"));
        QVERIFY(botao);
        t->scroll->setarPosicao(std::max(0.0, botao->boundingRect().top() - 300));
        tocar(botao, botao->boundingRect().topLeft() + QPointF(10, 10));
        QVERIFY(!t->vestuariosLista.isEmpty());
        VestuarioSlot *rel = t->vestuariosLista.first();
        tocar(rel, QPointF(200, 60));
        QCOMPARE(App::telas.size(), 2);
        QCOMPARE(topo()->quem, rel->id);
        QCOMPARE(barra()->titulo(), QStringLiteral("VESTUÁRIO"));
        voltar();
        QCOMPARE(App::telas.size(), 1);
        QVERIFY(t->isVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("MOCHILAS"));
        QPointer<MochilaTela> pagina(t);
        voltar();
        QVERIFY(!pagina && l->isVisible());
        QCOMPARE(l->mecanismo()->textoTitulo(), QStringLiteral("FAVORITOS"));
        voltar();
        QVERIFY(!l->isVisible() && menu()->isVisible());
    }

    // A search result opens as a deep link: the results are gone, the item's page stands
    // over its list; Back shows the list, then the menu.
    void resultadoDeBusca()
    {
        const Vestuario &v = App::vestuarios[2];
        PopupBusca::textoDigitado = v.nome;
        m_app->onAbrirBuscaLista();
        QPointer<BuscaLista> busca(qobject_cast<BuscaLista *>(m_app->tela("buscaLista")));
        QVERIFY(busca && busca->isVisible());
        QCOMPARE(barra()->titulo(), QStringLiteral("BUSCA"));
        ItemSlot *linha = nullptr;
        for (ItemSlot *l : busca->produtosLista)
            if (l->tipo == ItemSlot::TIPO_VESTUARIO && l->id == v.id)
                linha = l;
        QVERIFY(linha);
        busca->scroll()->setarPosicao(linha->y());
        busca->updateStateLista();
        tocar(linha, QPointF(200, 60));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!busca);
        QVERIFY(topo() && topo()->quem == 2);
        QCOMPARE(barra()->titulo(), QStringLiteral("VESTUÁRIO"));
        voltar();
        QVERIFY(App::telas.isEmpty());
        QVERIFY(lista() && lista()->isVisible());
        // The list made by the deep link opened on its combo (whose shade covers the bar).
        if (lista()->isComboVisible()) {
            BomSlot *todos = lista()->mecanismo()->combo().value(0);
            tocar(todos, QPointF(200, todos->height() / 2));
        }
        voltar();
        QVERIFY(menu()->isVisible());
        PopupBusca::textoDigitado = QString();
    }
};

QTEST_MAIN(TesteNavegacaoVestuario)
#include "tst_navegacaovestuario.moc"
