#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Bom.h"
#include "data/Tecnologia.h"
#include "data/Vestuario.h"

#include "account/Login.h"
#include "catalogue/CriteriosVestuario.h"
#include "catalogue/PopupFiltro.h"
#include "catalogue/VestuarioLista.h"
#include "catalogue/VestuarioTela.h"
#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "ui/SlotGrupo.h"
#include "shell/App.h"
#include "shell/Main.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <cmath>

namespace {
constexpr int W = 640;
constexpr int H = 1060;

// A small catalogue, each item exercising one field:
//   0 "Regata Leve"   line Corrida, sex M, use category 7 "Treino",  99.90, details "malha fria"
//   1 "Bermuda Trail" line Corrida, sex m, use category 3 "Corrida", 150,   tags "trilha,barro"
//   2 "Jaqueta Vento" line Outdoor, sex F, use category 7,          250,   apparel technology 11
//   3 "Calça Básica"  line Outdoor, sex F, use category 99 (none),  "",    a shoe technology id 500, unknown id 77
//   4 "Top Ágil"      line Yoga,    sex M, use category 5 "academia", 350, description "respirável"
// Use categories: 3 "Corrida", 5 "academia", 7 "Treino", 9 "Ciclismo" (no item), 3 again "Duplicada".
void montarFixture()
{
    auto item = [](std::int32_t id, const QString &nome, const QString &linha, const QString &sexo, std::int32_t bom,
                   double preco) {
        Vestuario v;
        v.id = id;
        v.nome = nome;
        v.linha = linha;
        v.sexo = sexo;
        v.bom_id = bom;
        v.precoNumber = preco;
        v.preco = std::isnan(preco) ? QString() : QString::number(preco);
        return v;
    };
    App::vestuarios.clear();
    App::vestuarios.push_back(item(100, QStringLiteral("Regata Leve"), QStringLiteral("Corrida"), QStringLiteral("M"), 7, 99.9));
    App::vestuarios.back().detalhes = QStringLiteral("<p>Malha <b>fria</b></p>");
    App::vestuarios.push_back(item(101, QStringLiteral("Bermuda Trail"), QStringLiteral("Corrida"), QStringLiteral("m"), 3, 150));
    App::vestuarios.back().tags = QStringLiteral("trilha,barro");
    App::vestuarios.push_back(item(102, QStringLiteral("Jaqueta Vento"), QStringLiteral("Outdoor"), QStringLiteral("F"), 7, 250));
    App::vestuarios.back().tecnologias = {11};
    App::vestuarios.push_back(item(103, QStringLiteral("Calça Básica"), QStringLiteral("Outdoor"), QStringLiteral("F"), 99,
                                   std::nan("")));
    App::vestuarios.back().tecnologias = {500, 77};
    App::vestuarios.push_back(item(104, QStringLiteral("Top Ágil"), QStringLiteral("Yoga"), QStringLiteral("M"), 5, 350));
    App::vestuarios.back().descricao = QStringLiteral("Tecido respirável");

    App::bons.clear();
    for (auto [id, nome] : {std::pair{3, "Corrida"}, {5, "academia"}, {7, "Treino"}, {9, "Ciclismo"}, {3, "Duplicada"}}) {
        Bom b;
        b.id = id;
        b.nome = QString::fromUtf8(nome);
        b.logo = QStringLiteral("bom%1.png").arg(id);
        App::bons.push_back(b);
    }
    App::tecnologiasVestuario.clear();
    Tecnologia t;
    t.id = 11;
    t.nome = QStringLiteral("SecaJá");
    App::tecnologiasVestuario.push_back(t);
    App::tecnologias.clear();
    t.id = 500;
    t.nome = QStringLiteral("Amortecedor");
    App::tecnologias.push_back(t);
    App::favoritosVestuario = {104, 100, 999};
}

QStringList nomes(const QList<CriteriosVestuario::Entrada> &lista)
{
    QStringList n;
    for (const auto &e : lista)
        n << e.nome;
    return n;
}

// The catalogue indices of the items that pass.
template<class F>
QList<int> quais(F f)
{
    QList<int> r;
    for (std::size_t i = 0; i < App::vestuarios.size(); ++i)
        if (f(App::vestuarios[i]))
            r << int(i);
    return r;
}

void ligarTudo()
{
    for (bool *b : {&PopupFiltroVestuario::isProduto, &PopupFiltroVestuario::isTag, &PopupFiltroVestuario::isDetalhes,
                    &PopupFiltroVestuario::isDescritivo, &PopupFiltroVestuario::isLinha, &PopupFiltroVestuario::isTecnologia,
                    &PopupFiltroVestuario::isLimite0, &PopupFiltroVestuario::isLimite1, &PopupFiltroVestuario::isLimite2,
                    &PopupFiltroVestuario::isLimite3, &PopupFiltro::isLimite0, &PopupFiltro::isLimite1,
                    &PopupFiltro::isLimite2, &PopupFiltro::isLimite3})
        *b = true;
}
} // namespace

