/*
 * Drives the registration stage of the Login screen inside a real graphics scene and checks it
 * against a local peer that answers with scripted replies. Before every test row, init() rebuilds
 * the storage, the stage, the peer and the screen, and cleanup() takes them down again. A test
 * sets the replies it needs, opens the form with abrirNovo() or abrirEdicao(), fills it and
 * submits it with a simulated tap. It then reads the requests the peer recorded, the message box
 * and the events the screen emitted. Replies must be set before the stage starts, because opening
 * it already sends requests. Login::login, Main::isIOS and the service addresses are process-wide,
 * so each row has to start by setting them again.
 */
#include "Ambiente.h"
#include "Configuracao.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"
#include "Componentes/ScrollVertical.h"
#include "account/FotoGrandeBolaTela.h"
#include "account/FotoUsuarioMC.h"
#include "account/JanelaEscolhaFoto.h"
#include "account/Login.h"
#include "account/LoginCampos.h"
#include "account/ThumbRedondo.h"
#include "passeio/FotoExemplo.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "ui/Loading.h"
#include "ui/LoginErro.h"
#include "ui/TermoUso.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {
// Both the global screen state and the stage in init() take this size. The 400 used in tocar()
// relies on it: a field scrolled to that height lies inside a window 1000 high.
constexpr double W = 563;
constexpr double H = 1000;

// Prefix shared by the service operations. servicos() filters on it, so a path without it would be
// missing from the request lists the tests compare.
const QString SERVICOS = QStringLiteral("/index2.php/servicos/");
const QString TERMO = SERVICOS + QStringLiteral("get_termouso/0");
// Holds the digits only: preencherNovo() types 111.444.777-35 and the request must carry
// 11144477735.
const QString CPF_LIVRE = SERVICOS + QStringLiteral("verifica_cpf/11144477735");
// The empty segment between the two slashes is part of the path the screen asks for, and the
// comparisons are exact, so it must not be tidied away.
const QString LOGIN_LIVRE = SERVICOS + QStringLiteral("verifica_login//ana.souza");
const QString SALVAR = SERVICOS + QStringLiteral("salvar_usuario");
const QString ATUALIZAR = SERVICOS + QStringLiteral("atualizar_usuario");
const QString DADOS = SERVICOS + QStringLiteral("dados_usuario/demo.vl");
const QString UPLOAD = SERVICOS + QStringLiteral("upload_foto_usuario");

const QString CONEXAO = QStringLiteral("Favor verificar sua conexão com a internet!");
const QString ERRO_CADASTRO = QStringLiteral("Erro de cadastro");
const QString SENHA = QStringLiteral("segr3do.1");

// Version 4 comes back as TermoUsoVersao in the save record of a new registration. It differs from
// the 3 in the user record below, so the two sources cannot be confused.
const QByteArray TERMO_OK = R"({"Versao":4,"Texto":"<p>Termo 4</p>"})";
// The photo name differs from the one entrarComoVl() stores, which lets the edit test see the
// stored login change. Dates are year first here but leave the form day first: 2019-03-01 is saved
// as 01/03/2019.
const QByteArray REGISTRO_VL = R"({"Id":101,"Nome":"Vera Lima","CPF":"231.456.789-73","Email":"vera@x.com",
    "Celular":"11987654321","NomeRede":"Calçados Paulista","Cep":"01310-100","Endereco":"Avenida Paulista",
    "Numero":"1578","Complemento":"Loja 12","Bairro":"Bela Vista","Estado":"SP","Cidade":"São Paulo",
    "TipoUsuario":"FV","Calcado":"38","Manequim":"G","DataAdmissao":"2019-03-01","DataNascimento":"1988-06-14",
    "Login":"demo.vl","Foto":"antiga.jpg","Status":"1","TermoUsoVersao":3})";

// The form's default dates use the current year, so expected values are worked out at run time
// instead of being written as constants.
QString anoAtual() { return QString::number(QDate::currentDate().year()); }

// Keeps the order and any repeated name, so comparing the result checks the sequence of the posted
// fields as well as their presence.
QStringList nomes(const PedidoRecebido &p)
{
    QStringList n;
    for (const auto &c : p.campos)
        n << c.first;
    return n;
}
} // namespace

