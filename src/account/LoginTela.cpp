// The login screen's stages: LOGIN (login name and password), RECUPERACAO (password
// recovery by e-mail address or CPF) and CADASTRO (the registration form's frame).
#include "account/Login.h"

#include "account/LoginCampos.h"
#include "account/Validator.h"
#include "plataforma/Arte.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Log.h"
#include "plataforma/Rastro.h"
#include "plataforma/Rede.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/BarraNavegacao.h"
#include "shell/Main.h"
#include "shell/Resposta.h"
#include "shell/Utilidades.h"
#include "ui/ArteUi.h"
#include "ui/ComboSimplesSlot.h"
#include "ui/Loading.h"
#include "ui/LoginErro.h"
#include "ui/Mascara.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// The screen's messages.
const QString ERRO_LOGIN = QStringLiteral("Erro de login");
const QString ERRO_CADASTRO = QStringLiteral("Erro de cadastro");
const QString VERIFICAR_CONEXAO = QStringLiteral("Favor verificar sua conexão com a internet!");
const QString VERIFICAR_LOGIN = QStringLiteral("Favor verificar login e senha!");
const QString USUARIO_BLOQUEADO = QStringLiteral("Usuário Bloqueado");
const QString CONTA_SUSPENSA = QStringLiteral("Conta suspensa por violar os termos de uso!");
const QString RECUPERACAO_SUCESSO = QStringLiteral("Recuperação com sucesso");
const QString DADOS_ENVIADOS = QStringLiteral("Os dados de acesso foram enviados para seu E-MAIL.");
const QString DADOS_ENVIADOS_PARA = QStringLiteral("Os dados de acesso foram enviados para o E-MAIL: ");
const QString ERRO_RECUPERACAO = QStringLiteral("Erro de recuperação");
const QString NAO_CADASTRADOS = QStringLiteral("Os dados informados não estão cadastrados.");
const QString ENVIO_NAO_CONFIRMADO =
    QStringLiteral("Não foi possível confirmar o envio dos dados de acesso. Tente novamente.");
const QString VERIFICANDO = QStringLiteral("Verificando...");
const QString ENVIANDO = QStringLiteral("Enviando dados...");

// The prompts are real text in the fields, told apart from typed text by comparison.
// verificaBotaoLogin compares with its own lower-case copies of these two words, so a change here
// has to be made there as well.
const QString PROMPT_LOGIN = QStringLiteral("Login");
const QString PROMPT_SENHA = QStringLiteral("Senha");
// What can be typed into the password field.
const QString RESTRICAO_SENHA = QStringLiteral("A-Za-z0-9\\-.");
// User type recorded when the login reply carries none.
const QString TIPO_PADRAO = QStringLiteral("VL");

const QByteArray TIPO_FORMULARIO = QByteArrayLiteral("application/x-www-form-urlencoded");

// Layout, in design units.
constexpr double LARGURA_MAX = 480;
constexpr double MARGEM = 28;
constexpr double ALTURA_CAMPO = 64;

// Ignores case and surrounding spaces, so " LOGIN " still counts as the prompt.
bool isPrompt(const QString &texto, const QString &prompt)
{
    return Utilidades::trim(texto).toLower() == prompt.toLower();
}

bool isVazio(const QString &texto) { return Utilidades::trim(texto).isEmpty(); }

// ---- The controller's side --------------------------------------------------------------

// Shifts the whole app up while the soft keyboard covers `campo`; without a field, puts
// it back.
void deslocar(CampoTexto *campo = nullptr) { App::deslocar(campo); }

// Opens the version notice, which covers everything and cannot be closed.
void abrirAvisoVersao(const QString &texto)
{
    // Without an App instance the notice is dropped silently.
    if (App::_instance)
        App::_instance->abrirAvisoVersao(texto);
}

// ---- Art ------------------------------------------------------------------------------

double larguraCartao() { return qMin(LARGURA_MAX, Main::fullW - 2 * 24); }

// The text is centred within largura, starting at x = 0 of the parent; a caller that wants a
// margin narrows the width and moves the returned item, as the recovery help text does.
Texto *texto(MolduraExtended *pai, const QString &t, double tamanho, bool negrito, const QColor &cor, double largura,
             double y)
{
    auto *x = pai->adicionar(new Texto(t, Tema::fonte(tamanho, negrito), cor));
    x->setLarguraTexto(largura);
    x->setAlinhamento(Qt::AlignHCenter);
    x->setY(y);
    ArteUi::semToque(x);
    return x;
}

// A text input on a light rounded box, with the field's name.
CampoTexto *campo(MolduraExtended *pai, const QString &nome, const QString &prompt, double x, double y, double largura)
{
    // The box is a sibling of the field, not its parent, so moving one does not move the other.
    // The field is inset 18 at the sides and 8 above and below, hence the 36 and 16 taken off its
    // size.
    pai->adicionar(Forma::arredondado(x, y, largura, ALTURA_CAMPO, Tema::RAIO_BOTAO, Tema::CINZA_FUNDO));
    auto *c = pai->adicionar(new CampoTexto(largura - 36, ALTURA_CAMPO - 16), nome);
    c->setFonte(Tema::fonte(26));
    c->setPos(x + 18, y + 8);
    c->setText(prompt);
    return c;
}

