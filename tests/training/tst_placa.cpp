// The objectives placard on the animation clock, over a running Main, and the badge
// picture against a loopback content server.

#include "Ambiente.h"
#include "PeerRede.h"

#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "training/ObjetivoPlaca.h"
#include "plataforma/Som.h"
#include "training/SomObjetivo.h"
#include "training/ThumbObjetivo.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {
QByteArray png(QColor cor)
{
    QImage img(40, 30, QImage::Format_ARGB32);
    img.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

Objetivo registro(int id, const QString &logo = QString(), bool medalha = false)
{
    Objetivo o;
    o.id = id;
    o.titulo = QStringLiteral("Objetivo %1").arg(id);
    if (!logo.isNull())
        o.badgeLogo = logo;
    o.isMedalha = medalha;
    return o;
}
} // namespace

class TestePlaca : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QPointer<Main> m_main;

    ObjetivoPlaca *placa() const { return qobject_cast<ObjetivoPlaca *>(m_main->objetivoPlaca()); }
    void tocarEm(QPointF palco) { m_palco->roteador()->tocar(palco); }

private slots:
    void initTestCase()
    {
        Som::silencioso = true;
        Main::fabricaPlaca = [] { return new ObjetivoPlaca; };
        Main::idleTime = 800;
    }
    void init()
    {
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(450, 800));
        Main::appSize = Main::guiSize;
        m_main = new Main(m_palco.get());
        for (int i = 0; i < 10 && !m_main->isRodando(); ++i)
            QCoreApplication::processEvents();
        QVERIFY(m_main->isRodando());
        Som::tocados.clear();
    }
    void cleanup()
    {
        m_palco.reset();
        m_relogio.reset();
        m_ambiente.reset();
        Enderecos::definirConteudo(QString());
    }

    // Stored picture: in at 2-3 s, out at 8-9 s; one still to download: 10-11 s and 16-17 s.
    void tempos_data()
    {
        QTest::addColumn<bool>("guardado");
        QTest::newRow("stored") << true;
        QTest::newRow("downloading") << false;
    }
    void tempos()
    {
        QFETCH(bool, guardado);
        if (guardado)
            QVERIFY(Armazenamento::gravarAtomico(Armazenamento::emPrivado("vurivo/badge/a.png"), png(Qt::red)));
        else
            Enderecos::definirConteudo(urlRecusada());
        m_main->showObjetivoPlaca(registro(1, "a.png"));
        ObjetivoPlaca *p = placa();
        QVERIFY(p && p->isVisible() && p->isAnimando);
        const int inicio = guardado ? 2000 : 10000;
        const int fim = guardado ? 8000 : 16000;
        m_relogio->avancar(inicio - 50);
        QCOMPARE(p->opacity(), 0.0);
        QVERIFY(!Roteador::mouseEnabled(m_main->holder()));
        QCOMPARE(Som::tocados.count(SomObjetivo::ARQUIVO), 0);
        m_relogio->avancar(100);
        QVERIFY(Roteador::mouseEnabled(m_main->holder()));
        QCOMPARE(Som::tocados.count(SomObjetivo::ARQUIVO), 1);
        m_relogio->avancar(1000);
        QCOMPARE(p->opacity(), 1.0);
        QVERIFY(p->isOuvindoToque());
        m_relogio->avancar(fim - inicio - 1100);
        QCOMPARE(p->opacity(), 1.0);
        m_relogio->avancar(1100);
        QVERIFY(!p->isVisible());
        QVERIFY(!p->isAnimando);
        QVERIFY(!Roteador::mouseEnabled(m_main->holder()));
        // The card was fitted into 90% x 80% of the screen and centred.
        QVERIFY(p->width() <= Main::fullW * 0.9 + 0.5 && p->height() <= Main::fullH * 0.8 + 0.5);
        QCOMPARE(p->badge()->width(), ObjetivoPlaca::LADO_BADGE * p->scale());
        // Placed on the 520 x 600 card itself, not on its outline's wider box: centred
        // across, its centre at 57 % of the height.
        QCOMPARE(p->badge()->pos(), QPointF(155, 237));
    }

    // Three in a row, in order; a tap before the fade in reaches the app and keeps the
    // card; a tap beside the card after it dismisses it (and still reaches the app) and
    // the next one begins at once.
    void filaEToque()
    {
        App *app = m_main->app();
        auto *alvo = app->adicionar(Forma::retangulo(0, 0, Main::fullW, Main::fullH, Qt::white), "alvoTeste");
        alvo->setZValue(1000); // above the login screen that start-up opens
        int toquesApp = 0;
        m_palco->roteador()->ouvir(alvo, Roteador::CLICK, this, [&toquesApp](EventoToque &) { ++toquesApp; });
        m_main->showObjetivoPlaca(registro(1));
        m_main->showObjetivoPlaca(registro(2, QString(), true));
        m_main->showObjetivoPlaca(registro(3));
        ObjetivoPlaca *p = placa();
        QCOMPARE(p->lista.size(), 2);
        QCOMPARE(p->titulo()->quadroAtual(), 1);
        const QPointF centro = p->mapToScene(Exibicao::limitesLocais(p).center());
        const QPointF fora = p->mapToScene(QPointF(-5, -5));
        m_relogio->avancar(1000);
        tocarEm(centro);
        QCOMPARE(toquesApp, 1);
        QVERIFY(p->isAnimando);
        QCOMPARE(p->atual().id, 1);
        m_relogio->avancar(2100); // fully in
        tocarEm(fora);
        QCOMPARE(toquesApp, 2);
        QCOMPARE(p->atual().id, 2);
        QVERIFY(p->isAnimando);
        QCOMPARE(p->opacity(), 0.0);
        QCOMPARE(p->titulo()->quadroAtual(), 2);
        m_relogio->avancar(9100);
        QCOMPARE(p->atual().id, 3);
        QCOMPARE(p->titulo()->quadroAtual(), 1);
        m_relogio->avancar(9100);
        QVERIFY(!p->isAnimando);
        QVERIFY(p->lista.isEmpty());
    }

    // The title's box grows with the text up to 64.9 units, centred on its line.
    void caixaDoTitulo()
    {
        Objetivo o = registro(1);
        o.titulo = QString("Um título muito longo que ocupa três linhas inteiras no cartão do objetivo").repeated(2);
        m_main->showObjetivoPlaca(o);
        ObjetivoPlaca *p = placa();
        const QRectF caixa = p->caixaMensagem()->caminho().boundingRect();
        QCOMPARE(caixa.height(), ObjetivoPlaca::ALTURA_MAX_MENSAGEM);
        QCOMPARE(p->caixaMensagem()->y() + caixa.height() / 2, ObjetivoPlaca::LINHA_MENSAGEM);
    }

    // Pictures from the content server: badge/ and medalha/ apart for one name; one
    // download for two thumbs; never again once stored; a traversal name or an HTML page
    // stored nowhere.
    void badges()
    {
        PeerRede peer;
        Enderecos::definirConteudo(peer.base());
        peer.responder("/uploads/badge/x.png", {200, png(Qt::red), {}, 100});
        peer.responder("/uploads/medalha/x.png", 200, png(Qt::blue));
        peer.responder("/uploads/badge/pagina.png", 200, "<html>não encontrado</html>");
        ThumbObjetivo a, b, c, d, e;
        a.configurar(registro(1, "x.png"));
        b.configurar(registro(2, "x.png"));
        c.configurar(registro(3, "x.png", true));
        d.configurar(registro(4, "../../login.xml"));
        e.configurar(registro(5, "pagina.png"));
        QCOMPARE(a._foto, "/badge/x.png");
        QCOMPARE(c._foto, "/medalha/x.png");
        QVERIFY(d._foto.isEmpty() && !d.isBaixando() && d.isPlaceholder());
        ThumbObjetivo branco;
        branco.configurar(registro(8, " \n"));
        QVERIFY(branco._foto.isEmpty() && !branco.isBaixando());
        QVERIFY(a.isBaixando() && b.isBaixando());
        QTRY_VERIFY(!a.isBaixando() && !b.isBaixando() && !c.isBaixando() && !e.isBaixando());
        QCOMPARE(peer.pedidos("/uploads/badge/x.png").size(), 1);
        QCOMPARE(peer.pedidos().size(), 3);
        QVERIFY(QImage(a.caminhoArquivo()).pixelColor(1, 1) == QColor(Qt::red));
        QVERIFY(QImage(c.caminhoArquivo()).pixelColor(1, 1) == QColor(Qt::blue));
        QVERIFY(!QFile::exists(Armazenamento::emPrivado("vurivo/badge/pagina.png")));
        QVERIFY(e.isPlaceholder());
        QTRY_VERIFY(a.imagem() && a.imagem()->isVisible());
        QCOMPARE(a.imagem()->scale(), ThumbObjetivo::LADO / 30); // shorter side 90
        ThumbObjetivo f;
        f.configurar(registro(6, "x.png"));
        QVERIFY(!f.isBaixando());
        QTest::qWait(50);
        QCOMPARE(peer.pedidos().size(), 3);

        // limpar aborts a download: the placeholder, and nothing stored.
        peer.responder("/uploads/badge/lento.png", {200, png(Qt::green), {}, 2000});
        ThumbObjetivo g;
        g.configurar(registro(7, "lento.png"));
        QVERIFY(peer.esperarPedidos(4));
        g.limpar();
        QVERIFY(!g.isBaixando() && g.isPlaceholder() && g._foto.isEmpty());
        QTest::qWait(100);
        QVERIFY(!QFile::exists(Armazenamento::emPrivado("vurivo/badge/lento.png")));
    }
};

QTEST_MAIN(TestePlaca)
#include "tst_placa.moc"
