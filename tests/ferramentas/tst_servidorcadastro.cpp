/*
 * Runs a Servidor inside the test process and talks to it over loopback HTTP, posting records
 * built by RegistroCadastro::registro and reading them back as JSON or straight from the server's
 * data. One server instance serves the whole class, so what a test saves stays for the tests after
 * it. The refusals therefore run before salvarEEditar: once that test has registered the sample
 * CPF, a short login or password would no longer be the only reason to refuse the record.
 */
#include "Configuracao.h"
#include "Servidor.h"

#include "account/RegistroCadastro.h"
#include "shell/Enderecos.h"
#include "shell/Resposta.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
QString pastaSemente() { return QString::fromUtf8(Configuracao::FONTE_TESTES) + "/../ferramentas/servidor-local/dados"; }

RegistroCadastro::Valores novoUsuario()
{
    RegistroCadastro::Valores v;
    v.versaoTermo = 3;
    v.cpf = QStringLiteral("111.444.777-35");
    v.login = QStringLiteral("ana.souza");
    v.senha = QStringLiteral("primeira.1");
    v.nome = QStringLiteral("Ana Souza");
    v.email = QStringLiteral("ana@x.com");
    v.celular = QStringLiteral("(11) 987654321");
    // The ampersand is deliberate: unless it is percent-encoded in the form body, it ends the
    // field there and the name comes back cut.
    v.rede = QStringLiteral("Loja & Cia");
    v.calcado = QStringLiteral("37");
    v.manequim = QStringLiteral("GG");
    v.mes = QStringLiteral("03");
    v.ano = QStringLiteral("2019");
    v.diaNasc = QStringLiteral("31");
    v.mesNasc = QStringLiteral("12");
    v.anoNasc = QStringLiteral("1990");
    v.cep = QStringLiteral("01310-100");
    v.rua = QStringLiteral("Avenida Paulista");
    v.numero = QStringLiteral("10");
    v.bairro = QStringLiteral("Bela Vista");
    v.estado = QStringLiteral("SP");
    v.cidade = QStringLiteral("São Paulo");
    v.tipoCodigo = QStringLiteral("PR");
    return v;
}
} // namespace

