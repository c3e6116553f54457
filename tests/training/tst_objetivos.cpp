// The objectives engine against a loopback peer: records, deadlines, visit reports, the
// fetch, the send, the pending file across a kill, and a change of user.

#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "data/LocalFiles.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Rastro.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <ctime>

using R = ObjetivosControle::Resultado;
// Lets the data tables hold optional text, where "no value" and "empty text" are two different
// cases.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
const QString BUSCA = QStringLiteral("/index2.php/servicos/objetivoservice/nao_realizado_por_usuario");
const QString REGISTRO = QStringLiteral("/index2.php/servicos/objetivoservice/registrar");

// Builds one objective as the server sends it; id 2 gives BadgeId 102 and 20 points. Area and
// value are QJsonValue so that a test can pass a JSON null. The default deadline lies beyond both
// clocks used below (2026 and 2027), so it counts as open. The & and < in Texto show whether a
// rewrite of the cache escapes them.
QJsonObject objetivo(int id, const QJsonValue &tipo, const QJsonValue &valor,
                     const QString &prazo = QStringLiteral("2030-01-01T00:00:00Z"))
{
    return QJsonObject{{"Id", id},           {"BadgeId", 100 + id},          {"Titulo", QStringLiteral("Obj %1").arg(id)},
                       {"Texto", "P&D <b>"}, {"Pontos", 10 * id},            {"TipoArea", tipo},
                       {"ValorArea", valor}, {"DataLimite", prazo},          {"BadgeNome", "b"},
                       {"BadgeLogo", QStringLiteral("b%1.png").arg(id)}};
}

// Serves both as the body the peer sends and as the text of a cache file, since the engine stores
// the reply in the same shape.
QByteArray resposta(const QJsonArray &ativos, const QJsonArray &concluidos = {}, const QJsonArray &medalhas = {})
{
    return QJsonDocument(QJsonObject{{"done", "success"},
                                     {"objetivos_ativos", ativos},
                                     {"objetivos_concluidos", concluidos},
                                     {"medalhas", medalhas}})
        .toJson(QJsonDocument::Compact);
}

// Keeps the list's order, so a comparison also checks the order of completion.
QList<int> ids(const QList<Objetivo> &l)
{
    QList<int> r;
    for (const Objetivo &o : l)
        r << o.id;
    return r;
}

// Reads the form field of a send, a JSON array such as [{"ObjetivoId":"5"}]. The ids must be
// texts: a JSON number would come out of toString() empty and be read as 0.
QList<int> idsEnviados(const PedidoRecebido &p)
{
    QList<int> r;
    for (const QJsonValue &v : QJsonDocument::fromJson(p.campo("ObjetivosIds").toUtf8()).array())
        r << v.toObject().value("ObjetivoId").toString().toInt();
    return r;
}
} // namespace

// The engine under test is static, so its lists, clock, hooks and waiting callback carry over from
// one test to the next. init() therefore sets each of them again and cleanup() lets go of the
// requests still out. The tests drive it by reports (verificar) and fetches (buscarObjetivos),
// then look at memory, at the files on disk and at what the peer received.
class TesteObjetivos : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<PeerRede> m_peer;
    // Filled by the mostrarPlaca hook in the order the placards are asked for; both completed
    // objectives and medals land here.
    QList<Objetivo> m_placas;
    QList<R> m_resultados;

    // The file names are tied to user 7, the one init() logs in, so they still point at that
    // user's files after another login.
    QString arqCache() const { return ObjetivosControle::arquivoCache(7); }
    QString arqEnvio() const { return ObjetivosControle::arquivoEnvio(7); }
    QJsonObject lerArquivo(const QString &nome) const
    {
        return LocalFiles::lerJsonObject(nome).valor.toObject();
    }
    // A failed QVERIFY inside a helper marks the test as failed but returns from the helper alone;
    // the calling test goes on.
    void gravarCache(const QByteArray &texto) { QVERIFY(LocalFiles::salvar(arqCache(), QString::fromUtf8(texto))); }
    // The slot is emptied once a result has been delivered, so this has to be called again before
    // each fetch whose end a test wants to see.
    void aguardar()
    {
        ObjetivosControle::aguardar(this, [this](R r) { m_resultados << r; });
    }
    // A fetch that ends (the peer answers `corpo`).
    void buscar(const QByteArray &corpo)
    {
        // Expects m_resultados to be empty on entry, because it waits for a size of exactly 1. The
        // send needs an answer too, as a successful fetch starts one.
        m_peer->responder(BUSCA, 200, corpo);
        m_peer->responder(REGISTRO, 200, R"({"done":"success"})");
        aguardar();
        ObjetivosControle::buscarObjetivos();
        QTRY_COMPARE(m_resultados.size(), 1);
    }