// A button: its background clip `_entrar` (a filled rounded box with its label) and the
// hit area `_botao` over it, whose children never take a tap themselves.
void botaoPrincipal(MolduraExtended *pai, const QString &rotulo, double x, double y, double largura)
{
    // Returns nothing: the stage builders fetch both pieces by the names _entrar and _botao, so
    // these names must stay as they are and one frame should hold a single main button.
    auto *fundo = pai->adicionar(new MolduraExtended(), QStringLiteral("_entrar"));
    Forma::arredondado(0, 0, largura, ALTURA_CAMPO, Tema::RAIO_BOTAO, Tema::AZUL_ACAO, fundo);
    auto *r = new Texto(rotulo, Tema::fonte(Tema::TAMANHO_BOTAO + 2, true), Tema::BRANCO, fundo);
    r->setPos((largura - r->boundingRect().width()) / 2, (ALTURA_CAMPO - r->boundingRect().height()) / 2);
    ArteUi::semToque(r);
    fundo->setPos(x, y);
    ArteUi::semToque(fundo);

    auto *area = pai->adicionar(new MolduraExtended(), QStringLiteral("_botao"));
    auto *f = Forma::retangulo(0, 0, largura, ALTURA_CAMPO, Qt::transparent, area);
    f->setPincel(QColor(0, 0, 0, 1));
    area->setPos(x, y);
    Roteador::setMouseChildren(area, false);
}

// A secondary button: an outlined box, or only its label.
MolduraExtended *botaoSecundario(MolduraExtended *pai, const QString &nome, const QString &rotulo, double x, double y,
                                 double largura, double altura, bool contorno)
{
    auto *b = pai->adicionar(new MolduraExtended(), nome);
    // Without an outline the box still gets a fill of alpha 1, so the button has an area around
    // its label.
    auto *area = Forma::arredondado(0, 0, largura, altura, Tema::RAIO_BOTAO, contorno ? Tema::BRANCO : QColor(0, 0, 0, 1), b);
    if (contorno)
        area->setCaneta(QPen(Tema::AZUL_ACAO, 2));
    auto *r = new Texto(rotulo, Tema::fonte(Tema::TAMANHO_BOTAO, contorno), Tema::AZUL_ACAO, b);
    r->setPos((largura - r->boundingRect().width()) / 2, (altura - r->boundingRect().height()) / 2);
    ArteUi::semToque(r);
    b->setPos(x, y);
    Roteador::setMouseChildren(b, false);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------

Login::Login()
{
    // The error box is made once and outlives the stages: limpar resets it but does not delete it.
    // Its signal is therefore connected to the screen itself and not to a stage's context.
    setObjectName(QStringLiteral("login"));
    erro = adicionar(new LoginErro(), QStringLiteral("_erro"));
    erro->hide();
    connect(erro, &LoginErro::evento, this, [this](const LoginEvent &) { aoOkErro(); });
    irParaQuadro(1);
}

// The request is cancelled first so that no reply handler runs on a half-destroyed screen.
// senhaTemp is overwritten before clear, which on its own would release the buffer with the
// characters still in it.
Login::~Login()
{
    limparLoader();
    senhaTemp.fill(QChar(u'\0'));
    senhaTemp.clear();
    if (senha)
        senha->setText(QString());
}

// Starts a stage on a clean screen. When leaving another stage, call limpar first: this method
// makes a new context and a new cover without freeing earlier ones, and an old context would keep
// its listeners alive.
void Login::iniciar(const QString &_estagio, bool _alterar)
{
    estagio = _estagio;
    alterar = _alterar;
    // Receiver of the stage's listeners; deleting it in limpar disconnects them together. It must
    // exist before the iniciar methods below, which pass it to their connections.
    m_contexto = new QObject(this);

    // The cover: made anew, hidden, on top.
    mascara = adicionar(new Mascara(), QStringLiteral("_mascara"));
    mascara->hide();

    // An unknown stage is only logged; the steps after this chain still run, but no frame is
    // built.
    if (estagio == LOGIN)
        iniciarLogin();
    else if (estagio == RECUPERACAO)
        iniciarRecuperacao();
    else if (estagio == CADASTRO)
        iniciarCadastro();
    else
        qCWarning(logConta).noquote() << "login: estágio desconhecido" << estagio;

    // Every stage: the error box closed, and the soft keyboard and the stage's releases heard.
    fecharErro();
    // The signal fires both when the keyboard appears and when it goes, so the visibility is
    // checked and only the closing is handled.
    connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, m_contexto, [this] {
        if (!QGuiApplication::inputMethod()->isVisible())
            aoFecharTeclado();
    });
    if (Roteador *r = Roteador::atual())
        r->ouvirPalco(Roteador::MOUSE_UP, m_contexto, [this](EventoToque &e) { aoSoltarNoPalco(e); });
}

