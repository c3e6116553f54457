/*
 * Exercises the shell's text, date, path, sorting and shuffling helpers, a memory collection
 * switch and a few area constants. Text and date checks are mostly tables: a slot ending in _data
 * fills rows, and Qt Test runs the slot of the same name once per row, reading the columns back by
 * name. The time zone is fixed once before the first test, because the date expectations depend on
 * how far local time is from UTC. Sorting tests build small records, sort them by one or two keys
 * and compare only the resulting order of names.
 */
#include "Ambiente.h"

#include "plataforma/CicloVida.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Utilidades.h"
#include "shell/VectorUtil.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>

#include <array>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <memory>

namespace {
// Filled by position in the tests, so reordering or inserting a field changes what every
// initialiser list means. The nome field only labels a record for checking the order; the other
// three serve as sort keys.
struct Item {
    QString nome;
    QString linha;
    double preco;
    QString precoTexto;
};

// Reduces a sorted vector to its labels, so a failed comparison prints the two orders. It takes a
// std::vector only; tests on QList or on pointers build the list themselves.
QStringList nomes(const std::vector<Item> &itens)
{
    QStringList r;
    for (const Item &i : itens)
        r << i.nome;
    return r;
}

// NaN is unequal even to itself, so checks on a NaN result go through std::isnan instead of a
// plain equality.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Creates the parent folders first, since opening a QFile for writing does not create them. A
// failed QVERIFY returns from this helper only: the calling test is marked as failed but still
// runs its next line.
void gravar(const QString &caminho, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(caminho).absolutePath()));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

