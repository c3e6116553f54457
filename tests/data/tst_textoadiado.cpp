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
        QTest::newRow("inválido") << QByteArray("a\xFF\xC3 b");
    }
    void comoODecodificado()
    {
        QFETCH(QByteArray, utf8);
        const QString esperado = Utilidades::trim(QString::fromUtf8(utf8));
        TextoAdiado::Deposito deposito;
        deposito.guardar("antes");
        const TextoAdiado t = deposito.guardar(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        TextoAdiado copia = t; // taken before the first reading
        QCOMPARE(t.texto(), esperado);
        QCOMPARE(t.isEmpty(), esperado.isEmpty());
        QCOMPARE(static_cast<const QString &>(copia), esperado);
        copia = QStringLiteral(" dado ");
        QCOMPARE(copia.texto(), QStringLiteral(" dado ")); // a given text is kept as given
        copia.clear();
        QVERIFY(copia.isEmpty());
    }

    // Texts kept in one place over several blocks each read their own, whatever became of
    // the place and of the other texts.
    void muitosTextos()
    {
        std::vector<std::string> fontes;
        std::vector<TextoAdiado> textos;
        {
            TextoAdiado::Deposito deposito;
            for (int i = 0; i < 3000; ++i) {
                fontes.push_back(" item " + std::to_string(i) + std::string(std::size_t(i % 97), 'a'));
                textos.push_back(deposito.guardar(fontes.back()));
            }
        }
        for (std::size_t i = 0; i < textos.size(); i += 2)
            textos[i] = TextoAdiado(); // let some go, read or not
        for (std::size_t i = 1; i < textos.size(); i += 2)
            QCOMPARE(textos[i].texto(), Utilidades::trim(QString::fromStdString(fontes[i])));
    }
};

QTEST_GUILESS_MAIN(TesteTextoAdiado)
#include "tst_textoadiado.moc"
