/*
 * Checks the geometry, text and tap targets of the small interface widgets, with expected values
 * worked out from a fixed 500 by 900 stage. Qt Test calls init before and cleanup after each test
 * function and each data row, so the global state and the Palco are rebuilt every time. The bars
 * are measured as free-standing objects, while widgets that take taps are first added to the stage
 * root and then tapped through its Roteador. Inner parts are looked up by object name, such as
 * "_fundo" or "_titulo", so renaming a child in a widget breaks these tests.
 */
#include "EstadoGlobal.h"

#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"
#include "ui/BarraCarregando.h"
#include "ui/BarraVida.h"
#include "ui/Botao.h"
#include "ui/BotaoEnciclopedia.h"
#include "ui/CategoriaSlot.h"
#include "ui/ComboSimplesSlot.h"
#include "ui/Porcentagem.h"

#include <QTest>

#include <cmath>

namespace {
// Whole numbers, because init casts both to int for the Palco; a fraction would make the stage
// differ from the widths expected below.
constexpr double W = 500;
constexpr double H = 900;

// Scene point at the middle of an item's own limits, used as the spot to tap.
QPointF centro(const QGraphicsItem *i) { return i->mapToScene(Exibicao::limitesLocais(i).center()); }
// Bounding rectangle in the parent's coordinates, so the item's position and any scale count;
// siblings can then be compared edge to edge.
QRectF noPai(const QGraphicsItem *i) { return i->mapRectToParent(i->boundingRect()); }
} // namespace