private slots:
    void initTestCase()
    {
        // Deadlines without a Z are read in local time, so the zone is pinned to UTC-3; tzset()
        // makes the C library take up the changed variable.
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
        Main::idleTime = 800;
    }
    void init()
    {
        m_estado.emplace();
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_peer = std::make_unique<PeerRede>();
        Enderecos::definirObjetivos(m_peer->base());
        // Empties what the previous test left in the static lists, before a user is logged in.
        ObjetivosControle::trocarUsuario();
        // A fixed clock keeps the deadline cases independent of the real date. One test moves it
        // forward, so it is set again here.
        ObjetivosControle::relogio = [] { return Utilidades::parseDate(QStringLiteral("2026-06-01T12:00:00Z")); };
        ObjetivosControle::mostrarPlaca = [this](const Objetivo &o) { m_placas << o; };
        LoginObject l;
        l.id = 7;
        l.tipo = QStringLiteral("VL");
        // With no login, reports and fetches do nothing, so every test starts with user 7.
        Login::login = l;
        m_placas.clear();
        m_resultados.clear();
        Rastro::limpar();
    }
    void cleanup()
    {
        // Comes first so that a fetch or send still out no longer counts, and its late end cannot
        // reach this object while the peer is torn down.
        ObjetivosControle::trocarUsuario();
        m_estado.reset();
        m_peer.reset();
        m_ambiente.reset();
    }

    void record_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("pontos");
        QTest::addColumn<std::optional<QString>>("valorArea");
        QTest::addColumn<std::optional<QString>>("titulo");
        QTest::newRow("numbers") << QByteArray(R"({"Id":5,"Pontos":30,"ValorArea":"12","Titulo":"T"})") << 5 << 30
                                 << std::optional<QString>("12") << std::optional<QString>("T");
        // Numbers may arrive as text, even with a blank in front (" 30" gives 30), and texts may
        // arrive as numbers (12 gives "12").
        QTest::newRow("numeric texts") << QByteArray(R"({"Id":"5","Pontos":" 30","ValorArea":12,"Titulo":7})") << 5
                                       << 30 << std::optional<QString>("12") << std::optional<QString>("7");
        // A JSON null and a missing key are read alike: 0 for a number, no value for a text.
        QTest::newRow("null and missing") << QByteArray(R"({"Id":null,"ValorArea":null})") << 0 << 0
                                          << std::optional<QString>() << std::optional<QString>();
        // An Id that is no number falls back to 0. The expected QString() is a null string, which
        // Qt compares as equal to "", so the row tells an empty value from an absent one.
        QTest::newRow("empty text is a value") << QByteArray(R"({"Id":"x","ValorArea":""})") << 0 << 0
                                               << std::optional<QString>(QString()) << std::optional<QString>();
    }
    void record()
    {
        QFETCH(QByteArray, json);
        const Objetivo o(QJsonDocument::fromJson(json).object());
        QTEST(int(o.id), "id");
        QTEST(int(o.pontos), "pontos");
        QTEST(o.valorArea, "valorArea");
        QTEST(o.titulo, "titulo");
        QVERIFY(!o.isMedalha);
        QCOMPARE(o.clone(), o);
        // Written back and read again, none stays none and "" stays "".
        QCOMPARE(Objetivo(o.paraJson()), o);

        // Medals use other keys: Nome fills the title and LogoUrl the badge picture, while Pontos
        // still accepts text.
        Objetivo m;
        m.iniciarMedalha(QJsonObject{{"Id", 3}, {"Nome", "Ouro"}, {"Pontos", "50"}, {"LogoUrl", "m.png"}});
        QVERIFY(m.isMedalha);
        QCOMPARE(m.tituloTexto(), QStringLiteral("Ouro"));
        QCOMPARE(m.pontos, 50);
        QCOMPARE(m.badgeLogo, std::optional<QString>("m.png"));
    }

    void prazo_data()
    {
        QTest::addColumn<std::optional<QString>>("prazo");
        QTest::addColumn<bool>("aberto");
        // The clock stands at 2026-06-01 12:00 UTC, 09:00 in São Paulo (UTC-3).
        QTest::newRow("past Z") << std::optional<QString>("2026-06-01T11:59:59Z") << false;
        // The limit is inclusive: a deadline equal to the clock is open, and one second earlier it
        // has passed.
        QTest::newRow("equal Z") << std::optional<QString>("2026-06-01T12:00:00Z") << true;
        QTest::newRow("future Z") << std::optional<QString>("2026-06-01T12:00:01Z") << true;
        // 09:00 without a Z is São Paulo time, which is 12:00 UTC and so equal to the clock. Read
        // as UTC it would be three hours past.
        QTest::newRow("equal local") << std::optional<QString>("2026-06-01T09:00:00") << true;
        QTest::newRow("past local") << std::optional<QString>("2026-06-01T08:59:59") << false;
        QTest::newRow("future local") << std::optional<QString>("2026-06-01T10:00:00") << true;
        // A deadline that cannot be read counts as passed, and so does an empty or a missing one.
        QTest::newRow("unreadable") << std::optional<QString>("amanhã") << false;
        QTest::newRow("empty") << std::optional<QString>(QString()) << false;
        QTest::newRow("missing") << std::optional<QString>() << false;
    }
    void prazo()
    {
        QFETCH(std::optional<QString>, prazo);
        QTEST(ObjetivosControle::isPrazoAberto(prazo, ObjetivosControle::relogio()), "aberto");
    }

    // Reports against a cache: exact area and value, none apart from "", the first in
    // cache order, a deadline that passed since the read, a rewrite without a completion.
    void verificar()
    {
        // Objectives 1 and 2 differ only in null against "", 3 and 4 are equal in area and value,
        // 5 expires exactly at the clock and 6 long ago. The read keeps 1 to 5 as open and drops
        // 6; 8 is already concluded.
        gravarCache(resposta({objetivo(1, "PRODUTO", QJsonValue()), objetivo(2, "PRODUTO", ""),
                              objetivo(3, "PRODUTO", "7"), objetivo(4, "PRODUTO", "7"),
                              objetivo(5, "PRODUTO", "9", "2026-06-01T12:00:00Z"),
                              objetivo(6, "VIDEO", "1", "2020-01-01T00:00:00Z")},
                             {objetivo(8, "VIDEO", "2")}, {QJsonObject{{"Id", 1}, {"Nome", "M"}, {"Retornado", 0}}}));
        ObjetivosControle::lerObjetivos();
        QCOMPARE(ids(ObjetivosControle::objetivos), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(ids(ObjetivosControle::objetivosConcluidos), (QList<int>{8}));

        // With every send failing, completed ids stay pending, so the list and its file can be
        // compared at the end.
        m_peer->responder(REGISTRO, 500);
        // Values are compared as text, so "07" does not match "7"; the area is case-sensitive, so
        // "produto" does not match either.
        ObjetivosControle::verificar("PRODUTO", QStringLiteral("07"));
        ObjetivosControle::verificar("produto");
        QVERIFY(m_placas.isEmpty());
        // Nothing completed, and still the cache is rebuilt from memory: the passed one
        // is gone, medals lose Retornado.
        QJsonObject c = lerArquivo(arqCache());
        QCOMPARE(c.value("objetivos_ativos").toArray().size(), 5);
        QVERIFY(!c.value("medalhas").toArray().at(0).toObject().contains("Retornado"));
        // The absent value of objective 1 is written as null. Written as "" it would turn into
        // objective 2's case at the next read.
        QCOMPARE(c.value("objetivos_ativos").toArray().at(0).toObject().value("ValorArea"), QJsonValue(QJsonValue::Null));
        QCOMPARE(c.value("objetivos_ativos").toArray().at(0).toObject().value("Texto").toString(), "P&D <b>");
        // A report that changes nothing leaves the file as it is.
        {
            QFile f(Armazenamento::emPrivado(arqCache()));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Dating the file three days back makes a rewrite show, since saving would bring the
            // modification time to now.
            const QDateTime antes = QDateTime::currentDateTimeUtc().addDays(-3);
            QVERIFY(f.setFileTime(antes, QFileDevice::FileModificationTime));
            f.close();
            ObjetivosControle::verificar("produto");
            QCOMPARE(QFileInfo(f.fileName()).lastModified().toUTC(), antes);
        }

        // An empty value is still a value: this completes 2 ("") and not 1 (null). The first "7"
        // then takes 3, the report without a value takes 1, and the second "7" takes 4, as 3 is no
        // longer open. With 5 last, the order is 2, 3, 1, 4, 5.
        ObjetivosControle::verificar("PRODUTO", QString());
        ObjetivosControle::verificar("PRODUTO", "7");
        ObjetivosControle::verificar("PRODUTO");
        ObjetivosControle::verificar("PRODUTO", "7");
        // The clock moved past objective 5's deadline: it was open at the read, so it completes.
        ObjetivosControle::relogio = [] { return Utilidades::parseDate(QStringLiteral("2027-01-01T00:00:00Z")); };
        ObjetivosControle::verificar("PRODUTO", "9");
        QCOMPARE(ids(m_placas), (QList<int>{2, 3, 1, 4, 5}));
        QVERIFY(ObjetivosControle::objetivos.isEmpty());
        QCOMPARE(ids(ObjetivosControle::objetivosConcluidos), (QList<int>{8, 2, 3, 1, 4, 5}));
        // The pending list holds what was completed here; 8 came from the cache as concluded and
        // is not sent again.
        QCOMPARE(*ObjetivosControle::listaEnvio, (QList<int>{2, 3, 1, 4, 5}));
        QCOMPARE(lerArquivo(arqEnvio()).value("ids").toArray(), (QJsonArray{2, 3, 1, 4, 5}));
        c = lerArquivo(arqCache());
        QCOMPARE(c.value("objetivos_concluidos").toArray().size(), 6);
        // Reports are traced with their area and value even when they complete nothing. init()
        // clears the trace last, so the first entry belongs to this test.
        QCOMPARE(Rastro::chamadas().first(), QStringLiteral("ObjetivosControle::lerObjetivos"));
        QCOMPARE(Rastro::chamadas().at(1), QStringLiteral("ObjetivosControle::verificar PRODUTO 07"));
    }

    void semUsuario()
    {
        // The objective is loaded while a user is still logged in, so the report below has
        // something it could match; the missing login is what stops it.
        gravarCache(resposta({objetivo(1, "PRODUTO", QJsonValue())}));
        ObjetivosControle::lerObjetivos();
        Login::login.reset();
        ObjetivosControle::verificar("PRODUTO");
        ObjetivosControle::buscarObjetivos();
        ObjetivosControle::updateListaEnvio(3);
        QVERIFY(m_placas.isEmpty());
        QVERIFY(!LocalFiles::isExiste(arqEnvio()));
        // A read without a user also empties the lists, so the previous user's objectives do not
        // linger in memory.
        ObjetivosControle::lerObjetivos();
        QVERIFY(ObjetivosControle::objetivos.isEmpty());
        // Gives a request sent by mistake time to arrive; without the wait the empty list would
        // prove nothing.
        QTest::qWait(50);
        QVERIFY(m_peer->pedidos().isEmpty());
    }

    void busca_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("sucesso");
        QTest::newRow("success") << 200 << resposta({objetivo(1, "PRODUTO", QJsonValue())}) << true;
        // The reply carries an empty list, so if it were applied by mistake, the objective from
        // the cache would vanish.
        QTest::newRow("done not success") << 200 << QByteArray(R"({"done":"error","objetivos_ativos":[]})") << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>") << false;
        QTest::newRow("array") << 200 << QByteArray("[]") << false;
        QTest::newRow("204") << 204 << QByteArray() << false;
        QTest::newRow("401") << 401 << QByteArray() << false;
        // The body is a valid success reply, so the status alone makes this fetch fail.
        QTest::newRow("500") << 500 << resposta({}) << false;
    }
    void busca()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, sucesso);
        // Objective 9 marks the state before the fetch: a success replaces it with 1, a failure
        // must leave it in place.
        gravarCache(resposta({objetivo(9, "VIDEO", QJsonValue())}));
        ObjetivosControle::lerObjetivos();
        m_peer->responder(BUSCA, status, corpo);
        m_peer->responder(REGISTRO, 200, R"({"done":"success"})");
        aguardar();
        ObjetivosControle::buscarObjetivos();
        ObjetivosControle::buscarObjetivos(); // one request only
        QTRY_COMPARE(m_resultados.size(), 1);
        QCOMPARE(m_resultados.first(), sucesso ? R::COMPLETE : R::CANCEL);
        // The slot is released once it has been told, whatever the result.
        QVERIFY(!ObjetivosControle::callback);
        // value(0) yields an empty record when no request came, so the size check below can report
        // it instead of the test crashing.
        const PedidoRecebido p = m_peer->pedidos(BUSCA).value(0);
        QCOMPARE(m_peer->pedidos(BUSCA).size(), 1);
        QCOMPARE(p.metodo, QByteArray("POST"));
        QCOMPARE(p.campo("AppUsuarioId"), "7");
        QCOMPARE(p.campo("versao_app"), "63");
        QCOMPARE(ids(ObjetivosControle::objetivos), sucesso ? QList<int>{1} : QList<int>{9});
        if (sucesso) // a send follows every successful fetch, here with the empty list
            QTRY_COMPARE(m_peer->pedidos(REGISTRO).size(), 1);
        // The wait lets a second send, or a send after a failed fetch, show up before the count is
        // checked.
        QTest::qWait(50);
        QCOMPARE(m_peer->pedidos(REGISTRO).size(), sucesso ? 1 : 0);
        if (sucesso)
            QCOMPARE(m_peer->pedidos(REGISTRO).first().campo("ObjetivosIds"), "[]");
        QVERIFY(!ObjetivosControle::isBuscando());
    }

    void buscaSemRede_data()
    {
        QTest::addColumn<bool>("mudo");
        QTest::newRow("time-out") << true;
        QTest::newRow("refused") << false;
    }
    // Both ways of losing the network end in CANCEL, like a bad reply, and no cache file is
    // created.
    void buscaSemRede()
    {
        QFETCH(bool, mudo);
        PeerTcpBruto parado{QByteArray()};
        Enderecos::definirObjetivos(mudo ? parado.base() : urlRecusada());
        aguardar();
        ObjetivosControle::buscarObjetivos();
        QTRY_COMPARE_WITH_TIMEOUT(m_resultados.size(), 1, 5000);
        QCOMPARE(m_resultados.first(), R::CANCEL);
        QVERIFY(!LocalFiles::isExiste(arqCache()));
    }

    // A medal with Retornado 0 reaches the placard on every successful fetch, before the
    // waiting screen hears COMPLETE; the cache keeps the reply as it came.
    void medalhas()
    {
        // Retornado counts as 0 both as a number and as the text "0", so Ouro and Prata are shown
        // and Bronze is not.
        const QJsonArray m{QJsonObject{{"Id", 1}, {"Nome", "Ouro"}, {"LogoUrl", "o.png"}, {"Retornado", 0}},
                           QJsonObject{{"Id", 2}, {"Nome", "Prata"}, {"Retornado", "0"}},
                           QJsonObject{{"Id", 3}, {"Nome", "Bronze"}, {"Retornado", 1}}};
        bool retornadoGuardado = false;
        // The file has to be read inside the callback: the send that follows rewrites the cache
        // without Retornado, so after the wait below it could already be gone. Bronze, at index 2,
        // is the medal looked at.
        ObjetivosControle::aguardar(this, [this, &retornadoGuardado](R r) {
            m_resultados << r;
            QCOMPARE(m_placas.size(), 2);
            // The reply as it came, until the send that follows is confirmed.
            retornadoGuardado =
                lerArquivo(arqCache()).value("medalhas").toArray().at(2).toObject().contains("Retornado");
        });
        m_peer->responder(BUSCA, 200, resposta({}, {}, m));
        m_peer->responder(REGISTRO, 200, R"({"done":"success"})");
        ObjetivosControle::buscarObjetivos();
        QTRY_COMPARE(m_resultados.size(), 1);
        QCOMPARE(m_placas.at(0).tituloTexto(), "Ouro");
        QCOMPARE(m_placas.at(0).badgeLogo, std::optional<QString>("o.png"));
        QVERIFY(m_placas.at(1).isMedalha);
        // A medal's placard record does not take over the Id (2 here); the medalhas list does hold
        // the ids.
        QCOMPARE(m_placas.at(1).id, 0);
        QCOMPARE(ids(ObjetivosControle::medalhas), (QList<int>{1, 2, 3}));
        QVERIFY(retornadoGuardado);
        // buscar() waits for exactly one result, so the earlier one must go. The same reply then
        // shows both medals again, 2 + 2 = 4, because nothing remembers that they were shown.
        m_resultados.clear();
        buscar(resposta({}, {}, m));
        QCOMPARE(m_placas.size(), 4);
    }

    // The slot: a new assignment replaces the old; a screen lets go only of its own.
    void callback()
    {
        int a = 0, b = 0;
        // Only the addresses of these two matter: they stand for two screens that own the callback
        // in turn.
        int donoA = 0, donoB = 0;
        ObjetivosControle::aguardar(&donoA, [&a](R) { ++a; });
        ObjetivosControle::aguardar(&donoB, [&b](R) { ++b; });
        // The slot now belongs to donoB, so a release by donoA must leave it alone. Otherwise a
        // closing screen would cut off the one that replaced it.
        ObjetivosControle::soltarCallback(&donoA);
        QVERIFY(bool(ObjetivosControle::callback));
        m_peer->responder(BUSCA, 500);
        ObjetivosControle::buscarObjetivos();
        QTRY_COMPARE(b, 1);
        QCOMPARE(a, 0);
        ObjetivosControle::aguardar(&donoB, [&b](R) { ++b; });
        ObjetivosControle::soltarCallback(&donoB);
        QVERIFY(!ObjetivosControle::callback);
    }

    // The send: the ids it carried leave the list (first occurrence each); one completed
    // meanwhile stays and goes out in the send that follows at once; the file goes with
    // the last id.
    void envio()
    {
        gravarCache(resposta({objetivo(1, "PRODUTO", QJsonValue()), objetivo(2, "VIDEO", QJsonValue())}));
        // Ids left from an earlier run, with 5 in twice. The duplicate is kept and sent as it
        // stands.
        QVERIFY(LocalFiles::salvar(arqEnvio(), R"({"ids":[5,5,6]})"));
        ObjetivosControle::lerObjetivos();
        // The delayed reply keeps the first send out long enough for the next report to fall
        // within it.
        m_peer->responder(REGISTRO, {200, R"({"done":"success"})", {}, 300});
        ObjetivosControle::verificar("PRODUTO");
        QVERIFY(ObjetivosEnvio::isEnviando());
        // The clone is the copy the send carries, and on success those ids are taken off the live
        // list. Here 5, 5, 6, 1, 2 minus 5, 5, 6, 1 leaves 2, which goes out in the second send.
        QCOMPARE(ObjetivosEnvio::listaEnvioClone, (QList<int>{5, 5, 6, 1}));
        ObjetivosControle::verificar("VIDEO"); // while the send is out
        QTRY_COMPARE(m_peer->pedidos(REGISTRO).size(), 2);
        QCOMPARE(idsEnviados(m_peer->pedidos(REGISTRO).at(0)), (QList<int>{5, 5, 6, 1}));
        QCOMPARE(idsEnviados(m_peer->pedidos(REGISTRO).at(1)), (QList<int>{2}));
        QCOMPARE(m_peer->pedidos(REGISTRO).at(0).campo("AppUsuarioId"), "7");
        QCOMPARE(m_peer->pedidos(REGISTRO).at(0).campo("ObjetivosIds"),
                 R"([{"ObjetivoId":"5"},{"ObjetivoId":"5"},{"ObjetivoId":"6"},{"ObjetivoId":"1"}])");
        // The second request has arrived by now, but its reply may not have; the list and the file
        // are cleared when it ends.
        QTRY_VERIFY(!ObjetivosEnvio::isEnviando());
        // Once everything is confirmed the list is absent, not merely empty.
        QVERIFY(!ObjetivosControle::listaEnvio);
        QVERIFY(!LocalFiles::isExiste(arqEnvio()));
    }

    void envioFalho()
    {
        gravarCache(resposta({objetivo(1, "PRODUTO", QJsonValue())}));
        ObjetivosControle::lerObjetivos();
        // An HTTP 200 is not enough to confirm a send: without "done":"success" the id stays in
        // memory and in the file.
        m_peer->responder(REGISTRO, 200, R"({"done":"error"})");
        ObjetivosControle::verificar("PRODUTO");
        QTRY_COMPARE(m_peer->pedidos(REGISTRO).size(), 1);
        QTRY_VERIFY(!ObjetivosEnvio::isEnviando());
        QCOMPARE(*ObjetivosControle::listaEnvio, QList<int>{1});
        QCOMPARE(lerArquivo(arqEnvio()).value("ids").toArray(), QJsonArray{1});
        QTest::qWait(100);
        QCOMPARE(m_peer->pedidos(REGISTRO).size(), 1); // no retry of its own
    }

    // Completed offline, the app killed: at the next start the objective reads as
    // concluded (the pending file is loaded before the cache is read), is not completed
    // a second time, and after the confirmed send it stays concluded even though the
    // server still listed it as open.
    void offlineAteConfirmar()
    {
        gravarCache(resposta({objetivo(1, "PRODUTO", QJsonValue()), objetivo(2, "VIDEO", QJsonValue())}));
        ObjetivosControle::lerObjetivos();
        // The address refuses connections, so the completion is recorded while its send fails.
        Enderecos::definirObjetivos(urlRecusada());
        ObjetivosControle::verificar("PRODUTO");
        QTRY_VERIFY(!ObjetivosEnvio::isEnviando());
        QCOMPARE(lerArquivo(arqEnvio()).value("ids").toArray(), QJsonArray{1});

        // A kill: memory gone, files stay. Start-up order: read, pending list, fetch.
        ObjetivosControle::trocarUsuario();
        Enderecos::definirObjetivos(m_peer->base());
        ObjetivosControle::lerObjetivos();
        QCOMPARE(ids(ObjetivosControle::objetivos), QList<int>{2});
        QCOMPARE(ids(ObjetivosControle::objetivosConcluidos), QList<int>{1});
        // Objective 1 is concluded by now, so the report finds no match and the placard count
        // stays at the 1 from before the kill.
        ObjetivosControle::verificar("PRODUTO");
        QCOMPARE(m_placas.size(), 1);
        ObjetivosControle::updateListaEnvio();
        // The server has not heard yet: it lists 1 as open.
        buscar(resposta({objetivo(1, "PRODUTO", QJsonValue()), objetivo(2, "VIDEO", QJsonValue())}));
        // The pending id outweighs the server's list, so 1 is moved to the concluded ones although
        // the reply calls it open.
        QCOMPARE(ids(ObjetivosControle::objetivosConcluidos), QList<int>{1});
        QTRY_COMPARE(m_peer->pedidos(REGISTRO).size(), 1);
        QCOMPARE(idsEnviados(m_peer->pedidos(REGISTRO).first()), QList<int>{1});
        QTRY_VERIFY(!LocalFiles::isExiste(arqEnvio()));
        QTRY_VERIFY(!ObjetivosEnvio::isEnviando());
        // The pending file is gone, so from here on only the cache can keep 1 concluded; this read
        // shows that it was saved that way.
        ObjetivosControle::lerObjetivos();
        QCOMPARE(ids(ObjetivosControle::objetivos), QList<int>{2});
        ObjetivosControle::verificar("PRODUTO");
        QCOMPARE(m_placas.size(), 1);
    }

    // A fetch and a send that end after another user logged in change nothing of the new
    // user's, and the new user's own requests still work.
    void trocaDeUsuario()
    {
        gravarCache(resposta({objetivo(1, "PRODUTO", QJsonValue())}));
        ObjetivosControle::lerObjetivos();
        m_peer->responder(BUSCA, {200, resposta({objetivo(3, "VIDEO", QJsonValue())}), {}, 300});
        m_peer->responder(REGISTRO, {200, R"({"done":"success"})", {}, 300});
        aguardar();
        ObjetivosControle::verificar("PRODUTO");
        ObjetivosControle::buscarObjetivos();
        // Both requests must have reached the peer before the switch, or there would be no late
        // replies to test.
        QVERIFY(m_peer->esperarPedidos(2));

        ObjetivosControle::trocarUsuario();
        LoginObject outro;
        outro.id = 8;
        Login::login = outro;
        // The switch frees both at once, without waiting for the replies, so the new user is not
        // blocked by the old requests.
        QVERIFY(!ObjetivosControle::isBuscando() && !ObjetivosEnvio::isEnviando());
        // Adding an id records and saves it without sending; a send would have been confirmed
        // during the wait below and have emptied the list.
        ObjetivosControle::updateListaEnvio(44);
        // Twice the replies' delay of 300, so both have come in before the state is checked.
        QTest::qWait(600);
        // The switch also dropped the waiting callback, so the first user's screen hears neither
        // COMPLETE nor CANCEL.
        QVERIFY(m_resultados.isEmpty());
        // The late fetch carried objective 3; a cache file for user 8 would mean it had been
        // stored under the wrong user.
        QVERIFY(!LocalFiles::isExiste(ObjetivosControle::arquivoCache(8)));
        QCOMPARE(*ObjetivosControle::listaEnvio, QList<int>{44});
        QCOMPARE(lerArquivo(ObjetivosControle::arquivoEnvio(8)).value("ids").toArray(), QJsonArray{44});
        // The first user's pending id stays in the first user's file.
        QCOMPARE(lerArquivo(arqEnvio()).value("ids").toArray(), QJsonArray{1});
    }
};

QTEST_MAIN(TesteObjetivos)
#include "tst_objetivos.moc"
