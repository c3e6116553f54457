/*
 * Builds the registration form as one column of labelled boxes and keeps its small state: whether
 * the terms are accepted, the submit caption and the phone's placeholder. The constructor lays the
 * rows from top to bottom with a running y; entrada and seletor draw a box with its field, and
 * rotulo centres the label above it. The background gets its real height once the last row has
 * moved y, and the cover for edit mode is made after the rows it must lie over. limpar undoes the
 * phone's mask and focus handlers, and the destructor calls it too.
 */
#include "account/LoginCampos.h"

#include "account/FotoGrandeBolaTela.h"
#include "account/FotoUsuarioMC.h"
#include "account/JanelaEscolhaFoto.h"
#include "account/MascaraText.h"
#include "account/RegistroCadastro.h"
#include "account/ThumbRedondo.h"
#include "plataforma/Arte.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"

#include <QLineEdit>

namespace {

// Layout, in design units.
constexpr double MARGEM = 20;        // inputs start here and end this far from the right edge
constexpr double ALTURA_ROTULO = 32;
constexpr double ALTURA_CAMPO = 60;
// Distance from one label to the next: 32 + 60 + 22 = 114, which leaves 22 units between a box and
// the label below it.
constexpr double PASSO = ALTURA_ROTULO + ALTURA_CAMPO + 22;
constexpr double LADO_SETA = 30;
constexpr double ESPACO_SELETORES = 12;

// What can be typed into each input.
const QString RESTRICAO_CPF = QStringLiteral("0-9.\\-");
// The escaped hyphen stands for the character itself; a bare one between two characters makes a
// range, as in A-Z.
const QString RESTRICAO_EMAIL = QStringLiteral("A-Za-z0-9@._\\-");
const QString RESTRICAO_LOGIN = QStringLiteral("A-Za-z0-9.\\-");
const QString RESTRICAO_SENHA = QStringLiteral("A-Za-z0-9\\-.");
const QString RESTRICAO_CEP = QStringLiteral("0-9\\-");
const QString RESTRICAO_CELULAR = QStringLiteral("0-9");

// A pick-list arrow: a small blue disc with a chevron pointing down.
MolduraExtended *setaAbaixo(double lado)
{
    // The turn is made about the centre so that the arrow stays inside its own square. About the
    // default origin, the top left corner, a 30-unit arrow would swing out to x from -30 to 0.
    auto *m = Icones::seta(lado);
    m->setTransformOriginPoint(lado / 2, lado / 2);
    m->setRotation(90);
    ArteUi::semToque(m);
    return m;
}

} // namespace

