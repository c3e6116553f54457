/*
 * Compares a search that takes the text as it stands with the plain way of lowering the whole text
 * and then looking for the needle. The plain way is the reference throughout: hand-picked cases,
 * each code unit of the basic plane, and random texts must get the same answer from both. The item
 * matching of BuscaLista is then compared, over the packaged catalogue, with field lists written
 * out here on top of the same reference. Needles are normally lowered beforehand, since neither
 * side is expected to lower them.
 */
#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "data/Tecnologia.h"

#include "catalogue/BuscaLista.h"
#include "catalogue/BuscaTexto.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/VestuarioTela.h"
#include "data/Mochila.h"
#include "data/Produto.h"
#include "data/Vestuario.h"
#include "shell/App.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// What the searches meant before: the field lowered, then searched.
bool contemCopiando(const QString &texto, const QString &agulha) { return texto.toLower().contains(agulha); }

// The results of BuscaLista's matching, written with contemCopiando.
bool combinaCopiando(const Produto &p, const QString &agulha)
{
    // The order of the fields does not matter, as one hit is enough, but the set does: a field
    // searched on one side only would make the two disagree. A technology id with no entry gives a
    // negative index and adds no text.
    QStringList textos = {p.nome, p.tags};
    for (const Detalhe &d : p.detalhes)
        textos << d.nome();
    for (const Detalhe &d : p.detalhes)
        textos << d.texto();
    textos << p.descricao << p.linha;
    for (std::int32_t t : p.tecnologias)
        if (const int k = ProdutoLista::buscarTecnologia(t); k >= 0)
            textos << App::tecnologias[std::size_t(k)].nome;
    return std::any_of(textos.begin(), textos.end(), [&agulha](const QString &t) { return contemCopiando(t, agulha); });
}

bool combinaCopiando(const Vestuario &v, const QString &agulha)
{
    QStringList textos = {v.nome, v.tags, v.detalhes, v.descricao, v.linha};
    // Apparel ids are looked up in the apparel technologies, not in App::tecnologias, because the
    // same id can name something else there.
    for (std::int32_t t : v.tecnologias)
        if (const int k = VestuarioTela::indiceTecnologia(App::tecnologiasVestuario, t); k >= 0)
            textos << App::tecnologiasVestuario[std::size_t(k)].nome;
    return std::any_of(textos.begin(), textos.end(), [&agulha](const QString &t) { return contemCopiando(t, agulha); });
}

bool combinaCopiando(const Mochila &m, const QString &agulha)
{
    // The capacity is left out on purpose of the comparison: a word found only there must not
    // match a backpack.
    const QStringList textos = {m.nome, m.tags, m.material, m.descricao, m.tamanho};
    return std::any_of(textos.begin(), textos.end(), [&agulha](const QString &t) { return contemCopiando(t, agulha); });
}

} // namespace

