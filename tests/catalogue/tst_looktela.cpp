#include "Ambiente.h"
#include "EstadoGlobal.h"

#include "catalogue/LookTela.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"
#include "ui/LeitorImagem.h"
#include "ui/SliderFotos.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

namespace {
constexpr int W = 640;
constexpr int H = 1060;
constexpr double ALTURA = H - 157.0; // as the detail pages open it

// A plain picture of this size under "arquivos/teste/" of private storage.
void gravarFoto(const QString &nome, int w, int h)
{
    const QString caminho = Armazenamento::emPrivado(QStringLiteral("arquivos/teste/") + nome);
    QDir().mkpath(QFileInfo(caminho).path());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QVERIFY(img.save(caminho));
}

Ponto ponto(double x, double y, int nivel, const QString &foto = QStringLiteral("detalhe.png"),
            const QString &texto = QStringLiteral("Legenda"))
{
    Ponto p;
    p.x = x;
    p.y = y;
    p.nivel = nivel;
    p.fotoUrl = foto;
    p.texto = texto;
    return p;
}

Look look(const QString &foto, const QList<Ponto> &pontos)
{
    Look l;
    l.fotoUrl = foto;
    l.pontos = pontos;
    return l;
}

void esperarCarga()
{
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
} // namespace

class TesteLookTela : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;