// Makes the container for a stage's art and ties it to the given frame number. The error box is
// older than the container and would be painted under it, so it is raised again.
MolduraExtended *Login::novoQuadro(int quadro, const QString &nome)
{
    irParaQuadro(quadro);
    m_quadro = adicionar(new MolduraExtended(), nome);
    noQuadro(quadro, m_quadro);
    trazerParaFrente(erro);
    return m_quadro;
}

// Inside the card, which runs from 150 to 650, the pieces follow one another: login box 250 to
// 314, password 334 to 398, main button 430 to 494, recovery link 506 to 554, line at 568, sign-up
// button 574 to 630.
void Login::montarQuadroLogin()
{
    MolduraExtended *q = novoQuadro(1, QStringLiteral("_quadroLogin"));
    const double w = larguraCartao();
    texto(q, QStringLiteral("PONTARIA"), 60, true, Tema::BRANCO, w, 0);
    texto(q, QStringLiteral("Trevanta"), 26, false, Tema::AZUL_CLARO, w, 78);

    constexpr double topo = 150;
    q->adicionar(Forma::arredondado(0, topo, w, 500, Tema::RAIO_CAIXA, Tema::BRANCO));
    texto(q, QStringLiteral("Acesse sua conta"), Tema::TAMANHO_TITULO, true, Tema::AZUL_MARINHO, w, topo + MARGEM);
    const double x = MARGEM;
    const double lc = w - 2 * MARGEM;
    usuario = campo(q, QStringLiteral("_usuario"), PROMPT_LOGIN, x, topo + 100, lc);
    senha = campo(q, QStringLiteral("_senha"), PROMPT_SENHA, x, topo + 184, lc);
    botaoPrincipal(q, QStringLiteral("ENTRAR"), x, topo + 280, lc);
    recuperar = botaoSecundario(q, QStringLiteral("_recuperar"), QStringLiteral("Esqueci minha senha"), x, topo + 356,
                                lc, 48, false);
    q->adicionar(Forma::retangulo(x, topo + 418, lc, 1, Tema::CINZA_LINHA));
    cadastrar = botaoSecundario(q, QStringLiteral("_cadastrar"), QStringLiteral("CADASTRE-SE"), x, topo + 428 - 4, lc,
                                56, true);
    // botao is the hit area and entrar the drawn button under it; they are separate so that one
    // can be disabled while the other is dimmed.
    botao = q->filho<MolduraExtended>(QStringLiteral("_botao"));
    entrar = q->filho<MolduraExtended>(QStringLiteral("_entrar"));
}

// Reuses botaoPrincipal, but here the drawn clip goes into fundoBotao, while the login stage keeps
// it in entrar. Code that dims the button has to use the pointer of its own stage.
void Login::montarQuadroRecuperacao()
{
    MolduraExtended *q = novoQuadro(2, QStringLiteral("_quadroRecuperacao"));
    const double w = larguraCartao();
    q->adicionar(Forma::arredondado(0, 0, w, 400, Tema::RAIO_CAIXA, Tema::BRANCO));
    const double lc = w - 2 * MARGEM;
    texto(q, QStringLiteral("Recuperar senha"), Tema::TAMANHO_TITULO, true, Tema::AZUL_MARINHO, w, MARGEM);
    auto *ajuda = texto(q, QStringLiteral("Informe o e-mail ou o CPF do seu cadastro. Os dados de acesso serão "
                                          "enviados para o e-mail cadastrado."),
                        Tema::TAMANHO_TEXTO - 2, false, Tema::CINZA_TEXTO, lc, MARGEM + 52);
    ajuda->setX(MARGEM);
    email = campo(q, QStringLiteral("_email"), placeHolderEmail, MARGEM, 190, lc);
    botaoPrincipal(q, QStringLiteral("ENVIAR"), MARGEM, 286, lc);
    botao = q->filho<MolduraExtended>(QStringLiteral("_botao"));
    fundoBotao = q->filho<MolduraExtended>(QStringLiteral("_entrar"));
}

// Prepares only the frame, its background and the row highlight; the form itself comes from
// montarFormulario, which iniciarCadastro calls last.
void Login::montarQuadroCadastro()
{
    MolduraExtended *q = novoQuadro(3, QStringLiteral("_quadroCadastro"));
    q->adicionar(Forma::retangulo(0, 0, Main::fullW, Main::fullH, Tema::CINZA_FUNDO), QStringLiteral("_fundoTela"));
    // The highlight of a pressed pick-list row.
    auto *over = q->adicionar(new MolduraExtended(), QStringLiteral("_overBom"));
    Forma::retangulo(0, 0, Main::fullW, ComboSimplesSlot::ALTURA, Tema::AZUL_SUAVE, over);
    over->setOpacity(0.85);
    over->hide();
    overBom = over;
}

