/*
 * Shows a form with a title field and a subject chooser, asks the server to create the
 * conversation and reports the outcome through `evento`. The constructor builds and places the
 * pieces; the first entry into a scene then queues `aoMostrar`, which focuses the field and arms
 * the listeners that live until `limpar`. `estagioCorrente` steers the rest: 0 is editing, 1 is
 * waiting for the server, and taps, Enter and the subject list are ignored outside 0. A creation
 * runs from `criarConversa` to `aoResponder`, which either sends the event or goes back to 0 with
 * an error. The subject list is a separate overlay, built on opening and torn down on a later turn
 * after the release that closes it.
 */
#include "support/NovaConversaWindow.h"

#include "account/Login.h"
#include "Componentes/ScrollVertical.h"
#include "data/Assunto.h"
#include "plataforma/Arte.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/Servico.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/ComboSimplesSlot.h"
#include "ui/Loading.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPen>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {
// Also the unit of the arithmetic in `configurarEstagio`, so the drawn width and the placing of
// the buttons change together.
constexpr double LARGURA_BOTAO = 150;
constexpr double ALTURA_CAMPO = 56;

// The drawn button sits at 0,0 inside its own group, so callers move, dim or disable the group as
// one piece.
MolduraExtended *botao(MolduraExtended *pai, const QString &nome, const QString &texto, ArteUi::EstiloBotao estilo)
{
    auto *m = pai->adicionar(new MolduraExtended(), nome);
    ArteUi::posicionarBotao(ArteUi::criarBotao(m, QStringLiteral("_area"), QStringLiteral("_rotulo"), texto, LARGURA_BOTAO, estilo),
                            0, 0);
    return m;
}
} // namespace