// The registration stage's traffic against a loopback peer: the submit chain of a new
// registration and of the profile edit, the edit load and its filling, the terms load,
// the photo uploads, every message, and Back while a request runs.
class TesteCadastroEnvio : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    // Qt Test runs this before every data row, not once per test function. The temporary storage
    // comes first and the addresses are set before the Login screen exists, so nothing the screen
    // does can reach a real service or the user's own files.
    void init()
    {
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_estado.emplace().tela(W, H);
        Main::isIOS = true; // phone and address not required: the tests fill what they need
        Login::login.reset();
        m_app = std::make_unique<App>();
        m_peer = std::make_unique<PeerRede>();
        Enderecos::definirServico(m_peer->base());
        Enderecos::definirConteudo(m_peer->base());
        // Default replies under which both chains succeed. A test calls responder() again for the
        // same path to replace one of them.
        m_peer->responder(TERMO, 200, TERMO_OK);
        m_peer->responder(DADOS, 200, REGISTRO_VL);
        // For the two availability checks an error means the value was not found and is therefore
        // free. A success means it is already registered, the reverse of its meaning for the save
        // operations.
        m_peer->responder(CPF_LIVRE, 200, "done=error");
        m_peer->responder(LOGIN_LIVRE, 200, "done=error");
        m_peer->responder(SALVAR, 200, "done=success");
        m_peer->responder(ATUALIZAR, 200, "done=success");
        m_peer->responder(UPLOAD, 200, R"({"success":"true"})");
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
        m_vista = std::make_unique<QGraphicsView>(m_palco->cena());
        m_vista->show();
        m_tela = m_palco->raiz()->adicionar(new Login());
        m_eventos.clear();
        // Only the type of each event is kept, in order of arrival, so a repeated event shows up
        // as an extra entry.
        connect(m_tela, &Login::evento, this, [this](const LoginEvent &e) { m_eventos << e.type; });
    }
    // Takes things down in the reverse of the order in init(), so the screen goes before the view
    // and scene that show it, and the peer outlives any request the screen could still hold. It
    // also runs after a failed test, hence the check that the screen exists.
    void cleanup()
    {
        if (m_tela) {
            m_tela->limpar();
            delete m_tela.data();
        }
        m_vista.reset();
        m_palco.reset();
        m_peer.reset();
        m_app.reset();
        m_estado.reset();
        Enderecos::definirServico(QString());
        Enderecos::definirConteudo(QString());
        m_ambiente.reset();
    }

    // The whole chain of a new registration: the requests in order, every variable of the
    // save record, and the login stage filled with the new login and the masked password,
    // which is never written anywhere.
    void novoCadastro()
    {
        abrirNovo();
        preencherNovo();
        enviar();
        QCOMPARE(tituloErro(), QStringLiteral("Cadastro bem sucedido!"));
        QCOMPARE(textoErro(), QStringLiteral("Obrigado por se registrar!"));
        // The terms are asked for when the form opens; the other three requests follow from one
        // press. The CPF check precedes the login check, and the record is posted only after both
        // values proved free.
        QCOMPARE(servicos(), (QStringList{TERMO, CPF_LIVRE, LOGIN_LIVRE, SALVAR}));
        const PedidoRecebido salvar = m_peer->pedidos(SALVAR).value(0);
        QCOMPARE(salvar.metodo, QByteArray("POST"));
        // TipoUsuarioPretendido is absent because the user type was left at its initial choice;
        // tipoPretendido() covers the case where it is sent.
        QCOMPARE(nomes(salvar), (QStringList{"Id", "CPF", "Login", "TermoUsoVersao", "Foto", "Nome", "Email", "Celular",
                                             "NomeRede", "Calcado", "Manequim", "DataAdmissao", "DataNascimento", "Cep",
                                             "Endereco", "Numero", "Complemento", "Bairro", "Estado", "Cidade", "Senha",
                                             "versao_app"}));
        const QString ano = anoAtual();
        // Fields left untouched carry the defaults of a new form: size 40, M and 1 January of the
        // current year for both dates. These are not the fallbacks of the edit form, which are 33,
        // P and a birth year of 1980. Phone and address may go out empty because init() turned
        // isIOS on.
        const QList<QPair<QString, QString>> esperado{
            {"Id", ""}, {"CPF", "11144477735"}, {"Login", "ana.souza"}, {"TermoUsoVersao", "4"}, {"Foto", ""},
            {"Nome", "Ana Souza"}, {"Email", "ana@x.com"}, {"Celular", ""}, {"NomeRede", "Loja"}, {"Calcado", "40"},
            {"Manequim", "M"}, {"DataAdmissao", "01/01/" + ano}, {"DataNascimento", "01/01/" + ano}, {"Cep", ""},
            {"Endereco", ""}, {"Numero", ""}, {"Complemento", ""}, {"Bairro", ""}, {"Estado", ""}, {"Cidade", ""},
            {"Senha", SENHA}, {"versao_app", "63"}};
        QCOMPARE(salvar.campos, esperado);

        m_tela->voltar(); // Back while the success box is open does what its OK does
        QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);
        // A new registration ends at the login stage without reporting a login: no event is
        // emitted, Login::login stays empty and no login.xml is written. The user still has to
        // press the login button with the filled fields.
        QVERIFY(m_eventos.isEmpty());
        auto *usuario = m_tela->filho<CampoTexto>("_usuario");
        auto *senha = m_tela->filho<CampoTexto>("_senha");
        QCOMPARE(usuario->text(), QStringLiteral("ana.souza"));
        QCOMPARE(senha->text(), SENHA);
        QVERIFY(senha->displayAsPassword());
        QVERIFY(!Login::login);
        QVERIFY(!QFile::exists(Armazenamento::emPrivado("login.xml")));
        QCOMPARE(guardadosCom(SENHA.toUtf8()), QStringList());
    }

    void tipoPretendido_data()
    {
        // The index is a row of the user-type pick-list. Row 0 is what the form starts with, so
        // choosing it again must send nothing.
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("codigo"); // empty: not sent
        QTest::newRow("VENDEDOR") << 0 << "";
        QTest::newRow("TREVANTA") << 3 << "FU";
    }
    void tipoPretendido()
    {
        QFETCH(int, indice);
        QFETCH(QString, codigo);
        abrirNovo();
        preencherNovo();
        escolherTipo(indice);
        enviar();
        const PedidoRecebido salvar = m_peer->pedidos(SALVAR).value(0);
        // Presence is tested apart from the value, since a field sent empty would read the same as
        // one not sent at all.
        QCOMPARE(salvar.temCampo("TipoUsuarioPretendido"), !codigo.isEmpty());
        if (!codigo.isEmpty())
            QCOMPARE(salvar.campo("TipoUsuarioPretendido"), codigo);
    }

    // Each refusal or failure of the chain: its message, the requests it took, the form as
    // the user left it after OK, and a second press running the chain again from its start.
    void recusasEFalhas_data()
    {
        // The expected request count shows where the chain stopped: 1 at the CPF check, 2 at the
        // login check, 3 at the save.
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("pedidos"); // after the terms
        QTest::newRow("CPF cadastrado") << CPF_LIVRE << 200 << QByteArray("done=success")
                                        << "Este CPF já está cadastrado em nosso sistema!" << 1;
        QTest::newRow("CPF: falha") << CPF_LIVRE << 500 << QByteArray() << CONEXAO << 1;
        QTest::newRow("CPF: ilegível") << CPF_LIVRE << 200 << QByteArray("<html>") << CONEXAO << 1;
        QTest::newRow("login tomado") << LOGIN_LIVRE << 200 << QByteArray("done=success")
                                      << "Este login já está cadastrado em nosso sistema, favor utilizar outro!" << 2;
        QTest::newRow("login: falha") << LOGIN_LIVRE << 404 << QByteArray() << CONEXAO << 2;
        QTest::newRow("salvar: recusado") << SALVAR << 200 << QByteArray("done=error")
                                          << "Ocorreu algum problema, tente novamente!" << 3;
        // A readable reply that lacks done counts as a refusal, while a body that cannot be
        // parsed, such as HTML, gets the connection message even with status 200.
        QTest::newRow("salvar: sem done") << SALVAR << 200 << QByteArray("ok=1")
                                          << "Ocorreu algum problema, tente novamente!" << 3;
        QTest::newRow("salvar: falha") << SALVAR << 503 << QByteArray() << CONEXAO << 3;
        QTest::newRow("salvar: ilegível") << SALVAR << 200 << QByteArray("<html>") << CONEXAO << 3;
    }
    void recusasEFalhas()
    {
        QFETCH(QString, caminho);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(int, pedidos);
        m_peer->responder(caminho, status, corpo);
        abrirNovo();
        preencherNovo();
        enviar();
        QCOMPARE(tituloErro(), ERRO_CADASTRO);
        QTEST(textoErro(), "texto");
        // The extra one is the terms request made on opening. For a login already taken that gives
        // 1 + 2 = 3, which also proves the save was not sent.
        QCOMPARE(servicos().size(), 1 + pedidos);
        QVERIFY(!m_tela->filho<Loading>("_loading"));

        tocarOk();
        QVERIFY(!erroAberto());
        QCOMPARE(m_tela->estagioAtual(), Login::CADASTRO);
        QCOMPARE(form()->nome->text(), QStringLiteral("Ana Souza"));
        QCOMPARE(form()->senha->text(), SENHA);

        // With the earlier requests dropped, the first path recorded belongs to the second press.
        // It must be the CPF check again, even in rows where that check had already succeeded.
        m_peer->esquecerPedidos();
        enviar();
        QCOMPARE(servicos().value(0), CPF_LIVRE);
        // The peer still gives the same refusal, so the box is open again. This Back closes the
        // box and the next one leaves the stage.
        m_tela->voltar();
        m_tela->voltar(); // leaves the stage: nothing of the refused registration is kept
        QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);
        QCOMPARE(m_tela->filho<CampoTexto>("_usuario")->text(), QStringLiteral("Login"));
    }

    // The edit: load, fill, the save record of the edit, "Sucesso", LOGIN_OK, and the
    // stored login changed in its photo name only.
    void edicao()
    {
        abrirEdicao();
        // The user record is asked for before the terms, and abrirEdicao() counts on exactly these
        // two requests.
        QCOMPARE(servicos(), (QStringList{DADOS, TERMO}));
        QVERIFY(!m_tela->janelaTexto()); // no welcome notice in the edit
        LoginCampos *f = form();
        QCOMPARE(f->nome->text(), QStringLiteral("Vera Lima"));
        QCOMPARE(f->cpf->text(), QStringLiteral("231.456.789-73"));
        // CPF and login are shown but cannot be changed in an edit: they are dimmed, and for the
        // CPF the test also checks that taps are ignored.
        QCOMPARE(f->cpf->opacity(), 0.2);
        QVERIFY(!Roteador::mouseEnabled(f->cpf));
        QCOMPARE(f->login->text(), QStringLiteral("demo.vl"));
        QCOMPARE(f->login->opacity(), 0.2);
        QCOMPARE(f->email->text(), QStringLiteral("vera@x.com"));
        // The confirmation and the password are left blank on purpose. The user must retype the
        // address before saving, and a password left blank is posted as an empty value.
        QCOMPARE(f->email2->text(), QString());
        QCOMPARE(f->senha->text(), QString());
        QCOMPARE((QStringList{f->celular->text(), f->rede->text(), f->cep->text(), f->rua->text(), f->numero->text(),
                              f->complemento->text(), f->bairro->text()}),
                 (QStringList{"(11) 987654321", "Calçados Paulista", "01310-100", "Avenida Paulista", "1578", "Loja 12",
                              "Bela Vista"}));
        QCOMPARE(f->fotoUsuarioMC->thumb->foto(), QStringLiteral("antiga.jpg"));

        // Without the confirmation typed again the validation stops the save.
        enviar(false);
        QCOMPARE(tituloErro(), QStringLiteral("E-mail inválido:"));
        tocarOk();
        f->email2->setText(QStringLiteral("vera@x.com"));
        m_peer->esquecerPedidos();
        enviar();
        QCOMPARE(tituloErro(), QStringLiteral("Sucesso"));
        QCOMPARE(textoErro(), QStringLiteral("Alteração bem sucedida!"));
        QCOMPARE(servicos(), QStringList{ATUALIZAR});
        const PedidoRecebido p = m_peer->pedidos(ATUALIZAR).value(0);
        // The edit record has no TermoUsoVersao, although the terms were loaded as well.
        QCOMPARE(nomes(p), (QStringList{"Id", "CPF", "Login", "Foto", "Nome", "Email", "Celular", "NomeRede", "Calcado",
                                        "Manequim", "DataAdmissao", "DataNascimento", "Cep", "Endereco", "Numero",
                                        "Complemento", "Bairro", "Estado", "Cidade", "Senha", "versao_app"}));
        // CPF and login go out empty even though the form shows them, as neither can change here.
        // The phone loses its mask again, from (11) 987654321 to 11987654321, and the photo name
        // is the one from the loaded record.
        QCOMPARE((QStringList{p.campo("Id"), p.campo("CPF"), p.campo("Login"), p.campo("Foto"), p.campo("Celular"),
                              p.campo("Calcado"), p.campo("Manequim"), p.campo("DataAdmissao"),
                              p.campo("DataNascimento"), p.campo("Estado"), p.campo("Cidade"), p.campo("Senha")}),
                 (QStringList{"101", "", "", "antiga.jpg", "11987654321", "38", "G", "01/03/2019", "14/06/1988", "SP",
                              "São Paulo", ""}));

        // The file is read while the success box is still open, so that it can be compared with
        // its state after OK. Apart from the photo name the two must match byte for byte,
        // including the counter that entrarComoVl() stored.
        QFile antes(Armazenamento::emPrivado("login.xml"));
        QVERIFY(antes.open(QIODevice::ReadOnly));
        const QByteArray arquivoAntes = antes.readAll();
        antes.close();
        tocarOk();
        QCOMPARE(m_eventos, QStringList{LoginEvent::LOGIN_OK});
        QFile depois(Armazenamento::emPrivado("login.xml"));
        QVERIFY(depois.open(QIODevice::ReadOnly));
        QByteArray esperado = arquivoAntes;
        esperado.replace("<foto>velha.jpg</foto>", "<foto>antiga.jpg</foto>");
        QCOMPARE(depois.readAll(), esperado);
    }

    // The edit form filled from the user record (the pick-lists through their lookups).
    void preenchimento_data()
    {
        // Each row gives a raw user record and the eleven texts the form must show for it, in the
        // order listed below.
        QTest::addColumn<QByteArray>("registro");
        QTest::addColumn<bool>("semCidades"); // no city file of any state
        QTest::addColumn<QStringList>("esperado");
        // celular, estado, cidade, usuario, calcado, manequim, mes, ano, diaNasc, mesNasc, anoNasc
        const QString ano = anoAtual();
        QTest::newRow("completo") << REGISTRO_VL << false
                                  << QStringList{"(11) 987654321", "SP", "São Paulo", "FORÇA DE VENDAS", "38", "G", "03",
                                                 "2019", "14", "06", "1988"};
        // Eight digits hold no area code, so the form shows (XX) in its place. Size 50 is kept
        // although the list ends at 48, but XG falls back to P. Without a state, the first state
        // and its first city are chosen.
        QTest::newRow("celular de 8, sem estado, tipo TE, sem datas")
            << QByteArray(R"({"Id":1,"Celular":"9876-5432","TipoUsuario":"TE","Calcado":"50","Manequim":"XG"})") << false
            << QStringList{"(XX) 98765432", "AC", primeiraCidade("AC"), "VENDEDOR", "50", "P", "01", ano, "01", "01",
                           "1980"};
        // With ten digits the first two are the area code: 2198765432 becomes (21) 98765432. A
        // city the state's list lacks gives way to the first city of that state, and null dates
        // act like missing ones.
        QTest::newRow("celular de 10, cidade fora da lista, datas nulas")
            << QByteArray(R"({"Id":1,"Celular":"2198765432","Estado":"RJ","Cidade":"Atlântida","DataAdmissao":null,
                 "DataNascimento":null,"TipoUsuario":"FU"})")
            << false
            << QStringList{"(21) 98765432", "RJ", primeiraCidade("RJ"), "TREVANTA", "33", "P", "01", ano, "01", "01",
                           "1980"};
        // The city is matched without regard to case and shown in the list's own spelling. The
        // birth year 1900 is older than the list reaches but belongs to a real date, so it is
        // kept.
        QTest::newRow("cidade em outra caixa, nascimento velho demais")
            << QByteArray(R"({"Id":1,"Estado":"RJ","Cidade":"RIO DE JANEIRO","DataNascimento":"1900-02-03"})") << false
            << QStringList{"(XX) ", "RJ", "Rio de Janeiro", "VENDEDOR", "33", "P", "01", ano, "03", "02", "1900"};
        // The parts of a date are judged one by one. In 1990-13-01 the month falls back to 01
        // while the year stays. In 1930-02-30 the day and month are both found in their lists, but
        // 1930 is too old for the year list and is not added for an impossible date, so the
        // current year shows.
        QTest::newRow("estado e datas que não são datas")
            << QByteArray(R"({"Id":1,"Estado":"ZZ","DataAdmissao":"1990-13-01","DataNascimento":"1930-02-30"})") << false
            << QStringList{"(XX) ", "AC", primeiraCidade("AC"), "VENDEDOR", "33", "P", "01", "1990", "30", "02", ano};
        QTest::newRow("arquivo de cidades ausente")
            << QByteArray(R"({"Id":1,"Estado":"SP","Cidade":"São Paulo"})") << true
            << QStringList{"(XX) ", "SP", "", "VENDEDOR", "33", "P", "01", ano, "01", "01", "1980"};
    }
    void preenchimento()
    {
        QFETCH(QByteArray, registro);
        QFETCH(bool, semCidades);
        QFETCH(QStringList, esperado);
        // Must come before the form opens, because the city list is already filled by the time
        // abrirEdicao() returns.
        if (semCidades)
            m_ambiente->usarInstalacaoVazia();
        m_peer->responder(DADOS, 200, registro);
        abrirEdicao();
        LoginCampos *f = form();
        QCOMPARE((QStringList{f->celular->text(), f->estado->text(), f->cidade->text(), f->usuario->text(),
                              f->calcado->text(), f->manequim->text(), f->mes->text(), f->ano->text(),
                              f->diaNasc->text(), f->mesNasc->text(), f->anoNasc->text()}),
                 esperado);
        // This block turns isIOS off, and init() turns it on again before the next row.
        if (semCidades) {
            // No city chosen: outside iOS the validation asks for one.
            Main::isIOS = false;
            f->email2->setText(f->email->text());
            // Every other required field gets a valid value, so the city is the one thing left for
            // the validation to object to. The CPF field is closed to taps in an edit, but
            // setText() works on it all the same.
            f->nome->setText(QStringLiteral("Ana Souza"));
            f->cpf->setText(QStringLiteral("111.444.777-35"));
            f->email->setText(QStringLiteral("a@x.com"));
            f->email2->setText(QStringLiteral("a@x.com"));
            f->celular->setText(QStringLiteral("(11) 987654321"));
            f->cep->setText(QStringLiteral("01310-100"));
            f->rua->setText(QStringLiteral("Rua"));
            f->numero->setText(QStringLiteral("1"));
            f->bairro->setText(QStringLiteral("Centro"));
            enviar(false);
            QCOMPARE(tituloErro(), QStringLiteral("Cidade inválida:"));
        }
    }

    // A stored shoe size or birth year the form's lists lack is kept: added to this form's
    // list (sizes in numeric order, the year at the old end), shown, and saved unchanged on
    // an unrelated save; a value that is no whole number or no date takes the fallback.
    // The next form starts from the plain lists again.
    void edicaoGuardaForaDaLista_data()
    {
        QTest::addColumn<QString>("calcado");
        QTest::addColumn<QString>("nascimento");
        QTest::addColumn<QString>("calcadoSalvo");
        QTest::addColumn<QString>("nascimentoSalvo");
        QTest::addColumn<QStringList>("calcados");
        QTest::addColumn<QString>("anoMaisVelho"); // the birth-year pick-list's last row
        QStringList lista;
        // The plain list has sixteen sizes, 33 to 48, the same count the end of the test expects
        // from a fresh form.
        for (int n = 33; n <= 48; ++n)
            lista << QString::number(n);
        // The plain year list covers 80 years, from the current one back to 79 years earlier. In
        // 2030, for example, it would end at 1951. The year 1941 is outside it whenever the
        // current year is later than 2020.
        const QString velho = QString::number(QDate::currentDate().year() - 79);
        QTest::newRow("49") << "49" << "1988-06-14" << "49" << "14/06/1988" << lista + QStringList{"49"} << velho;
        QTest::newRow("32") << "32" << "1988-06-14" << "32" << "14/06/1988" << QStringList{"32"} + lista << velho;
        QTest::newRow("abc") << "abc" << "1988-06-14" << "33" << "14/06/1988" << lista << velho;
        QTest::newRow("1941-06-14") << "38" << "1941-06-14" << "38" << "14/06/1941" << lista << "1941";
    }
    void edicaoGuardaForaDaLista()
    {
        QFETCH(QString, calcado);
        QFETCH(QString, nascimento);
        QFETCH(QString, calcadoSalvo);
        QFETCH(QString, nascimentoSalvo);
        QFETCH(QStringList, calcados);
        QFETCH(QString, anoMaisVelho);
        // Only the two fields under test change. The rest of the record stays valid, so the save
        // later in the test is not stopped by something else.
        QJsonObject registro = QJsonDocument::fromJson(REGISTRO_VL).object();
        registro.insert(QStringLiteral("Calcado"), calcado);
        registro.insert(QStringLiteral("DataNascimento"), nascimento);
        m_peer->responder(DADOS, 200, QJsonDocument(registro).toJson(QJsonDocument::Compact));
        abrirEdicao();
        LoginCampos *f = form();
        QCOMPARE(f->calcado->text(), calcadoSalvo);
        QCOMPARE(entradas(f->calcadoBTN), calcados);
        // Years run from newest to oldest, so an added older year must appear as the last row.
        QCOMPARE(entradas(f->anoNascBTN).last(), anoMaisVelho);

        f->email2->setText(f->email->text());
        enviar();
        QCOMPARE(tituloErro(), QStringLiteral("Sucesso"));
        const PedidoRecebido p = m_peer->pedidos(ATUALIZAR).value(0);
        QCOMPARE(p.campo("Calcado"), calcadoSalvo);
        QCOMPARE(p.campo("DataNascimento"), nascimentoSalvo);

        // A new form on the same screen: the plain lists.
        m_tela->limpar();
        abrirNovo();
        // Had the added entry gone into a list shared between forms, the rows with 49 and 32 would
        // find 17 sizes here, and the row with 1941 would find 81 years below.
        QCOMPARE(entradas(form()->calcadoBTN).size(), 16);
        QCOMPARE(entradas(form()->anoNascBTN).size(), 80);
    }

    // A load that fails: its message, and LOGIN_ERRO once the box is closed.
    void cargasFalham_data()
    {
        // Two kinds of failure are told apart. A failed request or a body that is not a JSON
        // object gives the connection title. An object without a usable Id or Versao gives the
        // data title, and a null Id counts as missing.
        QTest::addColumn<bool>("alterar");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("titulo");
        const QString dadosErro = QStringLiteral("Erro nos dados");
        const QString conexao = QStringLiteral("Problemas de conexão");
        QTest::newRow("dados: falha") << true << DADOS << 500 << QByteArray() << conexao;
        QTest::newRow("dados: sem Id") << true << DADOS << 200 << QByteArray(R"({"Nome":"x"})") << dadosErro;
        QTest::newRow("dados: Id nulo") << true << DADOS << 200 << QByteArray(R"({"Id":null})") << dadosErro;
        QTest::newRow("dados: não JSON") << true << DADOS << 200 << QByteArray("<html>") << conexao;
        QTest::newRow("edição, termo sem Versao") << true << TERMO << 200 << QByteArray(R"({"Texto":"x"})") << dadosErro;
        QTest::newRow("termo: falha") << false << TERMO << 500 << QByteArray() << conexao;
        QTest::newRow("termo sem Versao") << false << TERMO << 200 << QByteArray("{}") << dadosErro;
        QTest::newRow("termo: lista") << false << TERMO << 200 << QByteArray("[1]") << conexao;
    }
    void cargasFalham()
    {
        QFETCH(bool, alterar);
        QFETCH(QString, caminho);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, titulo);
        m_peer->responder(caminho, status, corpo);
        // An edit needs a stored login first: the path of the user record ends in that login's
        // name.
        if (alterar)
            entrarComoVl();
        // Called directly because abrirNovo() and abrirEdicao() both insist on a load that
        // succeeds.
        m_tela->iniciar(Login::CADASTRO, alterar);
        QTRY_VERIFY(erroAberto());
        QCOMPARE(tituloErro(), titulo);
        QVERIFY(!m_tela->filho<Loading>("_loading"));
        // The event must wait until the user closes the box; Back then has to emit it exactly
        // once.
        QVERIFY(m_eventos.isEmpty());
        if (!alterar)
            QVERIFY(!m_tela->janelaTexto());
        m_tela->voltar(); // as its OK
        QVERIFY(!erroAberto());
        QCOMPARE(m_eventos, QStringList{LoginEvent::LOGIN_ERRO});
    }

    // A photo made in the edit goes up when the editor closes (silently, even when that
    // fails) and again on save; the save's upload failing saves nothing.
    void fotoDaEdicao_data()
    {
        QTest::addColumn<int>("statusUpload");
        QTest::newRow("envio aceito") << 200;
        QTest::newRow("envio falha") << 500;
    }
    void fotoDaEdicao()
    {
        QFETCH(int, statusUpload);
        m_peer->responder(UPLOAD, statusUpload, statusUpload == 200 ? QByteArray(R"({"success":"true"})") : QByteArray());
        abrirEdicao();
        form()->email2->setText(form()->email->text());
        fotoNova(QStringLiteral("nova_1.jpg"));
        // Emitted by hand in place of the editor closing. The photo must already be on disk and
        // marked new by fotoNova().
        emit form()->fotoUsuarioMC->evento(EventoGenerico(EventoGenerico::COMPLETE));
        QVERIFY(m_peer->esperarPedidos(int(m_peer->pedidos().size()) + 1));
        QCOMPARE(m_peer->ultimo().caminho, UPLOAD);
        // The photo is expected as the last part of the multipart body, after any plain fields.
        QCOMPARE(m_peer->ultimo().partes.value(m_peer->ultimo().partes.size() - 1).nomeArquivo, QByteArray("nova_1.jpg"));
        // Leaves time for the reply to be handled. Without it the next check could pass simply
        // because the failure had not arrived yet.
        QTest::qWait(50);
        QVERIFY(!erroAberto()); // the early upload shows nothing

        m_peer->esquecerPedidos();
        enviar();
        if (statusUpload == 200) {
            // The photo goes up again on save even when the early upload was accepted, and it goes
            // before the record that names it.
            QCOMPARE(servicos(), (QStringList{UPLOAD, ATUALIZAR}));
            QCOMPARE(m_peer->pedidos(ATUALIZAR).value(0).campo("Foto"), QStringLiteral("nova_1.jpg"));
            QCOMPARE(tituloErro(), QStringLiteral("Sucesso"));
        } else {
            QCOMPARE(servicos(), QStringList{UPLOAD});
            QCOMPARE(tituloErro(), QStringLiteral("Erro enviando foto"));
            QCOMPARE(textoErro(), CONEXAO);
            tocarOk();
            // Closing this box keeps the user in the edit: no event is emitted and the stored
            // login keeps its old photo name.
            QVERIFY(m_eventos.isEmpty());
            QCOMPARE(Login::login->foto, QStringLiteral("velha.jpg"));
        }
    }

    // Back while a request runs leaves the stage; the late reply changes nothing.
    void voltarDuranteUmPedido_data()
    {
        QTest::addColumn<bool>("alterar");
        QTest::addColumn<QString>("caminho");
        QTest::newRow("novo, no teste do CPF") << false << CPF_LIVRE;
        QTest::newRow("novo, no salvamento") << false << SALVAR;
        QTest::newRow("edição, no salvamento") << true << ATUALIZAR;
        QTest::newRow("edição, na carga") << true << DADOS;
    }
    void voltarDuranteUmPedido()
    {
        QFETCH(bool, alterar);
        QFETCH(QString, caminho);
        // Each reply would leave a trace if it were still handled. Success on the CPF check means
        // taken and would open the error box, success on a save would open the success box, and
        // the user record would lead on to the terms request.
        const QByteArray corpo = caminho == DADOS ? REGISTRO_VL : QByteArray("done=success");
        m_peer->responder(caminho, RespostaRoteiro(200, corpo, {}, 400));
        // The helpers that wait for a finished load or an outcome cannot be used here, since Back
        // has to come in the middle. For the same reason the other branches tap the button
        // directly instead of calling enviar().
        if (caminho == DADOS) {
            entrarComoVl();
            m_tela->iniciar(Login::CADASTRO, true);
        } else if (alterar) {
            abrirEdicao();
            form()->email2->setText(form()->email->text());
            tocar(form()->botao);
        } else {
            abrirNovo();
            preencherNovo();
            tocar(form()->botao);
        }
        // Back is pressed only once the peer has received the request, so a request really is
        // under way when the stage is left.
        QTRY_VERIFY(!m_peer->pedidos(caminho).isEmpty());
        QVERIFY(m_tela->isAguardando());
        m_tela->voltar();
        QVERIFY(!m_tela->isAguardando());
        QVERIFY(!m_tela->filho<Loading>("_loading"));
        if (alterar) {
            // Leaving an edit by Back reports LOGIN_OK even if its load never finished, because
            // the user is still logged in. A new registration returns to the login stage instead.
            QCOMPARE(m_eventos, QStringList{LoginEvent::LOGIN_OK});
        } else {
            QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);
            QCOMPARE(m_tela->filho<CampoTexto>("_usuario")->text(), QStringLiteral("Login"));
        }
        // Counted before the wait, so that a chain which carried on after Back would show as
        // additional requests.
        const int pedidos = int(servicos().size());
        QTest::qWait(700);
        QVERIFY(!erroAberto());
        QCOMPARE(int(servicos().size()), pedidos);
        if (alterar) {
            QCOMPARE(m_eventos, QStringList{LoginEvent::LOGIN_OK});
            QCOMPARE(Login::login->foto, QStringLiteral("velha.jpg"));
        }
    }

