/*
 * Table-driven checks of how server replies are read and how outgoing text is encoded. Resposta
 * turns a JSON key into text or an integer, with "" and 0 standing in for values it can't use, and
 * escapes one path segment. Variaveis writes an ordered list of pairs as form text and reads it
 * back, returning no value when the text is malformed. Each _data slot fills the rows for the slot
 * of the same name.
 */
#include "shell/Resposta.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// Text that doesn't parse yields an empty object, so a typo in a row's JSON behaves like the
// absent key.
QJsonObject objeto(const char *json) { return QJsonDocument::fromJson(json).object(); }
} // namespace

class TesteResposta : public QObject {
    Q_OBJECT
private slots:
    void chaveComoTexto_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ausente") << QByteArray(R"({})") << QString("");
        QTest::newRow("nula") << QByteArray(R"({"k":null})") << QString("");
        QTest::newRow("texto") << QByteArray(R"({"k":" Ação "})") << QString(" Ação ");
        QTest::newRow("inteiro") << QByteArray(R"({"k":15})") << QString("15");
        QTest::newRow("negativo") << QByteArray(R"({"k":-3})") << QString("-3");
        QTest::newRow("fração") << QByteArray(R"({"k":1.5})") << QString("1.5");
        QTest::newRow("booleano") << QByteArray(R"({"k":true})") << QString("true");
    }
    void chaveComoTexto()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, esperado);
        QCOMPARE(Resposta::texto(objeto(json), "k"), esperado);
    }

    void chaveComoInteiro_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("esperado");
        QTest::newRow("número") << QByteArray(R"({"k":15})") << 15;
        QTest::newRow("texto") << QByteArray(R"({"k":"15"})") << 15;
        QTest::newRow("texto com brancos") << QByteArray(R"({"k":" 42 "})") << 42;
        QTest::newRow("texto negativo") << QByteArray(R"({"k":"-7"})") << -7;
        // The fraction is cut, not rounded: "3.9" gives 3.
        QTest::newRow("fração cortada") << QByteArray(R"({"k":"3.9"})") << 3;
        QTest::newRow("não numérico") << QByteArray(R"({"k":"abc"})") << 0;
        QTest::newRow("vazio") << QByteArray(R"({"k":""})") << 0;
        QTest::newRow("nulo") << QByteArray(R"({"k":null})") << 0;
        QTest::newRow("ausente") << QByteArray(R"({})") << 0;
        // 99999999999 is beyond the int maximum of 2147483647, and the result is 0, not a clamped
        // or wrapped number.
        QTest::newRow("grande demais") << QByteArray(R"({"k":"99999999999"})") << 0;
        // The two readers differ on booleans: as text this value is "true", as an integer it is 0
        // and not 1.
        QTest::newRow("booleano") << QByteArray(R"({"k":true})") << 0;
    }
    void chaveComoInteiro()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, esperado);
        QCOMPARE(Resposta::inteiro(objeto(json), "k"), esperado);
    }

    void segmentoDeCaminho_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("simples") << QString("maria.silva") << QString("maria.silva");
        QTest::newRow("separadores") << QString("a/b?c#d") << QString("a%2Fb%3Fc%23d");
        // The percent sign is itself escaped, to %25, so existing escapes can't be mistaken for
        // new ones. A space becomes %20, not a plus.
        QTest::newRow("por cento e branco") << QString("50% off") << QString("50%25%20off");
        QTest::newRow("formulário") << QString("+&=") << QString("%2B%26%3D");
        QTest::newRow("acento") << QString("joão") << QString("jo%C3%A3o");
        QTest::newRow("vazio") << QString("") << QString("");
    }
    void segmentoDeCaminho()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(Resposta::segmento(valor), esperado);
    }

    void variaveisIdaEVolta()
    {
        Variaveis v;
        // The value holds the format's own characters. Unescaped, its & would end the pair early
        // and its + would be read back as a space.
        v.adicionar("Senha", "a+b&c=d ç%").adicionar("Id", 15).adicionar("vazio", "");
        const QByteArray texto = v.codificar();
        QCOMPARE(texto, QByteArray("Senha=a%2Bb%26c%3Dd%20%C3%A7%25&Id=15&vazio="));
        const auto lidas = Variaveis::decodificar(texto);
        QVERIFY(lidas.has_value());
        QCOMPARE(*lidas, v);
        QCOMPARE(lidas->valor("Senha"), QString("a+b&c=d ç%"));
        QVERIFY(lidas->valor("outra").isEmpty());
    }

    void variaveisLidas_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("legivel");
        QTest::addColumn<QString>("done");
        // Reading accepts a plus as a space, although codificar writes %20.
        QTest::newRow("mais é branco") << QByteArray("done=bem+feito") << true << QString("bem feito");
        QTest::newRow("pedaços vazios") << QByteArray("&done=success&&") << true << QString("success");
        QTest::newRow("vazio") << QByteArray() << true << QString();
        // One piece without an equals sign makes the whole text unreadable, even after a good
        // pair.
        QTest::newRow("sem igual") << QByteArray("done=success&lixo") << false << QString();
    }
    void variaveisLidas()
    {
        QFETCH(QByteArray, texto);
        QFETCH(bool, legivel);
        QFETCH(QString, done);
        const auto v = Variaveis::decodificar(texto);
        QCOMPARE(v.has_value(), legivel);
        if (v)
            QCOMPARE(v->valor("done"), done);
    }
};

QTEST_MAIN(TesteResposta)
#include "tst_resposta.moc"