NovaConversaWindow::NovaConversaWindow()
{
    setObjectName(QStringLiteral("novaConversa"));
    const double w = Main::fullW;
    m_fundo = adicionar(Forma::arredondado(0, 0, w - 40, 400, 12, Tema::BRANCO), QStringLiteral("_fundo"));
    m_titulo = adicionar(ArteCatalogo::texto(QStringLiteral("NOVA CONVERSA"), 28, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    m_mensagemInicial = adicionar(ArteCatalogo::texto(textoMensagemInicial, 20, false, Tema::TEXTO),
                                  QStringLiteral("_mensagemInicial"));
    // Added before the input, so that the frame is drawn behind the text.
    m_nomeFundo = adicionar(Forma::arredondado(0, 0, (w - 40) * 0.75, ALTURA_CAMPO, 6, Tema::BRANCO), QStringLiteral("_nomeFundo"));
    m_nomeFundo->setCaneta(QPen(Tema::CINZA_LINHA, 2));
    ArteUi::semToque(m_nomeFundo);
    m_nome = new CampoTexto((w - 40) * 0.75, ALTURA_CAMPO, this);
    m_nome->setObjectName(QStringLiteral("_nome"));
    m_nome->setMaxChars(100);
    m_nome->setText(nomePadrao);
    m_comboFundoMC = adicionar(Forma::arredondado(0, 0, (w - 40) * 0.75, ALTURA_CAMPO, 6, Tema::AZUL_SUAVE),
                               QStringLiteral("_comboFundoMC"));
    m_comboTXT = adicionar(ArteCatalogo::texto(QString(), 22, true, Tema::AZUL_MARINHO), QStringLiteral("_comboTXT"));
    QPainterPath seta;
    seta.moveTo(0, 0);
    seta.lineTo(9, 10);
    seta.lineTo(18, 0);
    m_setaComboMC = adicionar(ArteCatalogo::icone(seta, Tema::AZUL_MARINHO, 3), QStringLiteral("_setaComboMC"));
    m_comboBTN = adicionar(new MolduraExtended(), QStringLiteral("_comboBTN"));
    // An almost invisible fill (alpha 1 of 255) over the whole field. It is what takes the tap,
    // since the background, label and arrow are made deaf to touches below.
    m_comboBTN->adicionar(Forma::retangulo(0, 0, (w - 40) * 0.75, ALTURA_CAMPO, QColor(255, 255, 255, 1)));
    m_mensagem = adicionar(ArteCatalogo::texto(QString(), 22, true, Tema::AZUL_MARINHO), QStringLiteral("_mensagem"));
    m_mensagemErro = adicionar(ArteCatalogo::texto(QString(), 20, true, Tema::ALERTA), QStringLiteral("_mensagemErro"));
    m_ok = botao(this, QStringLiteral("_ok"), QStringLiteral("OK"), ArteUi::EstiloBotao::Principal);
    m_cancelar = botao(this, QStringLiteral("_cancelar"), QStringLiteral("CANCELAR"), ArteUi::EstiloBotao::Secundario);
    m_loading = adicionar(new Loading(QString(), false), QStringLiteral("_loading"));
    m_mascara = adicionar(Forma::retangulo(0, 0, w, Main::fullH, Tema::MASCARA), QStringLiteral("_mascara"));
    m_mascara->setVisible(false);
    for (QGraphicsObject *o : {static_cast<QGraphicsObject *>(m_titulo), static_cast<QGraphicsObject *>(m_mensagemInicial),
                               static_cast<QGraphicsObject *>(m_comboFundoMC), static_cast<QGraphicsObject *>(m_comboTXT),
                               m_setaComboMC, static_cast<QGraphicsObject *>(m_mensagem),
                               static_cast<QGraphicsObject *>(m_mensagemErro), static_cast<QGraphicsObject *>(m_loading)})
        ArteUi::semToque(o);

    // Matches `estadoSelecionado`, which starts at 0. With an empty catalogue the id stays 0, but
    // `isOkAtivo` and `aoEnter` then refuse, so that 0 is not sent.
    if (!App::assuntos.empty())
        idSelecionado = App::assuntos.front().id;
    else
        qCWarning(logSuporte) << "nova conversa: nenhum assunto no catálogo";
    mostrarAssunto();

    // Connected after the placeholder was written: `aoAlterarNome` strips that very text, so an
    // earlier connection could empty the field during construction.
    connect(m_nome, &CampoTexto::alterado, this, &NovaConversaWindow::aoAlterarNome);
    connect(m_nome, &CampoTexto::enter, this, &NovaConversaWindow::aoEnter);
    if (Roteador *r = Roteador::atual()) {
        r->ouvir(m_comboBTN, Roteador::CLICK, this, [this](EventoToque &) { abrirBomSimples(); });
        // The tap rule runs on the user's press, before the field places its caret: the
        // field already has the focus (given when shown), so no focus-in would come.
        r->ouvir(m_nome, Roteador::MOUSE_DOWN, this, [this](EventoToque &) { aoTocarNome(); });
    }
    diagramar();
    configurarEstagio(0);
    updateOk();
}

// Listeners go first, so nothing can call into a half-destroyed dialog; the scroller is then shut
// down before the rows it shows are deleted. Deleting through an empty pointer does nothing, so a
// closed list needs no special case.
NovaConversaWindow::~NovaConversaWindow()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    desligarPedido();
    if (m_scrollBom)
        m_scrollBom->destroy();
    delete holderBom.data();
}

QVariant NovaConversaWindow::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    // Reacts to the first entry into a scene; `scene()` is null when the dialog is being taken
    // out. The call is queued so that focus and listeners are set up after Qt has finished the
    // scene change, and Qt drops it if the dialog is deleted before then.
    if (mudanca == ItemSceneHasChanged && scene() && !m_mostrado) {
        m_mostrado = true;
        QMetaObject::invokeMethod(this, &NovaConversaWindow::aoMostrar, Qt::QueuedConnection);
    }
    return MolduraExtended::itemChange(mudanca, valor);
}