Q_DECLARE_METATYPE(ProdutoListaEvent)

class TesteVestuarioLista : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;

    // As the controller opens it: made, added, built, titled "TODOS".
    VestuarioLista *abrir()
    {
        auto *l = m_palco->raiz()->adicionar(new VestuarioLista());
        l->iniciar();
        l->updateTitulo(QStringLiteral("TODOS"));
        return l;
    }
    // The rows on, as catalogue indices, and the headers shown with their y.
    static QList<int> ativas(VestuarioLista *l)
    {
        QList<int> r;
        for (VestuarioSlot *s : l->vestuariosLista)
            if (s->isAtivo())
                r << s->id;
        return r;
    }
    static QStringList cabecalhos(VestuarioLista *l)
    {
        QStringList r;
        for (SlotGrupo *g : l->mecanismo()->scroll()->grupos())
            if (g && g->isVisible())
                r << QStringLiteral("%1@%2").arg(g->titulo()).arg(g->y());
        return r;
    }
    void escolher(VestuarioLista *l, int entrada)
    {
        BomSlot *b = l->mecanismo()->combo().value(entrada);
        QVERIFY(b);
        m_palco->roteador()->tocar(b->mapToScene(QPointF(200, b->height() / 2)));
    }

private slots:
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        qRegisterMetaType<ProdutoListaEvent>();
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        montarFixture();
        ligarTudo();
        Rastro::limpar();
    }
    void cleanup()
    {
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        CatalogoTeste::zerar();
        ligarTudo();
        m_ambiente.reset();
        m_estado.reset();
    }

    // The four fixed entries, then each use category that an item has, once, in name order
    // by code units (upper case first), whatever the item order; an unknown id adds none.
    void entradas()
    {
        const QStringList esperado = {QStringLiteral("TODOS"),   QStringLiteral("FAVORITOS"), QStringLiteral("MASCULINO"),
                                      QStringLiteral("FEMININO"), QStringLiteral("Corrida"),  QStringLiteral("Treino"),
                                      QStringLiteral("academia")};
        QCOMPARE(nomes(CriteriosVestuario::entradas()), esperado);
        std::reverse(App::vestuarios.begin(), App::vestuarios.end());
        const auto lista = CriteriosVestuario::entradas();
        QCOMPARE(nomes(lista), esperado);
        QCOMPARE(lista[4].id, QStringLiteral("3"));
        QCOMPARE(lista[4].logo, QStringLiteral("bom3.png"));
        QCOMPARE(lista[2].logo, QStringLiteral("masculino.png"));

        App::vestuarios.clear();
        QCOMPARE(CriteriosVestuario::entradas().size(), 4);
        QCOMPARE(nomes(CriteriosVestuario::entradasIniciais()), QStringList({QStringLiteral("TODOS"), QStringLiteral("FAVORITOS")}));
    }

    // What each entry switches on: favourites by id (an unknown id skipped), sex exactly
    // "M" or "F" (not "m"), a use category by its id.
    void porEntrada_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("todos") << QStringLiteral("todos") << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("favoritos") << QStringLiteral("favoritos") << QList<int>{0, 4};
        QTest::newRow("masculino") << QStringLiteral("masculino") << QList<int>{0, 4};
        QTest::newRow("feminino") << QStringLiteral("feminino") << QList<int>{2, 3};
        QTest::newRow("Treino") << QStringLiteral("7") << QList<int>{0, 2};
        QTest::newRow("sem item") << QStringLiteral("9") << QList<int>{};
    }
    void porEntrada()
    {
        QFETCH(QString, id);
        QFETCH(QList<int>, esperado);
        QCOMPARE(quais([&id](const Vestuario &v) { return CriteriosVestuario::passaEntrada(v, id); }), esperado);
    }

    // The search: each field under its flag, the apparel popup's price bands (a price that
    // is not a number in none), technology names through apparel technology ids only.
    void busca_data()
    {
        QTest::addColumn<QString>("agulha");
        QTest::addColumn<QString>("desligado"); // a flag turned off, or ""
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("em branco: todo preço que passa") << QStringLiteral("  ") << QString() << QList<int>{0, 1, 2, 4};
        QTest::newRow("nome") << QStringLiteral("jaqueta") << QString() << QList<int>{2};
        QTest::newRow("nome desligado") << QStringLiteral("jaqueta") << QStringLiteral("isProduto") << QList<int>{};
        QTest::newRow("tags") << QStringLiteral("barro") << QString() << QList<int>{1};
        QTest::newRow("tags desligadas") << QStringLiteral("barro") << QStringLiteral("isTag") << QList<int>{};
        QTest::newRow("detalhes") << QStringLiteral("fria") << QString() << QList<int>{0};
        QTest::newRow("detalhes desligados") << QStringLiteral("fria") << QStringLiteral("isDetalhes") << QList<int>{};
        QTest::newRow("descrição") << QStringLiteral("respirável") << QString() << QList<int>{4};
        QTest::newRow("descrição desligada") << QStringLiteral("respirável") << QStringLiteral("isDescritivo") << QList<int>{};
        QTest::newRow("linha") << QStringLiteral("corrida") << QString() << QList<int>{0, 1};
        QTest::newRow("linha desligada") << QStringLiteral("outdoor") << QStringLiteral("isLinha") << QList<int>{};
        QTest::newRow("tecnologia") << QStringLiteral("secajá") << QString() << QList<int>{2};
        QTest::newRow("tecnologia desligada") << QStringLiteral("secajá") << QStringLiteral("isTecnologia") << QList<int>{};
        // Item 3 carries a shoe technology's id and an unknown id: neither stands for
        // SecaJá, and a shoe technology's name matches nothing.
        QTest::newRow("tecnologia de calçado") << QStringLiteral("amortecedor") << QString() << QList<int>{};
        QTest::newRow("faixa 0 desligada") << QString() << QStringLiteral("isLimite0") << QList<int>{1, 2, 4};
        QTest::newRow("faixa 1 desligada") << QStringLiteral("corrida") << QStringLiteral("isLimite1") << QList<int>{0};
        QTest::newRow("faixa 2 desligada") << QString() << QStringLiteral("isLimite2") << QList<int>{0, 1, 4};
        QTest::newRow("faixa 3 desligada") << QString() << QStringLiteral("isLimite3") << QList<int>{0, 1, 2};
    }
    void busca()
    {
        QFETCH(QString, agulha);
        QFETCH(QString, desligado);
        QFETCH(QList<int>, esperado);
        const QHash<QString, bool *> flags = {
            {QStringLiteral("isProduto"), &PopupFiltroVestuario::isProduto},
            {QStringLiteral("isTag"), &PopupFiltroVestuario::isTag},
            {QStringLiteral("isDetalhes"), &PopupFiltroVestuario::isDetalhes},
            {QStringLiteral("isDescritivo"), &PopupFiltroVestuario::isDescritivo},
            {QStringLiteral("isLinha"), &PopupFiltroVestuario::isLinha},
            {QStringLiteral("isTecnologia"), &PopupFiltroVestuario::isTecnologia},
            {QStringLiteral("isLimite0"), &PopupFiltroVestuario::isLimite0},
            {QStringLiteral("isLimite1"), &PopupFiltroVestuario::isLimite1},
            {QStringLiteral("isLimite2"), &PopupFiltroVestuario::isLimite2},
            {QStringLiteral("isLimite3"), &PopupFiltroVestuario::isLimite3}};
        if (!desligado.isEmpty())
            *flags.value(desligado) = false;
        auto passa = [&agulha](const Vestuario &v) { return CriteriosVestuario::passaBusca(v, agulha.toLower()); };
        QCOMPARE(quais(passa), esperado);
        // The shoe popup's bands change nothing here.
        PopupFiltro::isLimite0 = PopupFiltro::isLimite1 = PopupFiltro::isLimite2 = PopupFiltro::isLimite3 = false;
        QCOMPARE(quais(passa), esperado);
    }

    // Built: one row per item ("link" + index) under a header per line, the combo open over
    // it with the entries of the catalogue; every reiniciar reports the visit.
    void construcao()
    {
        VestuarioLista *l = abrir();
        QCOMPARE(l->vestuariosLista.size(), 5);
        QCOMPARE(l->vestuariosLista[3]->objectName(), QStringLiteral("link3"));
        QCOMPARE(cabecalhos(l), QStringList({QStringLiteral("CORRIDA@0"), QStringLiteral("OUTDOOR@272"),
                                             QStringLiteral("YOGA@544")}));
        QVERIFY(l->isComboVisible());
        QCOMPARE(l->mecanismo()->combo().size(), 7);
        QCOMPARE(l->mecanismo()->textoTitulo(), QStringLiteral("TODOS"));
        QCOMPARE(Rastro::chamadas(), QStringList{QStringLiteral("ObjetivosControle::verificar VESTUARIO")});
        l->pausar();
        l->reiniciar();
        QCOMPARE(Rastro::chamadas().size(), 2);

        // "MASCULINO": the "M" items under their headers, not the "m" one; the title as stored.
        escolher(l, 2);
        QVERIFY(!l->isComboVisible());
        QCOMPARE(ativas(l), QList<int>({0, 4}));
        QCOMPARE(cabecalhos(l), QStringList({QStringLiteral("CORRIDA@0"), QStringLiteral("YOGA@154")}));
        QCOMPARE(l->vestuariosLista[4]->y(), 190.0);
        QCOMPARE(l->mecanismo()->textoTitulo(), QStringLiteral("MASCULINO"));
        // A use category's name is not upper-cased.
        l->showMenu();
        escolher(l, 6);
        QCOMPARE(ativas(l), QList<int>({4}));
        QCOMPARE(l->mecanismo()->textoTitulo(), QStringLiteral("academia"));

        // A search: the trimmed text upper-cased; a blank one "TODOS"; nothing found, the notice.
        l->onBuscar(QStringLiteral("Fria"));
        QCOMPARE(l->mecanismo()->textoTitulo(), QStringLiteral("FRIA"));
        QCOMPARE(ativas(l), QList<int>({0}));
        QVERIFY(!l->mecanismo()->semResultado()->isVisible());
        l->onBuscar(QStringLiteral("nada disso"));
        QVERIFY(ativas(l).isEmpty());
        QVERIFY(l->mecanismo()->semResultado()->isVisible());
        QVERIFY(cabecalhos(l).isEmpty());
        l->onBuscar(QStringLiteral(" "));
        QCOMPARE(l->mecanismo()->textoTitulo(), QStringLiteral("TODOS"));
        QCOMPARE(ativas(l), QList<int>({0, 1, 2, 4}));
    }

    // No apparel: no row, no header, the four entries; a search shows the notice.
    void semVestuario()
    {
        App::vestuarios.clear();
        VestuarioLista *l = abrir();
        QVERIFY(l->vestuariosLista.isEmpty());
        QVERIFY(cabecalhos(l).isEmpty());
        QCOMPARE(VestuarioLista::filtragemLista.size(), 4);
        escolher(l, 0);
        QVERIFY(!l->mecanismo()->semResultado()->isVisible());
        l->onBuscar(QStringLiteral("x"));
        QVERIFY(l->mecanismo()->semResultado()->isVisible());
    }

    // The star through the apparel favourites; a tap elsewhere sends ABRIR_VESTUARIO with the
    // index and hides the list; the page's star redraws the list's row.
    void estrelaEAbertura()
    {
        VestuarioLista *l = abrir();
        l->fecharCombo();
        VestuarioSlot *linha = l->vestuariosLista[1];
        QVERIFY(linha->estrela);
        m_palco->roteador()->tocar(linha->estrela->mapToScene(QPointF(20, 20)));
        QVERIFY(App::vestuarios[1].favorito);
        QCOMPARE(App::favoritosVestuario.last(), 101);
        QCOMPARE(linha->estrela->quadroAtual(), 1);

        QSignalSpy aberturas(l, &VestuarioLista::evento);
        m_palco->roteador()->tocar(linha->mapToScene(QPointF(300, 60)));
        QCOMPARE(aberturas.size(), 1);
        QCOMPARE(aberturas[0][0].value<ProdutoListaEvent>().type, ProdutoListaEvent::ABRIR_VESTUARIO);
        QCOMPARE(aberturas[0][0].value<ProdutoListaEvent>().id, 1);
        QVERIFY(!l->isVisible());

        auto *t = m_palco->raiz()->adicionar(new VestuarioTela());
        t->iniciar(1);
        m_palco->roteador()->tocar(t->estrela()->mapToScene(QPointF(24, 24)));
        QVERIFY(!App::vestuarios[1].favorito);
        QCOMPARE(linha->estrela->quadroAtual(), 2);
        QCOMPARE(t->estrela()->quadroAtual(), 2);
        t->pausar();
        t->limpar();
        delete t;
    }

    // limpar: two entries left, _instance still names the list (with no rows); a destroyed
    // list reads as absent, and a page's star then touches no list.
    void limparEDestruir()
    {
        VestuarioLista *l = abrir();
        l->limpar();
        QCOMPARE(VestuarioLista::filtragemLista.size(), 2);
        QCOMPARE(VestuarioLista::_instance.data(), l);
        QCOMPARE(l->linhaDoVestuario(0), nullptr);
        delete l;
        QVERIFY(!VestuarioLista::_instance);
        auto *t = m_palco->raiz()->adicionar(new VestuarioTela());
        t->iniciar(0);
        m_palco->roteador()->tocar(t->estrela()->mapToScene(QPointF(24, 24)));
        QVERIFY(App::vestuarios[0].favorito != App::favoritosVestuario.contains(999999));
    }
};

QTEST_MAIN(TesteVestuarioLista)
#include "tst_vestuariolista.moc"
