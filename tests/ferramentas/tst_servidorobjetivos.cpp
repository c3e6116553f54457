// The objectives and points-code operations of the stand-in server, driven by the app's
// own engine, badge picture and request layer over its shipped seed.

#include "Ambiente.h"
#include "Configuracao.h"
#include "EstadoGlobal.h"
#include "Servidor.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "shell/Enderecos.h"
#include "shell/Servico.h"
#include "training/ObjetivosControle.h"
#include "training/Pedido.h"
#include "training/ThumbObjetivo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {
// The seed folder is found relative to the test sources, so the tests read the shipped data itself
// and not a copy.
QString pastaSemente() { return QString::fromUtf8(Configuracao::FONTE_TESTES) + "/../ferramentas/servidor-local/dados"; }

// Keeps the list's order, so comparing two results checks the order as well as the members.
QList<int> ids(const QList<Objetivo> &l)
{
    QList<int> r;
    for (const Objetivo &o : l)
        r << o.id;
    return r;
}
} // namespace

// One server and one set of balances serve all slots, and Qt Test runs them in the order they are
// declared. User 101 is logged in and goes through the objectives and the codes, while the points
// are counted on user 102, whose seeded balance the earlier slots leave alone.
class TesteServidorObjetivos : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
    std::unique_ptr<Servidor> m_servidor;
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    // Collects what the app would show as badge pictures. It is not cleared between steps, so the
    // tests compare running totals.
    QList<Objetivo> m_placas;
    QString m_base;

    // One service operation's reply, as a JSON object.
    QJsonObject pedir(const QString &operacao, const Variaveis &v)
    {
        std::optional<ServicoEvent> fim;
        seguirPedido(this, Enderecos::operacao(operacao), "teste", v, [&fim](const ServicoEvent &e) { fim = e; });
        // QTRY_VERIFY returns without a value on failure, which a function returning an object
        // does not allow, hence the lambda called on the spot. After a timeout fim stays empty and
        // the caller gets an empty object.
        [&] { QTRY_VERIFY(fim.has_value()); }();
        return fim ? QJsonDocument::fromJson(fim->dados.value_or(QString()).toUtf8()).object() : QJsonObject();
    }
    // Gives -1 when the reply carries no Pontos, which keeps a missing report apart from a balance
    // of 0.
    int pontos(qint64 usuario)
    {
        return pedir("nivelservice/usuario", Variaveis().adicionar("AppUsuarioId", usuario))
            .value("usuario").toObject().value("Pontos").toInt(-1);
    }
    QJsonObject usarCodigo(qint64 usuario, const QString &codigo)
    {
        return pedir("cartao/utilizar", Variaveis()
                                            .adicionar("AppUsuarioId", usuario)
                                            .adicionar("codigo", codigo)
                                            .adicionar("versao_app", qint64(63)));
    }
    // ids is JSON text, a list of objects such as {"ObjetivoId":"502"}, passed on as one form
    // value.
    void registrar(qint64 usuario, const QString &ids)
    {
        const QJsonObject r = pedir("objetivoservice/registrar", Variaveis()
                                                                     .adicionar("AppUsuarioId", usuario)
                                                                     .adicionar("versao_app", qint64(63))
                                                                     .adicionar("ObjetivosIds", ids));
        QCOMPARE(r.value("done").toString(), "success");
    }

    // Runs one whole fetch. The listener is set before the fetch starts so that its result cannot
    // be missed, and the second wait lets any sending of completed objectives finish, so the next
    // step starts from a settled state.
    void buscar()
    {
        bool fim = false;
        ObjetivosControle::aguardar(this, [&fim](ObjetivosControle::Resultado r) {
            // If the result differs, QCOMPARE leaves the callback before fim is set, so the wait
            // below fails too.
            QCOMPARE(r, ObjetivosControle::Resultado::COMPLETE);
            fim = true;
        });
        ObjetivosControle::buscarObjetivos();
        QTRY_VERIFY(fim);
        QTRY_VERIFY(!ObjetivosEnvio::isEnviando());
    }

