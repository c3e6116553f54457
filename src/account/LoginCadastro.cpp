// The registration form of the CADASTRO stage: its set-up in both modes, the ten
// pick-lists, the postal-code lookup, the text windows, the acceptance toggle and the
// validation before anything is sent.
#include "account/Login.h"

#include "Componentes/ScrollVertical.h"
#include "account/FotoGrandeBolaTela.h"
#include "account/FotoUsuarioMC.h"
#include "account/JanelaEscolhaFoto.h"
#include "account/LeitoresCadastro.h"
#include "account/LoginCampos.h"
#include "account/Validator.h"
#include "data/LocalFiles.h"
#include "plataforma/Animacao.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/Servico.h"
#include "shell/Utilidades.h"
#include "ui/ArteUi.h"
#include "ui/ComboSimplesSlot.h"
#include "ui/ListaLinhas.h"
#include "ui/Loading.h"
#include "ui/LoginErro.h"
#include "ui/Mascara.h"
#include "ui/TermoUso.h"
#include "ui/TermoUsoEvent.h"
#include "ui/TextosDialogos.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

namespace T = TextosDialogos;

// Which pick-list is open.
enum Combo {
    // NENHUM is also what limparBomSimples puts back in comboSelecionado when a list closes. The
    // value handed to abrirBom is the only link between an open list and the selection it changes,
    // so a new list needs a value here, an opener and a case in escolherBom.
    NENHUM = 0,
    COMBO_ESTADO,
    COMBO_CIDADE,
    COMBO_USUARIO,
    COMBO_CALCADO,
    COMBO_MANEQUIM,
    COMBO_MES,
    COMBO_ANO,
    COMBO_DIA_NASC,
    COMBO_MES_NASC,
    COMBO_ANO_NASC,
};

// Used both as the top of the form's scroller and as the height taken off the screen for it, so
// the scroller ends exactly at the bottom edge.
constexpr double TOPO_FORMULARIO = 72.35;
// Rows are placed at n times this height and a touch is turned back into a row by dividing by it,
// so both must use the same constant.
constexpr double ALTURA_LINHA = ComboSimplesSlot::ALTURA;
// A release chooses a row only when the list moved less than this since the press.
constexpr double TOLERANCIA_ESCOLHA = 10;

const QString OBTENDO_DADOS = QStringLiteral("Obtendo dados...");
const QString OBTENDO_TERMO = QStringLiteral("Obtendo termo de uso...");
const QString CADASTRANDO = QStringLiteral("Cadastrando...");
const QString ATUALIZAR = QStringLiteral("ATUALIZAR");

// The lines are joined with plain line feeds. onAvisoInicial escapes the text and turns each line
// feed into an HTML break, so no markup may be put in here: it would show as text.
const QString AVISO_CADASTRO = QStringList{
    QStringLiteral("Muito obrigado por instalar o Aplicativo Pontaria Trevanta."),
    QStringLiteral("A pontaria é destinada aos representantes, vendedores de loja, força de vendas e funcionários da "
                   "Vendrava, visa auxiliar nas vendas e fornecer ferramentas de informação sobre os produtos."),
    QStringLiteral("O objetivo é passar conhecimento e não comercializar produtos diretamente."),
    QStringLiteral("Para acessar, será necessário o cadastro de algumas informações pessoais que podem servir para "
                   "envio de material promocional ou brindes. "),
    QStringLiteral("Salientamos a importância de preencher os dados corretamente, pois será com eles que entraremos "
                   "em contato."),
    QStringLiteral("O Aplicativo Pontaria Trevanta, tem como objetivo estreitar o relacionamento e auxiliar ao máximo "
                   "os vendedores e equipe sobre nossos produtos."),
    QStringLiteral("Obrigado."),
}.join(QLatin1Char('\n'));

const QString APROVACAO = QStringLiteral("Para esse perfil, é necessária a aprovação da equipe Trevanta, após aprovação "
                                         "as funcionalidades restritas estarão disponíveis automaticamente.");
// One notice per user type, in the order of `usuarios` and `usuariosCodigo`, because
// onAvisoUsuario picks it by usuarioSelecionado. Unlike the opening notice, these hold HTML
// already and are shown without escaping.
const QStringList AVISOS_USUARIOS{
    QStringLiteral("Vendedores: Usuários que atuam em lojas e comércios que comercializam produtos da marca Trevanta."),
    QStringLiteral("Força de vendas: Usuários que atuam intermediando a comercialização dos produtos da marca Trevanta "
                   "entre a fábrica e as lojas e comércios.<br>")
        + APROVACAO,
    QStringLiteral("Promotores: Usuários que atuam divulgando os produtos da Trevanta em lojas e comércios.<br>")
        + APROVACAO,
    QStringLiteral("Trevanta: Usuários colaboradores da empresa Trevanta.<br>") + APROVACAO,
};

// The validation's messages: title and text of each check.
struct Falha {
    // The two parts go to the error box as they are. onCadastroGravar shows one Falha at a time,
    // the first check that fails.
    QString titulo;
    QString texto;
};
const Falha NOME_INVALIDO{QStringLiteral("Nome inválido:"), QStringLiteral("Por favor, digite seu nome completo!")};
const Falha CPF_INVALIDO{QStringLiteral("CPF inválido:"), QStringLiteral("Por favor, verifique seu número de CPF!")};
const Falha EMAIL_INVALIDO{QStringLiteral("E-mail inválido:"),
                           QStringLiteral("Por favor, verifique seu endereço de E-Mail!")};