void NovaConversaWindow::aoMostrar()
{
    diagramar();
    // Not the user's tap: the placeholder stays until typing.
    m_nome->focar();
    // Caret at the end, so that typed letters follow the placeholder and `aoAlterarNome` can cut
    // it away whole.
    m_nome->campo()->setCursorPosition(int(m_nome->text().size()));
    // The listeners below are tied to this object, so replacing it drops an earlier set instead of
    // doubling it, and `limpar` can detach them by deleting it.
    delete m_contexto.data();
    m_contexto = new QObject(this);
    if (Roteador *r = Roteador::atual()) {
        r->ouvir(m_ok, Roteador::CLICK, m_contexto, [this](EventoToque &) { onOk(); });
        r->ouvir(m_cancelar, Roteador::CLICK, m_contexto, [this](EventoToque &) { onCancelar(); });
        r->ouvirPalco(Roteador::MOUSE_UP, m_contexto, [this](EventoToque &e) { aoSoltarNoPalco(e); });
    }
    // The soft keyboard's closing; on the desktop, where there is none, the field's focus-out.
    connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, m_contexto, [this] {
        if (!QGuiApplication::inputMethod()->isVisible())
            aoFecharTeclado();
    });
    connect(m_nome, &CampoTexto::focoSaiu, m_contexto, [this] { aoFecharTeclado(); });
    m_okArmado = true;
    if (estagioCorrente == 0)
        configurarEstagio(0);
    updateOk();
}

// Stacks the pieces from top to bottom, each position derived from the one above, so the order of
// the steps matters. With a `fullW` of 640, `w` is 600, the fields are 450 wide and start at x 75.
void NovaConversaWindow::diagramar()
{
    const double w = Main::fullW - 40;
    const double campo = w * 0.75;
    const double x = (w - campo) / 2;
    m_titulo->setPos((w - m_titulo->boundingRect().width()) / 2, 20);
    // The width is set before the height is read below: the wrapped text decides where the title
    // field starts.
    m_mensagemInicial->setLarguraTexto(campo);
    m_mensagemInicial->setAlinhamento(Qt::AlignHCenter);
    m_mensagemInicial->setPos(x, 70);
    const double yNome = m_mensagemInicial->y() + m_mensagemInicial->boundingRect().height() + 20;
    m_nome->setPos(x, yNome);
    m_nomeFundo->setPos(x, yNome);
    const double yCombo = yNome + ALTURA_CAMPO + 20;
    m_comboFundoMC->setPos(x, yCombo);
    m_comboBTN->setPos(x, yCombo);
    // Needs the new position of the subject field, from which it centres the label and the arrow.
    mostrarAssunto();
    const double yBotoes = yCombo + ALTURA_CAMPO + 30;
    m_ok->setY(yBotoes);
    m_cancelar->setY(yBotoes);
    m_mensagem->setLarguraTexto(w - 20);
    m_mensagem->setAlinhamento(Qt::AlignHCenter);
    // Shares the place of the title field, because `configurarEstagio` shows one or the other.
    m_mensagem->setPos(10, yNome);
    m_loading->setPos((w - m_loading->width()) / 2, yNome + 50);
    m_mensagemErro->setLarguraTexto(w - 20);
    m_mensagemErro->setAlinhamento(Qt::AlignHCenter);
    m_mensagemErro->setPos(10, yBotoes + Tema::ALTURA_BOTAO + 12);
    // Sized last, since the card ends 50 below the top of the error line, the lowest piece.
    ArteUi::redimensionar(m_fundo, w, m_mensagemErro->y() + 50, 12);
}

// Writes the chosen subject's name and centres it in the field, with the arrow beside it. An index
// outside the catalogue gives an empty label.
void NovaConversaWindow::mostrarAssunto()
{
    const int i = estadoSelecionado;
    const QString nome = i >= 0 && std::size_t(i) < App::assuntos.size() ? App::assuntos[std::size_t(i)].nome : QString();
    m_comboTXT->setText(nome);
    // The width is measured again for each name; 20 spare units keep the text from wrapping.
    const double largura = ArteUi::larguraNatural(m_comboTXT) + 20;
    m_comboTXT->setLarguraTexto(largura);
    m_comboTXT->setAlinhamento(Qt::AlignHCenter);
    const QRectF f = m_comboFundoMC->caminho().boundingRect();
    const double xCampo = m_comboFundoMC->x();
    const double yCampo = m_comboFundoMC->y();
    const QRectF t = m_comboTXT->boundingRect();
    m_comboTXT->setPos(xCampo + (f.width() - t.width()) / 2, yCampo + (f.height() - t.height()) / 2);
    const QRectF s = m_setaComboMC->boundingRect();
    // For a field 450 wide at x 75 and a text box of 200, the text starts at 75 + 125 = 200 and
    // the arrow at 410.
    m_setaComboMC->setPos(m_comboTXT->x() + t.width() + 10, yCampo + (f.height() - s.height()) / 2);
}

