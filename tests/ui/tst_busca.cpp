#include "plataforma/Animacao.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Palco.h"
#include "shell/AcoesApp.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/AutoComplete.h"
#include "ui/PopupBusca.h"
#include "ui/TextfieldPrompt.h"

#include <QGraphicsView>
#include <QTest>

namespace {
constexpr double W = 1000;
constexpr double H = 1777;
} // namespace

class TesteBusca : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Main::fullW = W;
        Main::fullH = H;
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
        m_deslocamentos.clear();
        AcoesApp::deslocar = [this](QGraphicsObject *alvo) { m_deslocamentos << (alvo ? QStringLiteral("alvo") : QStringLiteral("volta")); };
        App::tags = ConjuntoTags();
        PopupBusca::textoDigitado = QString();
    }
    void cleanup()
    {
        AcoesApp::deslocar = nullptr;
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
        QCOMPARE(m_deslocamentos, QStringList({"alvo"}));
        // A release elsewhere puts it back and shows the prompt again.
        m_palco->roteador()->tocar(QPointF(500, 1500));
        QVERIFY(t->isPromptVisivel());
        QCOMPARE(m_deslocamentos, QStringList({"alvo", "volta"}));
        t->limpar();
        m_palco->roteador()->tocar(QPointF(500, 1500));
        QCOMPARE(m_deslocamentos.size(), 2);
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

private:
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QStringList m_deslocamentos;
};

QTEST_MAIN(TesteBusca)
#include "tst_busca.moc"
