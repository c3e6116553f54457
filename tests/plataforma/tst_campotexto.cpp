/*
 * Sends synthetic key events to the line edit inside a CampoTexto shown in a graphics view, then
 * compares the field's text and state. The steps share one field and build on each other: the
 * pasted digits join the typed ones, and the text is emptied before the part on cancelling.
 * Listeners on the field's signals record the entries offered and count Return.
 */
#include "plataforma/CampoTexto.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTest>

class TesteCampoTexto : public QObject {
    Q_OBJECT
private slots:
    void restricaoSenhaEEntradaCancelavel()
    {
        QGraphicsScene cena;
        auto *c = new CampoTexto(300, 40);
        cena.addItem(c);
        QGraphicsView vista(&cena);
        vista.show();
        QLineEdit *e = c->campo();

        c->setRestrict(QStringLiteral("0-9"));
        // In the set "0-9" the hyphen marks a range, so a typed hyphen is dropped just like the
        // letter.
        QTest::keyClicks(e, "1a2-3");
        QCOMPARE(c->text(), QStringLiteral("123"));

        // A paste is restricted too.
        QApplication::clipboard()->setText(QStringLiteral("4a5"));
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(c->text(), QStringLiteral("12345"));

        c->setText(QString());
        c->setRestrict(QString());
        bool cancelar = true;
        QStringList vistos;
        // The entry arrives by reference, so setting cancelado here reaches the emitter as soon as
        // the handler returns.
        connect(c, &CampoTexto::entradaTexto, this, [&](CampoTexto::EntradaTexto &t) {
            vistos << t.texto;
            t.cancelado = cancelar && t.texto == QLatin1String("x");
        });
        QTest::keyClicks(e, "axb");
        QCOMPARE(c->text(), QStringLiteral("ab"));
        QCOMPARE(vistos, QStringList({"a", "x", "b"}));

        c->setDisplayAsPassword(true);
        QVERIFY(c->displayAsPassword());
        QCOMPARE(e->echoMode(), QLineEdit::Password);

        c->setSelection(1, 1);
        QCOMPARE(c->caretIndex(), 1);
        QCOMPARE(c->selectionBeginIndex(), 1);
        int enter = 0;
        connect(c, &CampoTexto::enter, this, [&] { ++enter; });
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(enter, 1);
    }
};

QTEST_MAIN(TesteCampoTexto)
#include "tst_campotexto.moc"
