/*
 * Checks both directions of the registration data: form values turned into the ordered variables
 * of a save request, and a JSON user record turned into the strings the edit form shows. The save
 * tests start from one filled-in Valores and change just the field they are about. The reading
 * tests go from JSON bytes through QJsonDocument to Dados and compare several fields at once as
 * lists. No state is shared between tests, so they can run alone or in any order.
 */
#include "account/RegistroCadastro.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace RegistroCadastro;

namespace {
// The values are picked so that a change in transit shows up: the CPF and phone carry punctuation,
// the name has a double and a trailing space, and the network name has an "&".
Valores preenchido(bool alterar)
{
    Valores v;
    v.alterar = alterar;
    v.id = 4321;
    v.versaoTermo = 7;
    v.cpf = QStringLiteral("111.444.777-35");
    v.login = QStringLiteral("ana.souza");
    v.senha = QStringLiteral("s3nh4.x");
    v.foto = QStringLiteral("foto_1.jpg");
    v.nome = QStringLiteral("Ana  Souza ");
    v.email = QStringLiteral("ana@x.com");
    v.celular = QStringLiteral("(11) 987654321");
    v.rede = QStringLiteral("Loja & Cia");
    v.calcado = QStringLiteral("37");
    v.manequim = QStringLiteral("GG");
    v.mes = QStringLiteral("03");
    v.ano = QStringLiteral("2019");
    v.diaNasc = QStringLiteral("31");
    v.mesNasc = QStringLiteral("12");
    v.anoNasc = QStringLiteral("1990");
    v.cep = QStringLiteral("01310-100");
    v.rua = QStringLiteral("Av. Paulista");
    v.numero = QStringLiteral("10");
    v.complemento = QString();
    v.bairro = QStringLiteral("Bela Vista");
    v.estado = QStringLiteral("SP");
    v.cidade = QStringLiteral("São Paulo");
    v.tipoCodigo = QStringLiteral("FU");
    return v;
}

using Pares = QList<QPair<QString, QString>>;
} // namespace

class TesteRegistroCadastro : public QObject {
    Q_OBJECT
private slots:
    // Every variable of both save records, in order.
    void registroNovoEEdicao()
    {
        // The run of variables both records share, between different heads and tails. The
        // admission date has no day in the form, so month 03 and year 2019 become 01/03/2019. The
        // phone loses its mask, while the name keeps its spaces.
        const Pares comuns{{"Foto", "foto_1.jpg"},
                           {"Nome", "Ana  Souza "},
                           {"Email", "ana@x.com"},
                           {"Celular", "11987654321"},
                           {"NomeRede", "Loja & Cia"},
                           {"Calcado", "37"},
                           {"Manequim", "GG"},
                           {"DataAdmissao", "01/03/2019"},
                           {"DataNascimento", "31/12/1990"},
                           {"Cep", "01310-100"},
                           {"Endereco", "Av. Paulista"},
                           {"Numero", "10"},
                           {"Complemento", ""},
                           {"Bairro", "Bela Vista"},
                           {"Estado", "SP"},
                           {"Cidade", "São Paulo"}};

        // A new record sends an empty Id although the form values hold 4321, and the CPF goes out
        // as digits only.
        Pares novo{{"Id", ""}, {"CPF", "11144477735"}, {"Login", "ana.souza"}, {"TermoUsoVersao", "7"}};
        novo << comuns << Pares{{"TipoUsuarioPretendido", "FU"}, {"Senha", "s3nh4.x"}, {"versao_app", "63"}};
        QCOMPARE(registro(preenchido(false), 63).pares(), novo);

        // An edit sends the Id but leaves CPF and Login empty, even though the form has both. The
        // terms version and the intended type are left out altogether.
        Pares edicao{{"Id", "4321"}, {"CPF", ""}, {"Login", ""}};
        edicao << comuns << Pares{{"Senha", "s3nh4.x"}, {"versao_app", "63"}};
        QCOMPARE(registro(preenchido(true), 63).pares(), edicao);

        Valores semSenha = preenchido(true);
        semSenha.senha.clear();
        const Variaveis r = registro(semSenha, 63);
        // A cleared password is still sent, as an empty variable. Checking contem first keeps an
        // empty value from passing for an absent one.
        QVERIFY(r.contem("Senha"));
        QCOMPARE(r.valor("Senha"), QString());
    }