// A full-screen background behind the stage's art, wherever the screen is placed.
void Login::colocarFundo(const QColor &cor)
{
    // Undoes both offsets so that the rectangle starts at the origin of the screen's parent. With
    // the screen at (100, 200) and the frame at (0, 0), it goes to (-100, -200). It reads the
    // current positions, so call it after the screen has been placed.
    if (!m_quadro)
        return;
    auto *f = m_quadro->adicionar(Forma::retangulo(0, 0, Main::fullW, Main::fullH, cor), QStringLiteral("_fundoTela"));
    // Added after the art, so it needs a lower z to be painted behind it.
    f->setZValue(-1);
    f->setPos(-pos() - m_quadro->pos());
}

// The cover is a child of the screen, so the screen's own offset is taken off again. A later move
// of the screen needs another call, which mostrarMascara makes each time.
void Login::esticarMascara()
{
    if (mascara)
        mascara->setPos(-pos());
}

void Login::iniciarLogin()
{
    montarQuadroLogin();
    botao->show();
    // A remembered login name fills both fields, and the password is masked at once. Otherwise
    // they keep their prompts in plain letters.
    if (!loginTemp.isEmpty()) {
        usuario->setText(loginTemp);
        senha->setText(senhaTemp);
        senha->setDisplayAsPassword(true);
    }
    senha->setRestrict(RESTRICAO_SENHA);

    Roteador *r = Roteador::atual();
    // Connected after the fields are filled, so filling them does not trigger the check; the call
    // at the end of this method sets the button's first state.
    connect(usuario, &CampoTexto::alterado, m_contexto, [this] { verificaBotaoLogin(); });
    connect(senha, &CampoTexto::alterado, m_contexto, [this] { verificaBotaoLogin(); });
    connect(usuario, &CampoTexto::enter, m_contexto, [this] { aoEnter(); });
    connect(senha, &CampoTexto::enter, m_contexto, [this] { aoEnter(); });
    if (r) {
        r->ouvir(senha, Roteador::CLICK, m_contexto, [this](EventoToque &) { OnMouseClick(); });
        r->ouvir(usuario, Roteador::CLICK, m_contexto, [this](EventoToque &) { OnMouseClickUsuario(); });
        r->ouvir(botao, Roteador::CLICK, m_contexto, [this](EventoToque &) { onBotao(); });
        r->ouvir(cadastrar, Roteador::CLICK, m_contexto, [this](EventoToque &) {
            limpar();
            iniciar(CADASTRO);
        });
        r->ouvir(recuperar, Roteador::CLICK, m_contexto, [this](EventoToque &) {
            limpar();
            iniciar(RECUPERACAO);
        });
    }
    Roteador::setMouseEnabled(botao, true);
    // colocarFundo and esticarMascara both read the screen's position, so they come after the
    // centring.
    centralizar();
    colocarFundo(Tema::AZUL_MARINHO);
    esticarMascara();
    verificaBotaoLogin();
}

void Login::iniciarRecuperacao()
{
    montarQuadroRecuperacao();
    if (Roteador *r = Roteador::atual()) {
        r->ouvir(email, Roteador::CLICK, m_contexto, [this](EventoToque &) { OnEmail(); });
        r->ouvir(botao, Roteador::CLICK, m_contexto, [this](EventoToque &) { onBotaoRecuperacao(); });
    }
    connect(email, &CampoTexto::enter, m_contexto, [this] { aoEnter(); });
    connect(email, &CampoTexto::alterado, m_contexto, [this] { verificarEmailValido(); });
    Roteador::setMouseEnabled(botao, true);
    // Sets the button's first state from the prompt, which the alterado signal, connected after
    // the prompt was set, did not report.
    verificarEmailValido();
    centralizar();
    colocarFundo(Tema::CINZA_FUNDO);
    esticarMascara();
    criarBarraNavegacao(QStringLiteral("RECUPERAR SENHA"));
}

// This stage fills the display, so the screen goes to the origin instead of being centred; the
// cover and the bar are placed by that position and follow it. alterar tells editing an existing
// record from a new registration.
void Login::iniciarCadastro()
{
    montarQuadroCadastro();
    setPos(0, 0);
    esticarMascara();
    criarBarraNavegacao(alterar ? QStringLiteral("MEU CADASTRO") : QStringLiteral("CADASTRO"));
    montarFormulario();
}

// ---- The screen's own navigation bar ---------------------------------------------------

