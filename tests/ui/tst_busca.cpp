#include "EstadoGlobal.h"

#include "plataforma/Animacao.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Dispositivo.h"
#include "plataforma/Palco.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/AutoComplete.h"
#include "ui/PopupBusca.h"
#include "ui/TextfieldPrompt.h"
#include "plataforma/Arte.h"

#include <QLineEdit>

#include <QGraphicsView>
#include <QTest>

namespace {
constexpr double W = 1000;
constexpr double H = 1777;
} // namespace

class TesteBusca : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        m_estado.emplace().tela(W, H);
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
        Main::isIOS = false;
        Main::isPhone = true;
        Dispositivo::atual().isTecladoVirtual = true; // the shift for the soft keyboard is tested
        m_app = m_palco->raiz()->adicionar(new App());
        App::isAppDeslocado = false;
        App::tags = ConjuntoTags();
        PopupBusca::textoDigitado = QString();
    }
    void cleanup()
    {
        m_estado.reset();
        m_palco.reset();
        m_relogio.reset();
    }

    // Inert until on the display; then one change and NA_TELA, the prompt over a blank input.
    void promptENaTela()
    {
        auto *t = new TextfieldPrompt(QStringLiteral("CÓDIGO DO TICKET"), 500);
        QStringList eventos;
        connect(t, &TextfieldPrompt::evento, this, [&](const EventoGenerico &e) { eventos << e.type; });
        QVERIFY(!t->isMontado());
        m_palco->raiz()->adicionar(t);
        QVERIFY(t->isMontado());
        QCOMPARE(eventos, QStringList({EventoGenerico::CHANGE, TextfieldPrompt::NA_TELA}));
        QVERIFY(t->isPromptVisivel());

        t->setText(QStringLiteral("   "));
        QVERIFY(t->isPromptVisivel());
        t->setText(QStringLiteral("AB12"));
        QVERIFY(!t->isPromptVisivel());
        QCOMPARE(t->getTextField()->caretIndex(), 4);
        QCOMPARE(eventos.size(), 2); // setText reports no edit

        // A tap into the blank input hides the prompt and shifts the app up.
        t->setText(QString());
        m_palco->roteador()->tocar(t->getTextField()->mapToScene(QPointF(250, 20)));
        QVERIFY(!t->isPromptVisivel());
        QVERIFY(App::isAppDeslocado);
        QCOMPARE(m_app->y(), -H * 0.3);
        // A release elsewhere puts it back and shows the prompt again.
        m_palco->roteador()->tocar(QPointF(500, 1500));
        QVERIFY(t->isPromptVisivel());
        QVERIFY(!App::isAppDeslocado);
        QCOMPARE(m_app->y(), 0.0);
        t->limpar();
        App::isAppDeslocado = true;
        m_palco->roteador()->tocar(QPointF(500, 1500));
        QVERIFY(App::isAppDeslocado); // no longer listening
    }

    void buscaConfirmaECancela()
    {
        auto *p = m_palco->raiz()->adicionar(new PopupBusca(PopupBusca::MODO_MENU_PRINCIPAL));
        QStringList eventos;
        connect(p, &PopupBusca::evento, this, [&](const EventoGenerico &e) { eventos << e.type; });
        QCOMPARE(p->alphaBuscar(), 0.3);
        QVERIFY(p->autoComplete);

        m_palco->roteador()->tocar(QPointF(W - 30, 30)); // blank: nothing
        QVERIFY(eventos.isEmpty());
        QVERIFY(PopupBusca::textoDigitado.isNull());

        p->setText(QStringLiteral(" Aurora 3 "));
        QCOMPARE(p->alphaBuscar(), 1.0);
        m_palco->roteador()->tocar(QPointF(W - 30, 30));
        QCOMPARE(eventos, QStringList({EventoGenerico::COMPLETE}));
        QCOMPARE(PopupBusca::textoDigitado, QStringLiteral(" Aurora 3 "));

        m_palco->roteador()->tocar(QPointF(30, 30));
        QCOMPARE(eventos, QStringList({EventoGenerico::COMPLETE, EventoGenerico::CANCEL}));
    }

    // Suggestions from the second character: every keyword containing the text in any case,
    // in lower case, in the set's order.
    void sugestoes_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("oferta");
        QTest::newRow("um caractere") << "a" << QStringList();
        QTest::newRow("maiusculas") << "AU" << QStringList({"aurora", "aurora pro", "aurora"});
        QTest::newRow("no meio") << "ri" << QStringList({"trilha"});
        QTest::newRow("nenhuma") << "zz" << QStringList();
        QTest::newRow("brancos contam") << "a p" << QStringList({"aurora pro"});
        QTest::newRow("dois brancos") << "  " << QStringList();
    }
    void sugestoes()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, oferta);
        for (const char *p : {"Aurora", "aurora pro", "Rajada", "TRILHA", "amortecimento", "AURORA"})
            App::tags.adicionar(QString::fromUtf8(p));
        auto [p, vista] = abrirBarra();
        QLineEdit *e = p->campo->getTextField()->campo();
        QTest::keyClicks(e, digitado);
        QCOMPARE(p->campo->getText(), digitado);
        QCOMPARE(p->autoComplete->sugestoes(), oferta);
        QCOMPARE(p->autoComplete->isAberto(), !oferta.isEmpty());
        QCOMPARE(p->autoComplete->scroll->isVisible(), !oferta.isEmpty());
        if (!oferta.isEmpty()) {
            // Shown in lower case, each followed by a blank.
            QCOMPARE(p->autoComplete->container->toPlainText(), oferta.join(QStringLiteral(" \n")) + QLatin1Char(' '));
        }
        delete vista;
    }

    // A tap on a suggestion fills the input with it and closes the box; no edit follows.
    void escolherSugestao()
    {
        App::tags.adicionar(QStringLiteral("Aurora"));
        App::tags.adicionar(QStringLiteral("Aurora PRO"));
        auto [p, vista] = abrirBarra();
        int mudancas = 0;
        connect(p->campo, &TextfieldPrompt::evento, this, [&](const EventoGenerico &e) { mudancas += e.type == EventoGenerico::CHANGE; });
        QTest::keyClicks(p->campo->getTextField()->campo(), QStringLiteral("ro"));
        QCOMPARE(mudancas, 2);
        QCOMPARE(p->alphaBuscar(), 1.0);
        Texto *caixa = p->autoComplete->container;
        // The second line: a release there keeps the app where it is.
        const QPointF segunda = caixa->mapToScene(QPointF(caixa->boundingRect().width() / 2, 45));
        m_palco->roteador()->tocar(segunda);
        QCOMPARE(p->campo->getText(), QStringLiteral("aurora pro"));
        QVERIFY(!p->autoComplete->isAberto());
        QCOMPARE(mudancas, 2);
        QCOMPARE(p->alphaBuscar(), 1.0);

        // Pre-filling shows no suggestions; Enter searches and puts the app back although
        // the bar never shifts it.
        p->setText(QStringLiteral("Aur"));
        QVERIFY(!p->autoComplete->isAberto());
        QStringList eventos;
        connect(p, &PopupBusca::evento, this, [&](const EventoGenerico &e) { eventos << e.type; });
        App::isAppDeslocado = true;
        QTest::keyClick(p->campo->getTextField()->campo(), Qt::Key_Return);
        QCOMPARE(eventos, QStringList({EventoGenerico::COMPLETE}));
        QCOMPARE(PopupBusca::textoDigitado, QStringLiteral("Aur"));
        QVERIFY(!App::isAppDeslocado);
        delete vista;
    }

    // The bar of the results screen: no back button, no backdrop, never cancels.
    void modoTelaBusca()
    {
        auto *p = m_palco->raiz()->adicionar(new PopupBusca(PopupBusca::MODO_TELA_BUSCA, false));
        QStringList eventos;
        connect(p, &PopupBusca::evento, this, [&](const EventoGenerico &e) { eventos << e.type; });
        QVERIFY(!p->filho<QGraphicsObject>(QStringLiteral("_voltarBTN"))->isVisible());
        QVERIFY(!p->filho<QGraphicsObject>(QStringLiteral("_voltarMC"))->isVisible());
        QVERIFY(!p->filho<QGraphicsObject>(QStringLiteral("_mascara"))->isVisible());
        QCOMPARE(p->campo->x(), 10.0);
        QCOMPARE(p->campo->larguraLabel, W - 20 - 72);
        m_palco->roteador()->tocar(QPointF(30, 30));
        QVERIFY(eventos.isEmpty());
        p->setText(QStringLiteral("   "));
        QCOMPARE(p->alphaBuscar(), 0.3);
    }

    // Releases on another input or on a button: only a text field keeps focus and place.
    void soltarForaDoCampo()
    {
        auto *t = m_palco->raiz()->adicionar(new TextfieldPrompt(QStringLiteral("Nome"), 400));
        auto *outro = m_palco->raiz()->adicionar(new TextfieldPrompt(QStringLiteral("Sobrenome"), 400, false));
        outro->setY(300);
        auto *botao = m_palco->raiz()->adicionar(Forma::retangulo(0, 600, 200, 80, Qt::blue));
        QGraphicsView vista(m_palco->cena());
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        t->setarFoco();
        App::isAppDeslocado = true;
        QVERIFY(t->getTextField()->temFoco());
        m_palco->roteador()->tocar(outro->getTextField()->mapToScene(QPointF(100, 20)));
        QVERIFY(App::isAppDeslocado); // a release on a text field keeps the place and the focus
        QVERIFY(t->getTextField()->temFoco());
        m_palco->roteador()->tocar(botao->mapToScene(QPointF(100, 640)));
        QVERIFY(!App::isAppDeslocado);
        QVERIFY(!t->getTextField()->temFoco());
    }

private:
    std::unique_ptr<RelogioVirtual> m_relogio;
    // A search bar on the stage, seen through a window so that the input takes keys and focus.
    std::pair<PopupBusca *, QGraphicsView *> abrirBarra()
    {
        auto *p = m_palco->raiz()->adicionar(new PopupBusca(PopupBusca::MODO_MENU_PRINCIPAL));
        auto *vista = new QGraphicsView(m_palco->cena());
        vista->show();
        if (!QTest::qWaitForWindowExposed(vista))
            qWarning("janela não exposta");
        p->campo->setarFoco();
        return {p, vista};
    }

    std::unique_ptr<Palco> m_palco;
    App *m_app = nullptr;
};

QTEST_MAIN(TesteBusca)
#include "tst_busca.moc"
