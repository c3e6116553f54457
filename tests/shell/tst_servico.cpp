/*
 * Runs the shared Servico object against local test peers and checks the one outcome each request
 * must produce. A request starts with executar, which returns before any outcome. The outcome then
 * arrives through the event loop as a ServicoEvent carrying the caller's tag, a type and perhaps
 * data. Since the signal is shared, listeners tell their own outcome apart by the tag. Time and
 * size limits are static fields of Main, so a test sets them before it starts its requests.
 */
#include "PeerRede.h"
#include "shell/Main.h"
#include "shell/Servico.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTest>

namespace {
// Every outcome the shared object dispatches, in order.
class Coletor : public QObject {
public:
    // The collector is the context object of the connection, so the connection ends with it and
    // the lambda can't write to a destroyed list.
    Coletor()
    {
        connect(Servico::getInstance(), &Servico::evento, this,
                [this](const ServicoEvent &e) { eventos.append(e); });
    }
    // Keeps arrival order. Callers take first() of the result, so they wait until the expected
    // number of events has arrived.
    QList<ServicoEvent> doTag(const QString &tag) const
    {
        QList<ServicoEvent> r;
        for (const auto &e : eventos)
            if (e.operacao == tag)
                r.append(e);
        return r;
    }
    QList<ServicoEvent> eventos;
};

// Processes events for a short while: long enough for any late signal of a request that
// has already ended to arrive.
void drenar(int ms = 100)
{
    // The 10 ms limit on each pass lets the loop look at the clock again, so the wait ends soon
    // after ms, 100 by default.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

// How the test gets its address: a scripted HTTP peer, a peer that sends raw bytes, a port that
// refuses connections, or the row's own text used as the address.
enum class Alvo { Http, Bruto, Recusado, Endereco };

// Log lines of the request layer, captured while the object lives.
class CapturaLog {
public:
    CapturaLog()
    {
        // The lines are static and outlive each capture, so they are emptied here to keep earlier
        // output out of this one.
        s_linhas.clear();
        m_filtroAnterior = QLoggingCategory::installFilter(&CapturaLog::filtro);
        m_anterior = qInstallMessageHandler(&CapturaLog::guardar);
    }
    ~CapturaLog()
    {
        // Both hooks are process-wide, so the previous ones are put back when the object goes out
        // of scope, also when a failed check leaves the test early.
        qInstallMessageHandler(m_anterior);
        QLoggingCategory::installFilter(m_filtroAnterior);
    }
    static QString tudo() { return s_linhas.join(QLatin1Char('\n')); }
    // Static because Qt takes plain function pointers for the handler and the filter, with no
    // object to reach. Two captures alive at once would share this list.
    static inline QStringList s_linhas;

private:
    // Debug output of the request layer is switched on here, so its lines reach the handler even
    // where debug logging is off by default.
    static void filtro(QLoggingCategory *c)
    {
        if (qstrcmp(c->categoryName(), "pontaria.servico") == 0)
            c->setEnabled(QtDebugMsg, true);
    }
    // Lines of other categories are dropped while the capture lives and aren't passed on to the
    // earlier handler.
    static void guardar(QtMsgType, const QMessageLogContext &ctx, const QString &msg)
    {
        if (qstrcmp(ctx.category, "pontaria.servico") == 0)
            s_linhas.append(msg);
    }
    QLoggingCategory::CategoryFilter m_filtroAnterior = nullptr;
    QtMessageHandler m_anterior = nullptr;
};
} // namespace

class TesteServico : public QObject {
    Q_OBJECT
private slots:
    // Main::idleTime is shared by the whole process. cleanup runs even when a check ends a test
    // early, so a short limit doesn't leak into the next row.
    void init() { m_idle = Main::idleTime; }
    void cleanup() { Main::idleTime = m_idle; }

