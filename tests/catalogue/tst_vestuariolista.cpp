#include "Ambiente.h"
#include "CatalogoTeste.h"

#include "account/Login.h"
#include "catalogue/CriteriosVestuario.h"
#include "catalogue/PopupFiltro.h"
#include "shell/App.h"
#include "shell/Main.h"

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

class TesteVestuarioLista : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Main::fullW = W;
        Main::fullH = H;
        Main::isPhone = true;
    }
    void init()
    {
        montarFixture();
        ligarTudo();
    }
    void cleanup()
    {
        CatalogoTeste::zerar();
        ligarTudo();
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
};

QTEST_MAIN(TesteVestuarioLista)
#include "tst_vestuariolista.moc"