// The slots run in one process, so the time zone, App::isLimparMemoria and the CicloVida counter
// carry over from one test to the next. A test that changes one of them has to put it back.
class TesteUtilidades : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A zone three hours behind UTC, with no daylight saving, so local and UTC readings differ.
        qputenv("TZ", "<-03>3");
        // Makes the C library read TZ again; a zone it had already loaded could otherwise stay in
        // use. In the POSIX form the number counts hours west of Greenwich, so a positive 3 means
        // UTC-3.
        tzset();
    }

    // Leading blanks and bars go from each line, while blanks at the end of the text stay. An
    // empty line and a line of blanks act differently between two texts: "abc\n\ndef" joins into
    // "abcdef", but "abc\n  \ndef" keeps one break. When both kinds occur, the one nearest the
    // following text decides, so blank then empty joins, and empty then blank keeps the break.
    void trim_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("saida");
        QTest::newRow("vazio") << "" << "";
        QTest::newRow("so brancos e tabs") << " \t  \t" << "";
        QTest::newRow("so espaco com quebras") << " \n\t\n  \n" << "";
        QTest::newRow("barras e branco no inicio") << "|| x" << "x";
        QTest::newRow("brancos no fim ficam") << "  abc  " << "abc  ";
        QTest::newRow("quebras no fim saem") << "abc\n\n\n" << "abc";
        QTest::newRow("fim com branco e quebras") << "abc \n \n" << "abc ";
        QTest::newRow("duas linhas") << "abc\ndef" << "abc\ndef";
        QTest::newRow("segunda perde recuo") << "abc\n  \t|def" << "abc\ndef";
        QTest::newRow("cada linha perde recuo") << " a\n b\n c" << "a\nb\nc";
        QTest::newRow("linha vazia entre: juntas") << "abc\n\ndef" << "abcdef";
        QTest::newRow("duas vazias entre: juntas") << "abc\n\n\n  def" << "abcdef";
        QTest::newRow("ultima em branco: quebra fica") << "abc\n  \ndef" << "abc\ndef";
        QTest::newRow("vazia depois em branco") << "abc\n \n\ndef" << "abcdef";
        QTest::newRow("em branco depois vazia") << "abc\n\n \ndef" << "abc\ndef";
        QTest::newRow("quebras no inicio") << "\n\n  abc" << "abc";
        QTest::newRow("barras no meio ficam") << "a | b" << "a | b";
        QTest::newRow("nbsp e ideografico") << QString::fromUtf8("\xC2\xA0\xE3\x80\x80x") << "x";
        QTest::newRow("acentos intactos") << QString::fromUtf8("  Calçados ") << QString::fromUtf8("Calçados ");
    }
    void trim()
    {
        // The names and types here must match the addColumn calls of the _data slot; a mismatch
        // shows up only when the test runs.
        QFETCH(QString, entrada);
        QFETCH(QString, saida);
        QCOMPARE(Utilidades::trim(entrada), saida);
    }

    // The check looks for an address inside the text instead of matching the whole of it. That is
    // why a sentence containing one passes, and why "comercial" passes as an ending: its first
    // letters are enough. Capitals are not folded, and an ending of one letter is too short.
    void verificarEmail_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valido");
        QTest::newRow("simples") << "ana@exemplo.com" << true;
        QTest::newRow("sinais no nome") << "a.b_c-d@sub-dom.exemplo.br" << true;
        QTest::newRow("dentro de texto maior") << "Contato: ana@exemplo.com.br, obrigado" << true;
        QTest::newRow("dominio com maiuscula") << "ana@Exemplo.com" << false;
        QTest::newRow("final maiusculo") << "ana@exemplo.COM" << false;
        QTest::newRow("nome so maiusculo") << "ANA@exemplo.com" << false;
        QTest::newRow("sem arroba") << "ana.exemplo.com" << false;
        QTest::newRow("final de uma letra") << "ana@exemplo.c" << false;
        QTest::newRow("sem ponto no dominio") << "ana@exemplo" << false;
        QTest::newRow("final longo casa quatro") << "ana@exemplo.comercial" << true;
        QTest::newRow("vazio") << "" << false;
    }
    void verificarEmail()
    {
        QFETCH(QString, email);
        QFETCH(bool, valido);
        QCOMPARE(Utilidades::verificarEmail(email), valido);
    }

    // The expected values follow from cutting at the first and the last hyphen: after the last
    // comes first, then what lies between, then what precedes the first. "a-b-c-d" gives d, b-c
    // and a. With one hyphen both cuts coincide and the middle is empty, as in "05//2020"; with
    // none, the whole text lands in the first place.
    void converterData_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("saida");
        QTest::newRow("completa") << "2020-12-31" << "31/12/2020";
        QTest::newRow("sem zeros") << "2020-1-31" << "31/1/2020";
        QTest::newRow("um hifen") << "2020-05" << "05//2020";
        QTest::newRow("sem hifen") << "20200131" << "20200131//";
        QTest::newRow("tres hifens") << "a-b-c-d" << "d/b-c/a";
        QTest::newRow("vazio") << "" << "//";
    }
    void converterData()
    {
        QFETCH(QString, data);
        QFETCH(QString, saida);
        QCOMPARE(Utilidades::converterData(data), saida);
    }

    // Fractions of a second are cut, not rounded: 61500 ms is 61.5 s and reads "01:01". Minutes do
    // not roll over into hours, so 6005000 ms, or 6005 s, reads "100:05". NaN falls back to zero
    // instead of reaching the text.
    void converterMilisegundos_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QString>("saida");
        QTest::newRow("zero") << 0.0 << "00:00";
        QTest::newRow("sessenta e um e meio") << 61500.0 << "01:01";
        QTest::newRow("quase um minuto") << 59999.0 << "00:59";
        QTest::newRow("dez minutos") << 600000.0 << "10:00";
        QTest::newRow("cem minutos") << 6005000.0 << "100:05";
        QTest::newRow("NaN") << NaN << "00:00";
    }
    void converterMilisegundos()
    {
        QFETCH(double, ms);
        QFETCH(QString, saida);
        QCOMPARE(Utilidades::converterMilisegundos(ms), saida);
    }

    // Values outside the range land on the nearer bound, whereas NaN comes through unchanged
    // instead of turning into a bound.
    void clamp()
    {
        QCOMPARE(Utilidades::clamp(5, 0, 10), 5.0);
        QCOMPARE(Utilidades::clamp(-1, 0, 10), 0.0);
        QCOMPARE(Utilidades::clamp(11, 0, 10), 10.0);
        QVERIFY(std::isnan(Utilidades::clamp(NaN, 0, 10)));
    }

    void limparMemoriaSegueAChave()
    {
        // The counter belongs to a shared instance and may already be above zero, so the test
        // measures the increase from here.
        const int antes = CicloVida::instancia().coletas();
        Utilidades::limparMemoria();
        QCOMPARE(CicloVida::instancia().coletas(), antes + 1);
        App::isLimparMemoria = false;
        Utilidades::limparMemoria();
        // The flag goes back on before the comparison, because a failing QCOMPARE returns at once
        // and would leave collection switched off for the tests that follow.
        App::isLimparMemoria = true;
        QCOMPARE(CicloVida::instancia().coletas(), antes + 1);
    }

    void obterCaminho()
    {
        AmbienteTemporario ambiente;
        ambiente.usarInstalacaoVazia();
        const QString soPrivado = QStringLiteral("arquivos/produto/so_baixada.jpg");
        const QString ambos = QStringLiteral("arquivos/produto/ambos.jpg");
        gravar(ambiente.privado() + QLatin1Char('/') + soPrivado, "p");
        gravar(ambiente.privado() + QLatin1Char('/') + ambos, "p");
        gravar(ambiente.instalacao() + QLatin1Char('/') + ambos, "i");

        QCOMPARE(Utilidades::obterCaminho(soPrivado),
                 QUrl::fromLocalFile(ambiente.privado() + QLatin1Char('/') + soPrivado));
        // With a copy in both folders, the one in the installation folder wins; private storage is
        // used only when the installation has none.
        QCOMPARE(Utilidades::obterCaminho(ambos),
                 QUrl::fromLocalFile(ambiente.instalacao() + QLatin1Char('/') + ambos));
        // Missing everywhere: the storage address all the same.
        QCOMPARE(Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/nada.png")),
                 ambiente.privado() + QStringLiteral("/arquivos/nada.png"));
        // The XML address never looks at the installation folder.
        QCOMPARE(Utilidades::obterCaminhoXML(ambos),
                 QUrl::fromLocalFile(ambiente.privado() + QLatin1Char('/') + ambos));
    }

    // Text without a zone mark is read as local time, and a final Z makes it UTC. Rows expecting a
    // default QDateTime, which is invalid, stand for text that must be refused, including a month
    // out of range and a day placed first.
    void parseDate_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDateTime>("esperado");
        const QDate dia(2020, 1, 31);
        QTest::newRow("so a data, local") << "2020-01-31" << QDateTime(dia, QTime(0, 0), Qt::LocalTime);
        QTest::newRow("data e hora, local") << "2020-01-31 10:20:30" << QDateTime(dia, QTime(10, 20, 30), Qt::LocalTime);
        QTest::newRow("com T, local") << "2020-01-31T10:20:30" << QDateTime(dia, QTime(10, 20, 30), Qt::LocalTime);
        QTest::newRow("com Z, UTC") << "2020-01-31T10:20:30Z" << QDateTime(dia, QTime(10, 20, 30), Qt::UTC);
        QTest::newRow("sem zeros") << "2020-1-5" << QDateTime(QDate(2020, 1, 5), QTime(0, 0), Qt::LocalTime);
        QTest::newRow("ilegivel") << "amanhã" << QDateTime();
        QTest::newRow("vazio") << "" << QDateTime();
        QTest::newRow("mes 13") << "2020-13-01" << QDateTime();
        QTest::newRow("dia e mes trocados") << "31-01-2020" << QDateTime();
    }
    void parseDate()
    {
        QFETCH(QString, texto);
        QFETCH(QDateTime, esperado);
        const Instante lido = Utilidades::parseDate(texto);
        // Validity is compared first, so a wrongly accepted or refused text fails here, before the
        // values are looked at. An unreadable date must also give NaN as its milliseconds, not
        // zero, which would be a real moment in 1970.
        QCOMPARE(lido.isValido(), esperado.isValid());
        if (esperado.isValid())
            QCOMPARE(lido.msDesdeEpoca(), double(esperado.toMSecsSinceEpoch()));
        else
            QVERIFY(std::isnan(lido.msDesdeEpoca()));
    }

    void parseDateLocalEUtcDiferem()
    {
        const Instante local = Utilidades::parseDate(QStringLiteral("2020-01-31T10:00:00"));
        const Instante utc = Utilidades::parseDate(QStringLiteral("2020-01-31T10:00:00Z"));
        // Ten o'clock local at UTC-3 is 13:00 UTC, so the local reading lies 3 hours, or
        // 10,800,000 ms, after the UTC one. This depends on the zone set in initTestCase.
        QCOMPARE(local.msDesdeEpoca() - utc.msDesdeEpoca(), 3.0 * 3600 * 1000);
        QVERIFY(utc < local);
    }

    void dataIlegivelNaoComparaComNada()
    {
        const Instante ruim = Utilidades::parseDate(QStringLiteral("sem data"));
        const Instante boa = Utilidades::parseDate(QStringLiteral("2020-01-31"));
        const Instante depois = Utilidades::parseDate(QStringLiteral("2021-01-31"));
        QVERIFY(boa < depois && depois > boa && boa <= boa && boa == boa);
        // The list includes the unreadable date itself, so it must not even equal itself. Since
        // both < and >= are false for it, code using Instante can't replace !(a < b) with a >= b.
        for (const Instante &outra : {boa, ruim, Instante::agora()}) {
            QVERIFY(!(ruim < outra));
            QVERIFY(!(ruim > outra));
            QVERIFY(!(ruim <= outra));
            QVERIFY(!(ruim >= outra));
            QVERIFY(!(ruim == outra));
            QVERIFY(!(outra < ruim));
            QVERIFY(!(outra >= ruim));
        }
    }

    // Text keys sort by character code, not by language rules: "A", "B", "a", then "Á", which is
    // why Á1 comes last instead of beside the A group. Within "A" descending, the prices run 200,
    // 100, 100, NaN, NaN, giving A3, A1, A4, A2, A5.
    void sortOnDuasChaves_data()
    {
        QTest::addColumn<bool>("segundaDescendente");
        QTest::addColumn<QStringList>("ordem");
        // NaN prices go after every number in both directions; equal keys keep their order.
        QTest::newRow("preco descendente") << true
            << QStringList{"A3", "A1", "A4", "A2", "A5", "B2", "B1", "a1", QString::fromUtf8("Á1")};
        QTest::newRow("preco ascendente") << false
            << QStringList{"A1", "A4", "A3", "A2", "A5", "B1", "B2", "a1", QString::fromUtf8("Á1")};
    }
    void sortOnDuasChaves()
    {
        QFETCH(bool, segundaDescendente);
        QFETCH(QStringList, ordem);
        const std::vector<Item> itens = {
            {"A1", "A", 100, {}}, {"B1", "B", 5, {}}, {"A2", "A", NaN, {}},
            {"a1", "a", 1, {}},   {"A3", "A", 200, {}}, {QString::fromUtf8("Á1"), QString::fromUtf8("Á"), 1, {}},
            {"A4", "A", 100, {}}, {"B2", "B", 7, {}}, {"A5", "A", NaN, {}},
        };
        // The options belong to the second key alone; the first, given without any, stays
        // ascending text in both rows.
        const unsigned opcoes = VectorUtil::NUMERIC | (segundaDescendente ? VectorUtil::DESCENDING : 0);
        const auto ordenado = VectorUtil::sortOn(itens, {{&Item::linha}, {&Item::preco, opcoes}});
        QCOMPARE(nomes(ordenado), ordem);
        QCOMPARE(nomes(itens).first(), QStringLiteral("A1")); // the input is left as it was
    }

    void sortOnTextoDescendenteEEstavel()
    {
        // The first field descending as text, the second through a lambda accessor.
        const QList<Item> itens = {
            {"x2", "A", 1, {}}, {"x1", "B", 1, {}}, {"x3", "A", 2, {}}, {"x0", "A", 1, {}},
        };
        // "B" precedes "A", so x1 leads; then x3 with price 2. x2 and x0 tie on both keys and keep
        // their input order, which a descending sort made by reversing an ascending one would
        // swap.
        const QList<Item> ordenado = VectorUtil::sortOn(itens, {
            {&Item::linha, VectorUtil::DESCENDING},
            {[](const Item &i) { return i.preco; }, VectorUtil::DESCENDING | VectorUtil::NUMERIC},
        });
        QStringList r;
        for (const Item &i : ordenado)
            r << i.nome;
        QCOMPARE(r, (QStringList{"x1", "x3", "x2", "x0"}));
    }

    void sortOnTextoLidoComoNumero()
    {
        // A text key with NUMERIC reads as a number: "10" after "9", an unreadable text as NaN (last).
        const std::vector<Item> itens = {
            {"dez", {}, 0, "10"}, {"ruim", {}, 0, "R$ 5"}, {"nove", {}, 0, "9 "}, {"vazio", {}, 0, ""},
        };
        // Empty text counts as 0 and so comes before 9, and the trailing blank in "9 " does not
        // stop it from being read.
        QCOMPARE(nomes(VectorUtil::sortOn(itens, {{&Item::precoTexto, VectorUtil::NUMERIC}})),
                 (QStringList{"vazio", "nove", "dez", "ruim"}));
        // Without NUMERIC the same key compares as text, where "10" precedes "9 " because '1' is
        // below '9'. A single field may be passed without a list around it.
        QCOMPARE(nomes(VectorUtil::sortOn(itens, VectorUtil::Campo<Item>(&Item::precoTexto))),
                 (QStringList{"vazio", "dez", "nove", "ruim"}));
    }

    void sortOnPonteiros()
    {
        std::vector<std::shared_ptr<Item>> itens;
        // Each label is the price written out, so the expected order can be read straight from the
        // names.
        for (double p : {3.0, NaN, 1.0, 2.0})
            itens.push_back(std::make_shared<Item>(Item{QString::number(p), {}, p, {}}));
        // Fields assembled at run time.
        QList<VectorUtil::Campo<std::shared_ptr<Item>>> campos;
        // The same member pointer that works on plain records also works here, where the elements
        // are shared pointers to them.
        campos.append({&Item::preco, VectorUtil::NUMERIC});
        const auto ordenado = VectorUtil::sortOn(itens, campos);
        QStringList r;
        for (const auto &i : ordenado)
            r << i->nome;
        QCOMPARE(r, (QStringList{"1", "2", "3", "nan"}));
    }

    void vectorToArrayCopiaEmOrdem()
    {
        const QList<int> lista{3, 1, 2};
        QCOMPARE(VectorUtil::vectorToArray(lista), (std::vector<int>{3, 1, 2}));
    }

    void embaralharEUniforme()
    {
        // Each of the six orders of three elements should come up about 1000 times in 6000.
        std::map<std::array<int, 3>, int> contagem;
        // Each round starts from 0, 1, 2 again, so the counts show how one shuffle spreads. With a
        // fair shuffle the standard deviation is about 29, so the limits of 800 and 1200 lie
        // nearly seven deviations from 1000 and chance failures are very unlikely.
        for (int i = 0; i < 6000; ++i) {
            std::array<int, 3> v{0, 1, 2};
            Utilidades::embaralhar(v);
            ++contagem[v];
        }
        // An order that never came up has no entry in the map, and the loop below would not notice
        // it; only the size shows that all six appeared.
        QCOMPARE(contagem.size(), std::size_t(6));
        for (const auto &[ordem, vezes] : contagem)
            QVERIFY2(vezes > 800 && vezes < 1200, qPrintable(QString::number(vezes)));

        std::vector<int> grande(1000);
        std::iota(grande.begin(), grande.end(), 0);
        Utilidades::embaralhar(grande);
        // Sorting a copy must give back exactly 0 to 999, which proves that the shuffle neither
        // lost nor repeated an element.
        std::vector<int> copia = grande;
        std::sort(copia.begin(), copia.end());
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(copia[std::size_t(i)], i);
    }

    // Each constant checked here holds its own identifier as text, so changing the name or the
    // text alone breaks the match.
    void areasValemSeusNomes()
    {
        QCOMPARE(Areas::PRODUTO_TRV, QStringLiteral("PRODUTO_TRV"));
        QCOMPARE(Areas::TECNOLOGIA_VESTUARIO, QStringLiteral("TECNOLOGIA_VESTUARIO"));
        QCOMPARE(Areas::VOCE_TREVANTA, QStringLiteral("VOCE_TREVANTA"));
        QCOMPARE(Areas::MEU_PERFIL, QStringLiteral("MEU_PERFIL"));
    }
};

// Supplies main, which creates the application object and runs the slots. The .moc include after
// it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TesteUtilidades)
#include "tst_utilidades.moc"