const Falha EMAILS_INCOMPATIVEIS{QStringLiteral("E-mails incompatíveis:"),
                                 QStringLiteral("Por favor, verifique os E-Mails informados!")};
const Falha CELULAR_INVALIDO{QStringLiteral("Celular inválido:"),
                             QStringLiteral("Por favor, forneça um número de celular válido!")};
const Falha CEP_INVALIDO{QStringLiteral("Cep inválido:"), QStringLiteral("Por favor, forneça o cep válido!")};
const Falha RUA_INVALIDA{QStringLiteral("Nome da rua inválida:"), QStringLiteral("Por favor, forneça o nome da rua!")};
const Falha NUMERO_INVALIDO{QStringLiteral("Número inválido:"),
                            QStringLiteral("Por favor, forneça um número de endereço válido!")};
const Falha BAIRRO_INVALIDO{QStringLiteral("Bairro inválido:"), QStringLiteral("Por favor, forneça o nome do bairro!")};
const Falha ESTADO_INVALIDO{QStringLiteral("Estado inválido:"),
                            QStringLiteral("Por favor, selecione o estado em que reside!")};
const Falha CIDADE_INVALIDA{QStringLiteral("Cidade inválida:"),
                            QStringLiteral("Por favor, selecione a cidade em que reside!")};
const Falha REDE_INVALIDA{QStringLiteral("Nome da rede inválida:"),
                          QStringLiteral("Por favor, forneça o nome da rede em que trabalha!")};
const Falha LOGIN_INVALIDO{QStringLiteral("Login inválido:"),
                           QStringLiteral("Por favor, forneça um login com no minímo 5 dígitos!")};
const Falha SENHA_INVALIDA{QStringLiteral("Senha inválida:"),
                           QStringLiteral("Por favor, forneça uma senha com no minímo 5 dígitos!")};

// Drops every occurrence of each character of `tirar`, in any position: "12345-678" without "-"
// becomes "12345678". Used to measure a typed value without its punctuation; the field itself
// keeps its text.
QString semCaracteres(QString texto, const QString &tirar)
{
    for (const QChar c : tirar)
        texto.remove(c);
    return texto;
}

// The first blank is not the last character.
bool isNomeCompleto(const QString &nomeAparado)
{
    // Expects text already trimmed at both ends. "Ana" stops here, having only 3 characters; "Ana
    // Lima" has 8, with its first blank at index 3, and passes; "Mariana" has no blank and fails
    // below.
    if (nomeAparado.size() <= 3)
        return false;
    const qsizetype espaco = nomeAparado.indexOf(QLatin1Char(' '));
    return espaco >= 0 && espaco != nomeAparado.size() - 1;
}

// Pads with a zero to two places: 7 gives "07", 12 gives "12". The month and day lists hold this
// form, and buscarMes and buscarDia match against it exactly.
QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// These three return what is open now, or null: the members are QPointers, so a deleted form, list
// or window also reads as null.
LoginCampos *Login::formulario() const { return campos; }
ScrollVertical *Login::pickListAberta() const { return scrollBom; }
TermoUso *Login::janelaTexto() const { return termoUso; }

// ---- Set-up ----------------------------------------------------------------------------

