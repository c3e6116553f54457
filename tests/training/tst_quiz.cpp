// The store of quiz answers: the results file byte for byte, the upload text, the
// once-per-run read, damaged records, and the upload against a loopback peer.

#include "Ambiente.h"
#include "PeerRede.h"

#include "plataforma/SemBackup.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "training/ControleQuiz.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

Q_DECLARE_METATYPE(QList<QuizResultado>)

namespace {
const QString UPLOAD = QStringLiteral("/index2.php/servicos/liga/salvar_resposta_partida");

QuizResultado r(int u, int c, int p, int q, int resposta, int tempo)
{
    return {QString::number(u), QString::number(c), QString::number(p), QString::number(q), QString::number(resposta),
            QString::number(tempo)};
}

QByteArray dados(const QString &nome)
{
    QFile f(pastaDados() + QStringLiteral("/quiz/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray lerArquivo()
{
    QFile f(ControleQuiz::caminhoArquivo());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum class Fim { Sucesso, OutroDone, Status500, Recusado, TempoEsgotado };
} // namespace
Q_DECLARE_METATYPE(Fim)

class TesteQuiz : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteTemporario> m_ambiente;

private slots:
    void initTestCase() { Main::idleTime = 500; }
    void init()
    {
        m_ambiente = std::make_unique<AmbienteTemporario>();
        ControleQuiz::reiniciar();
    }
    void cleanup()
    {
        ControleQuiz::reiniciar();
        Enderecos::definirServico(QString());
        m_ambiente.reset();
    }

    void arquivo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QList<QuizResultado>>("lista");
        QTest::newRow("no records") << "vazio.xml" << QList<QuizResultado>{};
        QTest::newRow("two records") << "dois.xml"
                                     << QList<QuizResultado>{r(15, 3, 8, 101, 2, 5321), r(15, 3, 8, 102, -1, 0)};
        QTest::newRow("two users") << "dois-usuarios.xml"
                                   << QList<QuizResultado>{r(15, 3, 8, 101, 2, 5321), r(22, 3, 8, 101, 0, 900)};
    }
    void arquivo()
    {
        QFETCH(QString, nome);
        QFETCH(QList<QuizResultado>, lista);
        const QByteArray esperado = dados(nome);
        QVERIFY(!esperado.isEmpty());
        ControleQuiz::listaResultados = lista;
        QVERIFY(ControleQuiz::gravarXML());
        QCOMPARE(lerArquivo(), esperado);
        QVERIFY(SemBackup::isMarcado(ControleQuiz::caminhoArquivo()));
        QVERIFY(ControleQuiz::isUpdate());
        bool ok = false;
        QCOMPARE(ControleQuiz::lerTexto(esperado, &ok), lista);
        QVERIFY(ok);

        // Read once per run, asynchronously; a later call keeps the list.
        ControleQuiz::reiniciar();
        ControleQuiz::lerXML();
        QVERIFY(ControleQuiz::listaResultados.isEmpty());
        QTRY_VERIFY(!ControleQuiz::isLendo());
        QCOMPARE(ControleQuiz::listaResultados, lista);
        ControleQuiz::listaResultados.append(r(1, 1, 1, 1, 1, 1));
        ControleQuiz::lerXML();
        QCOMPARE(ControleQuiz::listaResultados.size(), lista.size() + 1);
    }

    void textoEnvio()
    {
        QCOMPARE(ControleQuiz::montarResultadoQuiz(), QStringLiteral("[]"));
        ControleQuiz::listaResultados = {r(15, 3, 8, 101, 2, 5321), r(15, 3, 8, 102, -1, 0)};
        QCOMPARE(ControleQuiz::montarResultadoQuiz(),
                 QStringLiteral("[{\"AppUsuarioId\":15,\"CampeonatoId\":3,\"PartidaId\":8,\"QuestaoId\":101,\"Resposta\":2,"
                                "\"Tempo\":5321},{\"AppUsuarioId\":15,\"CampeonatoId\":3,\"PartidaId\":8,\"QuestaoId\":102,"
                                "\"Resposta\":-1,\"Tempo\":0}]"));
    }

    // A damaged record (a field that is not a decimal integer, or missing) is dropped when
    // read, so the upload text stays valid JSON; an unreadable file or one without
    // quizFeito reads as empty.
    void danificado()
    {
        QByteArray texto = dados("dois.xml");
        texto.replace("<Tempo>5321</Tempo>", "<Tempo>53,21</Tempo>");
        bool ok = false;
        QList<QuizResultado> l = ControleQuiz::lerTexto(texto, &ok);
        QVERIFY(ok);
        QCOMPARE(l, QList<QuizResultado>{r(15, 3, 8, 102, -1, 0)});
        texto = dados("dois.xml");
        const QByteArray linha = "\t\t\t\t<PartidaId>8</PartidaId>\r\n";
        texto.remove(texto.indexOf(linha), linha.size()); // from the first record only
        QCOMPARE(ControleQuiz::lerTexto(texto).size(), 1);
        ControleQuiz::listaResultados = l;
        QVERIFY(QJsonDocument::fromJson(ControleQuiz::montarResultadoQuiz().toUtf8()).isArray());
        QVERIFY(ControleQuiz::lerTexto("<quizResultado><outro/></quizResultado>", &ok).isEmpty());
        QVERIFY(!ok);
        QVERIFY(ControleQuiz::lerTexto("<quizResultado><quizFeito><quiz>", &ok).isEmpty());
        QVERIFY(!ok);
    }

    // A stored number keeps its value however it was written, and travels in the upload
    // text as a JSON number: a leading zero ("007") would make the whole text invalid JSON.
    void formaDosNumeros_data()
    {
        QTest::addColumn<QString>("tempo");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<qint64>("enviado");
        QTest::newRow("zero") << "0" << true << qint64(0);
        QTest::newRow("negativo") << "-1" << true << qint64(-1);
        QTest::newRow("dezoito digitos") << "123456789012345678" << true << qint64(123456789012345678);
        QTest::newRow("zero a esquerda") << "007" << true << qint64(7);
        QTest::newRow("menos zero a esquerda") << "-05" << true << qint64(-5);
        QTest::newRow("dezenove digitos") << "1234567890123456789" << false << qint64(0);
        QTest::newRow("vazio") << "" << false << qint64(0);
        QTest::newRow("sinal mais") << "+5" << false << qint64(0);
    }
    void formaDosNumeros()
    {
        QFETCH(QString, tempo);
        QFETCH(bool, valido);
        QFETCH(qint64, enviado);
        QuizResultado q = r(15, 3, 8, 101, 2, 0);
        q.Tempo = tempo;
        QCOMPARE(q.isValido(), valido);
        if (valido) {
            const QJsonDocument d = QJsonDocument::fromJson(ControleQuiz::montarResultadoQuiz({q}).toUtf8());
            QVERIFY(d.isArray());
            QCOMPARE(d.array().at(0).toObject().value("Tempo").toInteger(), enviado);
        }
    }

    // Each ending, with a record stored while the upload is out and a second call meanwhile:
    // one request at a time; a confirmed upload removes only what it carried; the call made
    // meanwhile becomes one more upload of what is still stored.
    void envio_data()
    {
        QTest::addColumn<Fim>("fim");
        QTest::newRow("success") << Fim::Sucesso;
        QTest::newRow("other done") << Fim::OutroDone;
        QTest::newRow("500") << Fim::Status500;
        QTest::newRow("refused") << Fim::Recusado;
        QTest::newRow("time-out") << Fim::TempoEsgotado;
    }
    void envio()
    {
        QFETCH(Fim, fim);
        PeerRede peer;
        PeerTcpBruto mudo{QByteArray()};
        const QString base = fim == Fim::Recusado ? urlRecusada() : fim == Fim::TempoEsgotado ? mudo.base() : peer.base();
        Enderecos::definirServico(base);
        if (fim == Fim::Sucesso)
            peer.enfileirar(UPLOAD, {200, "done=success", {}, 200});
        else if (fim == Fim::OutroDone)
            peer.enfileirar(UPLOAD, {200, "done=error", {}, 200});
        else
            peer.enfileirar(UPLOAD, {500, "", {}, 200});
        peer.responder(UPLOAD, 200, "done=success");

        const QList<QuizResultado> antes{r(15, 3, 8, 101, 2, 5321), r(15, 3, 8, 102, -1, 0)};
        ControleQuiz::listaResultados = antes;
        QVERIFY(ControleQuiz::gravarXML());
        ControleQuiz::enviar();
        QVERIFY(ControleQuiz::isEnviando());
        // A match ends while the upload is out.
        const QuizResultado novo = r(15, 3, 9, 201, 1, 800);
        ControleQuiz::listaResultados.append(novo);
        QVERIFY(ControleQuiz::gravarXML());
        ControleQuiz::enviar();
        if (base == peer.base()) {
            QVERIFY(peer.esperarPedidos(1));
            QTest::qWait(50);
            QCOMPARE(peer.pedidos().size(), 1); // never two at once
            QCOMPARE(peer.pedidos().first().campo("resultado"), ControleQuiz::montarResultadoQuiz(antes));
        }
        // The first upload ends; the second, of what is still stored, follows.
        if (base == peer.base()) {
            QTRY_COMPARE(peer.pedidos().size(), 2);
            const QString segundo = peer.pedidos().at(1).campo("resultado");
            QCOMPARE(segundo, ControleQuiz::montarResultadoQuiz(fim == Fim::Sucesso ? QList<QuizResultado>{novo}
                                                                                    : antes + QList<QuizResultado>{novo}));
            QTRY_VERIFY(!ControleQuiz::isEnviando());
            // The second one succeeded: the store is empty and the file gone.
            QVERIFY(ControleQuiz::listaResultados.isEmpty());
            QVERIFY(!ControleQuiz::isUpdate());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!ControleQuiz::isEnviando(), 5000);
        QCOMPARE(ControleQuiz::listaResultados, antes + QList<QuizResultado>{novo});
        QVERIFY(ControleQuiz::isUpdate());
        bool ok = false;
        QCOMPARE(ControleQuiz::lerTexto(lerArquivo(), &ok), antes + QList<QuizResultado>{novo});
    }

    // Only a 2xx reply is the service's answer: a redirect whose body reads success (its
    // target would say success too) and every other status keep all three answers, in
    // memory and in the file.
    void statusDoEnvio_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("200") << 200 << QByteArray("done=success") << true;
        QTest::newRow("301") << 301 << QByteArray("done=success") << false;
        QTest::newRow("302") << 302 << QByteArray("done=success") << false;
        QTest::newRow("307") << 307 << QByteArray("done=success") << false;
        QTest::newRow("204") << 204 << QByteArray() << false;
        QTest::newRow("404") << 404 << QByteArray("done=success") << false;
        QTest::newRow("500") << 500 << QByteArray("done=success") << false;
    }
    void statusDoEnvio()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, aceito);
        PeerRede peer;
        Enderecos::definirServico(peer.base());
        peer.responder(UPLOAD, {status, corpo, {{"Location", peer.url("destino").toUtf8()}}});
        peer.responder("/destino", 200, "done=success");
        const QList<QuizResultado> tres{r(15, 3, 8, 101, 2, 5321), r(15, 3, 8, 102, -1, 0), r(15, 3, 8, 103, 1, 800)};
        ControleQuiz::listaResultados = tres;
        QVERIFY(ControleQuiz::gravarXML());
        const QByteArray arquivo = lerArquivo();
        ControleQuiz::enviar();
        QTRY_VERIFY(!ControleQuiz::isEnviando());
        QCOMPARE(peer.pedidos().size(), 1);
        if (aceito) {
            QVERIFY(ControleQuiz::listaResultados.isEmpty());
            QVERIFY(!ControleQuiz::isUpdate());
            return;
        }
        QCOMPARE(ControleQuiz::listaResultados, tres);
        QCOMPARE(lerArquivo(), arquivo);
    }

    // Success with a record stored meanwhile and no second call: that record stays, in
    // list and file, and goes with the next upload.
    void sucessoGuardaONovo()
    {
        PeerRede peer;
        Enderecos::definirServico(peer.base());
        peer.responder(UPLOAD, {200, "done=success", {}, 200});
        ControleQuiz::listaResultados = {r(15, 3, 8, 101, 2, 5321)};
        QVERIFY(ControleQuiz::gravarXML());
        ControleQuiz::enviar();
        const QuizResultado novo = r(15, 3, 9, 201, 1, 800);
        ControleQuiz::listaResultados.append(novo);
        QVERIFY(ControleQuiz::gravarXML());
        QTRY_VERIFY(!ControleQuiz::isEnviando());
        QCOMPARE(ControleQuiz::listaResultados, QList<QuizResultado>{novo});
        QCOMPARE(ControleQuiz::lerTexto(lerArquivo()), QList<QuizResultado>{novo});
        QTest::qWait(50);
        QCOMPARE(peer.pedidos().size(), 1);
    }
};

QTEST_MAIN(TesteQuiz)
#include "tst_quiz.moc"