    // The gallery as the detail pages host it: inside a screen at the top, at y 157.
    LookTela *abrir(const QList<Look> &looks)
    {
        auto *t = m_palco->raiz()->adicionar(new LookTela(ALTURA, looks, QStringLiteral("teste")));
        t->setPos(0, 157);
        esperarCarga();
        return t;
    }
    QStringList botoesVisiveis(LookTela *t) const
    {
        QStringList v;
        for (MolduraExtended *b : t->botoes)
            if (b->isVisible())
                v << b->objectName();
        return v;
    }

private slots:
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        gravarFoto(QStringLiteral("largo.png"), 400, 200);
        gravarFoto(QStringLiteral("alto.png"), 200, 800);
        gravarFoto(QStringLiteral("quadrado.png"), 300, 300);
    }
    void cleanup()
    {
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        m_ambiente.reset();
        m_estado.reset();
    }

    // The gallery builds itself once on the screen: box at 90% of the width and height,
    // 5% down; close button at the top right; close event and nothing else.
    void montagem()
    {
        auto *t = new LookTela(ALTURA, {}, QStringLiteral("teste"));
        QVERIFY(!t->isMontada());
        m_palco->raiz()->adicionar(t);
        QVERIFY(t->isMontada());
        QCOMPARE(t->bounds, QRectF(0, 0.05 * ALTURA, 0.9 * W, 0.9 * ALTURA));
        QCOMPARE(t->fundo()->boundingRect().size(), QSizeF(W, ALTURA));
        QCOMPARE(t->fechar()->x(), W - t->fechar()->width() - 25);
        QCOMPARE(t->fechar()->y(), 10.0);
        QVERIFY(t->botoes.isEmpty());
        QCOMPARE(t->slider->total(), 0);
        QVERIFY(!t->isPopupVisible());
        t->isFecharPopup(); // nothing open: nothing changes
        QVERIFY(!t->isPopupVisible() && t->fechar()->isVisible());
        QSignalSpy fechou(t, &LookTela::fechou);
        m_palco->roteador()->tocar(t->fechar()->mapToScene(QPointF(20, 20)));
        QCOMPARE(fechou.size(), 1);
        QVERIFY(t->scene()); // the host removes it
    }

    // Two looks with 2 and 3 hotspots: "link0" to "link4"; 0 and 1 on the first photo,
    // 2 to 4 on the second, none while a finger is on the slider. Hotspots at 50, 50 and
    // 0, 0 sit on the drawn photo's centre and top-left corner.
    void botoesPorFoto()
    {
        LookTela *t = abrir({look(QStringLiteral("largo.png"), {ponto(50, 50, 0), ponto(0, 0, 0)}),
                             look(QStringLiteral("quadrado.png"), {ponto(10, 20, 1), ponto(90, 90, 1), ponto(50, 0, 1)})});
        QCOMPARE(t->botoes.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(t->botoes[i]->objectName(), QStringLiteral("link%1").arg(i));
        QCOMPARE(botoesVisiveis(t), QStringList({QStringLiteral("link0"), QStringLiteral("link1")}));

        // 400 x 200 fitted into 576 x 810.3: 576 x 288, centred across the panel and in the box.
        const double fw = 0.9 * W, fh = fw / 2;
        const double fx = (W - fw) / 2, fy = 0.05 * ALTURA + (0.9 * ALTURA - fh) / 2;
        MolduraExtended *b0 = t->botoes[0], *b1 = t->botoes[1];
        QCOMPARE(b0->x() + b0->width() / 2, fx + fw / 2);
        QCOMPARE(b0->y() + b0->height() / 2, fy + fh / 2);
        QCOMPARE(b1->x() + b1->width() / 2, fx);
        QCOMPARE(b1->y() + b1->height() / 2, fy);

        // A finger down on the slider hides every "+"; the swipe settles on photo 1.
        Roteador *r = m_palco->roteador();
        const QPointF c = t->slider->mapToScene(QPointF(W / 2.0, 100));
        r->pressionar(c);
        QCOMPARE(t->nivel, -1);
        QVERIFY(botoesVisiveis(t).isEmpty());
        r->mover(c - QPointF(40, 0));
        r->mover(c - QPointF(120, 0));
        r->soltar(c - QPointF(120, 0));
        m_relogio->avancar(1000);
        QCOMPARE(t->nivel, 1);
        QCOMPARE(botoesVisiveis(t),
                 QStringList({QStringLiteral("link2"), QStringLiteral("link3"), QStringLiteral("link4")}));
        // The square photo takes the box's width on both sides.
        MolduraExtended *b2 = t->botoes[2];
        QCOMPARE(b2->x() + b2->width() / 2, (W - fw) / 2 + fw * 0.1);

        // Looks without hotspots: a plain gallery.
        t->limpar();
        QVERIFY(t->botoes.isEmpty() && t->pontos.isEmpty() && !t->slider);
        LookTela *plana = abrir({look(QStringLiteral("largo.png"), {}), look(QStringLiteral("alto.png"), {})});
        QVERIFY(plana->botoes.isEmpty());
        QCOMPARE(plana->slider->total(), 2);
    }

    // The popup photo fitted into the box (wide: its width; tall: its height; square: its
    // width on both sides), centred on the whole screen though the gallery stands at y 157;
    // the backdrop 8 around the photo, w + 16 by h + 24 + the caption.
    void popup_data()
    {
        QTest::addColumn<QString>("foto");
        QTest::addColumn<QSizeF>("tamanho");
        const double bw = 0.9 * W, bh = 0.9 * ALTURA;
        QTest::newRow("largo") << QStringLiteral("largo.png") << QSizeF(bw, bw / 2);
        QTest::newRow("alto") << QStringLiteral("alto.png") << QSizeF(bh / 4, bh);
        QTest::newRow("quadrado") << QStringLiteral("quadrado.png") << QSizeF(bw, bw);
    }
    void popup()
    {
        QFETCH(QString, foto);
        QFETCH(QSizeF, tamanho);
        const QString legenda = QStringLiteral("Tecido leve com costuras planas e bolso interno para chaves e cartões");
        LookTela *t = abrir({look(QStringLiteral("largo.png"), {ponto(50, 50, 0, foto, legenda)})});
        m_palco->roteador()->tocar(t->botoes[0]->mapToScene(QPointF(25, 25)));
        QVERIFY(t->isPopupVisible());
        esperarCarga();
        QVERIFY(t->imagem);
        QCOMPARE(t->imagem->myBitmap->sceneBoundingRect().size(), tamanho);
        const QPointF naTela = t->imagem->mapToScene(QPointF(0, 0));
        QCOMPARE(naTela.x(), (W - tamanho.width()) / 2);
        QCOMPARE(naTela.y(), (H - tamanho.height()) / 2);

        QVERIFY(t->fundoPopup()->isVisible() && t->texto()->isVisible());
        QCOMPARE(t->texto()->toPlainText(), legenda);
        const QRectF fundo = t->fundoPopup()->mapRectToScene(t->fundoPopup()->boundingRect());
        QCOMPARE(fundo.topLeft(), naTela - QPointF(8, 8));
        QCOMPARE(fundo.width(), tamanho.width() + 16);
        QCOMPARE(fundo.height(), tamanho.height() + 24 + t->texto()->boundingRect().height());
        QCOMPARE(t->texto()->textWidth(), tamanho.width() + 16 - 20);
        QCOMPARE(t->texto()->mapToScene(QPointF(0, 0)), naTela + QPointF(2, tamanho.height() + 8));

        // A press anywhere, also on the photo, closes it; the "+" shows again.
        m_palco->roteador()->pressionar(naTela + QPointF(tamanho.width() / 2, tamanho.height() / 2));
        m_palco->roteador()->soltar(naTela + QPointF(tamanho.width() / 2, tamanho.height() / 2));
        QVERIFY(!t->isPopupVisible());
        QVERIFY(!t->imagem && !t->fundoPopup()->isVisible() && !t->texto()->isVisible());
        QVERIFY(t->botoes[0]->isVisible());
    }

    // A hotspot photo that cannot be read leaves the mask alone; a press closes it as usual.
    void popupSemFoto()
    {
        LookTela *t = abrir({look(QStringLiteral("largo.png"), {ponto(50, 50, 0, QStringLiteral("falta.png"))})});
        t->montarPopup(0);
        esperarCarga();
        QVERIFY(t->isPopupVisible());
        QVERIFY(!t->fundoPopup()->isVisible());
        t->isFecharPopup();
        QVERIFY(!t->isPopupVisible());
    }
};

QTEST_MAIN(TesteLookTela)
#include "tst_looktela.moc"