    void cadaRequisicaoTemUmSoResultado_data()
    {
        QTest::addColumn<Alvo>("alvo");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");     // body, or the raw bytes, or the address
        QTest::addColumn<CabecalhosHttp>("cabecalhos");
        QTest::addColumn<int>("atrasoMs");
        QTest::addColumn<QString>("tipo");
        // Null and empty differ here: QString() expects an event without data, while
        // QStringLiteral("") expects data that is present but empty, as for a 200 with no body.
        QTest::addColumn<QString>("dados");        // null: no data

        const CabecalhosHttp sem;
        const QByteArray json = R"({"done":"success","nome":"Jo\u00e3o"})";
        QTest::newRow("200 com corpo") << Alvo::Http << 200 << json << sem << 0 << ServicoEvent::OK
                                       << QString::fromUtf8(json);
        QTest::newRow("200 vazio") << Alvo::Http << 200 << QByteArray() << sem << 0 << ServicoEvent::OK
                                   << QStringLiteral("");
        QTest::newRow("200 em UTF-8") << Alvo::Http << 200 << QByteArray("ação") << sem << 0
                                      << ServicoEvent::OK << QStringLiteral("ação");
        QTest::newRow("204") << Alvo::Http << 204 << QByteArray() << sem << 0 << ServicoEvent::NAO_ENCONTRADO
                             << QString();
        // The body "negado" is not passed on: a refused request reports its type without data.
        QTest::newRow("401") << Alvo::Http << 401 << QByteArray("negado") << sem << 0
                             << ServicoEvent::NAO_AUTORIZADO << QString();
        // The challenge header must change nothing: the outcome is the same as for a plain 401.
        QTest::newRow("401 pedindo credenciais")
            << Alvo::Http << 401 << QByteArray() << CabecalhosHttp{{"WWW-Authenticate", "Basic realm=\"x\""}} << 0
            << ServicoEvent::NAO_AUTORIZADO << QString();
        QTest::newRow("500") << Alvo::Http << 500 << QByteArray("falhou") << sem << 0 << ServicoEvent::ERRO
                             << QString();
        QTest::newRow("404") << Alvo::Http << 404 << QByteArray() << sem << 0 << ServicoEvent::ERRO << QString();
        // /destino is scripted to answer 200, so following the redirect would show up as OK
        // instead of ERRO.
        QTest::newRow("302 não é seguido")
            << Alvo::Http << 302 << QByteArray() << CabecalhosHttp{{"Location", "/destino"}} << 0
            << ServicoEvent::ERRO << QString();
        // The header announces 50 bytes and only the 4 of "meio" are sent. A 200 status is not
        // enough; the body must be complete.
        QTest::newRow("quebra depois do 200")
            << Alvo::Bruto << 0 << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nmeio") << sem << 0
            << ServicoEvent::ERRO << QString();
        QTest::newRow("quebra depois da linha de status")
            << Alvo::Bruto << 0 << QByteArray("HTTP/1.1 200 OK\r\n") << sem << 0 << ServicoEvent::ERRO << QString();
        QTest::newRow("porta recusada") << Alvo::Recusado << 0 << QByteArray() << sem << 0 << ServicoEvent::ERRO
                                        << QString();
        // The answer is held for 5000 ms against an idle limit of 300 ms, so the request must end
        // long before the peer replies.
        QTest::newRow("servidor parado além do tempo ocioso")
            << Alvo::Http << 200 << QByteArray("tarde") << sem << 5000 << ServicoEvent::ERRO << QString();
        // The bracket of the IPv6 host is never closed, so there is no valid host to connect to.
        // The caller still gets an ordinary ERRO event.
        QTest::newRow("endereço malformado") << Alvo::Endereco << 0 << QByteArray("http://[::1") << sem << 0
                                             << ServicoEvent::ERRO << QString();
        QTest::newRow("endereço relativo") << Alvo::Endereco << 0 << QByteArray("index2.php/servicos/x") << sem
                                           << 0 << ServicoEvent::ERRO << QString();
        QTest::newRow("esquema não suportado") << Alvo::Endereco << 0 << QByteArray("ftp://127.0.0.1/x") << sem
                                               << 0 << ServicoEvent::ERRO << QString();
    }