// The registration's save and the profile edit of the stand-in server, fed with the save
// records the app builds.
class TesteServidorCadastro : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_servidor = std::make_unique<Servidor>(pastaSemente());
        QVERIFY(m_servidor->carregarSemente());
        registrarOperacoes(*m_servidor);
        // Port 0 lets the system pick a free port, and the one returned goes into the service
        // address. This has to happen before the first request, since pegar and postar take their
        // URLs from Enderecos.
        const quint16 porta = m_servidor->escutar(0);
        QVERIFY(porta != 0);
        Enderecos::definirServico(QStringLiteral("http://127.0.0.1:%1/").arg(porta));
    }
    void cleanupTestCase() { Enderecos::definirServico(QString()); }

    // Every key the edit form reads, for each seeded account that can log in.
    void sementeTemOsDadosDaEdicao_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("nascimento");
        QTest::addColumn<bool>("termoAtual");
        QTest::newRow("termo atual") << "demo.vl" << true << true;
        QTest::newRow("termo antigo") << "demo.fv" << true << false;
        QTest::newRow("sem nascimento") << "demo.pr" << false << true;
        QTest::newRow("funcionário") << "demo.fu" << true << true;
    }
    void sementeTemOsDadosDaEdicao()
    {
        QFETCH(QString, login);
        QFETCH(bool, nascimento);
        QFETCH(bool, termoAtual);
        const QJsonObject u = pedirJson("dados_usuario/" + login);
        for (const char *chave : {"Id", "Nome", "CPF", "Email", "Celular", "NomeRede", "Cep", "Endereco", "Numero",
                                  "Complemento", "Bairro", "Estado", "Cidade", "TipoUsuario", "Calcado", "Manequim",
                                  "DataAdmissao", "Login", "Foto", "Status", "TermoUsoVersao"})
            QVERIFY2(u.contains(QLatin1String(chave)), chave);
        QVERIFY(!u.contains("Senha"));
        QCOMPARE(u.contains("DataNascimento"), nascimento);
        // The account's version is compared with the one the server publishes now, not with a
        // fixed number, so the row only says whether the two agree.
        QCOMPARE(u.value("TermoUsoVersao").toInt() == pedirJson("get_termouso/0").value("Versao").toInt(), termoAtual);
        const RegistroCadastro::Dados d = RegistroCadastro::ler(u);
        // Five characters for the area code with its brackets and space, plus nine digits, make
        // 14.
        QCOMPARE(d.celular.size(), 14); // "(DD) 9XXXXXXXX"
        QCOMPARE(d.login, login);
    }

    void salvarRecusa_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("CPF tomado") << "cpf" << "231.456.789-73";
        QTest::newRow("CPF curto") << "cpf" << "111.444.777-3";
        // Differs from the seeded demo.vl only in case, so a login counts as taken whatever its
        // case.
        QTest::newRow("login tomado") << "login" << "Demo.VL";
        QTest::newRow("login curto") << "login" << "ana";
        QTest::newRow("senha curta") << "senha" << "abcd";
    }
    void salvarRecusa()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        RegistroCadastro::Valores v = novoUsuario();
        // Starts from a record the server would accept and spoils a single field, so the refusal
        // can only come from that field. In the CPF and password rows recusado.1 is the login
        // posted, and the lookup below shows that nothing was kept under it.
        v.login = QStringLiteral("recusado.1");
        (campo == "cpf" ? v.cpf : campo == "login" ? v.login : v.senha) = valor;
        QCOMPARE(postar("salvar_usuario", RegistroCadastro::registro(v, 63)), QByteArray("done=error"));
        QVERIFY(!pedirJson("dados_usuario/recusado.1").contains("Id"));
    }

    // A new user is kept in memory with the password as a salted digest, logs in, shows in
    // the checks and the edit load, and takes an edit with and without a new password.
    void salvarEEditar()
    {
        const RegistroCadastro::Valores v = novoUsuario();
        QCOMPARE(postar("salvar_usuario", RegistroCadastro::registro(v, 63)), QByteArray("done=success"));
        // Success here means the value is already registered. The CPF was saved with dots and a
        // dash and is asked for as bare digits, so the comparison ignores punctuation.
        QCOMPARE(pegar("verifica_cpf/11144477735"), QByteArray("done=success"));
        QCOMPARE(pegar("verifica_login//ana.souza"), QByteArray("done=success"));
        // The very same record is now refused, because its CPF and login are taken by the first
        // save.
        QCOMPARE(postar("salvar_usuario", RegistroCadastro::registro(v, 63)), QByteArray("done=error"));

        QJsonObject u = pedirJson("dados_usuario/ana.souza");
        const int id = u.value("Id").toInt();
        // The seeded accounts end at 105, so a new one must not reuse an id.
        QVERIFY(id > 105);
        QCOMPARE(u.value("CPF").toString(), QStringLiteral("111.444.777-35"));
        // The type asked for in the form is not granted: the account starts as VL, and PR is only
        // noted as the intended type.
        QCOMPARE(u.value("TipoUsuario").toString(), QStringLiteral("VL"));
        QCOMPARE(u.value("TipoUsuarioPretendido").toString(), QStringLiteral("PR"));
        QCOMPARE(u.value("TermoUsoVersao").toInt(), 3);
        QCOMPARE(u.value("Status").toString(), QStringLiteral("1"));
        QVERIFY(!u.contains("Senha"));
        const RegistroCadastro::Dados d = RegistroCadastro::ler(u);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{d.celular, d.mes, d.ano, d.diaNasc, d.mesNasc, d.anoNasc, d.rede, d.cidade}),
                 (QStringList{"(11) 987654321", "03", "2019", "31", "12", "1990", "Loja & Cia", "São Paulo"}));
        // Read from the server's memory, because the replies leave the password record out.
        const QJsonObject guardado = usuarioGuardado(id);
        QCOMPARE(guardado.value("Senha").toObject().value("algoritmo").toString(), QStringLiteral("pbkdf2-sha256"));
        QVERIFY(!QJsonDocument(guardado).toJson().contains("primeira.1"));
        QCOMPARE(entrar("ana.souza", "primeira.1"), id);

        // The edit: CPF and login empty and unchanged, an empty password keeps the old one.
        RegistroCadastro::Valores e = v;
        e.alterar = true;
        e.id = id;
        e.senha.clear();
        e.rua = QStringLiteral("Rua Nova");
        // An empty city overwrites the stored one, unlike the empty password, which leaves the old
        // one in force.
        e.cidade = QString();
        // Ten digits instead of eleven. Only the digits are stored, so this reads back as
        // 2198765432.
        e.celular = QStringLiteral("(21) 98765432");
        QCOMPARE(postar("atualizar_usuario", RegistroCadastro::registro(e, 63)), QByteArray("done=success"));
        u = pedirJson("dados_usuario/ana.souza");
        QCOMPARE(u.value("Endereco").toString(), QStringLiteral("Rua Nova"));
        QCOMPARE(u.value("Cidade").toString(), QString());
        QCOMPARE(u.value("Celular").toString(), QStringLiteral("2198765432"));
        QCOMPARE(u.value("CPF").toString(), QStringLiteral("111.444.777-35"));
        QCOMPARE(u.value("TermoUsoVersao").toInt(), 3);
        QCOMPARE(entrar("ana.souza", "primeira.1"), id);

        e.senha = QStringLiteral("segunda.2");
        QCOMPARE(postar("atualizar_usuario", RegistroCadastro::registro(e, 63)), QByteArray("done=success"));
        QCOMPARE(entrar("ana.souza", "primeira.1"), 0);
        QCOMPARE(entrar("ana.souza", "segunda.2"), id);

        // No account has this id, so the edit must be refused rather than create one.
        e.id = 99999;
        QCOMPARE(postar("atualizar_usuario", RegistroCadastro::registro(e, 63)), QByteArray("done=error"));
    }