// ---- The title field -----------------------------------------------------------------------

void NovaConversaWindow::aplicarRegraVazia()
{
    // A title of nothing but spaces counts as blank. The capitals matter: `aoAlterarNome` removes
    // `nomePadrao` by exact case, so the text put here is left alone by it, while the other checks
    // compare without case and still know it as the placeholder.
    if (Utilidades::trim(m_nome->text()).isEmpty())
        m_nome->setText(nomePadrao.toUpper());
}

// Wants a subject to choose from and more than 3 characters once trimmed: "abc" is refused, "abcd"
// accepted. The placeholder is long enough to pass the length test, so it is ruled out by name, in
// either case.
bool NovaConversaWindow::isOkAtivo() const
{
    if (App::assuntos.empty())
        return false;
    const QString t = Utilidades::trim(m_nome->text());
    return t.compare(nomePadrao, Qt::CaseInsensitive) != 0 && t.size() > 3;
}

// Nothing watches the conditions by itself, so code that changes the title or the stage has to
// call this afterwards. A disabled button is dimmed and deaf, its inner pieces included.
void NovaConversaWindow::updateOk()
{
    const bool ativo = isOkAtivo();
    m_ok->setOpacity(ativo ? 1 : 0.25);
    Roteador::setMouseEnabled(m_ok, ativo);
    Roteador::setMouseChildren(m_ok, ativo);
}

// Clears the placeholder for typing and leaves a real title alone. A blank field passes through
// the placeholder and ends up empty too. OK needs no second test after the clearing, because an
// empty title and the placeholder are both refused.
void NovaConversaWindow::aoTocarNome()
{
    if (estagioCorrente != 0)
        return;
    aplicarRegraVazia();
    updateOk();
    if (Utilidades::trim(m_nome->text()).compare(nomePadrao, Qt::CaseInsensitive) == 0)
        m_nome->setText(QString());
}

void NovaConversaWindow::aoAlterarNome()
{
    const QString texto = m_nome->text();
    // Typing a letter behind the placeholder yields the placeholder plus that letter; cutting the
    // placeholder out leaves just the letter. Writing the text may bring this method back in, and
    // that pass finds nothing more to cut.
    if (texto.contains(nomePadrao)) {
        QString limpo = texto;
        limpo.remove(nomePadrao);
        m_nome->setText(limpo);
    }
    updateOk();
}

// Enter does not go through the OK button, so the conditions are tested here. A blank field first
// becomes the placeholder, which the comparison then rejects.
void NovaConversaWindow::aoEnter()
{
    if (estagioCorrente != 0)
        return;
    aplicarRegraVazia();
    const QString texto = m_nome->text();
    if (texto.compare(nomePadrao, Qt::CaseInsensitive) != 0 && texto.size() > 3 && !App::assuntos.empty())
        criarConversa();
    updateOk();
}

// Reached both from the keyboard closing and from the field losing focus, often for the same
// gesture. Running twice is harmless: after the first pass the field is no longer blank.
void NovaConversaWindow::aoFecharTeclado()
{
    aplicarRegraVazia();
    updateOk();
}

void NovaConversaWindow::aoSoltarNoPalco(EventoToque &e)
{
    // The item hit may be a piece inside a field, so its ancestors are searched as well; a release
    // within a field changes nothing.
    for (QGraphicsItem *i = e.alvo; i; i = i->parentItem())
        if (dynamic_cast<CampoTexto *>(i))
            return;
    if (!m_nome->temFoco()) {
        m_nome->desfocar();
        aplicarRegraVazia();
        updateOk();
    }
}

