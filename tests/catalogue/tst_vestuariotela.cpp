#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Tecnologia.h"
#include "data/Vestuario.h"

#include "account/Login.h"
#include "Componentes/TouchSheet.h"
#include "catalogue/LookTela.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/VestuarioTela.h"
#include "data/Favoritos.h"
#include "data/XMLS.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/SliderFotos.h"
#include "ui/TecnologiaThumb.h"
#include "ui/ZoomTela.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(ProdutoListaEvent)
Q_DECLARE_METATYPE(TecnologiaListaEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;

using Posicoes = QMap<QString, double>; // band name -> its top; -1: hidden

template<class F>
int primeiro(F f)
{
    for (std::size_t i = 0; i < App::vestuarios.size(); ++i)
        if (f(App::vestuarios[i]))
            return int(i);
    return -1;
}

void esperarCarga()
{
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
} // namespace

class TesteVestuarioTela : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QList<QUrl> m_abertas;

    VestuarioTela *abrir(int indice)
    {
        auto *t = m_palco->raiz()->adicionar(new VestuarioTela());
        t->iniciar(indice);
        return t;
    }
    // A tap at `local` from the top-left corner of the piece's drawn box.
    void tocar(QGraphicsItem *item, QPointF local = QPointF(10, 10))
    {
        m_palco->roteador()->tocar(item->mapToScene(item->boundingRect().topLeft() + local));
    }
    // Brings a piece of the page into the window and taps it.
    void tocarNaPagina(VestuarioTela *t, QGraphicsItem *item, QPointF local = QPointF(10, 10))
    {
        t->scroll->setarPosicao(std::max(0.0, item->mapToItem(t->holder(), item->boundingRect().topLeft() + local).y() - 300));
        tocar(item, local);
    }
    QGraphicsObject *peca(VestuarioTela *t, const QString &nome) const { return t->holder()->filhoPorNome(nome); }
    // The top of a band (its drawn box), or -1 when it does not show.
    double topo(VestuarioTela *t, const QString &nome) const
    {
        QGraphicsObject *o = peca(t, nome);
        return o && o->isVisible() ? o->mapRectToItem(t->holder(), o->boundingRect()).top() : -1;
    }
    // The controller's Back on an apparel page.
    QString voltar(VestuarioTela *t)
    {
        if (t->isDetalheVisible()) {
            t->fecharDetalhe();
            return QStringLiteral("detalhe");
        }
        if (t->isPopupVisible()) {
            t->onFecharPopup();
            return QStringLiteral("popup");
        }
        if (t->isZoomVisible()) {
            t->onFecharZoomTela();
            return QStringLiteral("zoom");
        }
        if (t->isLookVisible()) {
            t->onFecharLookTela();
            return QStringLiteral("look");
        }
        t->pausar();
        t->limpar();
        delete t;
        return QStringLiteral("tela");
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<ProdutoListaEvent>();
        qRegisterMetaType<TecnologiaListaEvent>();
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        Rastro::limpar();
        m_abertas.clear();
        AbridorUrl::definirDestino([this](const QUrl &u) { m_abertas << u; });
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
        VestuarioTela::tecnologiasTocaveis = true;
    }

    // Where each bar stands. Phone: photos 450 from y 85, the first bar at 543; tablet:
    // 500, 593. A bar 64 high plus a gap of 8; 5 technologies on a phone: two rows of
    // (616 / 4 + 8), then 4 more.
    void layout_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("looks");
        QTest::addColumn<int>("tecnologias");
        QTest::addColumn<QString>("detalhes");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<Posicoes>("esperado");
        const QString d = QStringLiteral("_tarjaDescritivo");
        QTest::newRow("nada: preço e tamanho, telefone")
            << false << false << 0 << QStringLiteral(" \n ") << QStringLiteral("  ") << QString()
            << Posicoes{{"_tarjaTitulo", -1}, {"_tarjaPreco", 543}, {"_tarjaNumeracao", 615}, {"_tarjaTecnologia", -1},
                        {"_tarjaDetalhes", -1}, {"_tarjaVideo", -1}, {d, -1}};
        QTest::newRow("nada, tablet") << true << false << 0 << QString() << QString() << QString()
                                      << Posicoes{{"_tarjaPreco", 593}, {"_tarjaNumeracao", 665}};
        QTest::newRow("looks, 5 tecnologias, vídeo")
            << false << true << 5 << QString() << QStringLiteral(" https://v.example/a ") << QString()
            << Posicoes{{"_tarjaTitulo", 543}, {"_tarjaPreco", 615}, {"_tarjaNumeracao", 687}, {"_tarjaTecnologia", 759},
                        {"_tarjaVideo", 759 + 64 + 4 + 2 * 162.0}, {d, -1}};
        QTest::newRow("tablet, 6 tecnologias numa linha")
            << true << false << 6 << QString() << QStringLiteral("x") << QString()
            << Posicoes{{"_tarjaTecnologia", 737}, {"_tarjaVideo", 737 + 64 + 4 + (616 / 6.0 + 4.8)}};
        QTest::newRow("detalhes e descrição")
            << false << false << 0 << QStringLiteral("<p><b>Composição:</b> algodão</p>") << QString()
            << QStringLiteral("Uma descrição") << Posicoes{{"_tarjaDetalhes", 687}, {"_tarjaVideo", -1}};
    }
    void layout()
    {
        QFETCH(bool, tablet);
        QFETCH(bool, looks);
        QFETCH(int, tecnologias);
        QFETCH(QString, detalhes);
        QFETCH(QString, video);
        QFETCH(QString, descricao);
        QFETCH(Posicoes, esperado);
        Main::isPhone = !tablet;
        QVERIFY(App::tecnologiasVestuario.size() >= 5);
        Vestuario &v = App::vestuarios[0];
        if (!looks)
            v.looks.clear();
        else
            QVERIFY(!v.looks.isEmpty());
        v.tecnologias.clear();
        for (int i = 0; i < tecnologias; ++i)
            v.tecnologias << App::tecnologiasVestuario[std::size_t(i)].id;
        v.preco.clear();
        v.tamanho.clear();
        v.detalhes = detalhes;
        v.video = video;
        v.descricao = descricao;
        v.vestuario.clear();
        VestuarioTela *t = abrir(0);
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            QCOMPARE(topo(t, it.key()), it.value());
        // Empty price and size still show: "R$ " alone and an empty value.
        QCOMPARE(qobject_cast<Texto *>(peca(t, QStringLiteral("_preco")))->toPlainText(), QStringLiteral("R$ "));
        QCOMPARE(qobject_cast<Texto *>(peca(t, QStringLiteral("_numeracao")))->toPlainText(), QString());
        QCOMPARE(v.video, Utilidades::trim(video));
        // The grid: a full row touches both edges.
        QCOMPARE(t->tecnologias.size(), tecnologias);
        if (tecnologias >= t->totalThumbs) {
            QCOMPARE(t->tecnologias[0]->x(), 0.0);
            QCOMPARE(t->tecnologias[t->totalThumbs - 1]->x() + t->tecnologias[0]->width(), double(W));
        }
        if (!descricao.isEmpty()) {
            // The panel 8 under the band, the text 20 under it, the page 15 past the panel.
            const double base = topo(t, QStringLiteral("_tarjaDescritivo")) + 64;
            QCOMPARE(topo(t, QStringLiteral("_tarjaDescritivoBranca")), base + 8);
            QCOMPARE(peca(t, QStringLiteral("_descritivo"))->y(), base + 20);
            const double fimPainel = topo(t, QStringLiteral("_tarjaDescritivoBranca"))
                + static_cast<Forma *>(peca(t, QStringLiteral("_tarjaDescritivoBranca")))->boundingRect().height();
            QCOMPARE(t->acumulado, fimPainel + 15);
        }
        if (!detalhes.trimmed().isEmpty()) {
            // The details text 8 under its band, the band stretched to 8 past the text.
            auto *texto = qobject_cast<Texto *>(peca(t, QStringLiteral("_material")));
            auto *faixa = static_cast<Forma *>(peca(t, QStringLiteral("_tarjaDetalhes")));
            QCOMPARE(texto->y(), 687 + 64 + 8.0);
            QCOMPARE(faixa->boundingRect().bottom(), texto->y() + texto->boundingRect().height() + 8);
            QVERIFY(texto->toPlainText().contains(QStringLiteral("Composição: algodão")));
        }
        // The page's backdrop: never shorter than the screen.
        QCOMPARE(static_cast<Forma *>(peca(t, QStringLiteral("_tarjaPreta")))->boundingRect().height(),
                 std::max(t->acumulado, H - 85.0));
    }

    // Technology ids that name no apparel technology get no picture; with none left the
    // bar does not show. Pictures are named after the technology's index and take no tap
    // until the technology page exists; then a tap sends its index.
    void tecnologias()
    {
        Vestuario &v = App::vestuarios[0];
        const std::int32_t idSapato = App::tecnologias.front().id; // a shoe technology only
        QVERIFY(VestuarioTela::indiceTecnologia(App::tecnologiasVestuario, idSapato) < 0);
        v.tecnologias = {987654, App::tecnologiasVestuario[2].id, idSapato};
        VestuarioTela::tecnologiasTocaveis = false;
        VestuarioTela *t = abrir(0);
        QCOMPARE(t->tecnologias.size(), 1);
        QCOMPARE(t->tecnologias[0]->objectName(), QStringLiteral("tecnologia2"));
        QSignalSpy eventos(t, &VestuarioTela::eventoTecnologia);
        tocarNaPagina(t, t->tecnologias[0], QPointF(40, 40));
        QCOMPARE(eventos.size(), 0);
        QVERIFY(t->isVisible());
        voltar(t);

        v.tecnologias = {987654};
        t = abrir(0);
        QVERIFY(t->tecnologias.isEmpty());
        QCOMPARE(topo(t, QStringLiteral("_tarjaTecnologia")), -1.0);
        voltar(t);

        // Once tappable: a press shows the highlight over the picture, the release sends
        // ABRIR_TECNOLOGIA with the index and hides the page.
        VestuarioTela::tecnologiasTocaveis = true;
        v.tecnologias = {App::tecnologiasVestuario[3].id};
        t = abrir(0);
        QSignalSpy eventos2(t, &VestuarioTela::eventoTecnologia);
        TecnologiaThumb *th = t->tecnologias[0];
        t->scroll->setarPosicao(std::max(0.0, th->y() - 300));
        const QPointF c = th->mapToScene(QPointF(40, 40));
        m_palco->roteador()->pressionar(c);
        QVERIFY(t->over()->isVisible());
        QCOMPARE(t->over()->pos(), th->pos());
        m_palco->roteador()->soltar(c);
        QVERIFY(!t->over()->isVisible());
        QCOMPARE(eventos2.size(), 1);
        QCOMPARE(eventos2[0][0].value<TecnologiaListaEvent>().id, 3);
        QVERIFY(!t->isVisible());
    }

    // The related fold-out: ids a, unknown, b give rows a then b one row height less 2
    // apart; a repeated id twice; built once; unfolded again without building anew.
    void relacionados()
    {
        QVERIFY(App::vestuarios.size() >= 4);
        Vestuario &v = App::vestuarios[0];
        v.vestuario = {App::vestuarios[2].id, 999999, App::vestuarios[3].id, App::vestuarios[2].id};
        VestuarioTela *t = abrir(0);
        QGraphicsObject *botao = peca(t, QStringLiteral("_botao"));
        QVERIFY(botao);
        const double base = topo(t, QStringLiteral("_tarja")) + 64;
        const double alturaSem = t->scroll->alturaConteudo();
        tocarNaPagina(t, botao);
        QVERIFY(t->isAberto);
        QCOMPARE(t->seta()->scaleY(), -1.0);
        QCOMPARE(t->vestuariosLista.size(), 3);
        QStringList nomes;
        for (VestuarioSlot *l : t->vestuariosLista)
            nomes << l->objectName();
        QCOMPARE(nomes, QStringList({QStringLiteral("link2"), QStringLiteral("link3"), QStringLiteral("link2")}));
        const double passo = t->vestuariosLista[0]->altura() - 2;
        for (int i = 0; i < 3; ++i)
            QCOMPARE(t->vestuariosLista[i]->y(), base + 10 + i * passo);
        QVERIFY(t->scroll->alturaConteudo() > alturaSem);
        // Near the page's end: the page's end meets the window's bottom, not further.
        const double fim = t->scroll->alturaConteudo() - t->tamanhoLista;
        QVERIFY(fim < base - 64 - 200);
        QCOMPARE(-t->scroll->getY(), fim);

        const QList<VestuarioSlot *> primeiros = t->vestuariosLista;
        tocarNaPagina(t, botao);
        QVERIFY(!t->isAberto);
        QCOMPARE(t->seta()->scaleY(), 1.0);
        for (VestuarioSlot *l : t->vestuariosLista)
            QVERIFY(!l->isVisible() && !l->isAtivo());
        QCOMPARE(t->scroll->alturaConteudo(), alturaSem);
        tocarNaPagina(t, botao);
        QCOMPARE(t->vestuariosLista, primeiros);
        QCOMPARE(t->vestuariosLista[1]->y(), base + 10 + passo);

        // A star on a related row changes only that item and rewrites the file; a tap on
        // the row opens it, and the page keeps its own item.
        VestuarioSlot *linha = t->vestuariosLista[1];
        const bool antes = App::vestuarios[3].favorito;
        tocarNaPagina(t, linha->estrela, QPointF(20, 20));
        QCOMPARE(App::vestuarios[3].favorito, !antes);
        QCOMPARE(App::favoritosVestuario.contains(App::vestuarios[3].id), !antes);
        QCOMPARE(linha->estrela->quadroAtual(), antes ? 2 : 1);
        QFile f(Favoritos::caminhoDocumentos(XMLS::FAVORITOS_VESTUARIO));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()),
                 Favoritos::obterCabecalho() + Favoritos::gerarLinhas(App::favoritosVestuario) + Favoritos::obterRodape());
        QSignalSpy eventos(t, &VestuarioTela::evento);
        tocarNaPagina(t, linha, QPointF(200, 60));
        QCOMPARE(eventos.size(), 1);
        const auto e = eventos[0][0].value<ProdutoListaEvent>();
        QCOMPARE(e.type, ProdutoListaEvent::ABRIR_VESTUARIO);
        QCOMPARE(e.id, 3);
        QVERIFY(!t->isVisible());
        QCOMPARE(t->quem, 0);
        // Back to this page: every star redrawn from the records.
        App::vestuarios[2].favorito = !App::vestuarios[2].favorito;
        t->reiniciar();
        t->setVisible(true);
        QCOMPARE(t->vestuariosLista[0]->estrela->quadroAtual(), App::vestuarios[2].favorito ? 1 : 2);
    }

    // Back in order: the hotspot popup, the gallery, the page; the zoom on the photo shown.
    // The gallery and the zoom stand at y 157, the page at its top and still.
    void ordemDoVoltar()
    {
        const int i = primeiro([](const Vestuario &v) {
            return !v.looks.isEmpty() && !v.looks[0].pontos.isEmpty() && !v.fotos.isEmpty();
        });
        QVERIFY(i >= 0);
        VestuarioTela *t = abrir(i);
        QPointer<VestuarioTela> guarda(t);
        tocarNaPagina(t, peca(t, QStringLiteral("_botaoLook")));
        QVERIFY(t->isLookVisible());
        QCOMPARE(t->lookTela->y(), 157.0);
        QCOMPARE(t->lookTela->altura, H - 157.0);
        QCOMPARE(t->lookTela->caminho, QStringLiteral("vestuario"));
        QCOMPARE(t->scroll->getY(), 0.0);
        QVERIFY(!t->scroll->isArmado());
        esperarCarga();
        MolduraExtended *mais = t->lookTela->botoes.value(0);
        QVERIFY(mais && mais->isVisible());
        tocar(mais, QPointF(25, 25));
        QVERIFY(t->isPopupVisible());
        QCOMPARE(voltar(t), QStringLiteral("popup"));
        QVERIFY(t->isLookVisible() && !t->isPopupVisible());
        QCOMPARE(voltar(t), QStringLiteral("look"));
        QVERIFY(!t->isLookVisible());
        QVERIFY(t->scroll->isArmado());

        // The gallery's own close button does the same.
        tocarNaPagina(t, peca(t, QStringLiteral("_botaoLook")));
        tocar(t->lookTela->fechar(), QPointF(20, 20));
        QVERIFY(!t->isLookVisible());

        tocar(t->slider, QPointF(W / 2.0, 100));
        QVERIFY(t->isZoomVisible());
        QCOMPARE(t->zoomTela->y(), 157.0);
        QCOMPARE(t->zoomTela->caminho(), QStringLiteral("arquivos/vestuario/") + App::vestuarios[std::size_t(i)].fotos[0]);
        QCOMPARE(voltar(t), QStringLiteral("zoom"));
        QVERIFY(t->scroll->isArmado());
        QCOMPARE(voltar(t), QStringLiteral("tela"));
        QVERIFY(!guarda);
    }

    // Once per opening: the visit with the item's id; the video bar hands the trimmed link
    // to the URL opener only.
    void visitaEVideo()
    {
        Vestuario &v = App::vestuarios[1];
        v.video = QStringLiteral("  https://midia.example/v/1  ");
        VestuarioTela *t = abrir(1);
        QCOMPARE(Rastro::chamadas(), QStringList{QStringLiteral("ObjetivosControle::verificar VESTUARIO %1").arg(v.id)});
        t->pausar();
        t->reiniciar();
        QCOMPARE(Rastro::chamadas().size(), 1);
        tocarNaPagina(t, peca(t, QStringLiteral("_botaoVideo")));
        QCOMPARE(m_abertas, QList<QUrl>{QUrl(QStringLiteral("https://midia.example/v/1"))});
        voltar(t);

        v.video = QStringLiteral("javascript:alert(1)");
        t = abrir(1);
        tocarNaPagina(t, peca(t, QStringLiteral("_botaoVideo")));
        QCOMPARE(m_abertas.size(), 1);
    }
};

QTEST_MAIN(TesteVestuarioTela)
#include "tst_vestuariotela.moc"