private:
    // Turns a request into a blocking call: waiting on the spy runs the event loop, without which
    // the reply would not progress. It takes ownership of the reply and deletes it. After 10
    // seconds it returns whatever has arrived, possibly nothing, and the caller's comparison then
    // fails.
    QByteArray esperar(QNetworkReply *r)
    {
        QSignalSpy fim(r, &QNetworkReply::finished);
        if (!r->isFinished())
            fim.wait(10000);
        const QByteArray corpo = r->readAll();
        delete r;
        return corpo;
    }
    QByteArray pegar(const QString &operacao)
    {
        return esperar(m_rede.get(QNetworkRequest(QUrl(Enderecos::operacao(operacao)))));
    }
    // A body that is not a JSON object gives an empty object, in which contains is false and toInt
    // gives 0.
    QJsonObject pedirJson(const QString &operacao) { return QJsonDocument::fromJson(pegar(operacao)).object(); }
    QByteArray postar(const QString &operacao, const Variaveis &v)
    {
        QNetworkRequest pedido(QUrl(Enderecos::operacao(operacao)));
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        return esperar(m_rede.post(pedido, v.codificar()));
    }
    // Returns the account's id, or 0 when the reply carries none, as for a refused login. Seeded
    // ids start at 101, so 0 cannot be mistaken for an account.
    int entrar(const QString &login, const QString &senha)
    {
        const QByteArray r = postar("autenticar_usuario", Variaveis{{"Login", login}, {"Senha", senha}});
        return QJsonDocument::fromJson(r).object().value("Id").toInt();
    }
    QJsonObject usuarioGuardado(int id)
    {
        for (const QJsonValue &v : m_servidor->dados().value("usuarios").toArray()) {
            if (v.toObject().value("Id").toInt() == id)
                return v.toObject();
        }
        return {};
    }

    // Declared before m_rede, so it is destroyed after it and the client goes away first.
    std::unique_ptr<Servidor> m_servidor;
    QNetworkAccessManager m_rede;
};

QTEST_MAIN(TesteServidorCadastro)
#include "tst_servidorcadastro.moc"