// ---- Stages and the creation ---------------------------------------------------------------

void NovaConversaWindow::configurarEstagio(int estagio)
{
    // The one place that decides which pieces are seen in each stage. It leaves the title and the
    // subject untouched, so coming back to editing finds them as they were.
    estagioCorrente = estagio;
    const double w = Main::fullW - 40;
    const double centro = w / 2;
    const bool editando = estagio == 0;
    if (editando) {
        // With `w` 600 the centre is 300: CANCELAR covers 75 to 225 and OK 375 to 525, one button
        // width apart. While waiting, CANCELAR stands alone at 225.
        m_ok->setX(centro + LARGURA_BOTAO / 2);
        m_cancelar->setX(centro - 1.5 * LARGURA_BOTAO);
    } else {
        m_cancelar->setX(centro - LARGURA_BOTAO / 2);
    }
    m_ok->setVisible(editando);
    m_nome->setVisible(editando);
    m_nomeFundo->setVisible(editando);
    m_mensagemInicial->setVisible(editando);
    for (QGraphicsObject *o : {static_cast<QGraphicsObject *>(m_comboFundoMC), static_cast<QGraphicsObject *>(m_comboTXT),
                               m_setaComboMC, static_cast<QGraphicsObject *>(m_comboBTN)})
        o->setVisible(editando);
    m_loading->setVisible(!editando);
    m_mensagem->setVisible(!editando);
    // A stage change wipes the last error, so `aoResponder` has to show its own after calling
    // this.
    m_mensagemErro->setVisible(false);
}

void NovaConversaWindow::onOk()
{
    if (estagioCorrente != 0 || !isOkAtivo())
        return;
    criarConversa();
}

// Sends the title and the subject's id and waits for the answer. The stage turns to 1 before
// anything is sent, so a second Enter or tap stops at the check above it and one title is not sent
// twice.
void NovaConversaWindow::criarConversa()
{
    if (estagioCorrente != 0)
        return;
    m_mensagem->setText(CRIANDO);
    configurarEstagio(1);
    desligarPedido();
    // A new tag for each attempt of this dialog (operacaoCriarConversa1, then
    // operacaoCriarConversa2), so a late answer to a cancelled attempt is not taken for the
    // current one.
    const QString tag = QStringLiteral("operacaoCriarConversa%1").arg(++m_contadorPedidos);
    // Without a logged-in user the attempt ends as a connection failure, by the same path as a
    // server error. It is queued so that the caller finishes before the stage goes back.
    if (!Login::login) {
        QMetaObject::invokeMethod(this, [this] { aoResponder(false, QString()); }, Qt::QueuedConnection);
        return;
    }
    Variaveis v;
    v.adicionar(QStringLiteral("AppUsuarioId"), qint64(Login::login->id));
    v.adicionar(QStringLiteral("Nome"), m_nome->text());
    v.adicionar(QStringLiteral("AssuntoId"), qint64(idSelecionado));
    Servico *s = Servico::getInstance();
    s->executar(Enderecos::operacao(QStringLiteral("ticket_criar_conversa")), tag, v, true, false);
    // Attached after the request is started, so the answer must not be delivered before `executar`
    // returns.
    m_conexao = s->escutar(this, tag, [this](const ServicoEvent &e) {
        // Emptied before the answer is handled, so `isCriando` is already false when the owner
        // gets the event. A reply without data becomes an empty body, which `lerIdCriado` rejects.
        m_conexao = {};
        aoResponder(e.type == ServicoEvent::OK, e.dados.value_or(QString()));
    });
}

// Stops listening, without stopping the request itself: the server may still finish the creation.
// Calling it with nothing pending is fine.
void NovaConversaWindow::desligarPedido()
{
    if (m_conexao)
        QObject::disconnect(m_conexao);
    m_conexao = {};
}