void Login::montarFormulario()
{
    // 2. The form, in a scroller under the bar that drags from any point.
    campos = new LoginCampos();
    // The photo piece gets a pointer back to this screen before the form is put into the scroller
    // and any of its events are connected.
    campos->fotoUsuarioMC->tela = this;
    scrollCampos = m_quadro->adicionar(new ScrollVertical(10, TOPO_FORMULARIO), QStringLiteral("_scrollCampos"));
    scrollCampos->setPos(10, TOPO_FORMULARIO);
    scrollCampos->criar(Main::fullW, Main::fullH - TOPO_FORMULARIO, campos, true, false);
    scrollCampos->iniciar();

    // 3. Enter, the taps on the inputs, the openers; the photo's completion in edit mode.
    for (CampoTexto *c : campos->camposTexto())
        connect(c, &CampoTexto::enter, m_contexto, [this] { aoEnter(); });
    // Without a router the form is still built and filled, but no touch handler is attached. All
    // handlers here hang on m_contexto, so they end together when the stage drops it.
    Roteador *r = Roteador::atual();
    if (r) {
        for (CampoTexto *c : campos->entradas())
            r->ouvir(c, Roteador::CLICK, m_contexto, [this](EventoToque &e) { onCampo(e); });
        // The two lists are paired by position: button i opens the list of method i.
        // botoesSeletores must therefore return at least ten buttons in exactly the order of
        // `abrir`; a button moved there would open another field's list.
        const QList<MolduraExtended *> botoes = campos->botoesSeletores();
        const std::array<void (Login::*)(), 10> abrir{&Login::onEstado, &Login::onCidade,   &Login::onUsuario,
                                                     &Login::onCalcado, &Login::onManequim, &Login::onMes,
                                                     &Login::onAno,     &Login::onDiaNasc,  &Login::onMesNasc,
                                                     &Login::onAnoNasc};
        for (int i = 0; i < int(abrir.size()); ++i) {
            const auto metodo = abrir[size_t(i)];
            r->ouvir(botoes.at(i), Roteador::CLICK, m_contexto, [this, metodo](EventoToque &) { (this->*metodo)(); });
        }
    }
    if (alterar)
        connect(campos->fotoUsuarioMC, &FotoUsuarioMC::evento, m_contexto, [this] { onCompleteFotoUsuarioMc(); });

    // 4. The highlight hidden; the cover on top, over the whole screen.
    if (overBom)
        overBom->hide();
    // Done after the scroller is added, since the cover must lie above the form to block it while
    // a request runs or a list or window is open.
    esticarMascara();
    if (mascara)
        trazerParaFrente(mascara);

    // 5. The selections (the user type stays), the lists, and every pick-list field shown.
    estadoSelecionado = -1;
    cidadeSelecionado = -1;
    mesSelecionado = 0;
    anoSelecionado = 0;
    diaNascSelecionado = 0;
    mesNascSelecionado = 0;
    anoNascSelecionado = 0;
    // These are indexes, not values: 7 in the list 33 to 48 is size 40, and 1 in `manequim` is
    // "M".
    calcadoSelecionado = 7;
    manequimSelecionado = 1;
    // The shoe sizes and birth years anew: an edit adds a stored value for its form only.
    calcado.clear();
    for (int n = 33; n <= 48; ++n)
        calcado << QString::number(n);
    // The generated years fill the first totalAnosNasc places, so cutting back to that length
    // removes only what was added behind them. On the first visit the list is empty and nothing is
    // cut.
    if (anosNasc.size() > totalAnosNasc)
        anosNasc.resize(totalAnosNasc);
    // An empty `meses` stands for the whole group: months, days and both notices are filled
    // together, once per screen object.
    if (meses.isEmpty()) {
        for (int n = 1; n <= 12; ++n)
            meses << doisDigitos(n);
        for (int n = 1; n <= 31; ++n)
            dias << doisDigitos(n);
        textoAvisoCadastro = AVISO_CADASTRO;
        textosAvisosUsuarios = AVISOS_USUARIOS;
    }
    if (anos.isEmpty()) {
        // Both year lists run backwards from the current year, so index 0 is this year and index i
        // is i years ago: with 2024 as the current year, index 4 is 2020. `anos` reaches back 49
        // years and `anosNasc` 79.
        const int atual = QDate::currentDate().year();
        for (int i = 0; i < totalAnos; ++i)
            anos << atual - i;
        for (int i = 0; i < totalAnosNasc; ++i)
            anosNasc << atual - i;
    }
    // The setters read the lists through the selections, so they must come after both are ready.
    // An index outside its list gives a blank field rather than an error.
    setarEstado();
    setarCidade();
    setarUsuario();
    setarCalcado();
    setarManequim();
    setarMes();
    setarAno();
    setarDiaNasc();
    setarMesNasc();
    setarAnoNasc();

    // 6. Submit, terms and acceptance; nothing of a registration left for the login stage.
    if (r) {
        r->ouvir(campos->botao, Roteador::CLICK, m_contexto, [this](EventoToque &) { onCadastroGravar(); });
        r->ouvir(campos->lerBTN, Roteador::CLICK, m_contexto, [this](EventoToque &) { onCadastroLer(); });
        r->ouvir(campos->liBTN, Roteador::CLICK, m_contexto, [this](EventoToque &) { onCadastroLi(); });
    }
    // The password's characters are overwritten before the string is emptied; clear alone would
    // let go of them without overwriting them.
    loginTemp.clear();
    senhaTemp.fill(QChar(u'\0'));
    senhaTemp.clear();

    // 7. The mode, and the first load.
    if (alterar) {
        // An edit has its terms already accepted and cannot change the user type, so the opener
        // and its arrow are hidden; onUsuario refuses in this mode as well. The fields are filled
        // later, from the reply to buscarDadosCadastro.
        campos->tampa->show();
        campos->setTituloBotao(ATUALIZAR);
        campos->setAceito(true);
        campos->usuarioBTN->hide();
        campos->usuariosSeta->hide();
        colocarLoading(OBTENDO_DADOS);
        buscarDadosCadastro();
    } else {
        // Shown explicitly, as the opposite of the edit branch. A new registration needs the terms
        // text before onCadastroLer has anything to show, so that is its first load.
        campos->usuarioBTN->show();
        campos->usuariosSeta->show();
        colocarLoading(OBTENDO_TERMO);
        // The form is tested again after this call, because `campos` reads as null should the load
        // have ended the stage before returning.
        buscarDadosTermoUso();
    }

    // 8. The postal-code lookup when its field loses the focus.
    if (campos)
        connect(campos->cep, &CampoTexto::focoSaiu, m_contexto, [this] { onCepFocusOut(); });
}

// Takes the stage apart from the outside in: first the layers above the form and the lookup's
// listener, which all use `campos` or the frame, then the photo, the form, its scroller. Each step
// copes with its object being absent, so this can run on a half-built form or twice.
void Login::limparCadastro()
{
    limparBomSimples();
    onTermoUsoOK();
    limparServicoLogin();
    if (campos) {
        if (campos->fotoUsuarioMC)
            campos->fotoUsuarioMC->limpar();
        campos->limpar();
    }
    if (scrollCampos) {
        scrollCampos->destroy();
        delete scrollCampos.data();
    }
    // `campos` is a QPointer: if deleting the scroller already took the form with it, this deletes
    // null, which does nothing.
    delete campos.data();
}