class TesteBuscaTexto : public QObject {
    Q_OBJECT
private slots:
    // Cases a user meets and the letters whose lower case is special.
    void casos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("agulha");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("caixa") << "Tênis RAJADA" << "rajada" << true;
        QTest::newRow("acento mantido") << "Calçado Leve" << "calçado" << true;
        QTest::newRow("sem o acento nao acha") << "Calçado Leve" << "calcado" << false;
        QTest::newRow("acento maiusculo") << "ÁGUA" << "água" << true;
        QTest::newRow("branco final conta") << "sola de borracha" << "sola " << true;
        QTest::newRow("branco final sem branco") << "trilha" << "trilha " << false;
        QTest::newRow("agulha vazia") << "abc" << "" << true;
        QTest::newRow("texto vazio") << "" << "a" << false;
        QTest::newRow("ambos vazios") << "" << "" << true;
        QTest::newRow("agulha maior") << "ab" << "abc" << false;
        QTest::newRow("fim do texto") << "xxab" << "ab" << true;
        // The T is unit 7 and the r unit 8, so the match straddles a boundary between blocks of
        // eight units.
        QTest::newRow("entre dois blocos") << "0123456Tr9abcdef" << "tr" << true;
        // The T is the last of sixteen units, so a search that stops one unit early misses it.
        QTest::newRow("ultima unidade") << "0123456789abcdeT" << "t" << true;
        // The first letter matches at the very end, but the second would lie past the text, so the
        // answer must be no.
        QTest::newRow("par sem segunda") << "0123456789abcdeT" << "tr" << false;
        // The try at unit 0 fails on its third letter, and the match begins at unit 1. The search
        // must therefore step on by one unit, not past what it had already compared.
        QTest::newRow("recomeco parcial") << "aaab" << "aab" << true;
        // U+0130 lowers to two units, i and U+0307, so the lowered text is longer than the
        // original and positions no longer line up.
        QTest::newRow("I com ponto") << QString::fromUtf8("\u0130stanbul") << QString::fromUtf8("i\u0307stanbul") << true;
        QTest::newRow("I com ponto nao e i") << QString::fromUtf8("\u0130stanbul") << "istanbul" << false;
        // The needle is only the second unit of what U+0130 lowers to, so a match may begin in the
        // middle of one original letter.
        QTest::newRow("depois do I com ponto") << QString::fromUtf8("x\u0130") << QString::fromUtf8("\u0307") << true;
        // The Kelvin sign U+212A lowers to the plain ASCII k, so an ASCII needle can match a text
        // unit outside ASCII.
        QTest::newRow("kelvin") << QString::fromUtf8("5 \u212A") << "5 k" << true;
        QTest::newRow("sigma final") << QString::fromUtf8("\u039F\u0394\u039F\u03A3") << QString::fromUtf8("\u03C3") << true;
        QTest::newRow("par substituto") << QString::fromUtf8("Leve \U0001F45F Azul") << "azul" << true;
        // This letter takes two surrogate units, and its lower case exists only for the pair:
        // lowering each unit alone would change nothing.
        QTest::newRow("letra fora do plano basico") << QString::fromUtf8("\U00010400") << QString::fromUtf8("\U00010428") << true;
        // A high surrogate with no partner must not swallow the A after it.
        QTest::newRow("substituto solto") << QString(QChar(0xD800)) + QStringLiteral("A") << "a" << true;
        QTest::newRow("substituto solto no fim") << QString::fromUtf8("\u0130") + QChar(0xD83D)
                                                 << QString::fromUtf8("\u0307") + QChar(0xD83D) << true;
    }
    void casos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, agulha);
        QFETCH(bool, esperado);
        QCOMPARE(contemCopiando(texto, agulha), esperado); // the table states what toLower gives
        QCOMPARE(BuscaTexto::contem(texto, agulha), esperado);
    }

    // What the search relies on: the units of the basic plane that lower to one unit by
    // QChar::toLower exactly as QString::toLower lowers them, and the one unit beyond
    // ASCII that lowers into ASCII.
    void premissas()
    {
        QList<int> paraAscii;
        for (int c = 0x80; c <= 0xFFFF; ++c) {
            // The mask picks the surrogates D800 to DFFF, which are not letters on their own.
            // U+0130 is left out because it lowers to two units, as the last check of this test
            // confirms.
            if ((c & 0xF800) == 0xD800 || c == 0x0130)
                continue;
            const QString s{QChar(char16_t(c))};
            QCOMPARE(s.toLower(), QString(QChar(char32_t(QChar::toLower(char32_t(c))))));
            if (QChar::toLower(char32_t(c)) < 0x80)
                paraAscii << c;
        }
        QCOMPARE(paraAscii, QList<int>{0x212A});
        QCOMPARE(QString(QChar(0x0130)).toLower().size(), 2);
    }

    // Every code unit of the basic plane, alone and between letters, as a needle and in
    // the text: the same answer as lowering first.
    void cadaUnidade()
    {
        // The counter is an int because a 16-bit one would wrap after FFFF and the loop would not
        // end.
        for (int c = 0; c <= 0xFFFF; ++c) {
            const QString u{QChar(char16_t(c))};
            const QString texto = QStringLiteral("A") + u + QStringLiteral("b");
            const QString baixa = texto.toLower();
            // The needles are the whole lowered text, its tail, the unit raw and lowered, and
            // "ab". A raw capital such as Q must be refused, since the lowered text holds only q.
            // "ab" must be refused too when another letter stands between, but found when the unit
            // is itself an a or a b.
            for (const QString &agulha : {baixa, baixa.mid(1), u, u.toLower(), QStringLiteral("ab")}) {
                if (BuscaTexto::contem(texto, agulha) != contemCopiando(texto, agulha))
                    QFAIL(qPrintable(QStringLiteral("U+%1, agulha de %2 unidades").arg(c, 4, 16, QLatin1Char('0')).arg(agulha.size())));
            }
        }
    }

    // Random texts (short ones and ones of several blocks of units) over letters of several
    // scripts and random needles cut from their lower case or made up: the same answers.
    void aoAcaso()
    {
        const QString letras = QString::fromUtf8("aAbBçÇãÃéÉíÍôÔüÜ ,.-İıIiKkΣσςẞßÅåǅ") + QString::fromUtf8("\u212A\u2126\U00010400\U00010428\U0001F45F");
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator gerador(34);
        for (int i = 0; i < 20000; ++i) {
            QString texto;
            const int n = int(gerador.bounded(i % 2 ? 12 : 48));
            // Letters are drawn by code unit, so the surrogate pairs in letras get split and
            // unpaired halves turn up in the texts.
            for (int k = 0; k < n; ++k)
                texto += letras.at(int(gerador.bounded(int(letras.size()))));
            const QString baixa = texto.toLower();
            QString agulha;
            if (gerador.bounded(2) && !baixa.isEmpty()) {
                const int de = int(gerador.bounded(int(baixa.size())));
                // The length runs from 0 up to all that is left: with 10 units and a start at 7 it
                // is 0 to 3. Empty needles and needles that reach the end both occur.
                agulha = baixa.mid(de, int(gerador.bounded(int(baixa.size() - de) + 1)));
            } else {
                // Counting down to 0 inclusive makes one to four units, so this branch gives no
                // empty needle.
                for (int k = int(gerador.bounded(4)); k >= 0; --k)
                    agulha += letras.at(int(gerador.bounded(int(letras.size())))).toLower();
            }
            if (BuscaTexto::contem(texto, agulha) != contemCopiando(texto, agulha))
                QFAIL(qPrintable(QStringLiteral("texto \"%1\", agulha \"%2\"").arg(texto, agulha)));
        }
    }

    // The catalogue-wide search over the packaged catalogue finds, for each word, the same
    // items as lowering every field first did.
    void catalogoIgual_data()
    {
        QTest::addColumn<QString>("agulha");
        for (const char *palavra : {"trilha", "corrida", "azul", "ção", "tênis", "tenis", "garra", "<b>", "a", " ",
                                    "sola ", "vl/fv", "xyz", "malha técnica"})
            QTest::newRow(palavra) << QString::fromUtf8(palavra).toLower();
    }
    void catalogoIgual()
    {
        QFETCH(QString, agulha);
        const AmbienteTemporario ambiente;
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        // Guards against a nearly empty catalogue, on which the loops below would pass without
        // comparing much.
        QVERIFY(App::produtos.size() > 20);
        int achados = 0;
        for (const Produto &p : App::produtos) {
            QCOMPARE(BuscaLista::combina(p, agulha), combinaCopiando(p, agulha));
            achados += BuscaLista::combina(p, agulha);
        }
        for (const Vestuario &v : App::vestuarios)
            QCOMPARE(BuscaLista::combina(v, agulha), combinaCopiando(v, agulha));
        for (const Mochila &m : App::mochilas)
            QCOMPARE(BuscaLista::combina(m, agulha), combinaCopiando(m, agulha));
        // Only the needle "a" is required to find a shoe; words such as "xyz" may rightly find
        // none, and agreement is all they test.
        if (agulha == QLatin1String("a"))
            QVERIFY(achados > 0);
        CatalogoTeste::zerar();
    }
};

QTEST_GUILESS_MAIN(TesteBuscaTexto)
#include "tst_buscatexto.moc"
