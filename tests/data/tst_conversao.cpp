/*
 * Pins down how catalogue text becomes values: integers, colours, prices and the character data of
 * XML elements. Most tests are pairs, a _data function that fills rows and a slot that runs once
 * per row and compares one conversion. Later tests go through LeitorXML::abrirLista, which finds
 * the list element in the bytes, and then read fields from the node it returns, so the pugi
 * document has to outlive those nodes. Bad numbers and colours fall back to 0, a bad price gives
 * NaN, and a bad file gives an empty node with an error text.
 */
#include "data/Conversao.h"
#include "data/LeitorXML.h"
#include "data/LeitoresCatalogo.h"

#include <QObject>
#include <QTest>

#include <cmath>
#include <limits>

class TesteConversao : public QObject {
    Q_OBJECT
private slots:
    // The results are those of reading the text as a real number, cutting the fraction and keeping
    // the low 32 bits. Text that is not wholly a number, apart from blanks at the ends, gives 0,
    // and so do infinities and NaN.
    void inteiro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        QTest::newRow("simples") << "12" << 12;
        QTest::newRow("espacos") << "  12 \t" << 12;
        QTest::newRow("fracao cortada") << "12.7" << 12;
        // The cut goes towards zero: -12.7 gives -12, where rounding down would give -13.
        QTest::newRow("negativo cortado para zero") << "-12.7" << -12;
        QTest::newRow("sinal mais") << "+5" << 5;
        QTest::newRow("vazio") << "" << 0;
        QTest::newRow("so espacos") << "   " << 0;
        QTest::newRow("letras") << "abc" << 0;
        // The leading digits are not salvaged: one stray letter makes the whole text 0.
        QTest::newRow("numero seguido de letras") << "12abc" << 0;
        QTest::newRow("virgula decimal") << "1,5" << 0;
        QTest::newRow("expoente") << "1e3" << 1000;
        QTest::newRow("hexadecimal") << "0x1A" << 26;
        QTest::newRow("ponto solto") << "." << 0;
        QTest::newRow("fracao sem inteiro") << ".9" << 0;
        QTest::newRow("limite superior") << "2147483647" << 2147483647;
        // 2147483648 is 2^31, one past the largest int, and wraps to the smallest. In the same way
        // 4294967297 is 2^32 + 1 and leaves 1.
        QTest::newRow("passa do limite e da a volta") << "2147483648" << std::numeric_limits<int>::min();
        QTest::newRow("volta completa") << "4294967297" << 1;
        QTest::newRow("negativo grande") << "-4294967297" << -1;
        // As a double this number is a multiple of 2^32, since its 53 significant bits all lie
        // higher, so its low 32 bits are 0.
        QTest::newRow("enorme") << "123456789012345678901234567890" << 0;
        QTest::newRow("fora do alcance do real") << "1e400" << 0;
        QTest::newRow("infinito") << "-Infinity" << 0;
        QTest::newRow("nan") << "NaN" << 0;
        // A digit to Unicode, but outside ASCII 0 to 9, so it is not accepted.
        QTest::newRow("digito arabe") << QString::fromUtf8("\u0663") << 0;
        QTest::newRow("texto longo") << QString(100000, QLatin1Char('9')) << 0;
    }
    void inteiro()
    {
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        QCOMPARE(Conversao::inteiro(texto), esperado);
    }

    // The same texts as UTF-8 bytes, and plain digit runs about the length of an id: the
    // same integers.
    void inteiroUtf8_data()
    {
        // Sharing the rows holds both entry points to the same answers; a row added to
        // inteiro_data tests the two.
        inteiro_data();
        // Nine digits cannot overflow an int, but ten may: 1000000000 still fits and 2147483648
        // does not. The rows lie on both sides of that length.
        QTest::newRow("nove digitos") << "999999999" << 999999999;
        QTest::newRow("zeros a esquerda") << "000000012" << 12;
        QTest::newRow("dez digitos") << "1000000000" << 1000000000;
        QTest::newRow("digito e espaco") << "7 " << 7;
    }
    void inteiroUtf8()
    {
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        // Needs a name because the string_view below does not own the bytes; they must live until
        // the call returns.
        const QByteArray utf8 = texto.toUtf8();
        QCOMPARE(Conversao::inteiroUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size()))), esperado);
    }

    // A colour is # and six hex digits, read as 0xRRGGBB with no alpha. Every other text here
    // gives 0, which cannot be told apart from a real black.
    void cor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<uint>("esperado");
        QTest::newRow("minusculas") << "#1a2b3c" << 0x1A2B3Cu;
        QTest::newRow("maiusculas") << "#FFFFFF" << 0xFFFFFFu;
        QTest::newRow("vazia") << "" << 0u;
        QTest::newRow("malformada") << "#zz0000" << 0u;
        QTest::newRow("sem cerquilha") << "1a2b3c" << 0u;
        QTest::newRow("so cerquilha") << "#" << 0u;
    }
    void cor()
    {
        QFETCH(QString, texto);
        QFETCH(uint, esperado);
        QCOMPARE(Conversao::cor(texto), esperado);
    }

    // The shown text has commas for dots, so 1.299,90 becomes 1,299,90. As a number a single comma
    // or dot is the decimal mark; with both present there is no number, and NaN is expected. Empty
    // text is 0, not NaN.
    void preco_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("exibido");
        QTest::addColumn<double>("numero"); // NaN: not a number
        QTest::newRow("milhar") << "1.299,90" << "1,299,90" << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("virgula") << "199,90" << "199,90" << 199.9;
        QTest::newRow("ponto") << "199.90" << "199,90" << 199.9;
        QTest::newRow("vazio") << "" << "" << 0.0;
        QTest::newRow("moeda") << "R$ 10" << "R$ 10" << std::numeric_limits<double>::quiet_NaN();
    }
    void preco()
    {
        QFETCH(QString, texto);
        QFETCH(QString, exibido);
        QFETCH(double, numero);
        QCOMPARE(Conversao::precoTexto(texto), exibido);
        const double n = Conversao::precoNumero(texto);
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(numero))
            QVERIFY(std::isnan(n));
        else
            QCOMPARE(n, numero);
    }

    // The character data of an element: CDATA exactly, plain data trimmed at both ends.
    void valorDeElemento_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("cdata mantem espacos") << QByteArray("<v><![CDATA[   Aventura ]]></v>") << "   Aventura ";
        QTest::newRow("texto simples aparado") << QByteArray("<v>\r\n\t  Aventura \t\r\n</v>") << "Aventura";
        // The line breaks around the CDATA section are dropped while the blanks inside it stay.
        QTest::newRow("cdata entre quebras") << QByteArray("<v>\r\n\t<![CDATA[ x ]]>\r\n</v>") << " x ";
        QTest::newRow("vazio") << QByteArray("<v></v>") << "";
        QTest::newRow("cdata vazio") << QByteArray("<v><![CDATA[]]></v>") << "";
        QTest::newRow("entidade") << QByteArray("<v>a &amp; b</v>") << "a & b";
        QTest::newRow("utf8 apesar da declaracao") << QByteArray("<v><![CDATA[Lançamento]]></v>")
                                                   << QString::fromUtf8("Lançamento");
        QTest::newRow("flag como texto") << QByteArray("<v><![CDATA[S]]></v>") << "S";
    }
    void valorDeElemento()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, esperado);
        // The declaration says ISO-8859-1 although the rows are UTF-8. Obeying it would turn the
        // two bytes of ç into two characters.
        QByteArray bytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<r><l><i>" + xml + "</i></l></r>";
        pugi::xml_document doc;
        const pugi::xml_node lista = LeitorXML::abrirLista(bytes, doc, "l", nullptr);
        QVERIFY(lista);
        const QString v = LeitorXML::valor(lista.child("i"), "v");
        QCOMPARE(v, esperado);
        // An empty element and a missing one both give a QString that is empty but not null, so
        // callers cannot use isNull to find an absent field.
        QVERIFY(!v.isNull());
        QVERIFY(!LeitorXML::valor(lista.child("i"), "ausente").isNull());
    }

    // An id written in CDATA and a plain one with spaces both give the number; a line name
    // with leading spaces in CDATA keeps them; only the first list element is read.
    void idsEListaDoArquivo()
    {
        QByteArray bytes =
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<qualquer>\r\n\t<linhas>\r\n"
            "\t\t<linha><Id><![CDATA[12]]></Id><Nome><![CDATA[   Aventura]]></Nome><Cor>#1a2b3c</Cor></linha>\r\n"
            "\t\t<linha><Id>  12  </Id><Nome>   Aventura</Nome><Cor></Cor></linha>\r\n"
            "\t\t<linha><Id><![CDATA[12.7]]></Id><Nome></Nome><Cor>#zz</Cor></linha>\r\n"
            "\t</linhas>\r\n\t<linhas><linha><Id>99</Id></linha></linhas>\r\n</qualquer>";
        pugi::xml_document doc;
        const std::vector<Linha> linhas =
            LeitoresCatalogo::linhas(LeitorXML::abrirLista(bytes, doc, "linhas", nullptr));
        QCOMPARE(linhas.size(), std::size_t(3));
        QCOMPARE(linhas[0].id, 12);
        QCOMPARE(linhas[1].id, 12);
        QCOMPARE(linhas[2].id, 12);
        QCOMPARE(linhas[0].nome, QStringLiteral("   Aventura"));
        QCOMPARE(linhas[1].nome, QStringLiteral("Aventura"));
        // A space sorts before A, so the blanks kept from CDATA put this line ahead of the other
        // one with the same visible name.
        QVERIFY(linhas[0].nome < linhas[1].nome);
        QCOMPARE(linhas[0].cor, 0x1A2B3Cu);
        QCOMPARE(linhas[1].cor, 0u);
        QCOMPARE(linhas[2].cor, 0u);
    }

    // Well-formed XML without the wanted list fails in the same way as bytes that do not parse: no
    // node, and a message in erro.
    void arquivoInvalido_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("vazio") << QByteArray();
        QTest::newRow("lixo") << QByteArray("isto nao e xml");
        QTest::newRow("cortado") << QByteArray("<r><l><i><Id>1</Id>");
        QTest::newRow("sem lista") << QByteArray("<r><outra/></r>");
    }
    void arquivoInvalido()
    {
        QFETCH(QByteArray, bytes);
        pugi::xml_document doc;
        QString erro;
        QVERIFY(!LeitorXML::abrirLista(bytes, doc, "l", &erro));
        QVERIFY(!erro.isEmpty());
    }
};

QTEST_MAIN(TesteConversao)
#include "tst_conversao.moc"