    void tipoPretendido_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("enviado");
        // VL is the one code here that is left out of the request; the others go out unchanged.
        QTest::newRow("VENDEDOR") << "VL" << false;
        QTest::newRow("FORÇA DE VENDAS") << "FV" << true;
        QTest::newRow("PROMOTOR") << "PR" << true;
        QTest::newRow("TREVANTA") << "FU" << true;
    }
    void tipoPretendido()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, enviado);
        Valores v = preenchido(false);
        v.tipoCodigo = codigo;
        const Variaveis r = registro(v, 63);
        QCOMPARE(r.contem("TipoUsuarioPretendido"), enviado);
        if (enviado)
            QCOMPARE(r.valor("TipoUsuarioPretendido"), codigo);
    }

    void celularEnviado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("onze dígitos") << "(11) 987654321" << "11987654321";
        QTest::newRow("dez dígitos") << "(21) 98765432" << "2198765432";
        QTest::newRow("placeholder") << PLACEHOLDER_CELULAR << "";
        // The brackets and the space go but the X marks stay, so this is not a digits-only filter.
        QTest::newRow("marca de DDD do cadastro") << "(XX) 98765432" << "XX98765432";
        QTest::newRow("vazio") << "" << "";
    }
    void celularEnviado()
    {
        QFETCH(QString, campo);
        // The namespace must be written out: inside the class, the plain name would find this test
        // slot instead of the function under test.
        QTEST(RegistroCadastro::celularEnviado(campo), "enviado");
    }

    // The user record of dados_usuario as the edit form shows it.
    void ler_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("esperado"); // celular, mes, ano, diaNasc, mesNasc, anoNasc
        QTest::newRow("completo") << QByteArray(R"({"Celular":"11987654321","DataAdmissao":"2019-03-01","DataNascimento":"1990-12-31"})")
                                  << QStringList{"(11) 987654321", "03", "2019", "31", "12", "1990"};
        QTest::newRow("celular de 10") << QByteArray(R"({"Celular":"1198765432"})")
                                       << QStringList{"(11) 98765432", "", "", "01", "01", "1980"};
        // Eight digits hold no area code, so the XX mark takes its place. A null birth date gives
        // the same 01/01/1980 default as a missing one.
        QTest::newRow("celular de 8") << QByteArray(R"({"Celular":"98765432","DataNascimento":null})")
                                      << QStringList{"(XX) 98765432", "", "", "01", "01", "1980"};
        // Ten characters but nine digits: the hyphen has to go before the length is judged, or 98
        // would be taken for an area code.
        QTest::newRow("celular com hífens") << QByteArray(R"({"Celular":"9876-54321"})")
                                            << QStringList{"(XX) 987654321", "", "", "01", "01", "1980"};
        // 21987654321 does not fit in 32 bits, so a numeric phone must not pass through an int.
        QTest::newRow("celular número") << QByteArray(R"({"Celular":21987654321})")
                                        << QStringList{"(21) 987654321", "", "", "01", "01", "1980"};
        QTest::newRow("sem celular") << QByteArray(R"({"Celular":null})")
                                     << QStringList{"(XX) ", "", "", "01", "01", "1980"};
        // The parts are taken as they come, without padding: "1990-7-5" gives day 5 and month 7.
        QTest::newRow("datas sem zeros") << QByteArray(R"({"DataAdmissao":"2019-3-1","DataNascimento":"1990-7-5"})")
                                         << QStringList{"(XX) ", "3", "2019", "5", "7", "1990"};
        // Without hyphens the year is still the first four characters and the month is empty. An
        // empty birth date gives three empty parts, not the 1980 default that null gets.
        QTest::newRow("data sem hífen") << QByteArray(R"({"DataAdmissao":"20190301","DataNascimento":""})")
                                        << QStringList{"(XX) ", "", "2019", "", "", ""};
        // The day is everything after the second hyphen, so a time of day stays attached to it.
        QTest::newRow("data com hora") << QByteArray(R"({"DataNascimento":"1990-12-31 00:00:00"})")
                                       << QStringList{"(XX) ", "", "", "31 00:00:00", "12", "1990"};
    }
    void ler()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, esperado);
        const Dados d = RegistroCadastro::ler(QJsonDocument::fromJson(json).object());
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{d.celular, d.mes, d.ano, d.diaNasc, d.mesNasc, d.anoNasc}), esperado);
    }

    void lerTextosEAusentes()
    {
        // Id and Numero are JSON numbers and must come out as the texts "7" and "12"; the null
        // Complemento must come out empty.
        const QJsonObject u = QJsonDocument::fromJson(R"({"Id":7,"Nome":"Ana Souza","CPF":"111.444.777-35",
            "Email":"a@x.com","NomeRede":"Rede","Cep":"01310-100","Endereco":"Rua","Numero":12,"Complemento":null,
            "Bairro":"Centro","Estado":"SP","Cidade":"São Paulo","TipoUsuario":"TE","Calcado":"41","Manequim":"G",
            "Login":"ana.souza","Foto":"f.jpg","Status":"1"})").object();
        const Dados d = RegistroCadastro::ler(u);
        QCOMPARE((QStringList{d.id, d.nome, d.cpf, d.email, d.rede, d.cep, d.rua, d.numero, d.complemento, d.bairro,
                              d.estado, d.cidade, d.tipo, d.calcado, d.manequim, d.login, d.foto}),
                 (QStringList{"7", "Ana Souza", "111.444.777-35", "a@x.com", "Rede", "01310-100", "Rua", "12", "",
                              "Centro", "SP", "São Paulo", "TE", "41", "G", "ana.souza", "f.jpg"}));
        // With no Id in the record the result is an empty text, not "0".
        QVERIFY(RegistroCadastro::ler(QJsonObject()).id.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TesteRegistroCadastro)
#include "tst_registrocadastro.moc"
