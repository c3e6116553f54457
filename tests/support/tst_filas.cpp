/*
 * Runs Qt Test cases on two queues kept on disk per user: unsent support messages and photos
 * waiting for upload. Each test starts with a fresh environment, a local scripted HTTP peer set as
 * the service, and user 101 logged in. A typical test fills a queue through TicketTela or
 * Uploader, starts a send, lets the event loop run, then checks both what the peer received and
 * what is left in the queue file. The code under test keeps its state in statics shared by the
 * tests, so init and cleanup reset it in a fixed order around each one.
 */
#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/SemBackup.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "support/RegrasSuporte.h"
#include "support/TicketTela.h"
#include "support/Uploader.h"
#include "support/UploaderMensagensNaoEnviadas.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// QSignalSpy stores signal arguments as QVariant, and value<UploaderEvents>() can only take the
// event back out if the type is declared here.
Q_DECLARE_METATYPE(UploaderEvents)

namespace {
// These paths serve twice: to script the peer's answer for an endpoint and, for uploads, to pick
// out the requests that reached it.
const QString CADASTRAR = QStringLiteral("/index2.php/servicos/ticket_cadastrar_mensagem");
const QString UPLOAD = QStringLiteral("/index2.php/servicos/upload_ticket_mensagem_foto");

// Switches the current user by replacing the whole login record. The queue files and the message
// list in memory are left alone, so a test has to read the queue again after a switch.
void entrar(int id)
{
    LoginObject l;
    l.id = id;
    l.nome = QStringLiteral("Teste");
    l.tipo = QStringLiteral("VL");
    Login::login = l;
}

// A file that cannot be opened reads as an empty array, just like an empty file, so tests that
// care whether it exists ask QFile::exists.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a queued message with only the fields the queue needs. A missing first photo becomes an
// empty, non-null string, the same as the other two photos.
Mensagem mensagem(int conversa, const QString &texto, const QString &foto1 = QString())
{
    Mensagem m;
    m.ticketConversaId = conversa;
    m.texto = texto;
    m.Foto1 = foto1.isNull() ? QStringLiteral("") : foto1;
    m.Foto2 = QStringLiteral("");
    m.Foto3 = QStringLiteral("");
    return m;
}

// Mixes characters that XML or JSON must escape with a CR LF. A conforming XML reader turns a raw
// CR LF into a single LF, so this text comes back unchanged only if the CR is written in escaped
// form.
const QString TEXTO_DIFICIL = QStringLiteral("Aspas \" barra \\ e & <b>\r\nlinha 2");

// Spells out the expected path independently of TicketTela: id 101 gives 101_nao_enviadas.xml in
// the private folder.
QString filaPrivada(int id) { return Armazenamento::emPrivado(QString::number(id) + QStringLiteral("_nao_enviadas.xml")); }
} // namespace