LoginCampos::LoginCampos()
{
    setObjectName(QStringLiteral("_campos"));
    // The row helpers lay out by m_largura, so it must be set before the first of them runs; at 0,
    // entrada would work out a box width of -40.
    m_largura = Main::fullW - 2 * 10;
    const double w = m_largura;

    // The height of 100 is provisional, since the real one is known only after the last row. Being
    // added first, the background is painted beneath the siblings that follow.
    fundo = adicionar(Forma::arredondado(0, 0, w, 100, Tema::RAIO_CAIXA, Tema::BRANCO), QStringLiteral("fundo"));
    titulos = adicionar(new MolduraExtended(), QStringLiteral("titulos"));
    ArteUi::semToque(titulos);

    double y = 24;
    fotoUsuarioMC = adicionar(new FotoUsuarioMC(), QStringLiteral("fotoUsuarioMC"));
    // The photo is placed by its centre, half a diameter below y, while y itself moves on by the
    // whole diameter plus 30.
    fotoUsuarioMC->setPos(w / 2, y + ThumbRedondo::DIAMETRO / 2);
    y += ThumbRedondo::DIAMETRO + 30;

    nome = entrada(QStringLiteral("nome"), QStringLiteral("Nome completo"), QString(), y);
    // topoTampa and baseTampa enclose the rows that the cover will hide, so only CPF and login may
    // stand between them. Two rows make 2 x 114 = 228; less 10, the cover is 218 high and ends 12
    // below the login box and 10 above the password label.
    const double topoTampa = y;
    cpf = entrada(QStringLiteral("cpf"), QStringLiteral("CPF"), RESTRICAO_CPF, y);
    login = entrada(QStringLiteral("login"), QStringLiteral("Login"), RESTRICAO_LOGIN, y);
    const double baseTampa = y;
    senha = entrada(QStringLiteral("senha"), QStringLiteral("Senha"), RESTRICAO_SENHA, y);
    senha->setDisplayAsPassword(true);
    email = entrada(QStringLiteral("email"), QStringLiteral("E-mail"), RESTRICAO_EMAIL, y);
    email2 = entrada(QStringLiteral("email2"), QStringLiteral("Confirme o e-mail"), RESTRICAO_EMAIL, y);
    celular = entrada(QStringLiteral("celular"), QStringLiteral("Celular com DDD"), RESTRICAO_CELULAR, y);
    rede = entrada(QStringLiteral("rede"), QStringLiteral("Rede em que trabalha"), QString(), y);
    cep = entrada(QStringLiteral("cep"), QStringLiteral("CEP"), RESTRICAO_CEP, y);
    rua = entrada(QStringLiteral("rua"), QStringLiteral("Endereço"), QString(), y);
    numero = entrada(QStringLiteral("numero"), QStringLiteral("Número"), QString(), y);
    complemento = entrada(QStringLiteral("complemento"), QStringLiteral("Complemento"), QString(), y);
    bairro = entrada(QStringLiteral("bairro"), QStringLiteral("Bairro"), QString(), y);

    // The kind of soft keyboard each input raises.
    for (CampoTexto *c : {cpf.data(), celular.data(), cep.data()})
        c->campo()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    for (CampoTexto *c : {email.data(), email2.data()})
        c->campo()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    // Asks the keyboard not to capitalise, predict or store what is typed here.
    for (CampoTexto *c : {login.data(), senha.data()})
        c->campo()->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    // entradas copies the pointers as they stand, so this loop has to follow the creation of the
    // inputs; one not yet made would be null here.
    for (CampoTexto *c : entradas())
        c->campo()->setAttribute(Qt::WA_InputMethodEnabled, true);

    // The pick-lists.
    rotulo(QStringLiteral("Estado"), y);
    // Unlike entrada, seletor takes the top of the box and leaves y alone, so the caller adds the
    // label's height and advances y itself.
    estado = seletor(QStringLiteral("estado"), QStringLiteral("estadoBTN"), 0, w, y + ALTURA_ROTULO, estadoBTN);
    y += PASSO;
    rotulo(QStringLiteral("Cidade"), y);
    cidade = seletor(QStringLiteral("cidade"), QStringLiteral("cidadeBTN"), 0, w, y + ALTURA_ROTULO, cidadeBTN);
    setaCidadeMC = adicionar(setaAbaixo(LADO_SETA), QStringLiteral("setaCidadeMC"));
    // The city arrow is a child of the form and not of the button, hence form coordinates: 12 past
    // the field's left edge and (60 - 30) / 2 = 15 below the top of the box.
    setaCidadeMC->setPos(cidade->x() + 12, y + ALTURA_ROTULO + (ALTURA_CAMPO - LADO_SETA) / 2);
    y += PASSO;
    rotulo(QStringLiteral("Perfil de usuário"), y);
    usuario = seletor(QStringLiteral("usuario"), QStringLiteral("usuarioBTN"), 0, w, y + ALTURA_ROTULO, usuarioBTN);
    usuario->setAlinhamento(Qt::AlignHCenter | Qt::AlignVCenter);
    usuariosSeta = adicionar(setaAbaixo(LADO_SETA), QStringLiteral("usuariosSeta"));
    y += PASSO;
    rotulo(QStringLiteral("Número do calçado"), y);
    calcado = seletor(QStringLiteral("calcado"), QStringLiteral("calcadoBTN"), 0, w, y + ALTURA_ROTULO, calcadoBTN);
    y += PASSO;
    rotulo(QStringLiteral("Manequim"), y);
    manequim = seletor(QStringLiteral("manequim"), QStringLiteral("manequimBTN"), 0, w, y + ALTURA_ROTULO, manequimBTN);
    y += PASSO;
    rotulo(QStringLiteral("Data de admissão (mês e ano)"), y);
    // With w = 700, each half is (700 - 12) / 2 = 344 and the year starts at 700 - 344 = 356, 12
    // after the month ends.
    const double meia = (w - ESPACO_SELETORES) / 2;
    mes = seletor(QStringLiteral("mes"), QStringLiteral("mesBTN"), 0, meia, y + ALTURA_ROTULO, mesBTN);
    ano = seletor(QStringLiteral("ano"), QStringLiteral("anoBTN"), w - meia, meia, y + ALTURA_ROTULO, anoBTN);
    y += PASSO;
    rotulo(QStringLiteral("Data de nascimento (dia, mês e ano)"), y);
    // With w = 702, each third is (702 - 24) / 3 = 226: the day ends at 226, the month runs from
    // 238 to 464 and the year starts at 476.
    const double terco = (w - 2 * ESPACO_SELETORES) / 3;
    diaNasc = seletor(QStringLiteral("diaNasc"), QStringLiteral("diaNascBTN"), 0, terco, y + ALTURA_ROTULO, diaNascBTN);
    mesNasc = seletor(QStringLiteral("mesNasc"), QStringLiteral("mesNascBTN"), terco + ESPACO_SELETORES, terco,
                      y + ALTURA_ROTULO, mesNascBTN);
    anoNasc = seletor(QStringLiteral("anoNasc"), QStringLiteral("anoNascBTN"), w - terco, terco, y + ALTURA_ROTULO,
                      anoNascBTN);
    y += PASSO + 10;

    // The terms of use: the button spans the background; its caption is centred and
    // takes no taps.
    lerBTN = adicionar(new MolduraExtended(), QStringLiteral("lerBTN"));
    // An alpha of 1 in 255 gives the button a filled area over the whole row that the eye does not
    // notice.
    Forma::retangulo(0, 0, w, 60, QColor(0, 0, 0, 1), lerBTN);
    lerBTN->setPos(0, y);
    Roteador::setMouseChildren(lerBTN, false);
    lerTXT = adicionar(new Texto(QStringLiteral("<u>Leia o termo de uso</u>"), Tema::fonte(Tema::TAMANHO_TEXTO),
                                 Tema::AZUL_ACAO),
                       QStringLiteral("lerTXT"));
    // The markup has to be set as HTML before the next line measures the text, or the centring
    // would use the wrong size.
    lerTXT->setHtmlText(QStringLiteral("<u>Leia o termo de uso</u>"));
    lerTXT->setPos((w - lerTXT->boundingRect().width()) / 2, y + (60 - lerTXT->boundingRect().height()) / 2);
    ArteUi::semToque(lerTXT);
    y += 70;

    // The acceptance row: a box, the mark inside it and the sentence, centred.
    liBTN = adicionar(new MolduraExtended(), QStringLiteral("liBTN"));
    Forma::retangulo(0, 0, w, 64, QColor(0, 0, 0, 1), liBTN);
    liMC = adicionar(new MolduraExtended(), QStringLiteral("liMC"));
    constexpr double caixa = 40;
    auto *quadrado = Forma::arredondado(0, 0, caixa, caixa, 6, Tema::BRANCO, liMC);
    quadrado->setCaneta(QPen(Tema::AZUL_ACAO, 2));
    aceitoMC = liMC->adicionar(Icones::certo(caixa, Tema::AZUL_ACAO), QStringLiteral("aceitoMC"));
    auto *frase = new Texto(QStringLiteral("Li e aceito o termo de uso"), Tema::fonte(Tema::TAMANHO_TEXTO),
                            Tema::TEXTO, liMC);
    frase->setPos(caixa + 14, (caixa - frase->boundingRect().height()) / 2);
    const double larguraLi = caixa + 14 + frase->boundingRect().width();
    liMC->setPos((w - larguraLi) / 2, y + (64 - caixa) / 2);
    // The drawn row lies over liBTN, so it must let taps through to the button beneath.
    ArteUi::semToque(liMC);
    liBTN->setPos(0, y);
    Roteador::setMouseChildren(liBTN, false);
    y += 84;

    // The submit button over its background.
    const double larguraBotao = w - 2 * MARGEM;
    fundoBotao = adicionar(new MolduraExtended(), QStringLiteral("fundoBotao"));
    Forma::arredondado(0, 0, larguraBotao, Tema::ALTURA_BOTAO + 8, Tema::RAIO_BOTAO, Tema::AZUL_ACAO, fundoBotao);
    m_tituloBotao = new Texto(QString(), Tema::fonte(Tema::TAMANHO_BOTAO + 2, true), Tema::BRANCO, fundoBotao);
    m_tituloBotao->setObjectName(QStringLiteral("_titulo"));
    fundoBotao->setPos((w - larguraBotao) / 2, y);
    ArteUi::semToque(fundoBotao);
    // Works on m_tituloBotao without a null test, so the caption has to exist by now.
    setTituloBotao(QStringLiteral("CADASTRAR"));
    botao = adicionar(new MolduraExtended(), QStringLiteral("botao"));
    Forma::retangulo(0, 0, larguraBotao, Tema::ALTURA_BOTAO + 8, QColor(0, 0, 0, 1), botao);
    botao->setPos((w - larguraBotao) / 2, y);
    Roteador::setMouseChildren(botao, false);
    y += Tema::ALTURA_BOTAO + 8 + 40;

    ArteUi::redimensionar(fundo, w, y, Tema::RAIO_CAIXA);

    // Edit mode: the CPF and the login name cannot change; this lies over both and takes
    // their taps.
    tampa = adicionar(new MolduraExtended(), QStringLiteral("tampa"));
    Forma::retangulo(0, 0, w, baseTampa - topoTampa - 10, QColor(255, 255, 255, 150), tampa);
    auto *aviso = new Texto(QStringLiteral("CPF e login não podem ser alterados"), Tema::fonte(Tema::TAMANHO_TEXTO - 6),
                            Tema::CINZA_TEXTO, tampa);
    // Right-aligned in the gap above the CPF label, clear of the centred label itself.
    aviso->setPos(w - MARGEM - aviso->boundingRect().width(), -aviso->boundingRect().height() + 2);
    tampa->setPos(0, topoTampa);
    Roteador::setMouseChildren(tampa, false);

    // The starting state: no mark, no submit button, no cover piece, the phone's mask and
    // placeholder.
    setAceito(false);
    tampa->hide();
    m_mascara = new MascaraText(celular->campo(), MASCARA_CELULAR);
    // The mask keeps typed text within its 14 places; the placeholder is one longer.
    celular->setMaxChars(int(RegistroCadastro::PLACEHOLDER_CELULAR.size()));
    // The placeholder is real text in the field, so reading celular before anything is typed gives
    // the placeholder. The two handlers below take it out on focus and put it back if the field is
    // left empty.
    celular->setText(RegistroCadastro::PLACEHOLDER_CELULAR);
    m_focoCelular << connect(celular, &CampoTexto::focoEntrou, this, [this] {
        if (celular->text() == RegistroCadastro::PLACEHOLDER_CELULAR)
            celular->setText(QString());
    });
    m_focoCelular << connect(celular, &CampoTexto::focoSaiu, this, [this] {
        if (celular->text().isEmpty())
            celular->setText(RegistroCadastro::PLACEHOLDER_CELULAR);
    });
}