// The bar of the recovery and registration stages: Back at the left, the title centred,
// no Home. It sits at the top left of the display however the screen is placed.
void Login::criarBarraNavegacao(const QString &titulo)
{
    // An existing bar is kept and only gets its place and title again. Its signal is connected to
    // the screen and not to the stage's context, so it does not end with the context;
    // removerBarraNavegacao disconnects it.
    if (!barraNavegacao) {
        auto *b = adicionar(new BarraNavegacao(), QStringLiteral("_barraNavegacao"));
        b->iniciar();
        b->esconderHome();
        connect(b, &BarraNavegacao::evento, this, [this](const BarraNavegacaoEvent &e) {
            if (e.type == BarraNavegacaoEvent::VOLTAR)
                voltar();
        });
        barraNavegacao = b;
    }
    // Takes off the screen's offset, so the screen must already be in its final place.
    barraNavegacao->setPos(-pos());
    barraNavegacao->show();
    barraNavegacao->updateTitulo(titulo);
    trazerParaFrente(barraNavegacao);
}

void Login::removerBarraNavegacao()
{
    if (!barraNavegacao)
        return;
    barraNavegacao->limpar();
    barraNavegacao->disconnect(this);
    delete barraNavegacao.data();
}

// ---- LOGIN ------------------------------------------------------------------------------

void Login::verificaBotaoLogin()
{
    // The fields and buttons exist only in the login stage, and limpar sets them to null.
    if (!usuario || !senha || !botao || !entrar)
        return;
    const QString s = Utilidades::trim(senha->text());
    const QString u = Utilidades::trim(usuario->text());
    // The prompts need their own test because "login" and "senha" both have five letters and would
    // pass the length check. Spaces around the text do not count: " ana1 " is four characters and
    // is refused.
    const bool ok = s.toLower() != QLatin1String("senha") && u.toLower() != QLatin1String("login") && u.size() >= 5
        && s.size() >= 5;
    Roteador::setMouseEnabled(botao, ok);
    entrar->setOpacity(ok ? 1 : 0.5);
}

// The prompt is removed before masking is switched on. verificarSenha does the reverse when the
// field is left empty, so that the word can be read.
void Login::OnMouseClick()
{
    if (isPrompt(senha->text(), PROMPT_SENHA))
        senha->setText(QString());
    senha->setDisplayAsPassword(true);
    deslocar(senha);
}

void Login::OnMouseClickUsuario()
{
    if (isPrompt(usuario->text(), PROMPT_LOGIN))
        usuario->setText(QString());
    deslocar(usuario);
}

// The loading box goes up before the request, because enviar can answer at once when the address
// is invalid. In the other order it would be laid over the error box and stay there.
void Login::onBotao()
{
    colocarLoading(VERIFICANDO);
    Variaveis v;
    v.adicionar(QStringLiteral("Login"), usuario->text());
    v.adicionar(QStringLiteral("Senha"), senha->text());
    v.adicionar(QStringLiteral("versao_app"), App::versao);
    enviar(QStringLiteral("autenticar_usuario"), v, [this](std::optional<QByteArray> corpo) {
        aoResponderLogin(std::move(corpo));
    });
}

// The tests run from the general to the particular and the first that fits ends the method:
// unreadable reply, empty Id, Status "0", locked version, and then success. A reply with Id "12"
// and Status "0" therefore reports a suspended account and saves nothing.
void Login::aoResponderLogin(std::optional<QByteArray> corpo)
{
    QJsonObject dados;
    bool legivel = false;
    if (corpo) {
        QJsonParseError falha;
        const QJsonDocument doc = QJsonDocument::fromJson(*corpo, &falha);
        // Valid JSON is not enough: a reply of [] parses without error but is no object, and is
        // handled like a failed request.
        legivel = falha.error == QJsonParseError::NoError && doc.isObject();
        dados = doc.object();
        corpo->fill('\0');
        if (!legivel)
            qCWarning(logConta) << "autenticar_usuario: resposta ilegível";
    }
    if (!legivel) {
        abrirErro(ERRO_LOGIN, VERIFICAR_CONEXAO, [this] { onErroLogin(); });
        return;
    }
    if (Resposta::texto(dados, QStringLiteral("Id")).isEmpty()) {
        abrirErro(ERRO_LOGIN, VERIFICAR_LOGIN, [this] { onErroLogin(); });
        return;
    }
    if (Resposta::texto(dados, QStringLiteral("Status")) == QLatin1String("0")) {
        abrirErro(USUARIO_BLOQUEADO, CONTA_SUSPENSA, [this] { onErroLogin(); });
        return;
    }
    // The result is a position in the travas list, so 0 is a match and only a negative number
    // means that no entry applies.
    const int trava = App::isVersaoTravada(dados.value(QStringLiteral("travas")));
    if (trava >= 0) {
        // The notice covers everything for good; this screen stays beneath with its box.
        qCInfo(logConta) << "autenticar_usuario: versão travada";
        const QJsonObject entrada = dados.value(QStringLiteral("travas")).toArray().at(trava).toObject();
        abrirAvisoVersao(Resposta::texto(entrada, QStringLiteral("Texto")));
        return;
    }

    if (mascara)
        mascara->hide();
    removerLoading();
    LoginObject novo;
    // The name comes from the field and not from the reply, and updateCadastro keeps its default
    // of 0.
    novo.nome = usuario->text();
    novo.id = Resposta::inteiro(dados, QStringLiteral("Id"));
    novo.tipo = Resposta::texto(dados, QStringLiteral("TipoUsuario"));
    if (novo.tipo.isEmpty())
        novo.tipo = TIPO_PADRAO;
    novo.foto = Resposta::texto(dados, QStringLiteral("Foto"));
    novo.contador = 1;
    login = novo;
    // Saved before the event goes out, so the record is in place when a listener reacts to
    // LOGIN_OK.
    salvarLogin();
    qCInfo(logConta) << "login aceito, tipo" << novo.tipo;
    irParaQuadro(QUADRO_VAZIO);
    emit evento(LoginEvent(LoginEvent::LOGIN_OK)); // the owner may remove the screen here
}