// Closes at most one layer for each Back and returns true when it did. The order goes from the
// pick-list through the text window to the photo's chooser and enlarged view; false means nothing
// was open, and Back is left to the caller.
bool Login::voltarCadastro()
{
    if (scrollBom) {
        limparBomSimples();
        return true;
    }
    if (termoUso && termoUso->isVisible()) {
        onTermoUsoOK();
        return true;
    }
    FotoUsuarioMC *foto = campos ? campos->fotoUsuarioMC.data() : nullptr;
    if (foto && foto->isJanelaEscolhaFoto()) {
        foto->removerJanelaEscolhaFoto();
        return true;
    }
    if (foto && foto->isFotoGrande()) {
        foto->onFecharFotoGrande();
        return true;
    }
    return false;
}

// ---- The fields ------------------------------------------------------------------------

void Login::onCampo(EventoToque &e)
{
    // The tap is used up here so that it does not go on to other listeners as well. The app is
    // shifted only if it is not shifted already, so going from one field to the next does not ask
    // for a second shift.
    e.stopPropagation();
    voltarCarret();
    if (!App::isAppDeslocado)
        App::deslocar(nullptr, e.palco.y() + 90);
}

void Login::voltarCarret()
{
    if (!campos)
        return;
    // The field being typed in keeps its caret where the user put it.
    for (CampoTexto *c : campos->camposTexto()) {
        if (!c->temFoco())
            c->campo()->setCursorPosition(0);
    }
}

// ---- Pick-lists ------------------------------------------------------------------------

void Login::onEstado() { abrirBom(COMBO_ESTADO, estados, estadoSelecionado); }

// The cities depend on the state, so nothing opens until one is chosen. If the state's file could
// not be read, `cidades` is empty and the list opens without rows.
void Login::onCidade()
{
    if (estadoSelecionado < 0)
        return;
    abrirBom(COMBO_CIDADE, cidades, cidadeSelecionado);
}

// An edit keeps the user type of the stored record, so the list stays shut even if a tap gets
// here.
void Login::onUsuario()
{
    if (alterar)
        return;
    abrirBom(COMBO_USUARIO, usuarios, usuarioSelecionado);
}

void Login::onCalcado() { abrirBom(COMBO_CALCADO, calcado, calcadoSelecionado, true); }
void Login::onManequim() { abrirBom(COMBO_MANEQUIM, manequim, manequimSelecionado); }
void Login::onMes() { abrirBom(COMBO_MES, meses, mesSelecionado); }

// The years are kept as numbers, for indiceAno to search, and turned into text only for the rows.
// The order is unchanged, so a row number is directly an index into `anos`.
void Login::onAno()
{
    QStringList l;
    for (int a : std::as_const(anos))
        l << QString::number(a);
    abrirBom(COMBO_ANO, l, anoSelecionado);
}

void Login::onDiaNasc() { abrirBom(COMBO_DIA_NASC, dias, diaNascSelecionado); }
void Login::onMesNasc() { abrirBom(COMBO_MES_NASC, meses, mesNascSelecionado); }

void Login::onAnoNasc()
{
    QStringList l;
    for (int a : std::as_const(anosNasc))
        l << QString::number(a);
    abrirBom(COMBO_ANO_NASC, l, anoNascSelecionado);
}

void Login::abrirBom(int combo, const QStringList &entradas, int selecionado, bool isFast)
{
    // One list at a time: a second opening would replace scrollBom and holderBom and lose track of
    // the first list. Everything set from here on is undone by limparBomSimples.
    if (scrollBom || !campos)
        return;
    comboSelecionado = combo;
    mostrarMascara();

    // The city list (up to several hundred rows) is held by the list engine: every row is
    // there from the opening, and each makes its pieces when it first comes near the view.
    const bool longa = combo == COMBO_CIDADE;
    MolduraExtended *holder = longa ? new ListaLinhas() : new MolduraExtended();
    holder->setObjectName(QStringLiteral("_holderBom"));
    holderBom = holder;
    m_totalBom = int(entradas.size());
    for (qsizetype n = 0; n < entradas.size(); ++n) {
        auto *linha = holder->adicionar(new ComboSimplesSlot(0, n * ALTURA_LINHA), QStringLiteral("link%1").arg(n));
        linha->setPos(0, n * ALTURA_LINHA);
        if (longa)
            linha->adiar(entradas.at(n));
        else
            linha->iniciar(entradas.at(n));
    }
    // The highlight is borrowed from the frame and put inside the holder, so it scrolls with the
    // rows and can be placed in row coordinates. limparBomSimples must give it back before the
    // holder is deleted.
    if (overBom) {
        holder->adicionar(overBom.data());
        overBom->setPos(0, 0);
        overBom->hide();
        ArteUi::semToque(overBom);
        holder->trazerParaFrente(overBom);
    }

    // The window takes the middle 80% of the screen height, leaving a tenth free above and below.
    const double alturaJanela = Main::fullH * 0.8;
    auto *s = adicionar(new ScrollVertical(0, Main::fullH * 0.1), QStringLiteral("_scrollBom"));
    s->setPos(0, Main::fullH * 0.1);
    s->criar(Main::fullW, alturaJanela, holder, true, false, nullptr, isFast);
    scrollBom = s;

    // Where the list opens: at its top while the chosen row fits in the first window,
    // else with the chosen row at the top, but never past the end.
    const double deslocamento = std::max(selecionado, 0) * ALTURA_LINHA;
    const double limite = std::abs(entradas.size() * ALTURA_LINHA - alturaJanela);
    if (deslocamento >= alturaJanela - ALTURA_LINHA)
        s->setarPosicao(deslocamento > limite ? limite : deslocamento);
    s->iniciar();

    // A child of the stage's context, so the list's listeners end with the list or with the stage,
    // whichever goes first.
    m_contextoBom = new QObject(m_contexto);
    if (Roteador *r = Roteador::atual()) {
        r->ouvir(holder, Roteador::MOUSE_DOWN, m_contextoBom, [this](EventoToque &e) { onMouseDOWNBom(e); });
        r->ouvir(holder, Roteador::MOUSE_MOVE, m_contextoBom, [this](EventoToque &) { onMouseUPBom(); });
        r->ouvir(holder, Roteador::MOUSE_UP, m_contextoBom, [this](EventoToque &e) { onMouseClickBom(e); });
    }
    // The first call makes the visible city rows at once instead of leaving them for the next
    // frame; after that every frame brings in the rows scrolled into reach.
    if (longa) {
        m_quadroBom = Animacao::porQuadro(m_contextoBom, [this] { onFrame(); });
        onFrame();
    }
}