LoginCampos::~LoginCampos() { limpar(); }

// Can be called more than once: the connection list is emptied and the mask pointer reads null
// after the delete. The destructor runs it while the form's children still exist.
void LoginCampos::limpar()
{
    for (const QMetaObject::Connection &c : std::as_const(m_focoCelular))
        disconnect(c);
    m_focoCelular.clear();
    if (m_mascara) {
        m_mascara->limpar();
        delete m_mascara.data();
    }
}

// Centres by the measured width of the text. The labels hang on titulos, which stays at the form's
// origin, so y means the same here as in the rows.
void LoginCampos::rotulo(const QString &texto, double y)
{
    auto *t = new Texto(texto, Tema::fonte(Tema::TAMANHO_TEXTO - 4, true), Tema::CINZA_TEXTO, titulos);
    t->setPos((m_largura - t->boundingRect().width()) / 2, y);
    ArteUi::semToque(t);
}

// Takes y as the top of the label and moves it to the next row. With y = 200 the label is at 200,
// the box at 232 and the field at 238, inset 14 at the sides and 6 above and below; y returns as
// 314.
CampoTexto *LoginCampos::entrada(const QString &nomeCampo, const QString &rotuloCampo, const QString &restricao,
                                 double &y)
{
    rotulo(rotuloCampo, y);
    const double largura = m_largura - 2 * MARGEM;
    auto *caixa = adicionar(Forma::arredondado(MARGEM, y + ALTURA_ROTULO, largura, ALTURA_CAMPO, Tema::RAIO_BOTAO,
                                               Tema::CINZA_FUNDO));
    ArteUi::semToque(caixa);
    auto *c = adicionar(new CampoTexto(largura - 28, ALTURA_CAMPO - 12), nomeCampo);
    c->setFonte(Tema::fonte(Tema::TAMANHO_TEXTO + 2));
    c->setPos(MARGEM + 14, y + ALTURA_ROTULO + 6);
    c->setRestrict(restricao);
    y += PASSO;
    return c;
}