// ---- RECUPERACAO ----------------------------------------------------------------------

void Login::OnEmail()
{
    if (Utilidades::trim(email->text()).compare(placeHolderEmail, Qt::CaseInsensitive) == 0)
        email->setText(QString());
    deslocar(email);
}

// Accepts an e-mail address or a CPF. When neither fits, the hit area is hidden and the drawn
// button stays at half strength; the login stage disables its hit area instead.
void Login::verificarEmailValido()
{
    if (!email || !botao || !fundoBotao)
        return;
    const QString t = email->text();
    const bool ok = Utilidades::verificarEmail(t) || Validator::validateCPF(t);
    botao->setVisible(ok);
    fundoBotao->setOpacity(ok ? 1 : 0.5);
}

void Login::onBotaoRecuperacao()
{
    deslocar();
    tirarFoco();
    const QString t = email->text();
    Variaveis v;
    // Uses the same e-mail test as verificarEmailValido. Text that fails it goes out as a CPF,
    // since the button is shown only if one of the two checks passed.
    if (Utilidades::verificarEmail(t))
        v.adicionar(QStringLiteral("Email"), t);
    else
        v.adicionar(QStringLiteral("CPF"), t);
    v.adicionar(QStringLiteral("versao_app"), App::versao);
    colocarLoading(ENVIANDO);
    enviar(QStringLiteral("recuperar_senha"), v, [this](std::optional<QByteArray> corpo) {
        aoResponderRecuperacao(std::move(corpo));
    });
}

// The reply is a list of variables, not JSON, and done decides: "error" means not registered,
// empty means unconfirmed, "success" gives the fixed message, and other text is shown as the
// destination, cut at 200 characters with an ellipsis.
void Login::aoResponderRecuperacao(std::optional<QByteArray> corpo)
{
    std::optional<Variaveis> variaveis;
    if (corpo) {
        variaveis = Variaveis::decodificar(*corpo);
        if (!variaveis)
            qCWarning(logConta) << "recuperar_senha: resposta fora do formato de variáveis";
    }
    if (!variaveis) {
        abrirErro(ERRO_CADASTRO, VERIFICAR_CONEXAO, [this] { onErroLogin(); });
        return;
    }
    const QString done = variaveis->valor(QStringLiteral("done"));
    if (done == QLatin1String("error")) {
        abrirErro(ERRO_RECUPERACAO, NAO_CADASTRADOS, [this] { onErroLogin(); });
        return;
    }
    if (done.isEmpty()) {
        // Nothing says whether the access data went out: not a success.
        qCWarning(logConta) << "recuperar_senha: resposta sem done";
        abrirErro(ERRO_RECUPERACAO, ENVIO_NAO_CONFIRMADO, [this] { onErroLogin(); });
        return;
    }
    // The remembered login is dropped because iniciarLogin would otherwise fill the fields with
    // the old password when the user returns there.
    loginTemp.clear();
    senhaTemp.fill(QChar(u'\0'));
    senhaTemp.clear();
    // The server's text (the masked address) is shown, but never more than a few hundred
    // characters of it.
    constexpr int MAXIMO_DONE = 200;
    const QString destino = done.size() > MAXIMO_DONE ? done.left(MAXIMO_DONE) + u'…' : done;
    const QString mensagem =
        done == QLatin1String("success") ? DADOS_ENVIADOS : DADOS_ENVIADOS_PARA + destino + u'.';
    abrirErro(RECUPERACAO_SUCESSO, mensagem, [this] { onCadastroOK(); });
}

// ---- Prompts, Enter, the soft keyboard, releases ------------------------------------

void Login::verificarSenha()
{
    // Puts the prompt back into fields that are empty or hold only spaces. The password is
    // unmasked along with it, or the prompt would appear as dots.
    if (estagio == LOGIN) {
        if (senha && isVazio(senha->text())) {
            senha->setText(PROMPT_SENHA);
            senha->setDisplayAsPassword(false);
        }
        if (usuario && isVazio(usuario->text()))
            usuario->setText(PROMPT_LOGIN);
    } else if (estagio == RECUPERACAO) {
        if (email && isVazio(email->text()))
            email->setText(placeHolderEmail);
    }
}

