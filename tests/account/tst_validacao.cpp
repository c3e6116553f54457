/*
 * Checks CPF validation and the input mask through Qt Test. Table rows feed the validator and the
 * mask's pure step function, and the same mask rows are typed into a live `QLineEdit`, so both
 * routes must agree on text and cursor. A last case covers what the table does not: deleting,
 * pasting and detaching the mask.
 */
#include "account/MascaraText.h"
#include "account/Validator.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

class TesteValidacao : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with `cpf` by name and runs that slot once per row.
    void cpf_data()
    {
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<bool>("valido");
        // The weighted sum of the first nine digits is 162, remainder 8 by 11, so the first check
        // digit is 11 - 8 = 3; with it the second sum is 204, remainder 6, giving 5.
        QTest::newRow("pontos e traço") << "111.444.777-35" << true;
        QTest::newRow("só dígitos") << "11144477735" << true;
        QTest::newRow("espaços") << "111 444 777 35" << true;
        QTest::newRow("separadores trocados") << "111-444-777.35" << true;
        QTest::newRow("dígito errado") << "111.444.777-36" << false;
        QTest::newRow("primeiro dígito errado") << "111.444.777-45" << false;
        QTest::newRow("dois separadores") << "111..444.777-35" << false;
        QTest::newRow("espaço antes") << " 111.444.777-35" << false;
        QTest::newRow("espaço depois") << "111.444.777-35 " << false;
        // Repeated digits satisfy the checksum, so they are expected to pass.
        QTest::newRow("onze zeros") << "00000000000" << true;
        QTest::newRow("onze noves") << "99999999999" << true;
        QTest::newRow("letras") << "111.444.77a-35" << false;
        QTest::newRow("curto") << "1114447773" << false;
        QTest::newRow("longo") << "111444777350" << false;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("nulo") << QString() << false;
        // The valid number above in Arabic-Indic digits, which `QChar::isDigit` would accept.
        QTest::newRow("dígitos árabes") << QStringLiteral("١١١٤٤٤٧٧٧٣٥") << false;
    }

    void cpf()
    {
        QFETCH(QString, cpf);
        QTEST(Validator::validateCPF(cpf), "valido");
    }

    void mascara_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("cursorFinal");
        const QString tel = QStringLiteral("(99) 999999999");
        QTest::newRow("primeiro dígito") << tel << "" << 0 << "1" << "(1" << 2;
        QTest::newRow("literais escritos") << tel << "" << 0 << "119" << "(11) 9" << 6;
        QTest::newRow("onze dígitos") << tel << "" << 0 << "11987654321" << "(11) 987654321" << 14;
        QTest::newRow("décimo segundo") << tel << "" << 0 << "119876543210" << "(11) 987654321" << 14;
        // A refused letter still leaves the opening literal behind, unlike the dash and space
        // below.
        QTest::newRow("letra") << tel << "" << 0 << "x" << "(" << 1;
        QTest::newRow("traço") << tel << "" << 0 << "-" << "" << 0;
        QTest::newRow("espaço") << tel << "" << 0 << " " << "" << 0;
        QTest::newRow("sobrescreve no meio") << tel << "(11) 987" << 2 << "5" << "(15) 987" << 3;
        QTest::newRow("letras e dígitos") << "aa-99" << "" << 0 << "xy1" << "xy-1" << 4;
    }

    void mascara()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, inicial);
        QFETCH(int, cursor);
        QFETCH(QString, digitado);
        MascaraText::Resultado r{inicial, cursor};
        // One character per step, as keys arrive; an empty result keeps the previous text and
        // cursor.
        for (const QChar c : digitado) {
            if (auto novo = MascaraText::aplicar(mascara, r.texto, r.cursor, QString(c)))
                r = *novo;
        }
        QTEST(r.texto, "final");
        QTEST(r.cursor, "cursorFinal");

        // The same keys typed into a real field.
        QLineEdit campo;
        MascaraText m(&campo, mascara);
        campo.setText(inicial);
        // Must follow `setText`, which moves the cursor to the end.
        campo.setCursorPosition(cursor);
        QTest::keyClicks(&campo, digitado);
        QTEST(campo.text(), "final");
        QTEST(campo.cursorPosition(), "cursorFinal");
    }

    void apagarFicaComOCampoEColarPassaPelaMascara()
    {
        QLineEdit campo;
        MascaraText m(&campo, QStringLiteral("(99) 999999999"));
        QTest::keyClicks(&campo, "119");
        QTest::keyClick(&campo, Qt::Key_Backspace);
        QTest::keyClick(&campo, Qt::Key_Backspace);
        // From "(11) 9", the two deletions take the 9 and then the space; the mask must not put
        // the literals back until the next digit.
        QCOMPARE(campo.text(), QStringLiteral("(11)"));
        QTest::keyClicks(&campo, "8");
        QCOMPARE(campo.text(), QStringLiteral("(11) 8"));

        campo.clear();
        // The dash and the trailing word must be dropped, leaving eleven digits.
        QApplication::clipboard()->setText(QStringLiteral("(21) 99876-5432 ramal"));
        QTest::keyClick(&campo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(campo.text(), QStringLiteral("(21) 998765432"));

        m.limpar();
        campo.clear();
        QTest::keyClicks(&campo, "ab");
        QCOMPARE(campo.text(), QStringLiteral("ab")); // no longer masked
    }
};

QTEST_MAIN(TesteValidacao)
#include "tst_validacao.moc"