private:
    LoginCampos *form() { return m_tela->formulario(); }
    LoginErro *erroBox() { return m_tela->filho<LoginErro>("_erro"); }
    // The box is hidden when closed, not removed, so its visibility is what tells whether it is
    // open. Success and error messages share this one box.
    bool erroAberto() { return erroBox()->isVisible(); }
    QString tituloErro() { return erroBox()->filho<Texto>("_titulo")->text(); }
    QString textoErro() { return erroBox()->filho<Texto>("_texto")->text(); }
    void tocarOk() { tocar(erroBox()->filho<MolduraExtended>("_ok")); }

    // A tap; a field of the form is first scrolled into the window.
    void tocar(QGraphicsObject *o)
    {
        // A failed check here returns from this helper only; the calling test carries on with its
        // next line.
        QVERIFY(o);
        LoginCampos *f = form();
        if (f && f->isAncestorOf(o)) {
            auto *s = m_tela->filho<ScrollVertical>("_scrollCampos");
            // The field's centre is measured in the form's own coordinates, then scrolled to 400
            // below the top. A field at 900 gives a position of 500, and one at 250 stays at 0
            // because the position may not go negative.
            const double y = o->mapToItem(f, Exibicao::limitesLocais(o).center()).y();
            s->setarPosicao(std::max(0.0, y - 400));
        }
        // The scene point is worked out after the scrolling, which has moved the field.
        m_palco->roteador()->tocar(o->mapToScene(Exibicao::limitesLocais(o).center()));
    }

    // The rows of the pick-list a button opens, which is closed again.
    QStringList entradas(QGraphicsObject *botao)
    {
        tocar(botao);
        QStringList r;
        ScrollVertical *lista = m_tela->pickListAberta();
        // Returns before the Back below, which with no list open would act on the stage itself.
        if (!lista)
            return r;
        // Rows are named link0, link1 and so on without gaps, so the first missing name marks the
        // end. Sixteen sizes stop the loop at link16.
        for (int n = 0;; ++n) {
            auto *linha = lista->filho<MolduraExtended>(QStringLiteral("link%1").arg(n));
            if (!linha)
                break;
            r << linha->filho<Texto>("_titulo")->text();
        }
        m_tela->voltar();
        return r;
    }

    // The paths of the service operations asked so far, in order.
    QStringList servicos() const
    {
        QStringList c;
        for (const PedidoRecebido &p : m_peer->pedidos()) {
            // Content is served from the same peer, so requests such as those for photos are left
            // out here.
            if (p.caminho.startsWith(SERVICOS))
                c << p.caminho;
        }
        return c;
    }

    static QString primeiraCidade(const QString &uf)
    {
        // Reads the list from the source tree, not through the screen, so the expected value is
        // independent of the code under test. Cities are separated by semicolons: from A;B;C it
        // returns A. A file that cannot be opened gives an empty string.
        QFile f(QString::fromUtf8(Configuracao::FONTE_TESTES) + QStringLiteral("/../arquivos/cidades/%1.txt").arg(uf));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).section(u';', 0, 0) : QString();
    }

    // Files of the test's storage that hold `bytes`.
    QStringList guardadosCom(const QByteArray &bytes) const
    {
        QStringList achados;
        for (const QString &raiz : {m_ambiente->privado(), m_ambiente->documentos()}) {
            // Hidden files and subfolders are included, so a copy of the password in a settings or
            // cache file would be found too. The match is on raw bytes.
            QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(bytes))
                    achados << f.fileName();
            }
        }
        return achados;
    }

    void abrirNovo()
    {
        m_tela->iniciar(Login::CADASTRO);
        QTRY_VERIFY(!m_tela->isAguardando());
        QVERIFY(m_tela->janelaTexto()); // the welcome notice, once the terms are in
        // Closes the notice and leaves the form open. While the notice is up, Back acts on it and
        // not on the stage.
        m_tela->voltar();
        QVERIFY(!m_tela->janelaTexto());
    }

    void entrarComoVl()
    {
        LoginObject l;
        l.id = 101;
        // This name forms the end of the DADOS path, so the two must stay the same or the peer has
        // no reply for the edit.
        l.nome = QStringLiteral("demo.vl");
        l.contador = 7;
        l.tipo = QStringLiteral("FV");
        l.foto = QStringLiteral("velha.jpg");
        Login::login = l;
        // Takes no argument and stores what Login::login holds, so the assignment has to come
        // first. The file it writes is the one edicao() compares.
        Login::salvarLogin();
    }

    void abrirEdicao()
    {
        entrarComoVl();
        m_tela->iniciar(Login::CADASTRO, true);
        // Being idle is not proof enough, as it would also hold in a gap between the two loads.
        // Asking for two recorded requests makes sure the terms were reached, which assumes the
        // peer had recorded none before this call.
        QTRY_VERIFY(!m_tela->isAguardando() && servicos().size() >= 2);
        QVERIFY(!erroAberto());
        QVERIFY(!m_tela->filho<Loading>("_loading"));
    }

    void preencherNovo()
    {
        // Phone and address are left empty, which the validation accepts only while Main::isIOS is
        // true.
        LoginCampos *f = form();
        f->nome->setText(QStringLiteral("Ana Souza"));
        f->cpf->setText(QStringLiteral("111.444.777-35"));
        f->email->setText(QStringLiteral("ana@x.com"));
        f->email2->setText(QStringLiteral("ana@x.com"));
        f->rede->setText(QStringLiteral("Loja"));
        f->login->setText(QStringLiteral("ana.souza"));
        f->senha->setText(SENHA);
        f->setAceito(true);
    }

    // The user-type list opened and row `indice` chosen, then its notice closed.
    void escolherTipo(int indice)
    {
        tocar(form()->usuarioBTN);
        ScrollVertical *lista = m_tela->pickListAberta();
        QVERIFY(lista);
        auto *linha = lista->filho<QGraphicsObject>(QStringLiteral("link%1").arg(indice));
        QVERIFY(linha);
        // The list is not scrolled first, so the chosen row has to be among those visible when it
        // opens.
        m_palco->roteador()->tocar(linha->mapToScene(Exibicao::limitesLocais(linha).center()));
        // Choosing a row closes the list and opens a notice. The Back below closes that notice,
        // without which the next tap would not reach the form.
        QVERIFY(!m_tela->pickListAberta());
        QVERIFY(m_tela->janelaTexto());
        m_tela->voltar();
    }

    // A photo the editor would have made: on disk, shown in the thumb, marked new.
    void fotoNova(const QString &nome)
    {
        const QString caminho = ThumbRedondo::caminhoFoto(nome);
        // Opening a file for writing does not create its folder, and the temporary storage starts
        // out without one.
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(FotoExemplo::jpeg(FotoExemplo::quadrantes({300, 300}), -1));
        // Closed before the thumb is configured, so that the whole image is on disk when it is
        // read.
        f.close();
        ThumbRedondo *t = form()->fotoUsuarioMC->thumb;
        t->configurar(nome);
        // The image may arrive after configurar() returns, so the helper waits for it before
        // marking it as new.
        QTRY_VERIFY(t->imagem);
        t->isImagemNova = true;
    }

    // Submits the form; with `esperar`, until the box shows the chain's outcome.
    void enviar(bool esperar = true)
    {
        tocar(form()->botao);
        // A network outcome needs both conditions: the box open and no request still running. The
        // limit of ten seconds is twice the Qt default, as one press can lead to three requests. A
        // refusal by the validation sends nothing and shows its box before the tap returns, so
        // that case checks at once.
        if (esperar)
            QTRY_VERIFY_WITH_TIMEOUT(erroAberto() && !m_tela->isAguardando(), 10000);
        else
            QVERIFY(erroAberto());
    }

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<App> m_app;
    std::unique_ptr<PeerRede> m_peer;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<QGraphicsView> m_vista;
    // The screen is an item of the scene and can be destroyed with it. The QPointer then becomes
    // null, which is what cleanup() tests before deleting.
    QPointer<Login> m_tela;
    QStringList m_eventos;
};

// Supplies the main function, with the widget application the graphics view needs. The moc include
// after it is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TesteCadastroEnvio)
#include "tst_cadastroenvio.moc"