// Enter closes the editing and does not submit. In the recovery stage the check runs again after
// the prompt may have been restored, so the button matches the text now in the field.
void Login::aoEnter()
{
    if (estagio == LOGIN) {
        verificarSenha();
    } else if (estagio == RECUPERACAO) {
        verificarSenha();
        verificarEmailValido();
    }
    deslocar();
    tirarFoco();
}

// Handles a keyboard closed by the user or the system; the field keeps its focus here, unlike
// after Enter.
void Login::aoFecharTeclado()
{
    verificarSenha();
    deslocar();
}

void Login::aoSoltarNoPalco(EventoToque &e)
{
    // The registration form's fields scroll back to their first character (CADASTRO).
    voltarCarret();
    // The touched item may be a part inside a field, so its parents are searched too. A release on
    // a field changes nothing further; one elsewhere, or with no target, ends the editing.
    for (QGraphicsItem *i = e.alvo; i; i = i->parentItem()) {
        if (dynamic_cast<CampoTexto *>(i))
            return;
    }
    // The app goes back in place once this release's tap has reached its target: moved at
    // once, it would slide the button under the finger away and the tap (the enter button's
    // among them) would be lost.
    QMetaObject::invokeMethod(m_contexto, [] { deslocar(); }, Qt::QueuedConnection);
    // Focus goes first, so the prompts return to fields that are no longer being edited.
    tirarFoco();
    verificarSenha();
}

void Login::tirarFoco()
{
    // Each stage has only some of these fields and the others are null, as campos may be, hence
    // the tests.
    for (CampoTexto *c : {usuario.data(), senha.data(), email.data()}) {
        if (c)
            c->desfocar();
    }
    if (campos) {
        for (CampoTexto *c : campos->camposTexto())
            c->desfocar();
    }
}

// ---- Requests, loading, cover and error box ----------------------------------------

void Login::enviar(const QString &operacao, const Variaveis &variaveis,
                   std::function<void(std::optional<QByteArray>)> aoTerminar)
{
    // One request at a time: a new one cancels the one still running, whose callback is then not
    // called.
    limparLoader();
    const QUrl url(Enderecos::operacao(operacao));
    // This failure calls aoTerminar before enviar returns, so callers must have their state ready
    // beforehand.
    if (!Rede::isEnderecoValido(url)) {
        qCWarning(logConta).noquote() << operacao << ": endereço do servidor inválido";
        aoTerminar(std::nullopt);
        return;
    }
    QNetworkRequest pedido = Rede::requisicao(url);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, TIPO_FORMULARIO);
    QByteArray corpo = variaveis.codificar();
    QNetworkReply *resposta = Rede::gerenciador()->post(pedido, corpo);
    corpo.fill('\0'); // the form may hold the password
    loader = resposta;
    qCDebug(logConta).noquote() << operacao << ": enviado";
    connect(resposta, &QNetworkReply::finished, this, [this, resposta, operacao, aoTerminar] {
        // Only the current request may report; a reply that has been replaced is ignored.
        if (loader != resposta)
            return;
        // Cleared before the callback, which may start another request or run limpar; with the old
        // value, limparLoader would abort this reply a second time. The reply is released with
        // deleteLater because its own signal is still being delivered.
        loader = nullptr;
        resposta->deleteLater();
        const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A failed request reaches the callback as nullopt, while a successful one with no content
        // arrives as an empty array, which the callback has to judge itself.
        if (!Rede::isSucesso(resposta, Rede::Aceitos::Qualquer2xx)) {
            qCWarning(logConta).noquote() << operacao << ": falhou," << resposta->error() << "status"
                                          << status.toInt() << Rede::motivoDoFim(resposta);
            aoTerminar(std::nullopt);
            return;
        }
        aoTerminar(resposta->readAll());
    });
}

void Login::limparLoader()
{
    if (!loader)
        return;
    // abort emits finished straight away, so the pointer is cleared and the handler disconnected
    // first; otherwise cancelling would run the callback as if the request had failed.
    QNetworkReply *r = loader;
    loader = nullptr;
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}

// Centres on the display and then takes off the screen's own offset. With a display width of 720,
// a box of 400 and the screen at x = 120, the result is 160 - 120 = 40.
void Login::centralizarNaTela(MolduraExtended *caixa) const
{
    caixa->setPos((Main::fullW - caixa->width()) / 2 - x(), (Main::fullH - caixa->height()) / 2 - y());
}

// Raises the cover above everything else on this screen, so the caller has to raise its own box
// afterwards, as colocarLoading and abrirErro do.
void Login::mostrarMascara()
{
    if (!mascara)
        return;
    esticarMascara();
    mascara->show();
    trazerParaFrente(mascara);
}

void Login::colocarLoading(const QString &titulo)
{
    delete loading.data();
    loading = adicionar(new Loading(titulo), QStringLiteral("_loading"));
    centralizarNaTela(loading);
    mostrarMascara();
    trazerParaFrente(loading);
}