class TesteWidgets : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        // The global state comes first and the stage is built on top of it; cleanup takes them
        // down in the reverse order.
        m_estado.emplace().tela(W, H);
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
    }
    void cleanup()
    {
        m_palco.reset();
        m_estado.reset();
    }

    // The current index counts from zero, so the expected share is (corrente + 1) / total: 0 of 4
    // gives 25%. The text drops the fraction of a percent while fracao keeps it, so 1 of 3 reads
    // "66%" with a bar at 2/3.
    void barraCarregando_data()
    {
        QTest::addColumn<int>("corrente");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("fracao");
        QTest::newRow("0 de 1") << 0 << 1 << "100%" << 1.0;
        QTest::newRow("1 de 3") << 1 << 3 << "66%" << 2.0 / 3;
        QTest::newRow("2 de 3") << 2 << 3 << "100%" << 1.0;
        QTest::newRow("0 de 4") << 0 << 4 << "25%" << 0.25;
        QTest::newRow("3 de 4") << 3 << 4 << "100%" << 1.0;
        // The cases a floating-point percentage reads one short.
        QTest::newRow("28 de 100") << 28 << 100 << "29%" << 0.29;
        QTest::newRow("56 de 100") << 56 << 100 << "57%" << 0.57;
        QTest::newRow("57 de 100") << 57 << 100 << "58%" << 0.58;
        QTest::newRow("28 de 50") << 28 << 50 << "58%" << 0.58;
        // Byte counts of a photo download: the product must not overflow.
        QTest::newRow("metade de 100 MB") << 49999999 << 100000000 << "50%" << 0.5;
        // Adding one still fits a 32-bit int, but 2000000001 times 100 is about 200 billion and
        // needs a wider type.
        QTest::newRow("2 GB quase todos") << 2000000000 << 2000000001 << "100%" << 1.0;
    }

    void barraCarregando()
    {
        QFETCH(int, corrente);
        QFETCH(int, total);
        QFETCH(QString, texto);
        QFETCH(double, fracao);
        BarraCarregando b;
        b.zerar();
        b.update(corrente, total);
        QCOMPARE(b.texto(), texto);
        QCOMPARE(b.filho<Texto>("_texto")->text(), texto);
        QCOMPARE(b.fracao(), fracao);
        // The full bar is three quarters of the stage, 375, so a quarter done is 93.75 wide.
        QCOMPARE(Exibicao::largura(b.filho<Forma>("_barra")), W * 0.75 * fracao);
        // The text's right edge stays on the background's.
        QCOMPARE(noPai(b.filho<Texto>("_texto")).right(), noPai(b.filho<Forma>("_fundo")).right());
    }

    void barraCarregandoEstados()
    {
        BarraCarregando b;
        const double w = W * 0.75;
        // Measured on the path itself, so that a stroke's width does not enter the result: all
        // three parts start at 0 and span the same 375.
        for (const char *nome : {"_fundo", "_borda", "_barra"}) {
            auto *f = b.filho<Forma>(QString::fromLatin1(nome));
            QCOMPARE(f->mapRectToParent(f->caminho().boundingRect()).left(), 0.0);
            QCOMPARE(f->mapRectToParent(f->caminho().boundingRect()).width(), w);
        }
        // Full until the first zerar or update, with "0%".
        QCOMPARE(b.texto(), QStringLiteral("0%"));
        QCOMPARE(b.fracao(), 1.0);
        b.zerar();
        QCOMPARE(b.fracao(), 0.0);
        QCOMPARE(b.texto(), QStringLiteral("0%"));
        // Index 1 of 4 is the second step, hence 50% and not 25%.
        b.update(1, 4);
        QCOMPARE(b.texto(), QStringLiteral("50%"));
        // A total of 0 leaves bar and text as they were.
        b.update(3, 0);
        QCOMPARE(b.texto(), QStringLiteral("50%"));
        QCOMPARE(b.fracao(), 0.5);
        b.zerar();
        QCOMPARE(b.texto(), QStringLiteral("0%"));
        QCOMPARE(b.fracao(), 0.0);
        // The text has just gone from "50%" to the shorter "0%", so this holds only if it is
        // aligned again after the change.
        QCOMPARE(noPai(b.filho<Texto>("_texto")).right(), w);
    }

    // The bar keeps its full width throughout and the mask alone grows: 50 percent of 300 gives
    // 150. Setting the size empties the mask, even when the size is unchanged, so setPorcentagem
    // has to come after setTamanho.
    void barraVida()
    {
        BarraVida v;
        v.setTamanho(300);
        QCOMPARE(v.larguraMascara(), 0.0);
        QCOMPARE(Exibicao::largura(v.filho<Forma>("_fundo")), 300.0);
        QCOMPARE(v.filho<Forma>("_barra")->boundingRect().width(), 300.0);
        v.setPorcentagem(50);
        QCOMPARE(v.larguraMascara(), 150.0);
        // The bar shows only where the mask covers it.
        QCOMPARE(Exibicao::largura(&v), 300.0);
        // Both conditions are needed: the clip flag acts only on the mask's descendants, so a bar
        // outside it, or a mask without the flag, would show all 300 at 50 percent.
        QCOMPARE(v.filho<Forma>("_barra")->parentItem(), v.filho<Forma>("_mascara"));
        QVERIFY(v.filho<Forma>("_mascara")->flags() & QGraphicsItem::ItemClipsChildrenToShape);
        v.setPorcentagem(100);
        QCOMPARE(v.larguraMascara(), 300.0);
        v.setTamanho(300);
        QCOMPARE(v.larguraMascara(), 0.0);
        v.setTamanho(120);
        v.setPorcentagem(25);
        QCOMPARE(v.larguraMascara(), 30.0);
    }

    // The mask is 53 wide when full, so 500 of 1000 gives 26.5. Here the position is taken as it
    // is, without the extra step BarraCarregando adds, and a length of zero keeps the last width.
    void porcentagem()
    {
        Porcentagem p;
        QCOMPARE(p.larguraMascara(), 0.0);
        p.update(500, 1000);
        QCOMPARE(p.larguraMascara(), 26.5);
        p.update(10, 0); // no length given
        QCOMPARE(p.larguraMascara(), 26.5);
        p.update(1000, 1000);
        QCOMPARE(p.larguraMascara(), 53.0);
    }

    void botaoCresceComOTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("uma linha") << "INICIAR";
        QTest::newRow("três linhas") << "Amortecimento em gel na entressola e no calcanhar, com placa de propulsão em "
                                        "fibra de carbono e cabedal em malha respirável de <b>alta</b> resistência";
    }

    void botaoCresceComOTexto()
    {
        QFETCH(QString, texto);
        auto *b = m_palco->raiz()->adicionar(new Botao());
        b->configurar(texto, Botao::SETA);
        auto *fundo = b->filho<Forma>("_fundo");
        auto *titulo = b->filho<Texto>("_titulo");
        auto *icone = b->filho<MolduraExtended>("_icone");
        const QRectF rf = noPai(fundo);
        QCOMPARE(rf.width(), W);
        QCOMPARE(noPai(b->filho<Forma>("_botao")), rf);
        QCOMPARE(icone->x(), W - icone->width() - 10);
        QCOMPARE(titulo->pos(), QPointF(Botao::TITULO_X, Botao::TITULO_Y));
        // The title takes the room left by the icon: it starts at TITULO_X and ends 20 short of
        // the icon, which itself stops 10 short of the right edge. Longer text must therefore wrap
        // and make the row taller.
        QCOMPARE(titulo->boundingRect().width(), icone->x() - titulo->x() - 20);
        // The same margin above and below the text, the icon centred on the row.
        QCOMPARE(rf.height() - (titulo->y() + titulo->boundingRect().height()), titulo->y());
        QCOMPARE(icone->y() + icone->height() / 2, rf.height() / 2);
        const QFontMetricsF fm(titulo->font());
        // Rounded, since the text box need not be an exact multiple of the line spacing.
        const int linhas = qRound(titulo->boundingRect().height() / fm.lineSpacing());
        // The length tells the two data rows apart: "INICIAR" has 7 characters, the other text far
        // more than 40.
        if (texto.size() > 40)
            QVERIFY(linhas >= 3);
        else
            QCOMPARE(linhas, 1);

        // The title takes no tap: the row's hit button does, over the whole row.
        QCOMPARE(m_palco->roteador()->alvoEm(centro(titulo)), b->filho<Forma>("_botao"));
        int toques = 0;
        // The listener sits on the Botao while the hit item is its child "_botao", so the count
        // also shows that a click travels up to the parent.
        m_palco->roteador()->ouvir(b, Roteador::CLICK, this, [&](EventoToque &) { ++toques; });
        m_palco->roteador()->tocar(centro(titulo));
        m_palco->roteador()->tocar(centro(icone));
        QCOMPARE(toques, 2);
    }

    void botaoIcones()
    {
        Botao b;
        b.configurar(QStringLiteral("Cabedal em couro"), Botao::CORRETO_CINZA);
        QCOMPARE(b.icone(), Botao::CORRETO_CINZA);
        // SETA has to stay last, because the check after the unknown code expects it to be the
        // icon still set.
        for (int codigo : {Botao::CORRETO_VERDE, Botao::INCORRETO, Botao::SETA}) {
            b.setIcon(codigo);
            QCOMPARE(b.icone(), codigo);
        }
        b.setIcon(9); // no drawing of its own: the icon stays
        QCOMPARE(b.icone(), Botao::SETA);
        // Each code shows one drawing.
        auto *icone = b.filho<MolduraExtended>("_icone");
        b.setIcon(Botao::INCORRETO);
        // Counts the visible children after several changes of icon, so a drawing left showing
        // from an earlier code would raise the total above one.
        int visiveis = 0;
        for (QGraphicsItem *f : icone->childItems())
            visiveis += f->isVisible();
        QCOMPARE(visiveis, 1);
    }

    void bannerDaEnciclopedia_data()
    {
        QTest::addColumn<bool>("isBotao");
        QTest::addColumn<QString>("alvo");
        QTest::newRow("sem botão: o fundo") << false << "_fundoEnciclopedia";
        QTest::newRow("com botão") << true << "_botao";
    }

    void bannerDaEnciclopedia()
    {
        QFETCH(bool, isBotao);
        QFETCH(QString, alvo);
        auto *b = new BotaoEnciclopedia(QStringLiteral("MAIS INFORMAÇÕES AQUI"), QStringLiteral("ENCICLOPÉDIA TREVANTA"), 0,
                                        300, isBotao);
        QCOMPARE(b->y(), 300.0);
        // Building the banner only stores its texts and position; the layout happens when it is
        // added to the stage.
        QVERIFY(!b->isDiagramado());
        m_palco->raiz()->adicionar(b);
        QVERIFY(b->isDiagramado());
        QCOMPARE(b->titulo, b->filho<Texto>("_titulo"));
        QCOMPARE(b->titulo->text(), QStringLiteral("MAIS INFORMAÇÕES AQUI"));
        auto *sub = b->filho<Texto>("_subtitulo");
        QCOMPARE(sub->text(), QStringLiteral("ENCICLOPÉDIA TREVANTA"));
        QCOMPARE(noPai(b->filho<Forma>("_fundoEnciclopedia")).width(), W);
        QCOMPARE(noPai(b->filho<Forma>("_botao")).width(), W);
        // The hit button has its full width in both cases and only its visibility changes. Hidden,
        // it takes no tap, and the release lands on the background instead.
        QCOMPARE(b->filho<Forma>("_botao")->isVisible(), isBotao);
        for (Texto *t : {b->titulo, sub}) {
            QCOMPARE(t->boundingRect().width(), W * 0.9);
            // With W at 500 the text is 450 wide and starts at 25.
            QCOMPARE(t->x(), std::trunc((W - W * 0.9) / 2));
        }
        // The owner tells the tap by the name of what was released on.
        QString solto;
        // Listens on the whole stage and reads alvo, the item actually hit, not the one carrying
        // the listener.
        m_palco->roteador()->ouvirPalco(Roteador::MOUSE_UP, this, [&](EventoToque &e) { solto = e.alvo->objectName(); });
        m_palco->roteador()->tocar(centro(b->titulo));
        QCOMPARE(solto, alvo);

        // Laid out once: a second placing leaves it as it was.
        Main::fullW = 800;
        // Taken off its parent first, so that adding it is a real second placing. With fullW now
        // 800, a repeated layout would show as a width other than 500.
        b->setParentItem(nullptr);
        m_palco->raiz()->adicionar(b);
        QCOMPARE(noPai(b->filho<Forma>("_fundoEnciclopedia")).width(), W);
    }

    void botaoFinalDoTreino()
    {
        auto *b = new BotaoGameFinal(0, 40);
        QCOMPARE(b->titulo->text(), BotaoGameFinal::TITULO);
        m_palco->raiz()->adicionar(b);
        QVERIFY(b->isDiagramado());
        QCOMPARE(noPai(b->filho<Forma>("_fundoEnciclopedia")).width(), W);
        QCOMPARE(noPai(b->filho<Forma>("_botao")).width(), W);
        QVERIFY(b->filho<Forma>("_botao")->isVisible());
        // Only the title is centred, by its own measured width cut to a whole pixel; the subtitle
        // shares that left edge and is not centred by itself.
        const double x = std::trunc((W - b->titulo->boundingRect().width()) / 2);
        QCOMPARE(b->titulo->x(), x);
        QCOMPARE(b->filho<Texto>("_subtitulo")->x(), x);
        int toques = 0;
        m_palco->roteador()->ouvir(b, Roteador::CLICK, this, [&](EventoToque &) { ++toques; });
        QCOMPARE(m_palco->roteador()->alvoEm(centro(b->titulo)), b->filho<Forma>("_botao"));
        m_palco->roteador()->tocar(centro(b->titulo));
        QCOMPARE(toques, 1);
    }

    void linhasDeUmaLinha()
    {
        auto *c = m_palco->raiz()->adicionar(new CategoriaSlot(QStringLiteral("Feminino")));
        QCOMPARE(noPai(c->filho<Forma>("_fundo")).width(), W);
        QCOMPARE(c->filho<Texto>("_titulo")->text(), QStringLiteral("Feminino"));
        QCOMPARE(m_palco->roteador()->alvoEm(centro(c->filho<Texto>("_titulo"))), c->filho<Forma>("_fundo"));
        QCOMPARE(c->filho<Texto>("_titulo")->cacheMode(), QGraphicsItem::DeviceCoordinateCache);

        // The name given on adding is what the tap handler below reads back. The text is set by
        // iniciar, after the row is already on the stage.
        auto *linha = m_palco->raiz()->adicionar(new ComboSimplesSlot(0, 200), QStringLiteral("link3"));
        linha->iniciar(QStringLiteral("Rio Grande do Sul"));
        auto *titulo = linha->filho<Texto>("_titulo");
        QCOMPARE(titulo->text(), QStringLiteral("Rio Grande do Sul"));
        QCOMPARE(noPai(linha->filho<Forma>("_fundo")).width(), W);
        QCOMPARE(linha->height(), ComboSimplesSlot::ALTURA);
        QCOMPARE(titulo->boundingRect().width(), W * 0.9);
        QCOMPARE(titulo->x(), std::trunc((W - W * 0.9) / 2));
        // A tap on the title reaches the row, which owners read back by its name.
        QString tocado;
        // Reads alvoAtual, the row holding the listener; alvo would be the child "_fundo" that was
        // hit, whose name does not tell one row from another.
        m_palco->roteador()->ouvir(linha, Roteador::CLICK, this, [&](EventoToque &e) { tocado = e.alvoAtual->objectName(); });
        m_palco->roteador()->tocar(centro(titulo));
        QCOMPARE(tocado, QStringLiteral("link3"));
        QCOMPARE(m_palco->roteador()->alvoEm(centro(titulo)), linha->filho<Forma>("_fundo"));
    }

private:
    // Declared after m_estado, so even without cleanup it would be destroyed before the state.
    std::unique_ptr<Palco> m_palco;
};

// Supplies main with the application object and runs the private slots; the moc include after it
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TesteWidgets)
#include "tst_widgets.moc"
