#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Bom.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"

#include "account/Login.h"
#include "catalogue/BomSlot.h"
#include "catalogue/BuscarWindow.h"
#include "catalogue/PopupFiltro.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoSlot.h"
#include "data/Favoritos.h"
#include "data/XMLS.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/ArteCatalogo.h"
#include "ui/SlotGrupo.h"

#include <QFile>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(ProdutoListaEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;

Produto tenis(int id, const QString &nome, const QString &linha, const QString &preco, double valor)
{
    Produto p;
    p.id = id;
    p.nome = nome;
    p.linha = linha;
    p.cor = 0x0066CC;
    p.preco = preco;
    p.precoNumber = valor;
    p.pertenceLinhaTRV = QStringLiteral("N");
    return p;
}

void todosOsFiltros(bool ligado)
{
    PopupFiltro::isProduto = PopupFiltro::isDetalhes = PopupFiltro::isDescritivo = PopupFiltro::isLinha =
        PopupFiltro::isTecnologia = PopupFiltro::isTag = ligado;
    PopupFiltro::isLimite0 = PopupFiltro::isLimite1 = PopupFiltro::isLimite2 = PopupFiltro::isLimite3 = true;
}

// The search fixture: each shoe holds the needle "run" in one field only, at a price of
// its own band; one shoe's price is not a number.
void fixturaBusca()
{
    CatalogoTeste::zerar();
    Tecnologia t1;
    t1.id = 7;
    t1.nome = QStringLiteral("Runflex");
    Tecnologia t2;
    t2.id = 8;
    t2.nome = QStringLiteral("Amortecedor");
    App::tecnologias = {t1, t2};

    auto a = tenis(1, QStringLiteral("Runner Pro"), QStringLiteral("Corrida"), QStringLiteral("99.90"), 99.90); // name, band 0
    auto b = tenis(2, QStringLiteral("Passo"), QStringLiteral("Corrida"), QStringLiteral("150"), 150);        // tags, band 1
    b.tags = QStringLiteral("leve,run,macio");
    auto c = tenis(3, QStringLiteral("Trilho"), QStringLiteral("Trilha"), QStringLiteral("250"), 250);        // detail title, band 2
    c.detalhes = {Detalhe(QStringLiteral("Sola Run"), QStringLiteral("borracha"))};
    auto d = tenis(4, QStringLiteral("Quadra"), QStringLiteral("Trilha"), QStringLiteral("300.01"), 300.01);  // detail text, band 3
    d.detalhes = {Detalhe(QStringLiteral("Cabedal"), QStringLiteral("feito para <b>RUN</b>"))};
    auto e = tenis(5, QStringLiteral("Brisa"), QStringLiteral("Casual"), QStringLiteral("100"), 100);         // description, band 0
    e.descricao = QStringLiteral("Para quem gosta de run leve");
    auto f = tenis(6, QStringLiteral("Vento"), QStringLiteral("Running"), QStringLiteral("200"), 200);       // line, band 1
    auto g = tenis(7, QStringLiteral("Atlas"), QStringLiteral("Casual"), QStringLiteral("300"), 300);        // technology, band 2
    g.tecnologias = {99, 7}; // 99 names no technology and is skipped
    auto h = tenis(8, QStringLiteral("Cometa"), QStringLiteral("Casual"), QStringLiteral("1.299,00"), qQNaN()); // not a number
    h.nome = QStringLiteral("Cometa Run");
    auto i = tenis(9, QStringLiteral("Zunido"), QStringLiteral("Casual"), QStringLiteral("120"), 120);       // only an unknown technology
    i.tecnologias = {99};
    App::produtos = {a, b, c, d, e, f, g, h, i};
}

// A catalogue of `total` shoes in lines of 40, every third one a favourite, every fifth new.
void catalogoGrande(int total)
{
    CatalogoTeste::zerar();
    for (int i = 0; i < total; ++i) {
        auto p = tenis(i + 1, QStringLiteral("Tenis %1").arg(i), QStringLiteral("Linha %1").arg(i / 40),
                       QStringLiteral("%1.90").arg(100 + i), 100.9 + i);
        p.favorito = i % 3 == 0;
        p.novidade = i % 5 == 0 ? QStringLiteral("S") : QStringLiteral("N");
        App::produtos.push_back(p);
    }
}