    void cadaRequisicaoTemUmSoResultado()
    {
        QFETCH(Alvo, alvo);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(CabecalhosHttp, cabecalhos);
        QFETCH(int, atrasoMs);
        QFETCH(QString, tipo);
        QFETCH(QString, dados);

        // Set before executar, because the limit is read when the request starts.
        Main::idleTime = 300;
        PeerRede peer;
        peer.responder("/destino", 200, "redirecionado");
        // Declared outside the switch so the raw peer lives until the test ends; inside the case
        // it would be gone before the request reached it.
        std::unique_ptr<PeerTcpBruto> bruto;
        QString url;
        switch (alvo) {
        case Alvo::Http:
            peer.responder("/op", RespostaRoteiro{status, corpo, cabecalhos, atrasoMs});
            url = peer.url("op");
            break;
        case Alvo::Bruto:
            bruto = std::make_unique<PeerTcpBruto>(corpo);
            url = bruto->url("op");
            break;
        case Alvo::Recusado:
            url = urlRecusada() + "op";
            break;
        case Alvo::Endereco:
            url = QString::fromUtf8(corpo);
            break;
        }

        // Connected before executar, so that an outcome sent during the call would be seen by the
        // check that follows it.
        Coletor todos;
        QElapsedTimer relogio;
        relogio.start();
        Servico::getInstance()->executar(url, "operacaoTeste", Variaveis{{"a", "1"}});
        QVERIFY2(todos.eventos.isEmpty(), "the outcome must not arrive during executar");

        // The caller contract: listen right after the call.
        QList<ServicoEvent> doChamador;
        // Attached after executar, as real callers do. An outcome sent during the call would be
        // lost to them, which is why even an unusable address must report later.
        Servico::getInstance()->escutar(this, "operacaoTeste",
                                        [&](const ServicoEvent &e) { doChamador.append(e); });

        QTRY_COMPARE_WITH_TIMEOUT(doChamador.size(), 1, 5000);
        // The wait above stops at the first outcome. Processing events a little longer gives a
        // second one the chance to appear before the counts are checked again.
        drenar();
        QCOMPARE(todos.eventos.size(), 1);
        QCOMPARE(doChamador.size(), 1);
        const ServicoEvent e = doChamador.first();
        QCOMPARE(e.type, tipo);
        QCOMPARE(e.operacao, QStringLiteral("operacaoTeste"));
        QCOMPARE(e.dados.has_value(), !dados.isNull());
        if (!dados.isNull())
            QCOMPARE(*e.dados, dados);
        QVERIFY(peer.pedidos("/destino").isEmpty()); // a redirect is never followed
        // 1500 ms lies between the 300 ms idle limit and the 5000 ms delay, with room for the
        // drain, so only a request ended by the time-out passes.
        if (atrasoMs > 0)
            QVERIFY2(relogio.elapsed() < 1500, "the idle time-out ends a stalled request");
    }

    // A reply that trickles past the overall deadline, or one larger than the cap, ends as
    // a time-out does.
    void limitesDaRespostaEncerramComErro()
    {
        const double prazo = Main::prazoServico;
        const qint64 limite = Main::limiteServico;
        Main::idleTime = 300;
        Main::prazoServico = 700;
        // The cap is inclusive: the body of exactly 1000 bytes ends as OK, the one of 5000 as
        // ERRO.
        Main::limiteServico = 1000;
        PeerGotejando lento("HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\n", 40);
        PeerRede peer;
        peer.responder("/grande", 200, QByteArray(5000, 'a'));
        peer.responder("/cabe", 200, QByteArray(1000, 'a'));
        Coletor todos;
        QElapsedTimer relogio;
        relogio.start();
        Servico::getInstance()->executar(lento.url("x"), "lento", Variaveis());
        Servico::getInstance()->executar(peer.url("grande"), "grande", Variaveis());
        Servico::getInstance()->executar(peer.url("cabe"), "cabe", Variaveis());
        QTRY_COMPARE_WITH_TIMEOUT(todos.eventos.size(), 3, 5000);
        // The three outcomes are complete only once the trickling request ends. Reaching 700 ms
        // shows that the 300 ms idle limit didn't end it, since arriving data keeps that limit
        // from running out.
        QVERIFY(relogio.elapsed() >= 700);
        QCOMPARE(todos.doTag("lento").first().type, ServicoEvent::ERRO);
        QCOMPARE(todos.doTag("grande").first().type, ServicoEvent::ERRO);
        QCOMPARE(todos.doTag("cabe").first().type, ServicoEvent::OK);
        Main::prazoServico = prazo;
        Main::limiteServico = limite;
    }

    void tempoOciosoValeParaCadaRequisicao()
    {
        PeerRede peer;
        peer.responder("/lento", 200, "fim", 400);
        Coletor todos;

        // The same 400 ms answer is asked for twice. With 150 ms the first request must fail, and
        // with 3000 ms the second must succeed, although both are in flight together.
        Main::idleTime = 150;
        Servico::getInstance()->executar(peer.url("lento"), "curto", Variaveis());
        Main::idleTime = 3000; // read when the request starts, not later
        Servico::getInstance()->executar(peer.url("lento"), "longo", Variaveis());

        QTRY_COMPARE_WITH_TIMEOUT(todos.eventos.size(), 2, 5000);
        QCOMPARE(todos.doTag("curto").first().type, ServicoEvent::ERRO);
        QCOMPARE(todos.doTag("longo").first().type, ServicoEvent::OK);
        QCOMPARE(*todos.doTag("longo").first().dados, QStringLiteral("fim"));
    }

