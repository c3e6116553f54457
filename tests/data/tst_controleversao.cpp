// The version marker and the marking of the content-version check.
#include "Ambiente.h"

#include "data/ControleVersao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/SemBackup.h"

#include <QFile>
#include <QTest>

namespace {
// Keeps the pairs in the order given. marcar answers with positions in this table, so reordering
// the pairs in a call changes the expected numbers.
std::vector<Modulo> tabela(const QList<QPair<QString, QString>> &pares)
{
    std::vector<Modulo> t;
    for (const auto &[nome, id] : pares)
        t.push_back(Modulo{nome, id});
    return t;
}
} // namespace

class TesteControleVersao : public QObject {
    Q_OBJECT
private slots:
    // The rows sit on both sides of a limit: 62 and 62.5 still ask for the new version, while 63
    // and 64 do not.
    void marcador_data()
    {
        QTest::addColumn<QByteArray>("conteudo"); // "-" for no file
        QTest::addColumn<bool>("nova");
        const QByteArray a = "<catalogoVersao><versoes><versao>";
        const QByteArray b = "</versao></versoes></catalogoVersao>";
        QTest::newRow("sem marcador") << QByteArray("-") << true;
        QTest::newRow("62") << a + "62" + b << true;
        QTest::newRow("63") << a + "63" + b << false;
        QTest::newRow("64") << a + "64" + b << false;
        QTest::newRow("62.5") << a + "62.5" + b << true;
        // An empty versao element counts as 0, which is below the limit, so the answer is true;
        // the next row shows that text which is not a number does not get the same treatment.
        QTest::newRow("vazia conta 0") << a + b << true;
        QTest::newRow("não numérica") << a + "x" + b << false;
        // A versoes element with no versao inside gives false, but a missing versoes, like a
        // document cut short, gives true. The two absences must stay apart.
        QTest::newRow("sem versao") << QByteArray("<catalogoVersao><versoes/></catalogoVersao>") << false;
        QTest::newRow("sem versoes") << QByteArray("<catalogoVersao/>") << true;
        QTest::newRow("ilegível") << QByteArray("<catalogoVersao><versoes>") << true;
    }
    void marcador()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, nova);
        // A new one for each row: the row without a marker needs a place where no earlier row has
        // left its file.
        AmbienteTemporario ambiente;
        if (conteudo != "-")
            QVERIFY(Armazenamento::gravarAtomico(ControleVersao::caminhoMarcador(), conteudo));
        QCOMPARE(ControleVersao::isNovaVersao(), nova);
    }

    // Runs the whole cycle in order: no marker means new, updateVersao writes it, and the same
    // question then gives false. The file is compared as raw bytes, so a changed line ending or
    // declaration fails too.
    void marcadorGravadoByteAByte()
    {
        AmbienteTemporario ambiente;
        QVERIFY(ControleVersao::isNovaVersao());
        QVERIFY(ControleVersao::updateVersao());
        QFile gravado(ControleVersao::caminhoMarcador());
        QFile esperado(pastaDados() + QStringLiteral("/versao/versao.xml"));
        QVERIFY(gravado.open(QIODevice::ReadOnly));
        QVERIFY(esperado.open(QIODevice::ReadOnly));
        QCOMPARE(gravado.readAll(), esperado.readAll());
        QVERIFY(SemBackup::isMarcado(ControleVersao::caminhoMarcador()));
        QVERIFY(!ControleVersao::isNovaVersao());
    }

    // The expected numbers are positions in the local table: 0 is produto.xml, 1 is bom.xml and 2
    // is video.xml. When the reply repeats a name its first entry decides, so A followed by B
    // leaves produto.xml unmarked. Local modules that the reply leaves out are not marked either.
    void marcacao_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<std::vector<int>>("marcados");
        // Local table: produto.xml A, bom.xml C, video.xml "" (an empty token).
        QTest::newRow("primeira ocorrência igual") << QByteArray(R"([{"Modulo":"produto.xml","UpdateId":"A"},{"Modulo":"produto.xml","UpdateId":"B"}])")
                                                  << std::vector<int>{};
        QTest::newRow("primeira ocorrência diferente") << QByteArray(R"([{"Modulo":"produto.xml","UpdateId":"B"},{"Modulo":"produto.xml","UpdateId":"A"}])")
                                                      << std::vector<int>{0};
        QTest::newRow("só no servidor") << QByteArray(R"([{"Modulo":"novo.xml","UpdateId":"Z"}])") << std::vector<int>{};
        QTest::newRow("caixa diferente") << QByteArray(R"([{"Modulo":"bom.xml","UpdateId":"c"},{"Modulo":"produto.xml","UpdateId":"A"}])")
                                        << std::vector<int>{1};
        QTest::newRow("nome em outra caixa não casa") << QByteArray(R"([{"Modulo":"BOM.xml","UpdateId":"X"}])") << std::vector<int>{};
        // A missing UpdateId marks the module even though its local token is empty, whereas the
        // null of the next row reads as empty and so equals it.
        QTest::newRow("sem UpdateId") << QByteArray(R"([{"Modulo":"video.xml"},{"Modulo":"bom.xml","UpdateId":"C"}])")
                                     << std::vector<int>{2};
        QTest::newRow("UpdateId nulo é vazio") << QByteArray(R"([{"Modulo":"video.xml","UpdateId":null}])") << std::vector<int>{};
        // An entry without Modulo is passed over and does not spoil the rest of the reply.
        QTest::newRow("sem Modulo") << QByteArray(R"([{"UpdateId":"X"},{"Modulo":"bom.xml","UpdateId":"D"}])") << std::vector<int>{1};
        QTest::newRow("número como texto") << QByteArray(R"([{"Modulo":"bom.xml","UpdateId":7}])") << std::vector<int>{1};
        // The reply names video.xml first, yet the result is 0 then 2: positions follow the local
        // table.
        QTest::newRow("vários, em ordem local") << QByteArray(R"([{"Modulo":"video.xml","UpdateId":"v"},{"Modulo":"produto.xml","UpdateId":"P"}])")
                                              << std::vector<int>{0, 2};
    }
    void marcacao()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(std::vector<int>, marcados);
        const auto local = tabela({{"produto.xml", "A"}, {"bom.xml", "C"}, {"video.xml", ""}});
        const auto web = ControleVersao::lerTabela(resposta);
        // Has to come before the dereference below; QVERIFY leaves the function when the reply was
        // refused.
        QVERIFY(web);
        QCOMPARE(ControleVersao::marcar(local, *web), marcados);
    }

    // Anything but a JSON array is refused as a whole, even a single object with the right fields,
    // and empty bytes are not taken for an empty list.
    void respostaQueNaoELista_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::newRow("objeto") << QByteArray(R"({"Modulo":"produto.xml","UpdateId":"B"})");
        QTest::newRow("número") << QByteArray("3");
        QTest::newRow("texto") << QByteArray("<html>erro</html>");
        QTest::newRow("vazia") << QByteArray();
    }
    void respostaQueNaoELista()
    {
        QFETCH(QByteArray, resposta);
        QVERIFY(!ControleVersao::lerTabela(resposta));
    }
};

QTEST_MAIN(TesteControleVersao)
#include "tst_controleversao.moc"
