// The registration form of the login screen: its fields in both modes, the pick-lists, the
// postal-code lookup against a loopback peer, the text windows and the validation.
#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"
#include "Componentes/ScrollVertical.h"
#include "account/FotoGrandeBolaTela.h"
#include "account/FotoUsuarioMC.h"
#include "account/JanelaEscolhaFoto.h"
#include "account/Login.h"
#include "account/ThumbRedondo.h"
#include "account/LoginCampos.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/BarraNavegacao.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/Servico.h"
#include "ui/Loading.h"
#include "ui/LoginErro.h"
#include "ui/Mascara.h"
#include "ui/TermoUso.h"

#include <QDate>
#include <QGraphicsView>
#include <QTest>

#include <memory>

namespace {
// The stage is 563 by 1000 units, and H also feeds expected values: a pick-list's window is 0.8 *
// 1000 = 800 units high, and ceil(1000 / 96) = 11 city rows fit within a screen height.
constexpr double W = 563;
constexpr double H = 1000;
// Height of one pick-list row. Row n, counted from 0, starts at n * 96 in its list, so row 3
// starts at 288.
constexpr double LINHA = 96;

// These paths must match what the screen requests from the peer. The last segment of DADOS is the
// name that init() puts in Login::login, so the two have to change together.
const QString TERMO = QStringLiteral("/index2.php/servicos/get_termouso/0");
const QString DADOS = QStringLiteral("/index2.php/servicos/dados_usuario/maria.silva");
// The account an edit loads. Its Login agrees with the signed-in user of init(), and its CPF is
// plain digits, while the validation test types the same number with punctuation.
const QByteArray DADOS_USUARIO =
    R"({"Id":7,"Nome":"Maria Silva","CPF":"52998224725","Email":"maria@exemplo.com","Celular":"11987654321",)"
    R"("NomeRede":"Loja Centro","Cep":"70040-010","Endereco":"Rua A","Numero":"10","Complemento":"",)"
    R"("Bairro":"Centro","Estado":"DF","Cidade":"Brasília","TipoUsuario":"VL","Calcado":"40","Manequim":"M",)"
    R"("DataAdmissao":"2020-01-01","DataNascimento":"1990-01-01","Login":"maria.silva","Foto":""})";

// The "/cep/" prefix comes from the address init() gives to Enderecos::definirCep. The code is
// digits alone: typing "20040-020" must still request /cep/ws/20040020/json/.
QString cepCaminho(const QString &codigo) { return QStringLiteral("/cep/ws/%1/json/").arg(codigo); }

// The street and the district are constant so that cep() can recognise them in the form. The empty
// complement lets the same test show that a complement already typed survives a reply.
QByteArray respostaCep(const char *uf, const char *cidade)
{
    // Both arguments are spliced into the JSON text unescaped, so they must hold no quotes or
    // backslashes. With "RJ" and "rio de janeiro" the object starts
    // {"cep":"x","uf":"RJ","localidade":"rio de janeiro".
    return QByteArrayLiteral(R"({"cep":"x","uf":")") + uf + R"(","localidade":")" + cidade
        + R"(","logradouro":"Avenida Rio Branco","bairro":"Centro","complemento":""})";
}
} // namespace