int construidas(const ProdutoLista &l)
{
    int n = 0;
    for (const ProdutoSlot *s : l.produtosLista)
        n += s->isConstruida() ? 1 : 0;
    return n;
}

QStringList ligados(const ProdutoLista &l)
{
    QStringList ids;
    for (const ProdutoSlot *s : l.produtosLista)
        if (s->isAtivo())
            ids << QString::number(s->produto()->id);
    return ids;
}
} // namespace

class TesteProdutoLista : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;

    ProdutoLista *novaLista(const QString &qual = QStringLiteral("N"))
    {
        auto *l = m_palco->raiz()->adicionar(new ProdutoLista());
        l->iniciar(qual);
        l->updateTitulo(QStringLiteral("TODOS"));
        return l;
    }
    QPointF noPalco(QGraphicsItem *item, QPointF local) const { return item->mapToScene(local); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<ProdutoListaEvent>();
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        todosOsFiltros(true);
        Rastro::limpar();
    }
    void cleanup()
    {
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        CatalogoTeste::zerar();
        m_estado.reset();
        m_ambiente.reset();
        todosOsFiltros(true);
    }

    // The row's top against the window: shown only strictly within 125 units of it, the
    // photo asked for the first time it shows, and never again.
    void culling_data()
    {
        QTest::addColumn<double>("topo"); // y + yScroll
        QTest::addColumn<bool>("visivel");
        QTest::newRow("125 acima") << -125.0 << false;
        QTest::newRow("124 acima") << -124.0 << true;
        QTest::newRow("dentro") << 300.0 << true;
        QTest::newRow("janela + 124") << 500.0 + 124 << true;
        QTest::newRow("janela + 125") << 500.0 + 125 << false;
    }
    void culling()
    {
        QFETCH(double, topo);
        QFETCH(bool, visivel);
        App::produtos = {tenis(1, QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("10"), 10)};
        App::produtos[0].fotos = {QStringLiteral("tenis-1001-1.png")};
        ProdutoSlot linha;
        linha.iniciar(0);
        QVERIFY(!linha.isFotoPedida()); // nothing loads while filling
        linha.setY(1000);
        linha.updateState(topo - 1000, 500);
        QCOMPARE(linha.isVisible(), visivel);
        QCOMPARE(linha.isFotoPedida(), visivel);
        QCOMPARE(linha.imagem() != nullptr, visivel);
        if (!visivel)
            return;
        LeitorImagem *primeira = linha.imagem();
        linha.updateState(-5000, 500); // out of the band and back
        QVERIFY(!linha.isVisible());
        linha.updateState(topo - 1000, 500);
        QCOMPARE(linha.imagem(), primeira);
        QThreadPool::globalInstance()->waitForDone();
        QTRY_VERIFY(!linha.imagem()->isCarregando());
        QCOMPARE(linha.imagem()->width(), 99.0); // stretched to the box
        QCOMPARE(linha.imagem()->height(), 99.0);
    }

    // Price text, badge and the shoe list over the packaged catalogue: every shoe of the
    // line set in catalogue order, a header wherever the line changes, rows overlapping by
    // 2 units, only rows near the window shown; the visit reported on start.
    void listaEmbalada()
    {
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        ProdutoLista *l = novaLista();
        QStringList esperados;
        for (std::size_t i = 0; i < App::produtos.size(); ++i)
            if (App::produtos[i].pertenceLinhaTRV == QLatin1String("N"))
                esperados << QStringLiteral("link%1").arg(i);
        QStringList nomes;
        for (const ProdutoSlot *s : l->produtosLista)
            nomes << s->objectName();
        QCOMPARE(nomes, esperados);
        QVERIFY(nomes.size() > 20);

        int cabecalhos = 0;
        QString anterior = QStringLiteral("_");
        double y = 0;
        for (const ProdutoSlot *s : l->produtosLista) {
            if (s->produto()->linha != anterior) {
                ++cabecalhos;
                QCOMPARE(s->grupoSlot->getYOrigial(), y);
                QCOMPARE(s->grupoSlot->titulo(), s->produto()->linha.toUpper());
                y += SlotGrupo::grupoHeight;
                anterior = s->produto()->linha;
            }
            QCOMPARE(s->y(), y);
            y += s->altura() - 2;
            QCOMPARE(s->isVisible(), s->y() < l->tamanhoLista() + 125);
            QCOMPARE(s->preco()->text(), SlotItem::textoPreco(s->produto()->preco));
            QVERIFY(!s->preco()->text().contains(QLatin1Char('.')));
            QCOMPARE(s->novidadeMC->isVisibleTo(s), s->produto()->novidade == QLatin1String("S"));
        }
        QCOMPARE(l->scroll()->grupos().size(), cabecalhos);
        QCOMPARE(Rastro::chamadas(), QStringList{QStringLiteral("ObjetivosControle::verificar PRODUTO")});
        QVERIFY(l->isComboVisible()); // line set "N" opens on the combo
        QCOMPARE(l->combo().size(), int(App::bons.size()) + 2);

        // Scrolled down: the header of the group at the top sticks to y 0.
        l->fecharCombo();
        l->scroll()->setarPosicao(1500);
        int presos = 0;
        for (const auto &g : l->scroll()->grupos())
            presos += g->y() == 0 ? 1 : 0;
        QVERIFY(presos >= 1);
        for (const ProdutoSlot *s : l->produtosLista)
            QCOMPARE(s->isVisible(), s->y() - 1500 > -125 && s->y() - 1500 < l->tamanhoLista() + 125);
    }

    // A row far from the window has no pieces, yet stacks and sizes as a built one; once
    // near, its pieces are those of the row as always drawn: names in stacking order,
    // places, the texts cut to end before the star, the star's frame and the badge.
    void linhaConstruidaAoSeAproximar()
    {
        catalogoGrande(100);
        App::produtos[60].nome = QStringLiteral("Um nome de calçado comprido demais para caber inteiro na linha");
        ProdutoLista *l = novaLista();
        l->fecharCombo();
        ProdutoSlot *s = l->linhaDoProduto(60);
        QVERIFY(!s->isConstruida());
        QVERIFY(!s->isVisible());
        QVERIFY(construidas(*l) < 15);
        const QRectF antes = Exibicao::limitesLocais(s);
        QCOMPARE(antes, QRectF(0, 0, W, SlotItem::ALTURA));

        l->scroll()->setarPosicao(s->y());
        QVERIFY(s->isConstruida());
        QVERIFY(s->isVisible());
        QCOMPARE(Exibicao::limitesLocais(s), antes);
        QCOMPARE(s->height(), s->altura());
        QStringList nomes;
        for (QGraphicsItem *f : s->childItems())
            nomes << f->toGraphicsObject()->objectName();
        QCOMPARE(nomes, QStringList({"_fundo", "_separador", "_caixaFoto", "_titulo", "_subtitulo", "_preco", "_estrela",
                                     "_novidade"}));
        QCOMPARE(s->titulo()->pos(), QPointF(135, 12));
        QCOMPARE(s->subtitulo()->pos(), QPointF(135, 46));
        QCOMPARE(s->preco()->pos(), QPointF(135, 76));
        QCOMPARE(s->estrela->pos(), QPointF(W - 15 - 48, 36));
        QCOMPARE(s->novidadeMC->pos(), QPointF(W - s->novidadeMC->width(), 0));
        QVERIFY(s->novidadeMC->isVisibleTo(s)); // index 60: new
        QCOMPARE(s->estrela->quadroAtual(), 1);  // and a favourite
        QVERIFY(s->fundo->cacheMode() == QGraphicsItem::DeviceCoordinateCache); // cached with no photo

        // The texts as the row has always set them: cut with an ellipsis before the star.
        const double largura = s->estrela->x() - 10 - 135;
        std::unique_ptr<Texto> ref(ArteCatalogo::texto(QString(), 24, true, Tema::TEXTO));
        ArteCatalogo::textoCortado(ref.get(), App::produtos[60].nome, largura);
        QVERIFY(ref->text().endsWith(QChar(0x2026)));
        QCOMPARE(s->titulo()->text(), ref->text());
        QCOMPARE(s->titulo()->boundingRect(), ref->boundingRect());
        QCOMPARE(s->subtitulo()->text(), QStringLiteral("Linha 1"));
        QCOMPARE(s->preco()->text(), QStringLiteral("R$ 160,90"));
    }

    // Rows scrolled far away and back show their own shoe and star; a tap on a row built
    // late opens that shoe, and its star marks that shoe.
    void rolarLongeEVoltar()
    {
        catalogoGrande(600);
        ProdutoLista *l = novaLista();
        l->fecharCombo();
        const double fim = l->scroll()->alturaConteudo() - l->tamanhoLista();
        for (double pos : {fim, 0.0, fim / 2, 31000.0}) {
            l->scroll()->setarPosicao(pos);
            int vistas = 0;
            for (const ProdutoSlot *s : l->produtosLista) {
                if (!s->isVisible())
                    continue;
                ++vistas;
                const Produto &p = App::produtos[std::size_t(s->id)];
                QCOMPARE(s->objectName(), QStringLiteral("link%1").arg(s->id));
                QCOMPARE(s->titulo()->text(), p.nome);
                QCOMPARE(s->estrela->quadroAtual(), p.favorito ? 1 : 2);
            }
            QVERIFY(vistas >= 8);
        }
        QVERIFY(construidas(*l) < 80);

        // At 31000 the window's top shows shoe index k; tap the row well inside the window.
        Roteador *r = m_palco->roteador();
        const QPointF ponto(200, ProdutoLista::Y_LISTA + 400);
        auto *alvo = r->alvoEm(ponto);
        auto *linha = qobject_cast<ProdutoSlot *>(alvo ? alvo->parentObject() : nullptr);
        QVERIFY(linha);
        const double yNaLista = 31000 + 400;
        QVERIFY(linha->y() <= yNaLista && yNaLista < linha->y() + linha->altura());
        const int indice = linha->id;
        QVERIFY(indice > 200);

        const QPointF estrela = noPalco(linha->estrela, QPointF(24, 24));
        const bool antes = App::produtos[std::size_t(indice)].favorito;
        r->tocar(estrela);
        QCOMPARE(App::produtos[std::size_t(indice)].favorito, !antes);
        QCOMPARE(linha->estrela->quadroAtual(), antes ? 2 : 1);

        QSignalSpy aberturas(l, &ProdutoLista::evento);
        r->tocar(ponto);
        QCOMPARE(aberturas.size(), 1);
        QCOMPARE(aberturas.at(0).at(0).value<ProdutoListaEvent>().id, indice);
    }

    // Lists of 0, 1 and 5,000 shoes open, build only the rows near the window and answer
    // a tap on their first row.
    void tamanhos_data()
    {
        QTest::addColumn<int>("total");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("5000") << 5000;
    }
    void tamanhos()
    {
        QFETCH(int, total);
        catalogoGrande(total);
        ProdutoLista *l = novaLista();
        l->fecharCombo();
        QCOMPARE(l->produtosLista.size(), total);
        QVERIFY(construidas(*l) <= 10);
        QSignalSpy aberturas(l, &ProdutoLista::evento);
        m_palco->roteador()->tocar(QPointF(200, ProdutoLista::Y_LISTA + SlotGrupo::grupoHeight + 60));
        QCOMPARE(aberturas.size(), total ? 1 : 0);
        if (total)
            QCOMPARE(aberturas.at(0).at(0).value<ProdutoListaEvent>().id, 0);
    }

    // The desktop wheel over the shoe list's scroller: notches and touchpad pixels move the
    // content by their distance within its limits, never open a row nor show the press
    // highlight; nothing moves while a finger is down, while the list is paused, or under
    // the open combo.
    void rodaDoMouse()
    {
        catalogoGrande(100);
        JanelaPalco janela(m_palco.get());
        ProdutoLista *l = novaLista();
        QSignalSpy aberturas(l, &ProdutoLista::evento);
        const QPointF sobreLista(200, ProdutoLista::Y_LISTA + 300);
        const auto rodar = [&](QPoint angulo, QPoint pixels = {}) {
            QWheelEvent e(sobreLista, janela.viewport()->mapToGlobal(sobreLista), pixels, angulo, Qt::NoButton,
                          Qt::NoModifier, pixels.isNull() ? Qt::NoScrollPhase : Qt::ScrollUpdate, false);
            QCoreApplication::sendEvent(janela.viewport(), &e);
        };
        rodar({0, -120}); // under the open combo: the list stays
        QCOMPARE(l->scroll()->getY(), 0.0);
        l->fecharCombo();

        rodar({0, -120});
        QCOMPARE(l->scroll()->getY(), -JanelaPalco::PASSO_ENTALHE);
        rodar({0, -240});
        QCOMPARE(l->scroll()->getY(), -3 * JanelaPalco::PASSO_ENTALHE);
        rodar({}, {0, 37});
        QCOMPARE(l->scroll()->getY(), 37 - 3 * JanelaPalco::PASSO_ENTALHE);
        for (const ProdutoSlot *s : l->produtosLista) // culled as in a drag
            QCOMPARE(s->isVisible(), s->y() + l->scroll()->getY() > -125
                                         && s->y() + l->scroll()->getY() < l->tamanhoLista() + 125);
        rodar({0, 100 * 120});
        QCOMPARE(l->scroll()->getY(), 0.0); // the top is a limit
        const double fim = -(l->scroll()->alturaConteudo() - l->tamanhoLista());
        rodar({0, -100 * 120});
        QCOMPARE(l->scroll()->getY(), fim); // so is the end
        QCOMPARE(l->scroll()->barra()->y() + l->scroll()->alturaBarra(), l->tamanhoLista());
        QCOMPARE(aberturas.size(), 0);
        QVERIFY(!l->holder()->filho<QGraphicsObject>(QStringLiteral("_over"))->isVisible());

        Roteador *r = m_palco->roteador();
        r->pressionar(sobreLista);
        rodar({0, 120});
        QCOMPARE(l->scroll()->getY(), fim); // a finger is down
        r->soltar(sobreLista);
        QCOMPARE(aberturas.size(), 1); // the finger's own tap still opens
        l->setVisible(true);
        l->reiniciar();
        l->pausar();
        rodar({0, 120});
        QCOMPARE(l->scroll()->getY(), fim); // paused
    }

    // The search bar's prompt and typed text read on its navy background: drawn, the
    // field holds pixels far lighter than the bar (dark text would leave none).
    void barraDeBuscaLegivel()
    {
        catalogoGrande(3);
        ProdutoLista *l = novaLista();
        l->fecharCombo();
        BuscarWindow *b = l->busca();
        b->abrirBuscaRapido();
        const auto maisClaro = [this, b] {
            const QRect area = b->texto->sceneBoundingRect().toAlignedRect();
            const QImage img = m_palco->capturar().copy(area);
            double maximo = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    maximo = std::max(maximo, double(QColor(img.pixel(x, y)).lightnessF()));
            return maximo;
        };
        const double fundo = Tema::AZUL_ESCURO.lightnessF();
        QVERIFY(b->texto->text().isEmpty());
        QVERIFY2(maisClaro() > fundo + 0.4, "o prompt \"Buscar\" não se lê sobre a barra");
        b->texto->setText(QStringLiteral("Aurora"));
        QVERIFY2(maisClaro() > fundo + 0.4, "o texto digitado não se lê sobre a barra");
    }

    // The search table: every field flag, the price bands, a blank and an unknown
    // technology id.
    void busca_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("campo");  // the one field flag left on; "todos" for all
        QTest::addColumn<QString>("faixas"); // the bands on, e.g. "0123"
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<QString>("titulo");
        const QStringList nenhum;
        QTest::newRow("todos os campos") << "RUN" << "todos" << "0123" << QStringList{"1", "2", "3", "4", "5", "6", "7"} << "RUN";
        QTest::newRow("nome") << "run" << "isProduto" << "0123" << QStringList{"1"} << "RUN";
        QTest::newRow("tags") << "run" << "isTag" << "0123" << QStringList{"2"} << "RUN";
        QTest::newRow("detalhes: título e texto") << "run" << "isDetalhes" << "0123" << QStringList{"3", "4"} << "RUN";
        QTest::newRow("descrição") << "run" << "isDescritivo" << "0123" << QStringList{"5"} << "RUN";
        QTest::newRow("linha") << "run" << "isLinha" << "0123" << QStringList{"6"} << "RUN";
        QTest::newRow("tecnologia, id desconhecido ignorado") << "run" << "isTecnologia" << "0123" << QStringList{"7"} << "RUN";
        QTest::newRow("id desconhecido não vale a primeira") << "amortecedor" << "isTecnologia" << "0123" << nenhum << "AMORTECEDOR";
        QTest::newRow("faixa 0 (100 inclusive)") << "" << "todos" << "0" << QStringList{"1", "5"} << "TODOS";
        QTest::newRow("faixa 1") << "" << "todos" << "1" << QStringList{"2", "6", "9"} << "TODOS";
        QTest::newRow("faixa 2 (300 inclusive)") << "" << "todos" << "2" << QStringList{"3", "7"} << "TODOS";
        QTest::newRow("faixa 3 (300,01)") << "" << "todos" << "3" << QStringList{"4"} << "TODOS";
        QTest::newRow("sem faixas") << "" << "todos" << "" << nenhum << "TODOS";
        QTest::newRow("só brancos, campos desligados") << "   " << "nenhum" << "0123" << QStringList{"1", "2", "3", "4", "5", "6", "7", "9"} << "TODOS";
        QTest::newRow("branco à frente não é aparado") << " run" << "todos" << "0123" << QStringList{"3", "5"} << "RUN";
        QTest::newRow("acento conta") << "rún" << "todos" << "0123" << nenhum << "RÚN";
    }
    void busca()
    {
        QFETCH(QString, texto);
        QFETCH(QString, campo);
        QFETCH(QString, faixas);
        QFETCH(QStringList, esperado);
        QFETCH(QString, titulo);
        fixturaBusca();
        ProdutoLista *l = novaLista();
        todosOsFiltros(campo == QLatin1String("todos"));
        if (campo == QLatin1String("isProduto")) PopupFiltro::isProduto = true;
        if (campo == QLatin1String("isTag")) PopupFiltro::isTag = true;
        if (campo == QLatin1String("isDetalhes")) PopupFiltro::isDetalhes = true;
        if (campo == QLatin1String("isDescritivo")) PopupFiltro::isDescritivo = true;
        if (campo == QLatin1String("isLinha")) PopupFiltro::isLinha = true;
        if (campo == QLatin1String("isTecnologia")) PopupFiltro::isTecnologia = true;
        PopupFiltro::isLimite0 = faixas.contains(QLatin1Char('0'));
        PopupFiltro::isLimite1 = faixas.contains(QLatin1Char('1'));
        PopupFiltro::isLimite2 = faixas.contains(QLatin1Char('2'));
        PopupFiltro::isLimite3 = faixas.contains(QLatin1Char('3'));

        // Through the bar, as typed: its OK sends the text untrimmed.
        l->busca()->texto->setText(texto);
        QSignalSpy buscas(l->busca(), &BuscarWindow::evento);
        const QPointF ok = noPalco(l->busca()->filho<QGraphicsObject>(QStringLiteral("_okBTN")),
                                   l->busca()->filho<QGraphicsObject>(QStringLiteral("_okBTN"))->boundingRect().center());
        l->fecharCombo();
        m_palco->roteador()->tocar(ok);
        QCOMPARE(buscas.size(), 1);
        QCOMPARE(ligados(*l), esperado);
        QCOMPARE(l->textoTitulo(), titulo);
        QCOMPARE(l->semResultado()->isVisible(), esperado.isEmpty());

        // Restacked: the rows on stand in list order under their first header, 2 units
        // overlapping; the rows off stay at y 0 and hidden.
        double y = 0;
        const SlotGrupo *anterior = nullptr;
        for (const ProdutoSlot *s : l->produtosLista) {
            if (!s->isAtivo()) {
                QCOMPARE(s->y(), 0.0);
                QVERIFY(!s->isVisible());
                continue;
            }
            if (s->grupoSlot != anterior) {
                QVERIFY(s->grupoSlot->isVisible());
                QCOMPARE(s->grupoSlot->getYOrigial(), y);
                y += SlotGrupo::grupoHeight;
                anterior = s->grupoSlot;
            }
            QCOMPARE(s->y(), y);
            y += s->altura() - 2;
        }
    }

    // Combo entries: favourites in list order (not marking order), a use category, and
    // the popup's OK replacing the choice by the search of the bar's text.
    void combo()
    {
        fixturaBusca();
        App::produtos[2].bom_id = 5;
        App::produtos[5].bom_id = 5;
        Bom bom;
        bom.id = 5;
        bom.nome = QStringLiteral("Trilha e aventura");
        bom.logo = QStringLiteral("bom-trilha.png");
        App::bons = {bom};
        App::favoritos = {6, 2, 404};
        ProdutoLista *l = novaLista();
        QCOMPARE(ProdutoLista::filtragemLista.size(), 3);

        auto escolher = [&](int entrada) {
            l->showMenu();
            BomSlot *slot = l->combo().at(entrada);
            m_palco->roteador()->tocar(noPalco(slot, QPointF(40, 40)));
        };
        escolher(1);
        QCOMPARE(ligados(*l), (QStringList{"2", "6"}));
        QCOMPARE(l->textoTitulo(), QStringLiteral("FAVORITOS"));
        QVERIFY(!l->isComboVisible());
        escolher(2);
        QCOMPARE(ligados(*l), (QStringList{"3", "6"}));
        QCOMPARE(l->textoTitulo(), QStringLiteral("Trilha e aventura")); // not upper-cased
        QVERIFY(!l->semResultado()->isVisible());

        // The popup: toggles change nothing until its OK, which searches the bar's text.
        emit l->busca()->evento({BuscarWindowEvent::FILTRAR, QString()});
        QVERIFY(l->isPopupVisible());
        l->popup()->alternar(8); // band 3 off
        QCOMPARE(ligados(*l), (QStringList{"3", "6"}));
        QVERIFY(!PopupFiltro::isLimite3);
        QVERIFY(!l->popup()->filho<QGraphicsObject>(QStringLiteral("_interno8"))->isVisible());
        emit l->popup()->evento({BuscarWindowEvent::FILTRAGEM_OK, QString()});
        QVERIFY(!l->isPopupVisible());
        QCOMPARE(ligados(*l), (QStringList{"1", "2", "3", "5", "6", "7", "9"}));
        QCOMPARE(l->textoTitulo(), QStringLiteral("TODOS"));

        // A popup built later shows the flags as they were left.
        PopupFiltro outro;
        QVERIFY(!outro.filho<QGraphicsObject>(QStringLiteral("_interno8"))->isVisible());
        QVERIFY(outro.filho<QGraphicsObject>(QStringLiteral("_interno7"))->isVisible());
    }

    // A tap on a row's star flips the shoe's mark and rewrites the shoe favourites file at
    // once (the other two files untouched); a tap elsewhere on the row pauses and hides the
    // list and asks for the shoe by its index in App::produtos.
    void estrelaEAbertura()
    {
        fixturaBusca();
        ProdutoLista *l = novaLista();
        l->fecharCombo();
        ProdutoSlot *linha = l->produtosLista.at(1); // shoe id 2, index 1
        const QPointF estrela = noPalco(linha->estrela, linha->estrela->boundingRect().center() + QPointF(24, 24));
        QCOMPARE(m_palco->roteador()->alvoEm(estrela), linha->estrela);

        m_palco->roteador()->tocar(estrela);
        QVERIFY(App::produtos[1].favorito);
        QCOMPARE(App::favoritos, QList<std::int32_t>{2});
        QCOMPARE(linha->estrela->quadroAtual(), 1);
        QFile f(Favoritos::caminhoDocumentos(XMLS::FAVORITOS));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), Favoritos::obterCabecalho() + Favoritos::gerarLinhas({2}) + Favoritos::obterRodape());
        f.close();
        QVERIFY(!QFile::exists(Favoritos::caminhoDocumentos(XMLS::FAVORITOS_VESTUARIO)));
        QVERIFY(!QFile::exists(Favoritos::caminhoDocumentos(XMLS::FAVORITOS_MOCHILA)));
        m_palco->roteador()->tocar(estrela);
        QVERIFY(!App::produtos[1].favorito);
        QVERIFY(App::favoritos.isEmpty());
        QCOMPARE(linha->estrela->quadroAtual(), 2);

        QSignalSpy aberturas(l, &ProdutoLista::evento);
        m_palco->roteador()->tocar(noPalco(linha, QPointF(200, 60)));
        QCOMPARE(aberturas.size(), 1);
        const auto e = aberturas.at(0).at(0).value<ProdutoListaEvent>();
        QCOMPARE(e.type, ProdutoListaEvent::ABRIR_TENIS);
        QCOMPARE(e.id, 1);
        QVERIFY(!e.isTRV);
        QVERIFY(!l->isVisible());
        QVERIFY(!l->scroll()->isArmado());
        QCOMPARE(favoritosNoArquivo(), QString());
    }

    // A drag over the rows never opens a shoe, whether it starts on a row or on a header.
    void arrastoNaoAbre()
    {
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        ProdutoLista *l = novaLista();
        l->fecharCombo();
        QSignalSpy aberturas(l, &ProdutoLista::evento);
        Roteador *r = m_palco->roteador();
        const QPointF naLinha = noPalco(l->produtosLista.at(3), QPointF(300, 60));
        r->pressionar(naLinha);
        r->mover(naLinha - QPointF(0, 50));
        r->mover(naLinha - QPointF(0, 140));
        r->soltar(naLinha - QPointF(0, 140));
        QCOMPARE(aberturas.size(), 0);
        QVERIFY(l->scroll()->getY() < 0);

        l->scroll()->setarPosicao(0);
        const QPointF noCabecalho(300, ProdutoLista::Y_LISTA + 10);
        QVERIFY(qobject_cast<SlotGrupo *>(r->alvoEm(noCabecalho)->parentObject()));
        r->pressionar(noCabecalho);
        r->mover(noCabecalho + QPointF(0, 100));
        r->mover(noCabecalho + QPointF(0, 300));
        r->soltar(noCabecalho + QPointF(0, 300));
        QCOMPARE(aberturas.size(), 0);
        r->tocar(noPalco(l->produtosLista.at(1), QPointF(300, 60)));
        QCOMPARE(aberturas.size(), 1);
    }

    // Line set "S": no band, the bar locked open; Back's inner views: combo, popup, bar.
    void linhaTrvEVoltar()
    {
        fixturaBusca();
        App::produtos[3].pertenceLinhaTRV = QStringLiteral("S");
        App::produtos[4].pertenceLinhaTRV = QStringLiteral("X"); // in neither set
        ProdutoLista *s = novaLista(QStringLiteral("S"));
        QCOMPARE(s->produtosLista.size(), 1);
        QVERIFY(!s->filho<QGraphicsObject>(QStringLiteral("_tarja"))->isVisible());
        QVERIFY(!s->isComboVisible());
        QVERIFY(s->busca()->isTravado);
        QCOMPARE(s->busca()->x(), 0.0);
        QVERIFY(!s->isBuscaAberta()); // locked: Back leaves the list
        s->fecharBusca();
        QCOMPARE(s->busca()->x(), 0.0);
        QCOMPARE(Rastro::chamadas().last(), QStringLiteral("ObjetivosControle::verificar PRODUTO_TRV"));
        s->showMenu(); // shown again through an area code
        QVERIFY(s->isComboVisible());
        delete s;

        ProdutoLista *n = novaLista();
        QCOMPARE(n->produtosLista.size(), 7);
        n->fecharCombo();
        m_palco->roteador()->tocar(noPalco(n->busca(), QPointF(40, 40)));
        QVERIFY(n->isBuscaAberta());
        m_relogio->avancar(1000);
        QCOMPARE(n->busca()->x(), 0.0);
        n->fecharBusca();
        QVERIFY(!n->isBuscaAberta());
        m_relogio->avancar(1000);
        QCOMPARE(n->busca()->x(), W - 90.0);

        n->pausar();
        n->reiniciar();
        QCOMPARE(Rastro::chamadas().count(QStringLiteral("ObjetivosControle::verificar PRODUTO")), 2);
        n->limpar();
        QVERIFY(n->produtosLista.isEmpty());
        QCOMPARE(ProdutoLista::filtragemLista.size(), 2);
        QCOMPARE(ProdutoLista::_instance.data(), n);
    }

private:
    QString favoritosNoArquivo() const
    {
        QFile f(Favoritos::caminhoDocumentos(XMLS::FAVORITOS));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("?");
        const QString t = QString::fromUtf8(f.readAll());
        return t == Favoritos::obterCabecalho() + Favoritos::obterRodape() ? QString() : t;
    }
};

QTEST_MAIN(TesteProdutoLista)
#include "tst_produtolista.moc"
