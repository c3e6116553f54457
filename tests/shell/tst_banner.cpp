#include "Ambiente.h"
#include "EstadoGlobal.h"

#include "data/Banner.h"
#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "shell/AcoesApp.h"
#include "shell/App.h"
#include "shell/BannerControle.h"
#include "shell/Main.h"
#include "ui/LeitorImagem.h"

#include <QTest>
#include <QThreadPool>

namespace {
constexpr double W = 1000;
constexpr double ALTURA = 326.1;

Banner banner(const QString &imagem, const QString &tipo = QString(), const QString &valor = QString())
{
    Banner b;
    b.imagem = imagem;
    b.tipo = tipo;
    b.valor = valor;
    return b;
}
} // namespace

class TesteBanner : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        m_estado.emplace().tela(W, 1777);
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(int(W), 1777));
        m_aberturas.clear();
        AcoesApp::abrirTela = [this](const QString &tipo, const QString &valor) { m_aberturas << tipo + QLatin1Char('/') + valor; };
        App::banners.clear();
    }
    void cleanup()
    {
        AcoesApp::abrirTela = nullptr;
        App::banners.clear();
        m_palco.reset();
        m_relogio.reset();
        m_estado.reset();
    }

    // Three banners: first, second, third, first..., 7 s each, one at a time, no cross-fade.
    void ordemETempo()
    {
        App::banners = {banner(QStringLiteral("banner-1-aurora-pro-o-seu-recorde-pessoal.png"), QStringLiteral("PRODUTO"), QStringLiteral("12")),
                        banner(QStringLiteral("banner-2-chegou-o-aurora-3.png")),
                        banner(QStringLiteral("banner-3-colecao-ritmo-de-vestuario.png"), QStringLiteral("LINK"), QStringLiteral("https://exemplo.com.br"))};
        BannerControle *b = montar();
        QCOMPARE(b->total, 3);
        QVERIFY(b->isTimerAtivo());
        QVERIFY(b->botao());

        // Each picture fits the band's height and is centred across the screen.
        QThreadPool::globalInstance()->waitForDone(5000);
        for (int i = 0; i < 3; ++i)
            QTRY_VERIFY(b->banners.at(i)->originalH > 0);
        QCOMPARE(qRound(b->banners.at(0)->height()), qRound(ALTURA));
        QCOMPARE(qRound(b->banners.at(0)->x()), qRound((W - b->banners.at(0)->width()) / 2));

        m_relogio->avancar(500);
        QVERIFY(qAbs(b->banners.at(0)->opacity() - 0.5) < 0.05);
        m_relogio->avancar(500);
        QCOMPARE(b->banners.at(0)->opacity(), 1.0);
        QCOMPARE(emVista(b), QList<int>({0}));

        // Tap during the hold: the banner on show opens its area.
        m_palco->roteador()->tocar(b->mapToScene(QPointF(500, 100)));
        QCOMPARE(m_aberturas, QStringList({"PRODUTO/12"}));

        // Turn k starts at 7 s x k: halfway through the previous fade-out the previous banner
        // is still the current one; right after, this one fades in alone.
        const QList<int> esperado = {1, 2, 0, 1};
        qint64 t = 1000;
        for (int k = 1; k <= esperado.size(); ++k) {
            const int i = esperado.at(k - 1);
            m_relogio->avancar(7000 * k - 500 - t);
            t = 7000 * k - 500;
            QCOMPARE(b->corrente, esperado.value(k - 2, 0));
            m_relogio->avancar(600);
            t += 600;
            QCOMPARE(b->corrente, i);
            QCOMPARE(emVista(b), QList<int>({i}));
            // Fitted although it loaded while hidden.
            QCOMPARE(qRound(b->banners.at(i)->height()), qRound(ALTURA));
            // The tap area follows the banner on show.
            QCOMPARE(b->botao()->isVisible(), i != 1);
        }
    }

    void pausaEReinicio()
    {
        App::banners = {banner(QStringLiteral("banner-1-aurora-pro-o-seu-recorde-pessoal.png")),
                        banner(QStringLiteral("banner-2-chegou-o-aurora-3.png")),
                        banner(QStringLiteral("banner-3-colecao-ritmo-de-vestuario.png"))};
        BannerControle *b = montar();
        QVERIFY(!b->botao()); // no banner names an area
        m_relogio->avancar(14500); // the third fades in
        QCOMPARE(b->corrente, 2);
        m_relogio->avancar(6000); // into its fade-out
        b->pausar();
        QVERIFY(!b->isTimerAtivo());
        QVERIFY(emVista(b).isEmpty());
        m_relogio->avancar(20000); // a cancelled fade-out does not advance the rotation
        QCOMPARE(b->corrente, 2);
        QVERIFY(emVista(b).isEmpty());
        b->reiniciar();
        QCOMPARE(b->corrente, 0);
        QCOMPARE(emVista(b), QList<int>({0}));
        QCOMPARE(b->banners.at(0)->opacity(), 0.0);
        m_relogio->avancar(1000);
        QCOMPARE(b->banners.at(0)->opacity(), 1.0);

        // A rebuild from a new list.
        App::banners = {banner(QStringLiteral("banner-4-mochilas-para-a-trilha.png"), QStringLiteral("MOCHILA"))};
        b->limpar();
        QCOMPARE(b->total, 0);
        QVERIFY(b->banners.isEmpty());
        b->iniciar(ALTURA);
        QCOMPARE(b->total, 1);
        QVERIFY(b->botao());
        QVERIFY(!b->isTimerAtivo()); // a single banner stays
        m_relogio->avancar(30000);
        QCOMPARE(emVista(b), QList<int>({0}));
        QCOMPARE(b->banners.at(0)->opacity(), 1.0);
    }

    void listaVaziaOuImagemAusente()
    {
        BannerControle *b = montar();
        QCOMPARE(b->total, 0);
        QVERIFY(!b->isTimerAtivo());
        QVERIFY(!b->botao());
        b->limpar();

        // A picture that cannot be loaded still takes its 7 s and its tap opens its area.
        App::banners = {banner(QStringLiteral("nao-existe.png"), QStringLiteral("LIGA")),
                        banner(QStringLiteral("banner-2-chegou-o-aurora-3.png"))};
        b->iniciar(ALTURA);
        m_relogio->avancar(3000);
        QCOMPARE(b->corrente, 0);
        m_palco->roteador()->tocar(b->mapToScene(QPointF(500, 100)));
        QCOMPARE(m_aberturas, QStringList({"LIGA/"}));
        m_relogio->avancar(4100);
        QCOMPARE(b->corrente, 1);
    }

private:
    BannerControle *montar()
    {
        auto *b = m_palco->raiz()->adicionar(new BannerControle());
        b->setPos(0, 72);
        b->iniciar(ALTURA);
        return b;
    }
    static QList<int> emVista(const BannerControle *b)
    {
        QList<int> l;
        for (int i = 0; i < b->banners.size(); ++i) {
            if (b->banners.at(i) && b->banners.at(i)->isVisible())
                l << i;
        }
        return l;
    }

    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QStringList m_aberturas;
};

QTEST_MAIN(TesteBanner)
#include "tst_banner.moc"