// Each test, and each data row, gets a fresh screen from init() and drives it through taps on the
// stage's router, then reads the fields back. Servers are replaced by the loopback peer, so a test
// registers its replies there before the action that requests them.
class TesteCadastro : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    // Order matters: the environment and the global state come first, then the peer and the
    // addresses that point to it, and the Login screen last, since starting it may already send
    // requests.
    void init()
    {
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_estado.emplace().tela(W, H);
        // A static flag that validacao() may leave set, so it is put back here for the next test.
        Main::isIOS = false;
        Rastro::limpar();
        m_app = std::make_unique<App>();
        App::isAppDeslocado = false;
        m_peer = std::make_unique<PeerRede>();
        // Canned replies for the terms and for the user's data, registered before the screen
        // exists so that its first loads find them.
        m_peer->responder(TERMO, 200, R"({"Versao":3,"Texto":"<p>Termo de teste</p>"})");
        m_peer->responder(DADOS, 200, DADOS_USUARIO);
        Enderecos::definirServico(m_peer->base());
        Enderecos::definirCep(m_peer->url("cep/"));
        LoginObject maria;
        maria.id = 7;
        maria.nome = QStringLiteral("maria.silva");
        maria.tipo = QStringLiteral("VL");
        // Static as well: the signed-in user the edit works on, whose name ends the DADOS path.
        Login::login = maria;
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
        m_vista = std::make_unique<QGraphicsView>(m_palco->cena());
        m_vista->show();
        m_vista->activateWindow();
        // Focus and key events need an active window. The tests that type or leave a field depend
        // on this, so init() stops here when the window does not become active.
        QVERIFY(QTest::qWaitForWindowActive(m_vista.get()));
        m_tela = m_palco->raiz()->adicionar(new Login());
        m_tela->centralizar();
        // The screen starts at the login stage; the tests move on to the form through abrir(), or
        // through iniciar() directly.
        m_tela->iniciar(Login::LOGIN);
    }
    void cleanup()
    {
        // The pointer is null when init() stopped before creating the screen.
        if (m_tela) {
            m_tela->limpar();
            delete m_tela.data();
        }
        // The view shows the stage's scene, so it goes before the stage. The peer goes after the
        // stage, once the screen that talks to it is gone.
        m_vista.reset();
        m_palco.reset();
        m_peer.reset();
        m_estado.reset();
        m_app.reset();
        // The addresses are static and would outlive the peer they name, so they are cleared along
        // with it.
        Enderecos::definirServico(QString());
        Enderecos::definirCep(QString());
        m_ambiente.reset();
    }

    // A new registration: the starting values, the user type's button, the acceptance
    // toggle that alone shows the submit button, the terms window.
    void novoCadastro()
    {
        abrir(false);
        LoginCampos *f = m_tela->formulario();
        QVERIFY(f);
        QCOMPARE(titulo(), QStringLiteral("CADASTRO"));
        const QString ano = QString::number(QDate::currentDate().year());
        // The texts follow the order of LoginCampos::seletores(): state and city start empty, then
        // come the user type, the sizes and the dates. The year is taken from today's date, so the
        // expected list does not age.
        QCOMPARE(seletores(), (QStringList{"", "", "VENDEDOR", "40", "M", "01", ano, "01", "01", ano}));
        QCOMPARE(f->celular->text(), QStringLiteral("(XX) XXXXX-XXXX"));
        QVERIFY(f->usuarioBTN->isVisible());
        QVERIFY(!f->tampa->isVisible());
        QVERIFY(!f->botao->isVisible());
        QCOMPARE(f->fundoBotao->opacity(), 0.3);

        // The first tap accepts, showing the button and the mark and raising the background from
        // 0.3 to 1.0. The second tap must undo all three.
        tocar(f->liBTN);
        QVERIFY(f->botao->isVisible() && f->aceitoMC->isVisible());
        QCOMPARE(f->fundoBotao->opacity(), 1.0);
        tocar(f->liBTN);
        QVERIFY(!f->botao->isVisible() && !f->aceitoMC->isVisible());
        QCOMPARE(f->fundoBotao->opacity(), 0.3);

        // The terms window opens whatever the mark, and Back closes it, leaving the stage be.
        tocar(f->lerBTN);
        TermoUso *j = m_tela->janelaTexto();
        QVERIFY(j);
        QCOMPARE(textoDe(j, "_titulo"), QStringLiteral("Termo de uso"));
        QCOMPARE(textoDe(j, "_ok"), QStringLiteral("OK"));
        QVERIFY(m_tela->filho<Mascara>("_mascara")->isVisible());
        // Back works from the top down: it closes an open window first, and leaves the stage only
        // when there is nothing to close. Here the cover has to go with the window.
        m_tela->voltar();
        QVERIFY(!m_tela->janelaTexto());
        QCOMPARE(m_tela->estagioAtual(), Login::CADASTRO);
        QVERIFY(!m_tela->filho<Mascara>("_mascara")->isVisible());

        // The photo's source window: Back closes it and only it.
        FotoUsuarioMC *foto = f->fotoUsuarioMC;
        QVERIFY(foto->thumb);
        // The source window belongs to the photo piece and not to the screen, so it is checked
        // through isJanelaEscolhaFoto() rather than janelaTexto().
        tocar(foto->thumb);
        QVERIFY(foto->isJanelaEscolhaFoto());
        m_tela->voltar();
        QVERIFY(!foto->isJanelaEscolhaFoto());
        QCOMPARE(m_tela->estagioAtual(), Login::CADASTRO);
        // With nothing open, Back leaves for the login stage.
        m_tela->voltar();
        // Leaving the stage also drops the form, so formulario() returns null from here until the
        // registration is opened again.
        QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);
        QVERIFY(!m_tela->formulario());
    }

    // The edit: its title, "ATUALIZAR", the acceptance on, the user type locked, the piece
    // over the CPF and the login name, and the loading box of the user's data.
    void edicao()
    {
        // abrir() is not used here because it waits for the loads and removes the box, and the box
        // has to be seen right after iniciar().
        m_tela->limpar();
        m_tela->iniciar(Login::CADASTRO, true);
        auto *loading = m_tela->filho<Loading>("_loading");
        QVERIFY(loading);
        QCOMPARE(textoDe(loading, "_titulo"), QStringLiteral("Obtendo dados..."));
        esperarCargas();
        LoginCampos *f = m_tela->formulario();
        QCOMPARE(titulo(), QStringLiteral("MEU CADASTRO"));
        QCOMPARE(f->tituloBotao(), QStringLiteral("ATUALIZAR"));
        QVERIFY(f->tampa->isVisible());
        QVERIFY(f->botao->isVisible() && f->aceitoMC->isVisible());
        QCOMPARE(f->fundoBotao->opacity(), 1.0);
        QVERIFY(!f->usuarioBTN->isVisible() && !f->usuariosSeta->isVisible());
        // The piece takes the taps meant for the CPF and the login name.
        QCOMPARE(m_palco->roteador()->alvoEm(centro(f->cpf)), f->tampa.data());
        QCOMPARE(m_palco->roteador()->alvoEm(centro(f->login)), f->tampa.data());
    }

    // What each input admits while typing, and the phone's mask and placeholder.
    void caracteresEMascara_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        // Letters, spaces and slashes are dropped one key at a time while dots and hyphens stay
        // where they were typed: "529.982a 247-25/" leaves "529.982247-25", with no punctuation
        // added.
        QTest::newRow("cpf") << "cpf" << "529.982a 247-25/" << "529.982247-25";
        QTest::newRow("email") << "email" << "Ma ria+1@ex_em-plo.com!" << "Maria1@ex_em-plo.com";
        // The login name refuses the underscore, which the e-mail above accepts.
        QTest::newRow("login") << "login" << "ma_ria.silva-2@" << "maria.silva-2";
        QTest::newRow("senha") << "senha" << "ab c@d-1._Z" << "abcd-1.Z";
        QTest::newRow("cep") << "cep" << "70a040-0 10." << "70040-010";
        QTest::newRow("nome, qualquer") << "nome" << "Ana d'Avila-1 #" << "Ana d'Avila-1 #";
        // The mask adds the brackets and the space but no hyphen, although the placeholder shows
        // one. Eleven digits fill it, so the twelfth in the last row is dropped.
        QTest::newRow("celular: onze dígitos") << "celular" << "11987654321" << "(11) 987654321";
        QTest::newRow("celular: letras e sinais recusados") << "celular" << "1a1-9(8)7" << "(11) 987";
        QTest::newRow("celular: não passa da máscara") << "celular" << "119876543210" << "(11) 987654321";
    }
    void caracteresEMascara()
    {
        abrir(false);
        QFETCH(QString, campo);
        // The column holds the name under which the form keeps the input, so a new row needs an
        // existing child name.
        auto *c = m_tela->formulario()->filho<CampoTexto>(campo);
        QVERIFY(c);
        // Focus comes before the keys, and for the phone it also clears the placeholder, which
        // would otherwise be part of the text.
        c->focar();
        QFETCH(QString, digitado);
        QTest::keyClicks(c->campo(), digitado);
        QTEST(c->text(), "fica");
    }

    // The placeholder goes when the phone gains the focus and comes back when it leaves empty.
    void celularPlaceholder()
    {
        abrir(false);
        CampoTexto *c = m_tela->formulario()->celular;
        c->focar();
        QCOMPARE(c->text(), QString());
        c->desfocar();
        QCOMPARE(c->text(), QStringLiteral("(XX) XXXXX-XXXX"));
        c->focar();
        // With something typed, leaving the field keeps the masked text: "119" becomes "(11) 9"
        // and the placeholder stays away.
        QTest::keyClicks(c->campo(), QStringLiteral("119"));
        c->desfocar();
        QCOMPARE(c->text(), QStringLiteral("(11) 9"));
    }

    // The validation: the first failing check only, its title and text; on a pass the
    // loading box "Cadastrando..." and the hand-over.
    void validacao_data()
    {
        QTest::addColumn<bool>("alterar");
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QStringList>("mudancas"); // "campo=valor"; "estado=" none chosen, "cidade=" none
        QTest::addColumn<QString>("titulo");        // empty: passes

        const QString nome = QStringLiteral("Nome inválido:");
        const QString celular = QStringLiteral("Celular inválido:");
        QTest::newRow("tudo certo") << false << false << QStringList() << "";
        // The next rows mark the edges of the name check. "Ana B" passes but "A B", with three
        // characters, fails; "Mariana" with one trailing space fails and with two passes, so the
        // spaces in these values are significant.
        QTest::newRow("nome de duas palavras curtas") << false << false << QStringList{"nome=Ana B"} << "";
        QTest::newRow("uma palavra") << false << false << QStringList{"nome=Mariana"} << nome;
        QTest::newRow("três caracteres") << false << false << QStringList{"nome=A B"} << nome;
        QTest::newRow("uma palavra e um espaço") << false << false << QStringList{"nome=Mariana "} << nome;
        QTest::newRow("uma palavra e dois espaços") << false << false << QStringList{"nome=Mariana  "} << "";
        // Both values are bad and only the name is reported, which fixes the name check ahead of
        // the CPF check.
        QTest::newRow("só a primeira falha") << false << false << QStringList{"nome=Mariana", "cpf=111.111.111-11"}
                                             << nome;
        // Only the last check digit is wrong. For 529.982.247-2 the weighted sum is 347, and 3470
        // mod 11 is 5, so the number must end in 25 and 24 is refused.
        QTest::newRow("cpf") << false << false << QStringList{"cpf=529.982.247-24"} << "CPF inválido:";
        // Both inputs get the same bad address, so the title can come only from the format check
        // and not from a mismatch between them.
        QTest::newRow("email") << false << false << QStringList{"email=maria@", "email2=maria@"} << "E-mail inválido:";
        QTest::newRow("confirmação inválida") << false << false << QStringList{"email2=maria"} << "E-mail inválido:";
        // The two addresses differ only in the case of one letter, so the comparison is
        // case-sensitive.
        QTest::newRow("emails em outra caixa") << false << false << QStringList{"email2=Maria@exemplo.com"}
                                               << "E-mails incompatíveis:";
        QTest::newRow("celular no placeholder") << false << false << QStringList{"celular=(XX) XXXXX-XXXX"} << celular;
        QTest::newRow("celular com X de DDD") << false << false << QStringList{"celular=(XX) 987654321"} << celular;
        // Digits are what count, area code included: "(11) 9876543" has nine and fails, while
        // "(11) 98765432" in the next row has ten and passes.
        QTest::newRow("celular de 9 dígitos") << false << false << QStringList{"celular=(11) 9876543"} << celular;
        QTest::newRow("celular de 10 dígitos") << false << false << QStringList{"celular=(11) 98765432"} << "";
        QTest::newRow("cep de 7") << false << false << QStringList{"cep=70040-01"} << "Cep inválido:";
        QTest::newRow("cep sem hífen") << false << false << QStringList{"cep=70040010"} << "";
        QTest::newRow("rua em branco") << false << false << QStringList{"rua=   "} << "Nome da rua inválida:";
        QTest::newRow("número vazio") << false << false << QStringList{"numero="} << "Número inválido:";
        QTest::newRow("bairro vazio") << false << false << QStringList{"bairro="} << "Bairro inválido:";
        // No city gets chosen in this row either, and the state is still the one reported, so it
        // is checked before the city.
        QTest::newRow("sem estado") << false << false << QStringList{"estado="} << "Estado inválido:";
        QTest::newRow("sem cidade") << false << false << QStringList{"cidade="} << "Cidade inválida:";
        QTest::newRow("complemento vazio conta") << false << false << QStringList{"complemento="} << "";
        QTest::newRow("rede") << false << false << QStringList{"rede= "} << "Nome da rede inválida:";
        QTest::newRow("login de 4") << false << false << QStringList{"login=mari"} << "Login inválido:";
        QTest::newRow("senha de 4") << false << false << QStringList{"senha=abcd"} << "Senha inválida:";
        QTest::newRow("senha vazia") << false << false << QStringList{"senha="} << "Senha inválida:";
        // With no state the test picks no city, so the city is missing here too without being
        // listed. The same values must pass on iOS.
        const QStringList semEndereco{"celular=(XX) XXXXX-XXXX", "cep=", "rua=", "numero=", "bairro=", "estado="};
        QTest::newRow("iOS sem telefone nem endereço") << false << true << semEndereco << "";
        QTest::newRow("iOS ainda pede a rede") << false << true << (semEndereco + QStringList{"rede="})
                                               << "Nome da rede inválida:";
        QTest::newRow("iOS ainda pede o login") << false << true << QStringList{"login=abc"} << "Login inválido:";
        QTest::newRow("iOS ainda pede a senha") << false << true << QStringList{"senha=abc"} << "Senha inválida:";
        QTest::newRow("edição") << true << false << QStringList() << "";
        // An empty password is accepted in an edit but refused in a new registration. One that is
        // typed must still be long enough, as the next row shows.
        QTest::newRow("edição, senha vazia") << true << false << QStringList{"senha="} << "";
        QTest::newRow("edição, senha de 4") << true << false << QStringList{"senha=abcd"} << "Senha inválida:";
        QTest::newRow("edição, cpf travado ainda conferido") << true << false << QStringList{"cpf=123"}
                                                             << "CPF inválido:";
        QTest::newRow("edição, login travado ainda conferido") << true << false << QStringList{"login=mar"}
                                                               << "Login inválido:";
    }
    void validacao()
    {
        QFETCH(bool, alterar);
        QFETCH(bool, ios);
        QFETCH(QStringList, mudancas);
        QFETCH(QString, titulo);
        abrir(alterar);
        LoginCampos *f = m_tela->formulario();
        // A form that passes every check, keyed by child name. Each row overrides just the values
        // it is about, so a failure can come from nothing else.
        QHash<QString, QString> valores{{"nome", "Maria Silva"},       {"cpf", "529.982.247-25"},
                                        {"email", "maria@exemplo.com"}, {"email2", "maria@exemplo.com"},
                                        {"celular", "(11) 987654321"},  {"rede", "Loja Centro"},
                                        {"login", "maria.silva"},       {"senha", "segredo1"},
                                        {"rua", "Rua A"},               {"numero", "10"},
                                        {"complemento", "fundos"},      {"bairro", "Centro"},
                                        {"cep", "70040-010"},           {"estado", "DF"},
                                        {"cidade", "Brasília"}};
        for (const QString &m : mudancas) {
            // The cut is at the first '=', and the rest is kept as it is: "nome=Mariana " gives
            // "Mariana " with its space, and "cep=" gives an empty text.
            const qsizetype i = m.indexOf(u'=');
            valores[m.left(i)] = m.mid(i + 1);
        }
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            // State and city are left out because they are chosen from lists below, by tapping as
            // a user would.
            if (auto *c = f->filho<CampoTexto>(it.key()); c && it.key() != "estado" && it.key() != "cidade")
                c->setText(it.value());
        }
        // The state has to come first: the city button does nothing without one, and choosing a
        // state empties the city. Row 6 is "DF", whose list has a single city, row 0.
        if (!valores.value("estado").isEmpty()) {
            escolher(f->estadoBTN, 6); // "DF"
            QCOMPARE(f->estado->text(), QStringLiteral("DF"));
            if (!valores.value("cidade").isEmpty()) {
                escolher(f->cidadeBTN, 0);
                QCOMPARE(f->cidade->text(), QStringLiteral("Brasília"));
            }
        }
        // Set after the form was built and filled, so that it applies to the validation started by
        // the tap below.
        Main::isIOS = ios;
        // An edit opens already accepted, and a tap then would withdraw the acceptance and hide
        // the submit button.
        if (!f->isAceito())
            tocar(f->liBTN);
        // Calls recorded while the form was opening are forgotten, so a call found below was made
        // by the submit.
        Rastro::limpar();
        tocar(f->botao);

        auto *erro = m_tela->filho<LoginErro>("_erro");
        auto *mascara = m_tela->filho<Mascara>("_mascara");
        if (titulo.isEmpty()) {
            QVERIFY2(!erro->isVisible(), qPrintable(textoDe(erro, "_titulo")));
            auto *loading = m_tela->filho<Loading>("_loading");
            QVERIFY(loading);
            QCOMPARE(textoDe(loading, "_titulo"), QStringLiteral("Cadastrando..."));
            // A new registration goes on to the CPF lookup, while an edit goes straight to
            // sending. Either the recorded call or a request still pending proves the hand-over.
            const QString passo = alterar ? QStringLiteral("Login::enviarCadastro") : QStringLiteral("Login::verificarCPF");
            QVERIFY(Rastro::chamadas().contains(passo) || m_tela->isAguardando());
            return;
        }
        QVERIFY(erro->isVisible());
        QCOMPARE(textoDe(erro, "_titulo"), titulo);
        QVERIFY(mascara->isVisible());
        // A failed check must stop before the hand-over, so there is neither a loading box nor a
        // pending request.
        QVERIFY(!m_tela->filho<Loading>("_loading"));
        QVERIFY(!m_tela->isAguardando());
        // OK closes the box and the cover; everything typed stays.
        tocar(erro->filho<QGraphicsObject>("_ok"));
        QVERIFY(!erro->isVisible());
        QVERIFY(!mascara->isVisible());
        QCOMPARE(f->nome->text(), valores.value("nome"));
        QCOMPARE(f->senha->text(), valores.value("senha"));
        // Back on the same message does as its OK.
        tocar(f->botao);
        QVERIFY(erro->isVisible());
        m_tela->voltar();
        QVERIFY(!erro->isVisible());
        QCOMPARE(m_tela->estagioAtual(), Login::CADASTRO);
    }

    // A release chooses a row only when the list moved less than 10 units since the press,
    // with at most one move between them; a drag of two moves never chooses.
    void escolhaPorDistancia_data()
    {
        QTest::addColumn<QList<double>>("movimentos"); // upward, in order
        QTest::addColumn<bool>("escolhe");
        QTest::newRow("sem mover") << QList<double>{} << true;
        QTest::newRow("9 unidades") << QList<double>{9} << true;
        // The limit itself does not choose: 9 units is still a tap, 10 is already a scroll. In the
        // next row the total is only 4 units, but the second move alone rules the choice out.
        QTest::newRow("10 unidades") << QList<double>{10} << false;
        QTest::newRow("dois movimentos pequenos") << QList<double>{2, 2} << false;
    }
    void escolhaPorDistancia()
    {
        QFETCH(QList<double>, movimentos);
        QFETCH(bool, escolhe);
        abrir(false);
        LoginCampos *f = m_tela->formulario();
        tocar(f->mesBTN);
        ScrollVertical *lista = m_tela->pickListAberta();
        QVERIFY(lista);
        auto *linha = lista->filho<QGraphicsObject>(QStringLiteral("link3"));
        QVERIFY(linha);
        // The point is taken once, before any movement. The release below uses the moved point, as
        // a finger would, and not the row's new place.
        QPointF p = centro(linha);
        Roteador *r = m_palco->roteador();
        r->pressionar(p);
        auto *over = lista->filho<QGraphicsObject>(QStringLiteral("_overBom"));
        QVERIFY(over && over->isVisible());
        // The press highlights row 3, at 3 * 96 = 288 units in the list.
        QCOMPARE(over->y(), 3 * LINHA);
        for (double d : movimentos) {
            p.ry() -= d;
            r->mover(p);
        }
        // Any move hides the highlight, even the 9-unit one after which the release still chooses.
        if (!movimentos.isEmpty())
            QVERIFY(!over->isVisible());
        r->soltar(p);
        // The list closes exactly when a row is chosen. Rows count from 0, so "link3" is month
        // "04"; otherwise the starting "01" stays.
        QCOMPARE(!m_tela->pickListAberta(), escolhe);
        QCOMPARE(f->mes->text(), escolhe ? QStringLiteral("04") : QStringLiteral("01"));
        if (escolhe)
            QVERIFY(!m_tela->filho<Mascara>("_mascara")->isVisible());
        else
            m_tela->voltar(); // Back closes the list without a choice
        QVERIFY(!m_tela->pickListAberta());
        QCOMPARE(m_tela->estagioAtual(), Login::CADASTRO);
    }

    // The state list opens at its top with no state chosen and at its end with "TO"; the
    // city button does nothing before a state; any state choice, the same one again too,
    // empties the city; the day list offers "31"; a user type opens its notice.
    void listas()
    {
        abrir(false);
        LoginCampos *f = m_tela->formulario();
        tocar(f->cidadeBTN);
        QVERIFY(!m_tela->pickListAberta());

        tocar(f->estadoBTN);
        QCOMPARE(m_tela->pickListAberta()->getY(), 0.0);
        escolherNaLista(26);
        QCOMPARE(f->estado->text(), QStringLiteral("TO"));
        tocar(f->estadoBTN);
        // "TO" is the last of 27 rows. Putting it at the top would need an offset of 26 * 96 =
        // 2496, but the list stops at its end, 27 * 96 - 800 = 1792. getY() is negative when
        // scrolled down.
        QCOMPARE(m_tela->pickListAberta()->getY(), -(27 * LINHA - 0.8 * H));
        escolherNaLista(6);
        QCOMPARE(f->estado->text(), QStringLiteral("DF"));

        escolher(f->cidadeBTN, 0);
        QCOMPARE(f->cidade->text(), QStringLiteral("Brasília"));
        escolher(f->estadoBTN, 6);
        QCOMPARE(f->estado->text(), QStringLiteral("DF"));
        QCOMPARE(f->cidade->text(), QString());

        tocar(f->diaNascBTN);
        ScrollVertical *dias = m_tela->pickListAberta();
        // "link30" present and "link31" absent means exactly 31 days, counted from row 0.
        QVERIFY(dias->filho<QGraphicsObject>(QStringLiteral("link30")));
        QVERIFY(!dias->filho<QGraphicsObject>(QStringLiteral("link31")));
        escolherNaLista(30);
        QCOMPARE(f->diaNasc->text(), QStringLiteral("31"));

        // The form starts as VENDEDOR, so choosing row 2 first makes both choices real changes.
        for (int tipo : {2, 0}) {
            escolher(f->usuarioBTN, tipo);
            QCOMPARE(f->usuario->text(), tipo ? QStringLiteral("PROMOTOR") : QStringLiteral("VENDEDOR"));
            TermoUso *j = m_tela->janelaTexto();
            QVERIFY(j);
            QCOMPARE(textoDe(j, "_titulo"), QStringLiteral("Aviso"));
            QCOMPARE(textoDe(j, "_ok"), QStringLiteral("OK"));
            QVERIFY(j->texto().startsWith(tipo ? QStringLiteral("Promotores:") : QStringLiteral("Vendedores:")));
            // The notice has to be closed before the next round, which taps the form beneath it.
            tocar(j->filho<QGraphicsObject>("_okBTN"));
            QVERIFY(!m_tela->janelaTexto());
        }
    }

    // "SP": a list of 645 names, every row there from the opening, whose pieces are made
    // and drawn only within a screen height of the view, as it scrolls; the list spans
    // all of them.
    void cidadesSP()
    {
        abrir(false);
        LoginCampos *f = m_tela->formulario();
        escolher(f->estadoBTN, 24);
        QCOMPARE(f->estado->text(), QStringLiteral("SP"));
        tocar(f->cidadeBTN);
        ScrollVertical *lista = m_tela->pickListAberta();
        QVERIFY(lista);
        // The full height, 645 * 96 = 61920 units, is there at once although few rows have their
        // pieces yet. Scrolling and reopening at a chosen row both rely on it.
        QCOMPARE(lista->alturaConteudo(), 645 * LINHA);
        int feitas = 0;
        // Returns the numbers of the visible rows, in order, and counts in feitas the rows whose
        // title has been made. The count restarts on each call, so it must be read after the call
        // it belongs to.
        const auto visiveis = [lista, &feitas] {
            QList<int> v;
            feitas = 0;
            for (int n = 0; n < 645; ++n) {
                auto *l = lista->filho<MolduraExtended>(QStringLiteral("link%1").arg(n));
                if (!l)
                    continue;
                feitas += l->filho<Texto>("_titulo") != nullptr;
                if (l->isVisible())
                    v << n;
            }
            return v;
        };
        const int porTela = int(std::ceil(H / LINHA));
        QList<int> v = visiveis();
        QCOMPARE(v.first(), 0);
        QCOMPARE(v.size(), porTela);
        QCOMPARE(feitas, porTela);
        // Scrolled 10 units into row 300: rows 300 to 310 lie within a screen height.
        lista->setarPosicao(300 * LINHA + 10);
        // Rows follow the scroll on a later frame, hence the retry. From 28810 a screen height
        // reaches 29810: row 310 starts at 29760 and is in, row 311 at 29856 is out.
        QTRY_COMPARE(visiveis().value(0), 300);
        v = visiveis();
        QCOMPARE(v.last(), 310);
        QCOMPARE(v.size(), porTela);
        // 22 rows are made by now: the 11 from the top keep their pieces although they are hidden,
        // and 11 new ones were added.
        QCOMPARE(feitas, 2 * porTela);
        escolherNaLista(301);
        QVERIFY(!f->cidade->text().isEmpty());
        // Reopened, it starts with the chosen row at the top.
        tocar(f->cidadeBTN);
        QCOMPARE(m_tela->pickListAberta()->getY(), -301 * LINHA);
        m_tela->voltar();
    }

    // The lookup on focus-out against the peer: what starts it, what a reply fills, and
    // the replies that change nothing.
    void cep_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("pede");
        QTest::addColumn<bool>("preenche");
        // The city is in lower case on purpose: it must be matched to the list's entry, and the
        // form must show the list's spelling, "Rio de Janeiro".
        const QByteArray rio = respostaCep("RJ", "rio de janeiro");
        QTest::newRow("com hífen, cidade em outra caixa") << "20040-020" << 200 << rio << true << true;
        QTest::newRow("sem hífen") << "20040020" << 200 << rio << true << true;
        QTest::newRow("sete dígitos") << "2004002" << 200 << rio << false << false;
        // State and city are taken together or not at all: "RJ" is known here, but the unknown
        // city leaves even the state as it was.
        QTest::newRow("cidade fora da lista") << "20040020" << 200 << respostaCep("RJ", "Atlântida") << true << false;
        QTest::newRow("estado desconhecido") << "20040020" << 200 << respostaCep("XX", "Rio Branco") << true << false;
        QTest::newRow("sem cidade") << "20040020" << 200 << QByteArray(R"({"uf":"RJ"})") << true << false;
        // The body is the one that fills the form in the first rows, so here the status alone
        // makes the reply count for nothing.
        QTest::newRow("500") << "20040020" << 500 << rio << true << false;
        QTest::newRow("não é JSON") << "20040020" << 200 << QByteArray("uf=RJ&localidade=Niter%C3%B3i") << true
                                    << false;
        QTest::newRow("JSON que não é objeto") << "20040020" << 200 << QByteArray("[\"RJ\"]") << true << false;
    }
    void cep()
    {
        QFETCH(QString, digitado);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, pede);
        QFETCH(bool, preenche);
        abrir(false);
        LoginCampos *f = m_tela->formulario();
        // Before: the Federal District and its city, and typed address fields.
        escolher(f->estadoBTN, 6);
        escolher(f->cidadeBTN, 0);
        f->rua->setText(QStringLiteral("Rua digitada"));
        f->numero->setText(QStringLiteral("42"));
        f->complemento->setText(QStringLiteral("casa 2"));
        f->bairro->setText(QStringLiteral("Bairro digitado"));
        m_peer->responder(cepCaminho(QStringLiteral("20040020")), status, corpo);
        // Requests made while the form was opening are dropped, so the counts below start from the
        // lookup.
        m_peer->esquecerPedidos();

        focarESair(f->cep, digitado);
        if (!pede) {
            // Nothing signals that a request was not made, so the peer is given 100 ms in which
            // one would have arrived.
            QTest::qWait(100);
            QCOMPARE(m_peer->pedidos().size(), 0);
            return;
        }
        QVERIFY(m_peer->esperarPedidos(1));
        const PedidoRecebido p = m_peer->ultimo();
        QCOMPARE(p.metodo, QByteArray("GET"));
        QCOMPARE(p.caminho, cepCaminho(QStringLiteral("20040020")));
        QCOMPARE(p.consultaBruta, QByteArray());
        // The loader is null once the load has ended. The events processed next let any queued
        // follow-up reach the form before it is compared.
        QTRY_VERIFY(!Servico::getInstance()->loader);
        QCoreApplication::processEvents();

        QCOMPARE(f->estado->text(), preenche ? QStringLiteral("RJ") : QStringLiteral("DF"));
        QCOMPARE(f->cidade->text(), preenche ? QStringLiteral("Rio de Janeiro") : QStringLiteral("Brasília"));
        QCOMPARE(f->rua->text(), preenche ? QStringLiteral("Avenida Rio Branco") : QStringLiteral("Rua digitada"));
        QCOMPARE(f->bairro->text(), preenche ? QStringLiteral("Centro") : QStringLiteral("Bairro digitado"));
        // The number and the complement are the user's own and stay in both cases, even when the
        // reply carries an empty complement.
        QCOMPARE(f->numero->text(), QStringLiteral("42"));
        QCOMPARE(f->complemento->text(), QStringLiteral("casa 2"));
        QCOMPARE(f->cep->text(), digitado);
        QVERIFY(!m_tela->filho<LoginErro>("_erro")->isVisible());
        // The city list offers the cities of the state shown.
        tocar(f->cidadeBTN);
        // The list must follow the state shown: 92 cities for "RJ" (8832 units), one for "DF" (96
        // units).
        QCOMPARE(m_tela->pickListAberta()->alturaConteudo(), (preenche ? 92 : 1) * LINHA);
        m_tela->voltar();
    }

    // Two lookups before the first answered: the later lookup's reply fills the form and
    // the earlier one's, arriving after it, is ignored; a reply after the stage was left
    // changes nothing.
    void cepDuasConsultasESaida()
    {
        abrir(false);
        LoginCampos *f = m_tela->formulario();
        // The first reply is held back 600 ms and the second is not, so they arrive in the reverse
        // order of the lookups.
        m_peer->responder(cepCaminho("01310100"), 200, respostaCep("SP", "São Paulo"), 600);
        m_peer->responder(cepCaminho("20040020"), 200, respostaCep("RJ", "Rio de Janeiro"));
        focarESair(f->cep, QStringLiteral("01310-100"));
        focarESair(f->cep, QStringLiteral("20040-020"));
        QTRY_COMPARE(f->estado->text(), QStringLiteral("RJ"));
        // Outlasts the 600 ms delay, so the late "SP" reply has had its chance to overwrite the
        // form before the second look.
        QTest::qWait(900);
        QCOMPARE(f->estado->text(), QStringLiteral("RJ"));
        QCOMPARE(f->cidade->text(), QStringLiteral("Rio de Janeiro"));

        focarESair(f->cep, QStringLiteral("01310-100"));
        QVERIFY(m_peer->esperarPedidos(3));
        m_tela->voltar(); // leaves for the login stage
        QCOMPARE(m_tela->estagioAtual(), Login::LOGIN);
        QTest::qWait(900);
        QVERIFY(!m_tela->formulario());
        // A reopened form must start with an empty state, which shows that the late reply left
        // nothing behind for it.
        abrir(false);
        QCOMPARE(m_tela->formulario()->estado->text(), QString());
    }

    // The code typed last decides the address: a reply to an earlier lookup that arrives
    // while the later one is out fills nothing, and the later one's reply fills the form.
    void cepRespostaDaConsultaAnterior()
    {
        abrir(false);
        LoginCampos *f = m_tela->formulario();
        // Here the replies keep the order of the lookups: "SP" comes after 200 ms, while "RJ" is
        // still out until 700 ms.
        m_peer->responder(cepCaminho("01310100"), 200, respostaCep("SP", "São Paulo"), 200);
        m_peer->responder(cepCaminho("20040020"), 200, respostaCep("RJ", "Rio de Janeiro"), 700);
        focarESair(f->cep, QStringLiteral("01310-100"));
        focarESair(f->cep, QStringLiteral("20040-020"));
        QVERIFY(m_peer->esperarPedidos(2));
        QTRY_COMPARE_WITH_TIMEOUT(f->estado->text(), QStringLiteral("RJ"), 5000);
        QCOMPARE(f->cidade->text(), QStringLiteral("Rio de Janeiro"));
        QCOMPARE(f->cep->text(), QStringLiteral("20040-020"));
    }