// The cover is hidden only if a loading box was really there. With none, it may belong to an open
// error box and has to stay.
void Login::removerLoading()
{
    if (!loading)
        return;
    delete loading.data();
    if (mascara)
        mascara->hide();
}

void Login::abrirErro(const QString &titulo, const QString &texto, std::function<void()> aoOk)
{
    // Deleted directly and not through removerLoading, which would hide the cover that the error
    // box needs as well.
    delete loading.data();
    m_aoOkErro = std::move(aoOk);
    erro->configurar(titulo, texto);
    erro->show(); // a hidden box has no size to centre by
    centralizarNaTela(erro);
    mostrarMascara();
    trazerParaFrente(erro);
}

// Leaves m_aoOkErro untouched, so a caller that must not have the pending action run later clears
// it, as limpar does.
void Login::fecharErro()
{
    erro->limpar();
    erro->hide();
    erro->setPos(0, 0);
    if (mascara)
        mascara->hide();
}

bool Login::isErroAberto() const { return erro->isVisible(); }

void Login::aoOkErro()
{
    // Taken out of the member before it runs, because the action may open another box or call
    // limpar, and both assign m_aoOkErro. A moved-from function has no defined content, hence the
    // explicit null.
    std::function<void()> acao = std::move(m_aoOkErro);
    m_aoOkErro = nullptr;
    if (acao)
        acao();
    else
        onErroLogin();
}

void Login::onErroLogin() { fecharErro(); }

// Runs when a success message is confirmed. Editing an existing record only reports to the owner;
// recovery and new registration go back to the login stage.
void Login::onCadastroOK()
{
    fecharErro();
    if (estagio == CADASTRO && alterar) {
        emit evento(LoginEvent(LoginEvent::LOGIN_OK)); // the owner closes the screen
        return;
    }
    if (estagio == RECUPERACAO || estagio == CADASTRO) {
        limpar();
        iniciar(LOGIN);
    }
}

// ---- Back and clean-up ------------------------------------------------------------------

void Login::voltar()
{
    // Lets the end of the registration branch detect that a listener deleted the screen during an
    // event; touching a member after that would be invalid.
    const QPointer<Login> vivo(this);
    if (estagio == LOGIN) {
        // Back in the login stage closes the error box and resets the password to its prompt. With
        // no box open it only cancels a running request, at the end of the method.
        if (isErroAberto()) {
            fecharErro();
            if (senha) {
                senha->setText(PROMPT_SENHA);
                senha->setDisplayAsPassword(false);
            }
        }
    } else if (estagio == RECUPERACAO) {
        if (isErroAberto()) {
            // Back discards the action that OK would have run, so the stage stays in recovery even
            // after the success message.
            m_aoOkErro = nullptr;
            fecharErro();
        } else {
            limparLoader();
            limpar();
            iniciar(LOGIN);
        }
    } else if (estagio == CADASTRO) {
        if (isErroAberto()) {
            // In this stage Back on the error box counts as OK and runs its pending action.
            aoOkErro();
        } else if (voltarCadastro()) {
            return; // a pick-list, a text window or a photo window closed
        } else if (alterar) {
            // Requests and the loading box are cleared before the event, since the screen may no
            // longer exist when emit returns.
            limparLoader();
            limparEnvioCadastro();
            removerLoading();
            emit evento(LoginEvent(LoginEvent::LOGIN_OK));
            return; // the owner closes the screen
        } else {
            limparLoader();
            limpar();
            iniciar(LOGIN);
        }
        if (!vivo)
            return;
    }
    limparLoader();
    removerLoading();
    if (mascara)
        mascara->hide();
}

// Takes down the current stage and must run while estagio still names it, because the stage
// decides what else there is to clean. It does not choose the next stage; the caller follows with
// iniciar.
void Login::limpar()
{
    if (estagio == CADASTRO)
        limparCadastro();
    // The stage's handlers: every listener and connection made with the stage's context.
    delete m_contexto.data();
    if (estagio == RECUPERACAO || estagio == CADASTRO)
        removerBarraNavegacao();
    if (estagio == CADASTRO)
        Utilidades::limparMemoria();
    erro->limpar();
    m_aoOkErro = nullptr;
    delete mascara.data();
    delete loading.data();
    limparLoader();
    limparEnvioCadastro();

    // The stage's children go; the typed password goes with its field.
    if (senha)
        senha->setText(QString());
    // Comes after the context is gone, so emptying the password field just before no longer calls
    // verificaBotaoLogin. The pointers are then set to null so that later checks, such as those in
    // tirarFoco, find nothing of the old stage.
    delete m_quadro.data();
    usuario = nullptr;
    senha = nullptr;
    botao = nullptr;
    cadastrar = nullptr;
    recuperar = nullptr;
    entrar = nullptr;
    email = nullptr;
    fundoBotao = nullptr;
}