    void duasRequisicoesEmVooCadaChamadorRecebeASua()
    {
        PeerRede peer;
        // The delay makes B's immediate 401 arrive first, so A's listener has to let another
        // caller's outcome pass before its own.
        peer.responder("/a", 200, "resposta A", 200);
        peer.responder("/b", 401);

        QList<ServicoEvent> deA, deB;
        int vistosPorA = 0;
        Servico::getInstance()->executar(peer.url("a"), "BUSCA_CAMPEONATO", Variaveis());
        // Caller A keeps the raw listener of the contract and sees B's outcome too.
        QMetaObject::Connection conexaoA;
        // The connection is stored in a variable declared beforehand so that the lambda can
        // disconnect itself. The disconnect happens only on A's own tag; doing it on B's event
        // would lose A's answer.
        conexaoA = connect(Servico::getInstance(), &Servico::evento, this, [&](const ServicoEvent &e) {
            ++vistosPorA;
            if (e.operacao != QLatin1String("BUSCA_CAMPEONATO"))
                return;
            disconnect(conexaoA);
            deA.append(e);
        });
        Servico::getInstance()->executar(peer.url("b"), "operacaoEnvioCodigo", Variaveis());
        Servico::getInstance()->escutar(this, "operacaoEnvioCodigo", [&](const ServicoEvent &e) { deB.append(e); });

        QTRY_COMPARE_WITH_TIMEOUT(deA.size(), 1, 5000);
        // A's answer is the last expected, so extra events processed here would reveal a repeated
        // outcome for either caller.
        drenar();
        QCOMPARE(deB.size(), 1);
        QCOMPARE(deB.first().type, ServicoEvent::NAO_AUTORIZADO);
        QCOMPARE(deA.first().type, ServicoEvent::OK);
        QCOMPARE(*deA.first().dados, QStringLiteral("resposta A"));
        QCOMPARE(vistosPorA, 2); // B's outcome came first, was seen and ignored
    }

    void variaveisCodificadasNoFio_data()
    {
        QTest::addColumn<bool>("isPost");
        QTest::newRow("GET") << false;
        QTest::newRow("POST") << true;
    }