void Login::onMouseDOWNBom(EventoToque &e)
{
    if (!holderBom || !scrollBom)
        return;
    // The position is relative to the holder, so scrolling is already accounted for. floor matters
    // above the first row: a y just under zero must give -1 and be refused, where plain truncation
    // would give row 0.
    const int n = int(std::floor(e.localEm(holderBom).y() / ALTURA_LINHA));
    // Kept before the row is checked, so that the release always compares with this press, even
    // one that hit no row.
    ultimaPosicaoScroll = scrollBom->getY();
    if (n < 0 || n >= m_totalBom || !overBom)
        return;
    overBom->setPos(0, n * ALTURA_LINHA);
    overBom->show();
}

// Connected to the move event, despite its name: as soon as the finger moves, the highlight of the
// pressed row goes.
void Login::onMouseUPBom()
{
    if (overBom)
        overBom->hide();
}

// Runs on the release. The list's own movement, not the finger's, tells a drag from a tap: moved
// by 9.9 it still chooses, by 10 it does not. The row taken is the one under the finger at the
// release.
void Login::onMouseClickBom(EventoToque &e)
{
    if (!holderBom || !scrollBom)
        return;
    if (overBom)
        overBom->hide();
    if (std::abs(scrollBom->getY() - ultimaPosicaoScroll) >= TOLERANCIA_ESCOLHA)
        return;
    const int n = int(std::floor(e.localEm(holderBom).y() / ALTURA_LINHA));
    if (n < 0 || n >= m_totalBom)
        return;
    escolherBom(n);
}

void Login::escolherBom(int indice)
{
    // Copied because limparBomSimples resets comboSelecionado, and the test after it still needs
    // to know which list this was.
    const int combo = comboSelecionado;
    switch (combo) {
    case COMBO_ESTADO:
        // The order matters: the file to read is found through estadoSelecionado. The city index
        // is then dropped, since it pointed into the former state's list and would now name some
        // other city.
        estadoSelecionado = indice;
        setarEstado();
        buscarCidadeArquivo();
        cidadeSelecionado = -1;
        setarCidade();
        break;
    case COMBO_CIDADE:
        cidadeSelecionado = indice;
        setarCidade();
        break;
    case COMBO_USUARIO:
        usuarioSelecionado = indice;
        setarUsuario();
        break;
    case COMBO_CALCADO:
        calcadoSelecionado = indice;
        setarCalcado();
        break;
    case COMBO_MANEQUIM:
        manequimSelecionado = indice;
        setarManequim();
        break;
    case COMBO_MES:
        mesSelecionado = indice;
        setarMes();
        break;
    case COMBO_ANO:
        anoSelecionado = indice;
        setarAno();
        break;
    case COMBO_DIA_NASC:
        diaNascSelecionado = indice;
        setarDiaNasc();
        break;
    case COMBO_MES_NASC:
        mesNascSelecionado = indice;
        setarMesNasc();
        break;
    case COMBO_ANO_NASC:
        anoNascSelecionado = indice;
        setarAnoNasc();
        break;
    default:
        break;
    }
    // Closing the list also hides the cover, so the notice must come afterwards: abrirJanelaTexto
    // then shows the cover again for its own window.
    limparBomSimples();
    // The type's notice opens once the list is gone: one modal layer at a time.
    if (combo == COMBO_USUARIO)
        onAvisoUsuario();
}

void Login::onFrame()
{
    // The rows from the top of the visible part down to one screen height below it.
    if (auto *lista = qobject_cast<ListaLinhas *>(holderBom.data()); lista && scrollBom)
        lista->atualizar(scrollBom->getY(), Main::fullH);
}

void Login::limparBomSimples()
{
    // Either object alone is enough to go on, so a list that was only partly built, or lost one of
    // its parts, is still cleared.
    if (!scrollBom && !holderBom)
        return;
    delete m_contextoBom.data(); // the holder's listeners and the city list's frame handler
    // Back to the frame before the holder is deleted; left inside, the highlight would be deleted
    // with it and later lists would have none.
    if (overBom) {
        overBom->hide();
        if (m_quadro)
            m_quadro->adicionar(overBom.data());
    }
    if (scrollBom) {
        ScrollVertical *s = scrollBom;
        // Cleared before the scroller is taken down, so that anything reached from destroy already
        // sees no open list.
        scrollBom = nullptr;
        s->destroy();
        delete s;
    }
    delete holderBom.data();
    m_totalBom = 0;
    comboSelecionado = NENHUM;
    if (mascara)
        mascara->hide();
    Utilidades::limparMemoria();
}

