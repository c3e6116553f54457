/*
 * Checks that text handed over as UTF-8 bytes and decoded later reads the same as text decoded at
 * once. Rows supply raw bytes, the expected value comes from QString::fromUtf8 on those same
 * bytes, and DepositoUtf8 makes the TextoAdiado or TextosAdiados to compare. A single text is
 * expected as trimmed by Utilidades::trim, a list exactly as written. The last test adds lifetime:
 * the texts are read after the deposit that made them is gone.
 */
#include "data/TextoAdiado.h"
#include "shell/Utilidades.h"

#include <QObject>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

// A text kept as its UTF-8 bytes reads as those bytes decoded and trimmed.
class TesteTextoAdiado : public QObject {
    Q_OBJECT
private slots:
    void comoODecodificado_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("simples") << QByteArray("Tênis leve para provas longas");
        QTest::newRow("aparado") << QByteArray(" |  Amortecimento macio | \n\t linha 2 \r\n | ");
        QTest::newRow("só espaços") << QByteArray("  \n | \t ");
        QTest::newRow("HTML") << QByteArray("<b>Malha</b> &amp; <i>sola</i>");
        QTest::newRow("maior que um bloco") << QByteArray(100 * 1024, 'x') + " \xC3\xA9 ";
        // 0xFF is not valid in UTF-8 and 0xC3 lacks its second byte, so both decode to replacement
        // characters. The space also ends the 0xC3 escape, which would otherwise take in the b as
        // a hex digit.
        QTest::newRow("inválido") << QByteArray("a\xFF\xC3 b");
    }
    void comoODecodificado()
    {
        QFETCH(QByteArray, utf8);
        const QString esperado = Utilidades::trim(QString::fromUtf8(utf8));
        DepositoUtf8 deposito;
        // Its result is dropped: it is there so that the text under test is not the deposit's
        // first.
        deposito.texto("antes");
        const TextoAdiado t = deposito.texto(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        TextoAdiado copia = t; // taken before the first reading
        QCOMPARE(t.valor(), esperado);
        QCOMPARE(t.isEmpty(), esperado.isEmpty());
        QCOMPARE(static_cast<const QString &>(copia), esperado);
        copia = QStringLiteral(" dado ");
        QCOMPARE(copia.valor(), QStringLiteral(" dado ")); // a given text is kept as given
        copia.clear();
        QVERIFY(copia.isEmpty());
    }

    // A list of texts reads as each text decoded as written.
    void listas_data()
    {
        QTest::addColumn<QList<QByteArray>>("utf8");
        QTest::newRow("uma") << QList<QByteArray>{"tenis-1-1.png"};
        QTest::newRow("várias") << QList<QByteArray>{"a.png", " b c.jpg ", "ção.png"};
        // The empty name must keep its place, so this list still counts 3.
        QTest::newRow("com uma vazia") << QList<QByteArray>{"a.png", "", "c.png"};
        QTest::newRow("maior que um bloco") << QList<QByteArray>{QByteArray(70 * 1024, 'f'), "g.png"};
    }
    void listas()
    {
        QFETCH(QList<QByteArray>, utf8);
        QStringList esperado;
        std::vector<std::string_view> bytes;
        for (const QByteArray &b : utf8) {
            esperado << QString::fromUtf8(b);
            bytes.emplace_back(b.constData(), std::size_t(b.size()));
        }
        DepositoUtf8 deposito;
        deposito.texto("antes");
        const TextosAdiados lista = deposito.textos(bytes.data(), bytes.size());
        QCOMPARE(lista.size(), esperado.size());
        QCOMPARE(lista.first(), esperado.first());
        QVERIFY(lista == esperado);
        QCOMPARE(lista.join(QLatin1Char('|')), esperado.join(QLatin1Char('|')));
        TextosAdiados outra = deposito.textos(bytes.data(), bytes.size());
        outra.append(QStringLiteral("z"));
        QCOMPARE(outra.valor(), esperado + QStringList{QStringLiteral("z")});
    }

    // Texts kept in one place over several blocks each read their own, whatever became of
    // the place and of the other texts.
    void muitosTextos()
    {
        std::vector<std::string> fontes;
        std::vector<TextoAdiado> textos;
        {
            DepositoUtf8 deposito;
            for (int i = 0; i < 3000; ++i) {
                // Lengths vary with i % 97, and the 3000 sources add up to 172575 bytes.
                fontes.push_back(" item " + std::to_string(i) + std::string(std::size_t(i % 97), 'a'));
                // The view covers a string inside fontes. When the vector grows, short strings can
                // move together with their characters, so a text still leaning on the view would
                // read freed memory.
                textos.push_back(deposito.texto(fontes.back()));
            }
        }
        for (std::size_t i = 0; i < textos.size(); i += 2)
            textos[i] = TextoAdiado(); // let some go, read or not
        for (std::size_t i = 1; i < textos.size(); i += 2)
            QCOMPARE(textos[i].valor(), Utilidades::trim(QString::fromStdString(fontes[i])));
    }
};

QTEST_GUILESS_MAIN(TesteTextoAdiado)
#include "tst_textoadiado.moc"