private:
    void abrir(bool alterar)
    {
        // init() has already started the login stage, so the screen is emptied before it starts
        // again on the registration. This also lets a test open the form twice.
        m_tela->limpar();
        m_tela->iniciar(Login::CADASTRO, alterar);
        esperarCargas();
    }

    // The form's first loads end (or only record their call): then no box, window or cover
    // is left over the form.
    void esperarCargas()
    {
        // One load may start another when it ends. The short pause lets that one begin, and the
        // second wait then covers it.
        QTRY_VERIFY_WITH_TIMEOUT(!m_tela->isAguardando(), 5000);
        QTest::qWait(20);
        QTRY_VERIFY_WITH_TIMEOUT(!m_tela->isAguardando(), 5000);
        // A load that only recorded its call gets no reply to take its box away, so the box is
        // removed here.
        if (m_tela->filho<Loading>("_loading"))
            m_tela->removerLoading();
        // Back is pressed only with a window open; with none it would leave the registration
        // stage.
        if (m_tela->janelaTexto())
            m_tela->voltar();
        QVERIFY(!m_tela->filho<LoginErro>("_erro")->isVisible());
        QVERIFY(!m_tela->filho<Mascara>("_mascara")->isVisible());
    }

    QString titulo() const
    {
        auto *b = m_tela->filho<BarraNavegacao>("_barraNavegacao");
        return b ? textoDe(b, "_titulo") : QString();
    }

    QStringList seletores() const
    {
        QStringList l;
        for (CampoTexto *c : m_tela->formulario()->seletores())
            l << c->text();
        return l;
    }

    // The router works in stage coordinates, so the centre of the item's own bounds is mapped to
    // the scene. The result holds until something scrolls, so it has to be taken after any
    // scrolling.
    static QPointF centro(const QGraphicsItem *i) { return i->mapToScene(Exibicao::limitesLocais(i).center()); }
    static QString textoDe(const MolduraExtended *m, const char *nome)
    {
        // A missing parent or text gives "<sem _titulo>" or the like, so a comparison fails with a
        // readable value instead of following a null pointer.
        auto *t = m ? m->filho<Texto>(QString::fromLatin1(nome)) : nullptr;
        return t ? t->text() : QStringLiteral("<sem %1>").arg(nome);
    }

    // Scrolls the form so that the item is in its window, then taps it.
    void tocar(QGraphicsObject *o)
    {
        QVERIFY(o);
        LoginCampos *f = m_tela->formulario();
        // Only pieces inside the form are scrolled into view. Buttons of windows, lists and
        // message boxes lie outside it and are tapped where they are.
        if (f && f->isAncestorOf(o)) {
            auto *s = m_tela->filho<ScrollVertical>("_scrollCampos");
            const double y = o->mapToItem(f, Exibicao::limitesLocais(o).center()).y();
            // Aims to bring the item's centre 400 units below the top of the window: a centre at
            // 1500 scrolls to 1100, and one at 250 stays at 0, the top.
            s->setarPosicao(std::max(0.0, y - 400));
        }
        m_palco->roteador()->tocar(centro(o));
    }

    // In the open list: brings row n into the window and taps it.
    void escolherNaLista(int n)
    {
        ScrollVertical *lista = m_tela->pickListAberta();
        QVERIFY(lista);
        const double topo = n * LINHA;
        // Scrolls only when the row is not wholly in the window, and not past the end. In the 27
        // states from the top, row 6 ends at 672 and stays put; row 26 ends at 2592, beyond 800,
        // so the list goes to min(2496, 1792) = 1792. The inner max keeps a list shorter than its
        // window at 0.
        if (topo + LINHA > -lista->getY() + lista->alturaJanela() || topo < -lista->getY())
            lista->setarPosicao(std::min(topo, std::max(0.0, lista->alturaConteudo() - lista->alturaJanela())));
        QTest::qWait(40); // the city list shows the rows near the view on the next frame
        auto *linha = lista->filho<QGraphicsObject>(QStringLiteral("link%1").arg(n));
        QVERIFY(linha && linha->isVisible());
        m_palco->roteador()->tocar(centro(linha));
        // A tap on a row must choose it and close the list; callers go straight on to use the
        // form.
        QVERIFY(!m_tela->pickListAberta());
    }

    void escolher(QGraphicsObject *botao, int n)
    {
        tocar(botao);
        escolherNaLista(n);
    }

    void focarESair(CampoTexto *c, const QString &texto)
    {
        // The text is set in one go, without passing through key events, and leaving the field is
        // what starts the postal-code lookup. The focus has to come first, or there would be
        // nothing to leave.
        c->focar();
        c->setText(texto);
        c->desfocar();
    }

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<App> m_app;
    std::unique_ptr<PeerRede> m_peer;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<QGraphicsView> m_vista;
    // The screen is placed in the stage's tree, so this pointer only watches it and turns null
    // when it is deleted. cleanup() deletes it before the stage goes.
    QPointer<Login> m_tela;
};

// Provides main() with the application object that the QGraphicsView needs, and runs the private
// slots as tests.
QTEST_MAIN(TesteCadastro)
#include "tst_cadastro.moc"