// ---- Showing a choice ------------------------------------------------------------------

namespace {
// The one place where a selection becomes text. -1 or an index past the end gives an empty string,
// which is how "nothing chosen" and a list that failed to load show as blank fields.
QString entrada(const QStringList &lista, int indice)
{
    return indice >= 0 && indice < lista.size() ? lista.at(indice) : QString();
}
QString ano(const QList<int> &lista, int indice)
{
    return indice >= 0 && indice < lista.size() ? QString::number(lista.at(indice)) : QString();
}
} // namespace

void Login::setarEstado()
{
    if (campos)
        campos->estado->setText(entrada(estados, estadoSelecionado));
}

void Login::setarCidade()
{
    if (!campos)
        return;
    CampoTexto *c = campos->cidade;
    c->setText(entrada(cidades, cidadeSelecionado));
    // The field is as wide as its text, within the screen; the arrow follows it.
    const double texto = QFontMetricsF(c->campo()->font()).horizontalAdvance(c->text());
    // At least 1 and never closer than 40 to the right edge. A text 120 wide gives a field of 124
    // where there is room, and the arrow then sits at x + 136.
    const double largura = std::max(1.0, std::min(texto + 4, Main::fullW - c->x() - 40));
    c->campo()->setFixedWidth(qMax(1, qRound(largura)));
    c->resize(c->campo()->size());
    campos->setaCidadeMC->setX(c->x() + largura + 12);
    // Puts the start of the name in view when it is longer than the field.
    c->campo()->setCursorPosition(0);
}

void Login::setarUsuario()
{
    if (!campos)
        return;
    CampoTexto *c = campos->usuario;
    c->setText(entrada(usuarios, usuarioSelecionado));
    // The label is centred; its arrow comes right after it.
    const double texto = QFontMetricsF(c->campo()->font()).horizontalAdvance(c->text());
    // The arrow is placed from the text's real width, not the field's: a field at x 100 and 200
    // wide has its centre at 200, so a text 80 wide puts the arrow at 200 + 40 + 12 = 252.
    const double centro = c->x() + c->campo()->width() / 2.0;
    campos->usuariosSeta->setPos(centro + texto / 2 + 12,
                                 c->y() + (c->campo()->height() - campos->usuariosSeta->height()) / 2);
}

void Login::setarCalcado()
{
    if (campos)
        campos->calcado->setText(entrada(calcado, calcadoSelecionado));
}

void Login::setarManequim()
{
    if (campos)
        campos->manequim->setText(entrada(manequim, manequimSelecionado));
}

void Login::setarMes()
{
    if (campos)
        campos->mes->setText(entrada(meses, mesSelecionado));
}

void Login::setarAno()
{
    if (campos)
        campos->ano->setText(ano(anos, anoSelecionado));
}

void Login::setarDiaNasc()
{
    if (campos)
        campos->diaNasc->setText(entrada(dias, diaNascSelecionado));
}

void Login::setarMesNasc()
{
    if (campos)
        campos->mesNasc->setText(entrada(meses, mesNascSelecionado));
}

void Login::setarAnoNasc()
{
    if (campos)
        campos->anoNasc->setText(ano(anosNasc, anoNascSelecionado));
}

void Login::buscarCidadeArquivo()
{
    // Emptied first, so an unreadable file leaves no cities rather than those of another state.
    // The file is named after the state code, "SP" giving "arquivos/cidades/SP.txt".
    // cidadeSelecionado is not touched: the caller must set it to fit the new list.
    cidades.clear();
    if (estadoSelecionado < 0 || estadoSelecionado >= estados.size())
        return;
    const QString arquivo = QStringLiteral("arquivos/cidades/%1.txt").arg(estados.at(estadoSelecionado));
    const LocalFiles::Texto lido = LocalFiles::ler(arquivo, false);
    if (!lido.isOk()) {
        qCWarning(logConta).noquote() << "cadastro: lista de cidades ilegível ou ausente:" << arquivo;
        return;
    }
    cidades = LeitoresCadastro::lerCidades(lido.texto);
}

// ---- Value-to-index lookups ------------------------------------------------------------

namespace {
int indiceExato(const QStringList &lista, const QString &valor)
{
    // Exact match, with the first entry as the answer for anything unknown: among the months "03"
    // gives 2, but "3" gives 0. A caller that must tell "unknown" from "first" has to check
    // beforehand, as onOK does for the state.
    const qsizetype i = lista.indexOf(valor);
    return i < 0 ? 0 : int(i);
}
int indiceAno(const QList<int> &lista, const QString &valor)
{
    // Compares as numbers, so blanks around the year do not matter. Text that is no number and a
    // year outside the list both give 0, the first year listed.
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    const qsizetype i = lista.indexOf(n);
    return i < 0 ? 0 : int(i);
}
} // namespace

int Login::buscarEstado(const QString &uf) const { return indiceExato(estados, uf); }
int Login::buscarUsuario(const QString &codigo) const { return indiceExato(usuariosCodigo, codigo); }
int Login::buscarCalcado(const QString &valor) const { return indiceExato(calcado, valor); }
int Login::buscarManequim(const QString &valor) const { return indiceExato(manequim, valor); }
int Login::buscarMes(const QString &valor) const { return indiceExato(meses, valor); }
int Login::buscarDia(const QString &valor) const { return indiceExato(dias, valor); }
int Login::buscarAno(const QString &valor) const { return indiceAno(anos, valor); }
int Login::buscarAnoNasc(const QString &valor) const { return indiceAno(anosNasc, valor); }