// Makes the button first and lays a display-only field over it; the field lets taps through, so
// the button receives them. The button is handed back through botaoSeletor, the field as the
// result.
CampoTexto *LoginCampos::seletor(const QString &nomeCampo, const QString &nomeBotao, double x, double largura,
                                 double y, QPointer<MolduraExtended> &botaoSeletor)
{
    auto *b = adicionar(new MolduraExtended(), nomeBotao);
    auto *caixa = Forma::arredondado(0, 0, largura, ALTURA_CAMPO, Tema::RAIO_BOTAO, Tema::CINZA_FUNDO, b);
    caixa->setCaneta(QPen(Tema::CINZA_LINHA, 1.5));
    // These two lists get no arrow inside the button because the constructor adds theirs as
    // children of the form.
    if (nomeCampo != QLatin1String("cidade") && nomeCampo != QLatin1String("usuario")) {
        auto *s = setaAbaixo(LADO_SETA);
        s->setParentItem(b);
        s->setPos(largura - LADO_SETA - 12, (ALTURA_CAMPO - LADO_SETA) / 2);
    }
    b->setPos(x, y);
    Roteador::setMouseChildren(b, false);
    botaoSeletor = b;

    const bool seguido = nomeCampo == QLatin1String("cidade");
    // The width ends the text short of the arrow: for a box of 344 the field runs from 14 to 288
    // and the arrow starts at 302. The city field starts at a width of 10.
    const double larguraCampo = seguido ? 10 : largura - LADO_SETA - 40;
    auto *c = adicionar(new CampoTexto(larguraCampo, ALTURA_CAMPO - 12), nomeCampo);
    c->setFonte(Tema::fonte(Tema::TAMANHO_TEXTO + 2));
    c->setPos(x + 14, y + 6);
    // Both the inner line edit and its wrapper refuse focus, so that a pick-list field does not
    // raise the keyboard.
    c->campo()->setReadOnly(true);
    c->campo()->setFocusPolicy(Qt::NoFocus);
    c->setFocusPolicy(Qt::NoFocus);
    ArteUi::semToque(c);
    return c;
}