class TesteFilas : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    // These are held by pointer, not by value, so that cleanup can destroy them in an order of its
    // own and init can build new ones for the next test.
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<PeerRede> m_peer;

    // Creates the folder each time because every test starts in a new environment. The file is
    // closed when f goes out of scope, so the bytes are on disk once the helper returns. A failing
    // QVERIFY here leaves only the helper, not the calling test.
    void gravarFoto(const QString &nome, const QByteArray &bytes = QByteArrayLiteral("JPEGDATA"))
    {
        QDir().mkpath(Uploader::pastaFotos());
        QFile f(Uploader::pastaFotos() + QLatin1Char('/') + nome);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Lists the names in the current user's photo queue, in file order and with repeats, by
    // scanning the raw bytes instead of using the code under test. No file gives an empty list,
    // and XML entities are not decoded.
    QStringList nomesNaFila()
    {
        QStringList n;
        const QByteArray x = lerArquivo(Uploader::caminhoFila());
        qsizetype p = 0;
        while ((p = x.indexOf("<Nome>", p)) >= 0) {
            const qsizetype f = x.indexOf("</Nome>", p);
            // The 6 is the length of the opening tag. For "<Nome>a.jpg</Nome>" p is 0 and f is 11,
            // so mid(6, 5) yields "a.jpg"; the search then goes on from the closing tag.
            n << QString::fromUtf8(x.mid(p + 6, f - p - 6));
            p = f;
        }
        return n;
    }

private slots:
    void initTestCase() { qRegisterMetaType<UploaderEvents>(); }
    // Qt Test calls this before every test function and again for every data row, so rows cannot
    // influence each other. The peer has to exist before its address is handed to Enderecos.
    void init()
    {
        m_estado.emplace();
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_peer = std::make_unique<PeerRede>();
        Enderecos::definirServico(m_peer->base());
        entrar(101);
        TicketTela::mensagensNaoEnviadas.clear();
        Uploader::enviando = false;
        Uploader::arquivoCorrente.clear();
        Uploader::ignorarOnResume = false;
        // Long enough that the time-out plays no part in ordinary tests; those that want it to
        // fire lower the value themselves.
        Main::idleTime = 10000;
    }
    // Also runs after a failed test, which may have stopped with an upload still going.
    void cleanup()
    {
        // The pending request goes first, while the peer it talks to still exists, so that no late
        // reply can change the queue state of the next test. Deleting a null pointer does nothing,
        // so an idle uploader is fine.
        delete Uploader::pedido();
        Uploader::enviando = false;
        m_peer.reset();
        Enderecos::definirServico(QString());
        m_estado.reset();
        SemBackup::esquecer();
        // The temporary environment goes last, after everything that may still refer to its files.
        m_ambiente.reset();
    }

    // ---- Records -------------------------------------------------------------------------

    void regraFlag_data()
    {
        // Only the text "1", the number 1 and true count as set. The match is exact: " 1" is not
        // trimmed, and 2 is not taken as true just for being non-zero.
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("texto 1") << QJsonValue(QStringLiteral("1")) << true;
        QTest::newRow("número 1") << QJsonValue(1) << true;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("texto 0") << QJsonValue(QStringLiteral("0")) << false;
        QTest::newRow("número 0") << QJsonValue(0) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("texto ' 1'") << QJsonValue(QStringLiteral(" 1")) << false;
        QTest::newRow("número 2") << QJsonValue(2) << false;
    }
    void regraFlag()
    {
        QFETCH(QJsonValue, valor);
        QFETCH(bool, esperado);
        QCOMPARE(RegrasSuporte::flag(valor), esperado);
    }

    void regraData_data()
    {
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QString>("esperado");
        // The date part is reordered and any time dropped: "2019-03-07 10:20:00" becomes
        // "07/03/2019". Whatever does not have that shape gives an empty string, not a partial
        // date.
        QTest::newRow("com hora") << QJsonValue(QStringLiteral("2019-03-07 10:20:00")) << QStringLiteral("07/03/2019");
        QTest::newRow("só a data") << QJsonValue(QStringLiteral("2019-03-07")) << QStringLiteral("07/03/2019");
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
        QTest::newRow("texto null") << QJsonValue(QStringLiteral("null")) << QString();
        QTest::newRow("vazio") << QJsonValue(QStringLiteral("")) << QString();
        QTest::newRow("curta") << QJsonValue(QStringLiteral("2019-03")) << QString();
        // This text is ten characters long, as a valid date is, so a check on length alone would
        // let it through.
        QTest::newRow("outra forma") << QJsonValue(QStringLiteral("07/03/2019")) << QString();
    }
    void regraData()
    {
        QFETCH(QJsonValue, valor);
        QFETCH(QString, esperado);
        QCOMPARE(RegrasSuporte::tratarData(valor), esperado);
    }

    // Checks how absent and odd fields are read: a missing flag is false, a time without seconds
    // is accepted in the date, and a photo that is absent or holds the word "null" becomes an
    // empty string.
    void registrosDoServidor()
    {
        const QJsonObject c{{"Id", 9}, {"Nome", "T"}, {"Ativo", 1}, {"DataCriacao", "2020-01-02 00:00"}};
        const Conversa conv = RegrasSuporte::conversaDe(c);
        QCOMPARE(conv.id, 9);
        QVERIFY(conv.ativo);
        QVERIFY(!conv.temMensagemParaLer);
        QCOMPARE(conv.dataCriacao, QStringLiteral("02/01/2020"));
        const QJsonObject m{{"Id", 4}, {"TicketConversaId", 9}, {"Texto", "a"}, {"Proprietario", 7},
                            {"DataLeitura", QJsonValue::Null}, {"Foto1", "null"}, {"Foto2", "x.jpg"}};
        const Mensagem msg = RegrasSuporte::mensagemDe(m);
        QCOMPARE(msg.dataLeitura, QString());
        QCOMPARE(msg.Foto1, QString());
        QCOMPARE(msg.Foto2, QStringLiteral("x.jpg"));
        QCOMPARE(msg.Foto3, QString());
        // The result tells a bad reply from an empty one. An object, or an array whose items are
        // not objects, gives no list at all, while "[]" gives a valid list of size 0.
        QVERIFY(!RegrasSuporte::lerConversas("{\"Id\":1}"));
        QVERIFY(!RegrasSuporte::lerConversas("[1,2]"));
        QCOMPARE(RegrasSuporte::lerConversas("[]")->size(), std::size_t(0));
    }

    // ---- The unsent-message queue ----------------------------------------------------------

    void filaBytesExatosEIdaEVolta()
    {
        TicketTela::mensagensNaoEnviadas = {mensagem(3, TEXTO_DIFICIL, QStringLiteral("101_foto_1.jpg")),
                                            mensagem(7, QStringLiteral("Olá"))};
        TicketTela::gravaNaoEnviadaXML();
        // The file format is pinned byte for byte against a stored sample, so a change in
        // indentation, escaping, line ends or element order fails here.
        QCOMPARE(lerArquivo(filaPrivada(101)), lerArquivo(pastaDados() + QStringLiteral("/suporte/nao_enviadas.xml")));
        QVERIFY(SemBackup::isMarcado(filaPrivada(101)));

        // Emptied first, so that whatever is found afterwards can only have come from the file.
        TicketTela::mensagensNaoEnviadas.clear();
        TicketTela::lerMensagensNaoEnviadas();
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), 2);
        const Mensagem &m = TicketTela::mensagensNaoEnviadas.first();
        QCOMPARE(m.texto, TEXTO_DIFICIL);
        QCOMPARE(m.ticketConversaId, 3);
        QCOMPARE(m.id, 0);
        QCOMPARE(m.Foto1, QStringLiteral("101_foto_1.jpg"));
        QCOMPARE(m.Foto2, QString());
        QCOMPARE(TicketTela::mensagensNaoEnviadas.last().texto, QStringLiteral("Olá"));

        // An empty queue writes an empty list; deleting removes the file.
        TicketTela::mensagensNaoEnviadas.clear();
        TicketTela::gravaNaoEnviadaXML();
        QVERIFY(lerArquivo(filaPrivada(101)).contains("\t<mensagens>\r\n\t</mensagens>\r\n</Mensagem>"));
        TicketTela::deletarNaoEnviada();
        QVERIFY(!QFile::exists(filaPrivada(101)));
    }

    void filaPorUsuario()
    {
        // The file is chosen by whoever is logged in at the time of each call, so the same calls
        // act on another file after a switch of user.
        TicketTela::mensagensNaoEnviadas = {mensagem(3, QStringLiteral("de 101"))};
        TicketTela::gravaNaoEnviadaXML();
        entrar(202);
        TicketTela::lerMensagensNaoEnviadas();
        // User 202 has no file yet. Reading must still replace the list in memory, or the message
        // of 101 would pass into the queue of 202.
        QVERIFY(TicketTela::mensagensNaoEnviadas.isEmpty());
        TicketTela::mensagensNaoEnviadas = {mensagem(5, QStringLiteral("de 202"))};
        TicketTela::gravaNaoEnviadaXML();
        TicketTela::deletarNaoEnviada();
        QVERIFY(QFile::exists(filaPrivada(101))); // only the current user's file goes
        entrar(101);
        TicketTela::lerMensagensNaoEnviadas();
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), 1);
        QCOMPARE(TicketTela::mensagensNaoEnviadas.first().texto, QStringLiteral("de 101"));
    }

    // A file that cannot be parsed is set aside, never written over; the queue starts empty.
    void filaIlegivelPostaDeLado()
    {
        // The three elements are opened and never closed, like a file cut off halfway through
        // writing.
        QVERIFY(Armazenamento::gravarAtomico(filaPrivada(101), "<Mensagem><mensagens><mensagem>"));
        // An old message is left in memory to show that a failed read empties the list and does
        // not keep what was there.
        TicketTela::mensagensNaoEnviadas = {mensagem(1, QStringLiteral("velha"))};
        TicketTela::lerMensagensNaoEnviadas();
        QVERIFY(TicketTela::mensagensNaoEnviadas.isEmpty());
        QVERIFY(!QFile::exists(filaPrivada(101)));
        // The part of the name after the dash is matched by a wildcard. The content is then
        // compared in full, since the point of setting the file aside is that nothing in it is
        // lost.
        const QStringList lado = QDir(Armazenamento::privado()).entryList({QStringLiteral("101_nao_enviadas.xml.ilegivel-*")});
        QCOMPARE(lado.size(), 1);
        QCOMPARE(lerArquivo(Armazenamento::emPrivado(lado.first())), QByteArray("<Mensagem><mensagens><mensagem>"));
    }

    // Only what a confirmed send carried leaves; a message composed meanwhile stays.
    void removerSoOQueFoiEnviado()
    {
        TicketTela::mensagensNaoEnviadas = {mensagem(1, QStringLiteral("a")), mensagem(2, QStringLiteral("b"))};
        // This copy stands for what a send took with it; the append below does not change it.
        const QList<Mensagem> enviadas = TicketTela::mensagensNaoEnviadas;
        // Belongs to conversation 1, like "a", so removal that matched on the conversation alone
        // would drop this unsent message too.
        TicketTela::mensagensNaoEnviadas.append(mensagem(1, QStringLiteral("c")));
        TicketTela::gravaNaoEnviadaXML();
        TicketTela::removerEnviadas(enviadas);
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), 1);
        // Read again from disk, because the removal has to reach the file as well as the list in
        // memory.
        TicketTela::lerMensagensNaoEnviadas();
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), 1);
        QCOMPARE(TicketTela::mensagensNaoEnviadas.first().texto, QStringLiteral("c"));
        // The queue is passed as its own list of sent messages. Once nothing remains the file
        // itself goes, where gravaNaoEnviadaXML would have written an empty list.
        TicketTela::removerEnviadas(TicketTela::mensagensNaoEnviadas);
        QVERIFY(!QFile::exists(filaPrivada(101)));
    }

    // ---- The sender ------------------------------------------------------------------------

    void textoJson_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("enviado");
        // The second column is the text after the JSON has been parsed, so quotes, backslashes and
        // "<" must come out as they went in. Each line end becomes one "<br>", and CR LF counts as
        // one line end, not two.
        QTest::newRow("aspas e barra") << QStringLiteral("a \"b\" \\ c") << QStringLiteral("a \"b\" \\ c");
        QTest::newRow("& e <") << QStringLiteral("P&B <x>") << QStringLiteral("P&B <x>");
        QTest::newRow("LF") << QStringLiteral("um\ndois") << QStringLiteral("um<br>dois");
        QTest::newRow("CR LF") << QStringLiteral("um\r\ndois") << QStringLiteral("um<br>dois");
        QTest::newRow("CR") << QStringLiteral("um\rdois") << QStringLiteral("um<br>dois");
        // JSON forbids raw control characters inside a string, so parsing fails unless these are
        // escaped.
        QTest::newRow("controle") << QStringLiteral("a\tb\x01") << QStringLiteral("a\tb\x01");
    }
    void textoJson()
    {
        QFETCH(QString, texto);
        QFETCH(QString, enviado);
        const QString j = UploaderMensagensNaoEnviadas::obterArrayMensagens({mensagem(3, texto, QStringLiteral("f.jpg"))});
        QJsonParseError erro{};
        const QJsonDocument d = QJsonDocument::fromJson(j.toUtf8(), &erro);
        QCOMPARE(erro.error, QJsonParseError::NoError);
        QCOMPARE(d.array().at(0).toObject().value("Texto").toString(), enviado);
        // The start and end are compared as plain text because a parsed QJsonObject does not keep
        // the order of its fields, and that order is part of what is checked.
        QVERIFY(j.startsWith(QStringLiteral("[{\"TicketConversaId\":3,\"Texto\":")));
        QVERIFY(j.endsWith(QStringLiteral(",\"Proprietario\":0,\"Foto1\":\"f.jpg\",\"Foto2\":\"\",\"Foto3\":\"\"}]")));
        QCOMPARE(UploaderMensagensNaoEnviadas::obterArrayMensagens({}), QStringLiteral("[]"));
    }

    // Two lines survive the file and still go with "<br>" after a restart.
    void duasLinhasAposReinicio()
    {
        TicketTela::mensagensNaoEnviadas = {mensagem(3, QStringLiteral("um\r\ndois")), mensagem(8, QStringLiteral("três"))};
        TicketTela::gravaNaoEnviadaXML();
        TicketTela::mensagensNaoEnviadas.clear();
        TicketTela::lerMensagensNaoEnviadas();
        // The answer has to be scripted before enviar, since the request goes out as soon as the
        // event loop runs.
        m_peer->responder(CADASTRAR, 200, "done=success");
        UploaderMensagensNaoEnviadas envio;
        QSignalSpy espiao(&envio, &UploaderMensagensNaoEnviadas::evento);
        envio.enviar();
        QCOMPARE(espiao.size(), 0); // never inside enviar
        QTRY_COMPARE(espiao.size(), 1);
        QCOMPARE(espiao.at(0).at(0).value<UploaderEvents>().type, UploaderEvents::UPLOAD_SUCCESS);
        // The messages travel as one JSON array inside a single form field, so two messages make
        // one request.
        const QJsonArray a = QJsonDocument::fromJson(m_peer->ultimo().campo(QStringLiteral("mensagens")).toUtf8()).array();
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(0).toObject().value("Texto").toString(), QStringLiteral("um<br>dois"));
        QCOMPARE(a.at(1).toObject().value("TicketConversaId").toInt(), 8);
        // The sender still holds both messages after the result, which lets a caller tell exactly
        // what the confirmed send carried.
        QCOMPARE(envio.enviadas().size(), 2);
    }

    void resultadosDoEnvio_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<int>("atraso");
        QTest::addColumn<bool>("sucesso");
        // Success needs both status 200 and a body that reads as the variable done with the value
        // success. The right body with status 500 fails, and so does the same answer written as
        // JSON.
        QTest::newRow("sucesso") << 200 << QByteArray("done=success") << 0 << true;
        QTest::newRow("outro done") << 200 << QByteArray("done=fail") << 0 << false;
        QTest::newRow("não é variáveis") << 200 << QByteArray("{\"done\":\"success\"}") << 0 << false;
        QTest::newRow("500") << 500 << QByteArray("done=success") << 0 << false;
        // The -1 is not an HTTP status; it tells the test to use an address that refuses the
        // connection.
        QTest::newRow("recusado") << -1 << QByteArray() << 0 << false;
        QTest::newRow("tempo esgotado") << 200 << QByteArray("done=success") << 2000 << false;
    }
    void resultadosDoEnvio()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(int, atraso);
        QFETCH(bool, sucesso);
        if (status < 0)
            Enderecos::definirServico(urlRecusada());
        else
            m_peer->responder(CADASTRAR, RespostaRoteiro(status, corpo, {}, atraso));
        // With a reply held back for 2000 ms, a limit of 300 makes the time-out come first.
        if (atraso)
            Main::idleTime = 300;
        TicketTela::mensagensNaoEnviadas = {mensagem(1, QStringLiteral("x"))};
        UploaderMensagensNaoEnviadas envio;
        QSignalSpy espiao(&envio, &UploaderMensagensNaoEnviadas::evento);
        envio.enviar();
        QTRY_COMPARE_WITH_TIMEOUT(espiao.size(), 1, 5000);
        QCOMPARE(espiao.at(0).at(0).value<UploaderEvents>().type,
                 sucesso ? UploaderEvents::UPLOAD_SUCCESS : UploaderEvents::UPLOAD_ERROR);
        // Waits past the moment the late reply is due, 2100 ms for a delay of 2000, so that a
        // second event after the time-out would be caught.
        QTest::qWait(atraso ? atraso + 100 : 50);
        QCOMPARE(espiao.size(), 1); // exactly one
    }

    void limparIgnoraOResultado()
    {
        // The 200 ms delay ensures that limpar comes before the answer. The request still reaches
        // the peer; only its result is dropped, and the 400 ms wait leaves time for it to have
        // shown up.
        m_peer->responder(CADASTRAR, RespostaRoteiro(200, "done=success", {}, 200));
        UploaderMensagensNaoEnviadas envio;
        QSignalSpy espiao(&envio, &UploaderMensagensNaoEnviadas::evento);
        envio.enviar();
        envio.limpar();
        QVERIFY(m_peer->esperarPedidos(1));
        QTest::qWait(400);
        QCOMPARE(espiao.size(), 0);
    }

    // ---- The photo-upload queue ------------------------------------------------------------

    void filaDeFotosBytesExatos()
    {
        // The second name holds an "&" to cover escaping in the file, and the two calls show that
        // each one appends to the queue.
        Uploader::gravarNoXML(QStringLiteral("101_a.jpg"), 0);
        Uploader::gravarNoXML(QStringLiteral("101_b&c.jpg"), 0);
        QCOMPARE(lerArquivo(Uploader::caminhoFila()), lerArquivo(pastaDados() + QStringLiteral("/suporte/enviar.xml")));
        QVERIFY(Uploader::caminhoFila().startsWith(Armazenamento::documentos() + QStringLiteral("/vurivo/101_")));
        QVERIFY(SemBackup::isMarcado(Uploader::caminhoFila()));
    }

    // Two photos queued offline go one after the other with one call; one queued twice
    // goes twice; the part and the header are as received.
    void duasFotosEmSequencia()
    {
        m_peer->responder(UPLOAD, 200, "done=success");
        gravarFoto(QStringLiteral("101_a.jpg"), "AAAA");
        gravarFoto(QStringLiteral("101_b.jpg"), "BBBB");
        Uploader::gravarNoXML(QStringLiteral("101_a.jpg"), 0);
        Uploader::gravarNoXML(QStringLiteral("101_b.jpg"), 0);
        // A second entry for the same photo. Confirming the first must take out one entry and not
        // every entry with that name, or only two requests would arrive.
        Uploader::gravarNoXML(QStringLiteral("101_a.jpg"), 0);
        Uploader::executar();
        // The flag, the current name and the file at caminhoTrava are all set before executar
        // returns, with no need for the event loop to run.
        QVERIFY(Uploader::enviando);
        QCOMPARE(Uploader::arquivoCorrente, QStringLiteral("101_a.jpg"));
        QCOMPARE(lerArquivo(Uploader::caminhoTrava()), QByteArray("."));
        QTRY_COMPARE(m_peer->pedidos(UPLOAD).size(), 3);
        // The peer sees the third request before the uploader has handled its answer, so the queue
        // is read only once the flag has dropped.
        QTRY_VERIFY(!Uploader::enviando);
        QCOMPARE(nomesNaFila(), QStringList());
        const QList<PedidoRecebido> p = m_peer->pedidos(UPLOAD);
        QCOMPARE(p.at(0).metodo, QByteArray("POST"));
        QCOMPARE(p.at(0).partes.size(), 1);
        QCOMPARE(p.at(0).partes.at(0).nomeArquivo, QByteArray("101_a.jpg"));
        QCOMPARE(p.at(0).partes.at(0).cabecalho("Content-Type"), QByteArray("application/octet-stream"));
        QCOMPARE(p.at(0).partes.at(0).dados, QByteArray("AAAA"));
        QCOMPARE(p.at(1).partes.at(0).dados, QByteArray("BBBB"));
        QCOMPARE(p.at(2).partes.at(0).nomeArquivo, QByteArray("101_a.jpg"));
        // The header must be present exactly once. Names are compared without regard to case, as
        // HTTP header names are.
        int enctype = 0;
        for (const auto &c : p.at(0).cabecalhos)
            if (c.first.compare("enctype", Qt::CaseInsensitive) == 0) {
                ++enctype;
                QCOMPARE(c.second, QByteArray("multipart/form-data"));
            }
        QCOMPARE(enctype, 1);
    }

    void falhasDeixamAFoto_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        // The body has to equal "done=success" exactly; even a trailing line feed makes it a
        // failure.
        QTest::newRow("com fim de linha") << 200 << QByteArray("done=success\n");
        QTest::newRow("outro texto") << 200 << QByteArray("done=fail");
        QTest::newRow("500") << 500 << QByteArray("done=success");
        QTest::newRow("vazio") << 200 << QByteArray();
    }
    void falhasDeixamAFoto()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        m_peer->responder(UPLOAD, status, corpo);
        gravarFoto(QStringLiteral("101_a.jpg"));
        gravarFoto(QStringLiteral("101_b.jpg"));
        Uploader::gravarNoXML(QStringLiteral("101_a.jpg"), 0);
        Uploader::gravarNoXML(QStringLiteral("101_b.jpg"), 0);
        Uploader::executar();
        QTRY_VERIFY(!Uploader::enviando);
        // The first failure ends the run: the second photo is not tried and both entries stay in
        // order for a later call.
        QCOMPARE(m_peer->pedidos(UPLOAD).size(), 1);
        QCOMPARE(nomesNaFila(), (QStringList{"101_a.jpg", "101_b.jpg"}));
        QCOMPARE(Uploader::arquivoCorrente, QString());
    }

    // A missing photo is passed over and stays; one named with a path is never read.
    void fotoAusentePulada()
    {
        m_peer->responder(UPLOAD, 200, "done=success");
        gravarFoto(QStringLiteral("101_b.jpg"));
        // With the photo folder directly under vurivo, the "../" entry points to a file that does
        // exist, so it is passed over for its name and not for want of a file.
        QVERIFY(Armazenamento::gravarAtomico(Armazenamento::emDocumentos(QStringLiteral("vurivo/segredo.jpg")), "X"));
        Uploader::gravarNoXML(QStringLiteral("101_sumiu.jpg"), 0);
        Uploader::gravarNoXML(QStringLiteral("../segredo.jpg"), 0);
        Uploader::gravarNoXML(QStringLiteral("101_b.jpg"), 0);
        Uploader::executar();
        QTRY_VERIFY(!Uploader::enviando);
        QCOMPARE(m_peer->pedidos(UPLOAD).size(), 1);
        QCOMPARE(m_peer->ultimo().partes.at(0).nomeArquivo, QByteArray("101_b.jpg"));
        QCOMPARE(nomesNaFila(), (QStringList{"101_sumiu.jpg", "../segredo.jpg"}));
        // The two entries left cannot be sent, so another call must end without making a request.
        Uploader::executar();
        QTest::qWait(100);
        QCOMPARE(m_peer->pedidos(UPLOAD).size(), 1);
    }

    // An upload confirmed after its user logged out and another logged in leaves the queue
    // of the user who queued it, so it is not uploaded again at that user's next login;
    // the queue of the user now logged in goes on with its own photo.
    void envioConfirmadoDepoisDeTrocarDeUsuario()
    {
        // The 300 ms delay opens a gap between the request and its confirmation, in which the user
        // is changed.
        m_peer->responder(UPLOAD, RespostaRoteiro(200, "done=success", {}, 300));
        gravarFoto(QStringLiteral("101_a.jpg"));
        Uploader::gravarNoXML(QStringLiteral("101_a.jpg"), 0);
        Uploader::executar();
        // The request must have reached the peer before the switch, so that it clearly belongs to
        // 101.
        QVERIFY(m_peer->esperarPedidos(1));
        entrar(202);
        gravarFoto(QStringLiteral("202_b.jpg"));
        Uploader::gravarNoXML(QStringLiteral("202_b.jpg"), 0);
        Uploader::executar(); // one upload at a time
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->pedidos(UPLOAD).size(), 2, 3000);
        QCOMPARE(m_peer->ultimo().partes.at(0).nomeArquivo, QByteArray("202_b.jpg"));
        QTRY_VERIFY_WITH_TIMEOUT(!Uploader::enviando, 3000);
        QCOMPARE(nomesNaFila(), QStringList());
        // nomesNaFila reads the file of the current user, so 101 has to be logged in again to see
        // that the confirmed photo left that queue and not the one of 202.
        entrar(101);
        QCOMPARE(nomesNaFila(), QStringList());
        Uploader::executar();
        QTest::qWait(100);
        QCOMPARE(m_peer->pedidos(UPLOAD).size(), 2);
    }

    void ignorarOnResumeEsemLogin()
    {
        m_peer->responder(UPLOAD, 200, "done=success");
        gravarFoto(QStringLiteral("101_a.jpg"));
        Uploader::gravarNoXML(QStringLiteral("101_a.jpg"), 0);
        // The flag works once: executar clears it and returns without sending, and the entry stays
        // queued for the next call.
        Uploader::ignorarOnResume = true;
        Uploader::executar();
        QVERIFY(!Uploader::enviando);
        QVERIFY(!Uploader::ignorarOnResume);
        // With nobody logged in there is no queue to choose, so executar starts nothing. The same
        // entry is then sent after the new login.
        Login::login.reset();
        Uploader::executar();
        QVERIFY(!Uploader::enviando);
        entrar(101);
        Uploader::executar();
        QVERIFY(Uploader::enviando);
        QTRY_VERIFY(!Uploader::enviando);
        QCOMPARE(nomesNaFila(), QStringList());
    }

    // A stalled upload ends by the idle time-out and frees the queue for the next call;
    // the entry stays.
    void uploadParadoLiberaAFila()
    {
        PeerTcpBruto mudo{QByteArray()};
        Enderecos::definirServico(mudo.base());
        // Lowered so that the stalled upload ends well inside the 5000 ms allowed below.
        Main::idleTime = 300;
        gravarFoto(QStringLiteral("101_a.jpg"));
        Uploader::gravarNoXML(QStringLiteral("101_a.jpg"), 0);
        Uploader::executar();
        QVERIFY(Uploader::enviando);
        QTRY_VERIFY_WITH_TIMEOUT(!Uploader::enviando, 5000);
        QCOMPARE(nomesNaFila(), QStringList{"101_a.jpg"});
        Enderecos::definirServico(m_peer->base());
        m_peer->responder(UPLOAD, 200, "done=success");
        // Shows that the time-out left nothing behind that would block a new run: the same entry
        // is now sent and removed.
        Uploader::executar();
        QTRY_VERIFY(!Uploader::enviando);
        QCOMPARE(nomesNaFila(), QStringList());
    }

    // A support request carries its owner's deadline and cap, not the service's: with the
    // service deadline at 200 ms, a reply that trickles for a second still ends with its
    // body, for the photo upload and for a GET; a GET over the service cap still arrives.
    void limitesDoPedido_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("envio de foto lento") << "envio";
        QTest::newRow("GET lento") << "lento";
        QTest::newRow("GET de 5 MB") << "grande";
    }
    void limitesDoPedido()
    {
        QFETCH(QString, caso);
        // init does not set these two values, so the test puts them back itself. The guard also
        // runs when a failed check returns early.
        const auto volta = qScopeGuard([p = Main::prazoServico, u = Uploader::prazoMs] {
            Main::prazoServico = p;
            Uploader::prazoMs = u;
        });
        Main::prazoServico = 200;
        Uploader::prazoMs = 2000;
        if (caso == "envio") {
            // "done=success" is 12 bytes, and at 85 ms a step it takes about 1020 ms: past the
            // service deadline of 200 but within the uploader's 2000.
            PeerGotejando lento("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 12\r\n\r\n", 85);
            lento.gotejarCorpo("done=success");
            Enderecos::definirServico(lento.base());
            gravarFoto(QStringLiteral("101_a.jpg"));
            Uploader::gravarNoXML(QStringLiteral("101_a.jpg"), 0);
            Uploader::executar();
            QVERIFY(Uploader::enviando);
            QTRY_VERIFY_WITH_TIMEOUT(!Uploader::enviando, 5000);
            QCOMPARE(nomesNaFila(), QStringList());
            return;
        }
        const QByteArray esperado = caso == "lento" ? QByteArray("abcdefghijklmnopqrst") : QByteArray(5 * 1024 * 1024, 'a');
        // Here 20 bytes at 50 ms a step take about 1000 ms, again between the two deadlines.
        PeerGotejando lento("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 20\r\n\r\n", 50);
        if (caso == "lento")
            lento.gotejarCorpo(esperado);
        else
            m_peer->responder("/grande", 200, esperado);
        // Declared after the slow peer and so destroyed before it.
        PedidoSuporte pedido;
        pedido.prazoMs = 2000;
        pedido.limiteBytes = 16 * 1024 * 1024;
        // The outer optional says whether the signal has arrived, the inner one whether there was
        // a body. Assigning an empty corpo still sets the outer one, so a failed request ends the
        // wait below and is then caught by the second check.
        std::optional<std::optional<QByteArray>> fim;
        connect(&pedido, &PedidoSuporte::terminado, this, [&fim](const std::optional<QByteArray> &corpo) { fim = corpo; });
        pedido.get(caso == "lento" ? lento.url("x") : m_peer->url("grande"));
        QTRY_VERIFY_WITH_TIMEOUT(fim.has_value(), 5000);
        QVERIFY(fim->has_value());
        QCOMPARE(fim->value(), esperado);
    }

    void cancelarEnvio()
    {
        // The 500 ms delay keeps the first photo in flight while it is cancelled.
        m_peer->responder(UPLOAD, RespostaRoteiro(200, "done=success", {}, 500));
        gravarFoto(QStringLiteral("101_a.jpg"));
        gravarFoto(QStringLiteral("101_b.jpg"));
        Uploader::gravarNoXML(QStringLiteral("101_a.jpg"), 0);
        Uploader::gravarNoXML(QStringLiteral("101_b.jpg"), 0);
        Uploader::executar();
        Uploader::cancelarEnvio(QStringLiteral("101_b.jpg")); // not the one going: nothing
        QVERIFY(Uploader::enviando);
        // Cancelling the photo in flight takes effect before the call returns. Unlike a failed
        // upload, it also removes the entry, and the next photo waits for another executar.
        Uploader::cancelarEnvio(QStringLiteral("101_a.jpg"));
        QVERIFY(!Uploader::enviando);
        QCOMPARE(Uploader::arquivoCorrente, QString());
        QCOMPARE(nomesNaFila(), QStringList{"101_b.jpg"});
        m_peer->responder(UPLOAD, 200, "done=success");
        Uploader::executar();
        QTRY_VERIFY(!Uploader::enviando);
        QCOMPARE(nomesNaFila(), QStringList());
    }
};

// Supplies main and runs the private slots. As the Q_OBJECT class is defined in a .cpp, the moc
// output has to be included below it, or the test would not link.
QTEST_MAIN(TesteFilas)
#include "tst_filas.moc"