std::optional<int> NovaConversaWindow::lerIdCriado(const QString &corpo)
{
    // A body that is not JSON gives a null document, which fails the object test below like an
    // array does.
    const QJsonDocument doc = QJsonDocument::fromJson(corpo.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonValue id = doc.object().value(QStringLiteral("Id"));
    if (id.isDouble()) {
        const double d = id.toDouble();
        // 12.0 passes and 12.5 does not. The range is tested before the cast, because converting a
        // double that does not fit in an int is undefined behaviour.
        if (d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(d);
    }
    // The pattern is stricter than `toInt`, which would also take a leading plus sign or spaces.
    static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]+$"));
    if (!id.isString() || !inteiro.match(id.toString()).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int n = id.toString().toInt(&ok);
    // "3000000000" matches the pattern but does not fit in an int, so `ok` is false and there is
    // no id.
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A successful reply without a usable id is treated like a failed one, since the owner could not
// open the conversation without it.
void NovaConversaWindow::aoResponder(bool ok, const QString &corpo)
{
    m_loading->setVisible(false);
    if (ok) {
        if (const std::optional<int> id = lerIdCriado(corpo)) {
            TicketEvent e(TicketEvent::OK, *id);
            e.texto = m_nome->text();
            e.idAssunto = idSelecionado;
            // The stage stays at 1, so the form cannot be sent again while the owner reacts.
            // Nothing touches the dialog after the event, as its receiver may take it down.
            emit evento(e);
            return;
        }
        qCDebug(logSuporte) << "nova conversa: resposta sem um Id inteiro";
    }
    // Back to editing with the title still in the field, ready for another try.
    configurarEstagio(0);
    updateOk();
    m_mensagemErro->setText(ERRO_CONEXAO);
    m_mensagemErro->setVisible(true);
}

void NovaConversaWindow::onCancelar()
{
    // The answer is cut off before the event goes out; otherwise an OK could follow the CANCELAR.
    if (estagioCorrente == 1) {
        desligarPedido();
        configurarEstagio(0);
    }
    emit evento(TicketEvent(TicketEvent::CANCELAR));
}

// Detaches the field, the stage listeners and a pending answer. It is one-way: `m_mostrado` stays
// true, so entering a scene again would not arm them anew. An open subject list is not closed here
// but in `limparBomSimples`.
void NovaConversaWindow::limpar()
{
    delete m_contexto.data();
    m_okArmado = false;
    disconnect(m_nome, nullptr, this, nullptr);
    if (Roteador *r = Roteador::atual())
        r->removerDoAlvo(m_nome);
    desligarPedido();
}

// ---- The subject pick-list -----------------------------------------------------------------

void NovaConversaWindow::abrirBomSimples()
{
    // `holderBom` doubles as the mark of an open list, so a second tap cannot build another over
    // it.
    if (estagioCorrente != 0 || holderBom || App::assuntos.empty())
        return;
    const double w = Main::fullW;
    const double h = Main::fullH;
    // Children are placed relative to the dialog, so its own offset is undone: at 20,100 the mask
    // goes to -20,-100.
    m_mascara->setPos(-x(), -y());
    m_mascara->setVisible(true);
    trazerParaFrente(m_mascara);

    holderBom = new MolduraExtended();
    holderBom->setObjectName(QStringLiteral("holderBom"));
    for (std::size_t i = 0; i < App::assuntos.size(); ++i) {
        auto *linha = new ComboSimplesSlot();
        linha->iniciar(App::assuntos[i].nome);
        // The name carries the row's index in the catalogue; `onSoltarBom` reads it back from
        // there.
        linha->setObjectName(QStringLiteral("link%1").arg(i));
        linha->setParentItem(holderBom);
        linha->setY(double(i) * ComboSimplesSlot::ALTURA);
    }
    // Added after the rows, to lie over them, and closed to the mouse, so that the release still
    // finds the row beneath.
    m_overBom = holderBom->adicionar(new Forma(), QStringLiteral("_overBom"));
    m_overBom->setPincel(Tema::DESTAQUE_TOQUE);
    m_overBom->setVisible(false);
    Roteador::setMouseEnabled(m_overBom, false);

    m_scrollBom = new ScrollVertical(-x(), h / 10);
    m_scrollBom->setObjectName(QStringLiteral("_scrollBom"));
    m_scrollBom->setParentItem(this);
    m_scrollBom->setPos(-x(), h / 10);
    m_scrollBom->criar(w, h * 0.8, holderBom, false, false);
    m_scrollBom->iniciar();

    delete m_contextoBom.data();
    m_contextoBom = new QObject(this);
    if (Roteador *r = Roteador::atual()) {
        r->ouvir(holderBom, Roteador::MOUSE_DOWN, m_contextoBom, [this](EventoToque &e) { onPressionarBom(e); });
        // Movement means the list is being dragged, so the highlight of the pressed row goes away.
        r->ouvir(holderBom, Roteador::MOUSE_MOVE, m_contextoBom, [this](EventoToque &) {
            if (m_overBom)
                m_overBom->setVisible(false);
        });
        r->ouvir(holderBom, Roteador::MOUSE_UP, m_contextoBom, [this](EventoToque &e) { onSoltarBom(e); });
    }
}

namespace {
// Climbs from the piece that was hit to the direct child of `holder` containing it. The result is
// null when the hit lies outside `holder` or on `holder` itself; it may also be a child that is no
// row, which is why callers check the name.
QGraphicsObject *linhaBom(QGraphicsItem *alvo, const QGraphicsItem *holder)
{
    for (QGraphicsItem *i = alvo; i; i = i->parentItem())
        if (i->parentItem() == holder)
            return i->toGraphicsObject();
    return nullptr;
}
} // namespace

void NovaConversaWindow::onPressionarBom(EventoToque &e)
{
    QGraphicsObject *linha = linhaBom(e.alvo, holderBom);
    if (!linha || !linha->objectName().startsWith(QLatin1String("link")) || !m_overBom)
        return;
    ArteUi::redimensionar(m_overBom, Main::fullW, ComboSimplesSlot::ALTURA);
    m_overBom->setPos(linha->pos());
    m_overBom->setVisible(true);
    // Kept so that the release can tell a tap from a drag.
    m_yPressaoBom = m_scrollBom ? m_scrollBom->getY() : 0;
}

void NovaConversaWindow::onSoltarBom(EventoToque &e)
{
    if (m_overBom)
        m_overBom->setVisible(false);
    QGraphicsObject *linha = linhaBom(e.alvo, holderBom);
    const double y = m_scrollBom ? m_scrollBom->getY() : 0;
    // A tap counts while the list has scrolled less than 10 since the press: from 0 to -6 selects,
    // from 0 to -25 does not.
    if (linha && linha->objectName().startsWith(QLatin1String("link")) && std::abs(y - m_yPressaoBom) < 10) {
        bool ok = false;
        // Skips the four letters of "link", so "link12" gives 12.
        const int i = linha->objectName().mid(4).toInt(&ok);
        if (ok && i >= 0 && std::size_t(i) < App::assuntos.size()) {
            // Index and id change together: the first drives the label, the second is what the
            // server receives.
            estadoSelecionado = i;
            idSelecionado = App::assuntos[std::size_t(i)].id;
            mostrarAssunto();
        }
    }
    // Closed once the release has been dispatched: the pick-list's pieces are still in use.
    QMetaObject::invokeMethod(this, &NovaConversaWindow::limparBomSimples, Qt::QueuedConnection);
}

void NovaConversaWindow::limparBomSimples()
{
    // The listeners go first, then the highlight, the scroller and at last the rows. The pointers
    // empty themselves as their objects die, which lets `abrirBomSimples` build a new list and
    // makes a second call harmless.
    delete m_contextoBom.data();
    delete m_overBom.data();
    if (m_scrollBom) {
        m_scrollBom->destroy();
        delete m_scrollBom.data();
    }
    delete holderBom.data();
    m_mascara->setVisible(false);
    Utilidades::limparMemoria();
}