QList<CampoTexto *> LoginCampos::entradas() const
{
    return {nome, cpf, email, email2, celular, rede, login, senha, rua, numero, complemento, bairro, cep};
}

QList<CampoTexto *> LoginCampos::camposTexto() const
{
    QList<CampoTexto *> l = entradas();
    l << cidade;
    return l;
}

// Entry i here belongs to entry i of botoesSeletores, for example 1 is the city in both. A new
// pick-list has to go into both at the same place.
QList<CampoTexto *> LoginCampos::seletores() const
{
    return {estado, cidade, usuario, calcado, manequim, mes, ano, diaNasc, mesNasc, anoNasc};
}

QList<MolduraExtended *> LoginCampos::botoesSeletores() const
{
    return {estadoBTN, cidadeBTN, usuarioBTN, calcadoBTN, manequimBTN, mesBTN, anoBTN, diaNascBTN, mesNascBTN, anoNascBTN};
}

// Hiding botao is what stops the submit tap; the dimmed background stays in view. isAceito reads
// the stored flag because a Qt item's visibility also turns false when a parent is hidden.
void LoginCampos::setAceito(bool aceito)
{
    m_aceito = aceito;
    aceitoMC->setVisible(aceito);
    botao->setVisible(aceito);
    fundoBotao->setOpacity(aceito ? 1 : 0.3);
}

bool LoginCampos::isAceito() const { return m_aceito; }

// The caption is measured again after each change, since its position depends on its width. The
// sizes must match the box drawn in the constructor: with m_largura = 700 the box is 660 wide, and
// a caption of 200 starts at 230.
void LoginCampos::setTituloBotao(const QString &titulo)
{
    m_tituloBotao->setText(titulo);
    const QRectF r = m_tituloBotao->boundingRect();
    m_tituloBotao->setPos((m_largura - 2 * MARGEM - r.width()) / 2, (Tema::ALTURA_BOTAO + 8 - r.height()) / 2);
}

QString LoginCampos::tituloBotao() const { return m_tituloBotao->text(); }