private slots:
    void initTestCase()
    {
        m_servidor = std::make_unique<Servidor>(pastaSemente());
        QString erro;
        QVERIFY2(m_servidor->carregarSemente(&erro), qPrintable(erro));
        registrarOperacoes(*m_servidor);
        const quint16 porta = m_servidor->escutar(0);
        QVERIFY(porta != 0);
        // The port is known only once the server listens, so the addresses can be set no earlier
        // than this.
        m_base = QStringLiteral("http://127.0.0.1:%1/").arg(porta);
        Enderecos::definirServico(m_base);
        Enderecos::definirObjetivos(m_base);
        Enderecos::definirConteudo(m_base);
        // Takes the place of showing a badge: each one is recorded for the tests to count.
        ObjetivosControle::mostrarPlaca = [this](const Objetivo &o) { m_placas << o; };
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_estado.emplace();
        LoginObject l;
        l.id = 101;
        Login::login = l;
    }
    void cleanupTestCase()
    {
        ObjetivosControle::trocarUsuario();
        m_estado.reset();
        Enderecos::definirServico(QString());
        Enderecos::definirObjetivos(QString());
        Enderecos::definirConteudo(QString());
    }

    // Open objectives for the road the app offers, one already passed; the medals
    // announced on the first fetch only; a completed objective comes back concluded.
    void caminhoDoObjetivo()
    {
        ObjetivosControle::lerObjetivos();
        ObjetivosControle::updateListaEnvio();
        buscar();
        // The ids are listed in the order the app holds them.
        QCOMPARE(ids(ObjetivosControle::objetivos), (QList<int>{501, 502, 503}));
        QCOMPARE(ids(ObjetivosControle::objetivosConcluidos), QList<int>{401});
        QCOMPARE(m_placas.size(), 2);
        QVERIFY(m_placas[0].isMedalha);
        // Refers to an element inside the list, so it must not be used after the next fetch
        // changes that list.
        const Objetivo &shoe = ObjetivosControle::objetivos[1];
        QCOMPARE(shoe.tipoArea, std::optional<QString>("PRODUTO"));
        QCOMPARE(shoe.valorArea, std::optional<QString>("1002"));
        QVERIFY(!ObjetivosControle::objetivos[0].valorArea);

        // With no value given, this completes 501, which has no valorArea, and leaves 502, which
        // is tied to 1002. One more badge is shown, taking the total from 2 to 3.
        ObjetivosControle::verificar("PRODUTO");
        QCOMPARE(m_placas.size(), 3);
        // The completion has to reach the server before the second fetch, or 501 would come back
        // as still open.
        QTRY_VERIFY(!ObjetivosEnvio::isEnviando());
        QVERIFY(!ObjetivosControle::listaEnvio);
        buscar();
        QCOMPARE(ids(ObjetivosControle::objetivos), (QList<int>{502, 503}));
        QVERIFY(ids(ObjetivosControle::objetivosConcluidos).contains(501));
        QCOMPARE(m_placas.size(), 3); // Retornado 1 now
    }

    void codigos_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("done");
        QTest::newRow("success") << "TRV2026OK1" << "success";
        QTest::newRow("inativo") << "TRV2026INA" << "inativo";
        QTest::newRow("cancelado") << "TRV2026CAN" << "cancelado";
        QTest::newRow("error") << "TRV2026ERR" << "error";
        // A code the seed does not know gets the same answer as the one seeded as an error.
        QTest::newRow("unknown") << "XXXXXXXXXX" << "error";
    }
    void codigos()
    {
        QFETCH(QString, codigo);
        Variaveis v;
        v.adicionar("AppUsuarioId", qint64(101));
        v.adicionar("codigo", codigo);
        v.adicionar("versao_app", qint64(63));
        std::optional<ServicoEvent> fim;
        seguirPedido(this, Enderecos::operacao("cartao/utilizar"), "teste", v, [&fim](const ServicoEvent &e) { fim = e; });
        QTRY_VERIFY(fim.has_value());
        const QJsonObject r = QJsonDocument::fromJson(fim->dados.value_or(QString()).toUtf8()).object();
        // QTEST compares with the done column of the current row.
        QTEST(r.value("done").toString(), "done");
        // Each outcome, failures included, carries a text for the user.
        QVERIFY(!r.value("resposta").toString().isEmpty());
    }

    // What the codes and objectives give lands in the level report: the success code's 50
    // points each time it succeeds, the points of each open objective concluded now; other
    // codes, an objective already concluded, a seeded concluded one and an unknown id give
    // nothing, and no other user gains.
    void pontosCreditados()
    {
        const qint64 fv = 102; // seeded with 40 points
        // Taken before anything is credited and compared at the end, to show that the points went
        // to user 102 alone.
        const int outro = pontos(103);
        QCOMPARE(pontos(fv), 40);
        const QJsonObject r = usarCodigo(fv, "TRV2026OK1");
        QCOMPARE(r.value("done").toString(), "success");
        QVERIFY(!r.contains("Pontos")); // the seed's amount is not part of the reply
        // 40 seeded points plus 50 for the code.
        QCOMPARE(pontos(fv), 90);
        for (const char *c : {"TRV2026INA", "TRV2026CAN", "TRV2026ERR", "XXXXXXXXXX"})
            usarCodigo(fv, c);
        QCOMPARE(pontos(fv), 90);
        // The same code works again for the same user: 90 + 50 = 140.
        usarCodigo(fv, "TRV2026OK1");
        QCOMPARE(pontos(fv), 140);

        registrar(fv, R"([{"ObjetivoId":"502"},{"ObjetivoId":"503"}])"); // 30 + 20
        // 140 + 30 + 20 = 190.
        QCOMPARE(pontos(fv), 190);
        // 502 was concluded just above, 401 is concluded in the seed and 999 does not exist. The
        // request still succeeds, but the balance stays at 190.
        registrar(fv, R"([{"ObjetivoId":"502"},{"ObjetivoId":"401"},{"ObjetivoId":"999"}])");
        QCOMPARE(pontos(fv), 190);
        QCOMPARE(pedir("nivelservice/usuario", Variaveis().adicionar("AppUsuarioId", fv))
                     .value("usuario").toObject().value("NivelNome").toString(), "Prata");
        QCOMPARE(pontos(103), outro);
    }

    // One name under badge/ and medalha/: two files, two different pictures.
    void badgeEMedalha()
    {
        Objetivo b, m;
        // Both share one file name and differ in isMedalha alone, so that flag has to select the
        // folder on the server and keep the two local files apart.
        b.badgeLogo = m.badgeLogo = QStringLiteral("ouro.png");
        m.isMedalha = true;
        ThumbObjetivo tb, tm;
        tb.configurar(b);
        tm.configurar(m);
        QTRY_VERIFY(!tb.isBaixando() && !tm.isBaixando());
        // The wait above also ends when a download fails, so the stored files are checked
        // separately.
        QVERIFY(tb.isArquivoGuardado() && tm.isArquivoGuardado());
        QFile fb(tb.caminhoArquivo()), fm(tm.caminhoArquivo());
        QVERIFY(fb.open(QIODevice::ReadOnly) && fm.open(QIODevice::ReadOnly));
        // Had both thumbs used one local file, the two reads would be equal.
        QVERIFY(fb.readAll() != fm.readAll());
    }
};

QTEST_MAIN(TesteServidorObjetivos)
#include "tst_servidorobjetivos.moc"