    void variaveisCodificadasNoFio()
    {
        QFETCH(bool, isPost);
        PeerRede peer;
        peer.responder("/op", 200, "ok");
        Coletor todos;
        Variaveis v;
        v.adicionar("Login", "a+b&c=d ç").adicionar("AppUsuarioId", 15).adicionar("vazio", "");
        Servico::getInstance()->executar(peer.url("op"), "t", v, isPost);
        QTRY_COMPARE_WITH_TIMEOUT(todos.eventos.size(), 1, 5000);
        QCOMPARE(todos.eventos.first().type, ServicoEvent::OK);

        // One expected text serves both methods: the encoding and order of the pairs are the same,
        // and only the place differs, the body for POST and the query for GET.
        const QByteArray esperado = "Login=a%2Bb%26c%3Dd%20%C3%A7&AppUsuarioId=15&vazio=";
        const PedidoRecebido p = peer.ultimo();
        QCOMPARE(p.caminho, QStringLiteral("/op"));
        if (isPost) {
            QCOMPARE(p.metodo, QByteArray("POST"));
            QCOMPARE(p.corpo, esperado);
            QCOMPARE(p.consultaBruta, QByteArray());
            QCOMPARE(p.cabecalho("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
            QCOMPARE(p.campo("Login"), QStringLiteral("a+b&c=d ç"));
        } else {
            QCOMPARE(p.metodo, QByteArray("GET"));
            QCOMPARE(p.consultaBruta, esperado);
            QCOMPARE(p.corpo, QByteArray());
            QCOMPARE(p.variavel("Login"), QStringLiteral("a+b&c=d ç"));
        }
    }

    void getJuntaVariaveisAConsultaDoEndereco()
    {
        PeerRede peer;
        peer.responder("/op", 200);
        Coletor todos;
        // The address already has a query, so the variables are joined to it with & and not a
        // second question mark: x=1 and y give x=1&y=2%203.
        Servico::getInstance()->executar(peer.url("op?x=1"), "t", Variaveis{{"y", "2 3"}}, false);
        Servico::getInstance()->executar(peer.url("op"), "u", QString(), false); // empty text: no query
        QTRY_COMPARE_WITH_TIMEOUT(todos.eventos.size(), 2, 5000);
        QCOMPARE(peer.pedidos().size(), 2);
        QStringList consultas;
        for (const auto &p : peer.pedidos())
            consultas << QString::fromLatin1(p.consultaBruta);
        // The two requests may reach the peer in either order, so the queries are sorted before
        // comparing; the empty one comes first.
        std::sort(consultas.begin(), consultas.end());
        QCOMPARE(consultas, (QStringList{"", "x=1&y=2%203"}));
    }

    void valorNoCaminhoEhUmSoSegmento()
    {
        PeerRede peer;
        Coletor todos;
        // An empty value leaves two slashes in a row, and the path must go out like that, without
        // being collapsed to one.
        const QString url = peer.url("cep/ws/") + Resposta::segmento("") + "/json/";
        Servico::getInstance()->executar(url, "operacaoCEP", QString(), false);
        Servico::getInstance()->executar(peer.url("u/") + Resposta::segmento("a/b?c#d ç%"), "t", QString(), false);
        QTRY_COMPARE_WITH_TIMEOUT(todos.eventos.size(), 2, 5000);
        QStringList caminhos;
        // The raw path is compared because in the decoded one an escaped %2F would look the same
        // as a real separator.
        for (const auto &p : peer.pedidos())
            caminhos << QString::fromLatin1(p.caminhoBruto);
        std::sort(caminhos.begin(), caminhos.end());
        QCOMPARE(caminhos, (QStringList{"/cep/ws//json/", "/u/a%2Fb%3Fc%23d%20%C3%A7%25"}));
    }

    void respostaEmVariaveis_data()
    {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("dados");
        // The data is the reply read and written again, not the original bytes: the plus is read
        // as a space and comes back as %20.
        QTest::newRow("variáveis") << QByteArray("done=success&nome=Jo%C3%A3o+Silva") << ServicoEvent::OK
                                   << QStringLiteral("done=success&nome=Jo%C3%A3o%20Silva");
        QTest::newRow("vazia") << QByteArray() << ServicoEvent::OK << QStringLiteral("");
        // The status is 200, but the text has no equals sign and can't be read as variables, so
        // the outcome becomes ERRO without data.
        QTest::newRow("não são variáveis") << QByteArray("<html>erro</html>") << ServicoEvent::ERRO << QString();
    }

    void respostaEmVariaveis()
    {
        QFETCH(QByteArray, corpo);
        QFETCH(QString, tipo);
        QFETCH(QString, dados);
        PeerRede peer;
        peer.responder("/op", 200, corpo);
        Coletor todos;
        // The last argument asks for the reply to be read as variables; the one before it selects
        // POST.
        Servico::getInstance()->executar(peer.url("op"), "operacaoEnvioToken", Variaveis(), true, true);
        QTRY_COMPARE_WITH_TIMEOUT(todos.eventos.size(), 1, 5000);
        QCOMPARE(todos.eventos.first().type, tipo);
        QCOMPARE(todos.eventos.first().dados.value_or(QString()), dados);
    }

    void logTemSoTagMetodoEResultado()
    {
        PeerRede peer;
        peer.responder("/op/12345678901", 200, "token=abc123segredo");
        CapturaLog log;
        Coletor todos;
        // The sensitive values are spread over the places a log line could copy from: the path,
        // the query, the variables and, in the scripted answer, the reply body.
        Servico::getInstance()->executar(peer.url("op/12345678901?cpf=98765432100"), "operacaoLog",
                                         Variaveis{{"Senha", "minhaSenha"}, {"Token", "tk-999"}});
        QTRY_COMPARE_WITH_TIMEOUT(todos.eventos.size(), 1, 5000);
        const QString texto = CapturaLog::tudo();
        // Checked first because an empty log would pass the loop below. The tag and the outcome
        // have to be there.
        QVERIFY2(texto.contains("operacaoLog") && texto.contains(ServicoEvent::OK), qPrintable(texto));
        for (const char *segredo : {"minhaSenha", "tk-999", "abc123segredo", "12345678901", "98765432100"})
            QVERIFY2(!texto.contains(QLatin1String(segredo)), segredo);
    }

private:
    // The starting value is only a placeholder, since init stores the current limit before each
    // test.
    double m_idle = 10000;
};

QTEST_MAIN(TesteServico)
#include "tst_servico.moc"