int Login::buscarCidade(const QString &nome, bool retornaNegativo) const
{
    // With retornaNegativo the caller can tell "not in the list" (-1) from the first city (0).
    // Upper and lower case count as equal, but accents do not: only the case is ignored. The
    // search runs over the list of the state loaded last.
    const int nenhum = retornaNegativo ? -1 : 0;
    if (nome.isEmpty())
        return nenhum;
    for (int i = 0; i < cidades.size(); ++i) {
        if (cidades.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return nenhum;
}

// ---- Postal-code lookup ------------------------------------------------------------------

void Login::onCepFocusOut()
{
    if (!campos)
        return;
    // The hyphen is optional: "12345-678" and "12345678" both give the 8 characters needed. A
    // shorter or longer code starts no request and leaves the address as it is.
    const QString codigo = semCaracteres(campos->cep->text(), QStringLiteral("-"));
    if (codigo.size() != 8)
        return;
    // Only digits go into the service's address (the field may have been filled by a reply).
    for (const QChar c : codigo) {
        if (c < u'0' || c > u'9')
            return;
    }
    // Stops listening to the previous lookup before a new one starts, so at most one outcome can
    // reach the form.
    limparServicoLogin();
    Servico *s = Servico::getInstance();
    s->executar(Enderecos::cep() + QStringLiteral("ws/") + codigo + QStringLiteral("/json/"), OPERACAO_CEP,
                Servico::Mensagem(QString()), false, false);
    // Only this lookup's own outcome is taken: a reply to an earlier code, still out under
    // the same tag, would fill the address of a code no longer in the field.
    RequisicaoCustom *pedido = s->loader.data();
    // No request object means there is no outcome to wait for, so `servico` stays null and the
    // user fills in the address by hand.
    if (!pedido)
        return;
    servico = s;
    m_ouvinteCep = connect(pedido, &RequisicaoCustom::encerrada, m_contexto, [this](const ServicoEvent &e) {
        if (e.type == ServicoEvent::OK)
            onOK(e);
        else if (e.type == ServicoEvent::NAO_ENCONTRADO)
            onNaoEncontrado(e);
        else if (e.type == ServicoEvent::NAO_AUTORIZADO)
            onNaoAutorizado(e);
        else if (e.type == ServicoEvent::ERRO)
            onErro(e);
    });
}

// Only stops listening; the request itself is not cancelled. Can be called with no lookup pending,
// and each outcome handler calls it first, so one lookup is handled once.
void Login::limparServicoLogin()
{
    if (m_ouvinteCep)
        disconnect(m_ouvinteCep);
    m_ouvinteCep = {};
    servico = nullptr;
}

void Login::onOK(const ServicoEvent &e)
{
    if (e.operacao != OPERACAO_CEP)
        return;
    limparServicoLogin();
    if (!campos)
        return;
    const std::optional<EnderecoCep> endereco = LeitoresCadastro::lerRespostaCep(e.dados.value_or(QString()));
    if (!endereco) {
        qCWarning(logConta) << "cep: resposta que não é JSON";
        return;
    }
    // A state code outside the 27 changes nothing (not even to the first state).
    if (!estados.contains(endereco->uf)) {
        qCInfo(logConta) << "cep: estado desconhecido na resposta";
        return;
    }
    // The city can only be looked up once the new state's list is loaded, so the state and list
    // are changed first and kept here to be put back. A city missing from the list then leaves the
    // form as it was, with cidadeSelecionado still matching the restored list.
    const int estadoAnterior = estadoSelecionado;
    const QStringList cidadesAnteriores = cidades;
    estadoSelecionado = buscarEstado(endereco->uf);
    buscarCidadeArquivo();
    const int cidade = buscarCidade(endereco->localidade, true);
    if (cidade < 0) {
        qCInfo(logConta) << "cep: cidade fora da lista do estado";
        estadoSelecionado = estadoAnterior;
        cidades = cidadesAnteriores;
        return;
    }
    // From here on nothing can fail, so street, district, state and city change together. The
    // house number is not part of the reply and stays as typed.
    cidadeSelecionado = cidade;
    campos->rua->setText(endereco->logradouro);
    campos->bairro->setText(endereco->bairro);
    setarEstado();
    setarCidade();
}

// This and the two outcomes below leave the form unchanged and show no message: the lookup is only
// a help, and validation decides later whether the address is complete.
void Login::onNaoEncontrado(const ServicoEvent &e)
{
    if (e.operacao != OPERACAO_CEP)
        return;
    limparServicoLogin();
    qCInfo(logConta) << "cep: não encontrado";
}

void Login::onNaoAutorizado(const ServicoEvent &e)
{
    if (e.operacao != OPERACAO_CEP)
        return;
    limparServicoLogin();
    qCInfo(logConta) << "cep: não autorizado";
}

void Login::onErro(const ServicoEvent &e)
{
    if (e.operacao != OPERACAO_CEP)
        return;
    limparServicoLogin();
    qCInfo(logConta) << "cep: erro na consulta";
}

// ---- Text windows and the acceptance toggle ---------------------------------------------

void Login::abrirJanelaTexto(const QString &titulo, const QString &texto, const QString &rotuloBotao, int icone)
{
    // Closes a window already open, so there is never more than one. This comes before the cover
    // is shown, because closing may hide it.
    onTermoUsoOK();
    mostrarMascara();
    auto *j = adicionar(new TermoUso(TermoUso::OK, titulo, texto, {rotuloBotao}, false, -1, icone),
                        QStringLiteral("_termoUso"));
    j->setPos(0, 0);
    j->criarTexto();
    // Whatever event the window sends, the answer is to close it: these windows only inform.
    connect(j, &TermoUso::evento, m_contexto, [this](const TermoUsoEvent &) { onTermoUsoOK(); });
    termoUso = j;
    // Only the error box and the loading box lie above a text window.
    if (isErroAberto())
        trazerParaFrente(erro);
    if (loading)
        trazerParaFrente(loading);
}

// Shows the text as the terms load left it, without escaping it as onAvisoInicial does with its
// own.
void Login::onCadastroLer() { abrirJanelaTexto(T::TERMO_DE_USO, textoTermo, T::OK, -1); }

void Login::onAvisoInicial()
{
    // Seven lines: each line feed a line break of the window's HTML.
    QString html = textoAvisoCadastro.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    abrirJanelaTexto(T::AVISO, html, T::AVANCAR, TermoUso::EXCLAMACAO);
}

void Login::onAvisoUsuario()
{
    // value() gives an empty text for an index outside the list, where at() would stop a debug
    // build.
    abrirJanelaTexto(T::AVISO, textosAvisosUsuarios.value(usuarioSelecionado), T::OK, TermoUso::EXCLAMACAO);
}

void Login::onTermoUsoOK()
{
    if (!termoUso)
        return;
    TermoUso *j = termoUso;
    // Forgotten before it is taken apart, so a call coming back in here finds nothing to close.
    // Deletion waits for the event loop because this usually runs from the window's own signal.
    termoUso = nullptr;
    disconnect(j, nullptr, this, nullptr);
    disconnect(j, nullptr, m_contexto, nullptr);
    j->limpar();
    remover(j);
    j->deleteLater();
    // The cover is shared, so it is hidden only when neither the loading box, the error box nor a
    // pick-list still needs it.
    if (mascara && !loading && !isErroAberto() && !scrollBom)
        mascara->hide();
}

void Login::onCadastroLi()
{
    if (campos)
        campos->setAceito(!campos->isAceito());
}

// ---- Validation --------------------------------------------------------------------------

void Login::onCadastroGravar()
{
    // Checks run in a fixed order and stop at the first failure, so the user gets one message at a
    // time. Nothing is sent until all of them pass.
    if (!campos)
        return;
    const LoginCampos &f = *campos;
    const auto aparado = [](const CampoTexto *c) { return Utilidades::trim(c->text()); };

    // On iOS the mobile number, postal code, street, number, district, state and city are not
    // checked; name, CPF, e-mails, store chain, login and password are checked everywhere. In an
    // edit an empty password is accepted, but one that is typed still needs 5 characters: "abc" is
    // refused in both modes.
    std::optional<Falha> falha;
    if (!isNomeCompleto(aparado(f.nome)))
        falha = NOME_INVALIDO;
    else if (!Validator::validateCPF(f.cpf->text()))
        falha = CPF_INVALIDO;
    else if (!Utilidades::verificarEmail(f.email->text()) || !Utilidades::verificarEmail(f.email2->text()))
        falha = EMAIL_INVALIDO;
    else if (f.email->text() != f.email2->text())
        falha = EMAILS_INCOMPATIVEIS;
    else if (!Main::isIOS && aparado(f.celular).contains(QLatin1Char('X')))
        falha = CELULAR_INVALIDO;
    else if (!Main::isIOS && semCaracteres(f.celular->text(), QStringLiteral("()- ")).size() < 10)
        falha = CELULAR_INVALIDO;
    else if (!Main::isIOS && semCaracteres(f.cep->text(), QStringLiteral("-")).size() != 8)
        falha = CEP_INVALIDO;
    else if (!Main::isIOS && aparado(f.rua).isEmpty())
        falha = RUA_INVALIDA;
    else if (!Main::isIOS && aparado(f.numero).isEmpty())
        falha = NUMERO_INVALIDO;
    else if (!Main::isIOS && aparado(f.bairro).isEmpty())
        falha = BAIRRO_INVALIDO;
    else if (!Main::isIOS && estadoSelecionado < 0)
        falha = ESTADO_INVALIDO;
    else if (!Main::isIOS && cidadeSelecionado < 0)
        falha = CIDADE_INVALIDA;
    else if (aparado(f.rede).isEmpty())
        falha = REDE_INVALIDA;
    else if (aparado(f.login).size() < 5)
        falha = LOGIN_INVALIDO;
    else if (aparado(f.senha).size() < 5 && !(alterar && aparado(f.senha).isEmpty()))
        falha = SENHA_INVALIDA;

    if (falha) {
        // Kind 1 marks a validation message, so OK only closes the box and the form keeps
        // everything typed.
        erroCadastroCorrente = 1;
        abrirErro(falha->titulo, falha->texto, [this] { onErroCadastro(); });
        return;
    }
    // A new registration begins with verificarCPF, and its later steps follow from the replies; an
    // edit goes directly to enviarCadastro, without that check.
    colocarLoading(CADASTRANDO);
    if (alterar)
        enviarCadastro();
    else
        verificarCPF();
}

// The kind is reset before the box closes, so a later Back or OK is not taken as an answer to this
// message.
void Login::onErroCadastro()
{
    erroCadastroCorrente = 0;
    fecharErro();
}
