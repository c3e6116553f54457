/*
 * Lets the user write a message with up to three photos, and queues it on disk before telling the
 * owner to send it. The text and slots can be edited in stage 0; OK moves to stage 1, stores the
 * photos and the message, then sends ENVIAR_MENSAGEM. A tap on a slot leads through a chooser to
 * the gallery or, once permission is granted, to the full-screen camera view, while deleting a
 * photo asks for confirmation first. These overlays are placed on the parent screen when there is
 * one, appear one at a time and are freed on a later turn, because they are often closed from
 * inside their own signals.
 */
#include "support/NovaMensagemWindow.h"

#include "account/JanelaEscolhaFoto.h"
#include "Componentes/SelectFile.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/FonteFoto.h"
#include "plataforma/Log.h"
#include "plataforma/Permissao.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "support/ConversaTela.h"
#include "support/FotoGrandeTela.h"
#include "support/Thumb.h"
#include "support/TicketTela.h"
#include "support/Uploader.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/JanelaOpcoes.h"
#include "ui/Mascara.h"

#include <QFile>
#include <QPen>
#include <QPlainTextEdit>

namespace {
constexpr double LARGURA_BOTAO = 150;
constexpr double ALTURA_CAMPO = 220;
constexpr double ESPACO_SLOTS = 15;

// Takes a covering piece off the stage and frees it on a later turn (it may be the one
// reporting right now).
template<typename T>
void descartar(QPointer<T> &p)
{
    if (!p)
        return;
    T *o = p;
    // Cleared before the object is detached, so the checks for an open overlay see it gone at once
    // although it is freed later.
    p = nullptr;
    Exibicao::desanexar(o);
    o->deleteLater();
}

MolduraExtended *botao(MolduraExtended *pai, const QString &nome, const QString &texto, ArteUi::EstiloBotao estilo)
{
    auto *m = pai->adicionar(new MolduraExtended(), nome);
    ArteUi::posicionarBotao(ArteUi::criarBotao(m, QStringLiteral("_area"), QStringLiteral("_rotulo"), texto, LARGURA_BOTAO, estilo),
                            0, 0);
    return m;
}
} // namespace

// Wraps a plain text editor so that it can live in the graphics scene. The editor is created
// without a parent, as `setWidget` requires, and belongs to the proxy from then on.
CampoTextoMultilinha::CampoTextoMultilinha(double largura, double altura, QGraphicsItem *pai)
    : QGraphicsProxyWidget(pai)
    , m_campo(new QPlainTextEdit())
{
    m_campo->setFrameShape(QFrame::NoFrame);
    // Together with the style sheet this leaves the editor without a background, so the frame
    // drawn behind it stays visible.
    m_campo->setAttribute(Qt::WA_TranslucentBackground);
    m_campo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
    m_campo->setFont(Tema::fonte(22));
    // Rounded to whole pixels and never below 1 in either direction.
    m_campo->setFixedSize(qMax(1, qRound(largura)), qMax(1, qRound(altura)));
    m_campo->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette p = m_campo->palette();
    p.setColor(QPalette::Text, Tema::TEXTO);
    m_campo->setPalette(p);
    setWidget(m_campo);
    connect(m_campo, &QPlainTextEdit::textChanged, this, &CampoTextoMultilinha::alterado);
}

QString CampoTextoMultilinha::text() const { return m_campo->toPlainText(); }
void CampoTextoMultilinha::setText(const QString &texto) { m_campo->setPlainText(texto); }

// Focus is held twice, by the editor and by the proxy in the scene, so both have to give it up.
void CampoTextoMultilinha::desfocar()
{
    m_campo->clearFocus();
    clearFocus();
}

// Shared by the constructor and `configurarEstagio`, so both work from the same card width: 600
// for a `fullW` of 640.
double NovaMensagemWindow::Main_largura() { return Main::fullW - 40; }

// Builds and places everything in one go, since no height depends on wrapped text. The slots must
// exist before `configurarEstagio` runs, because it shows or hides all three without checking for
// null.
NovaMensagemWindow::NovaMensagemWindow()
{
    setObjectName(QStringLiteral("novaMensagem"));
    _instance = this;
    const double w = Main_largura();
    m_fundo = adicionar(Forma::arredondado(0, 0, w, 400, 12, Tema::BRANCO), QStringLiteral("_fundo"));
    m_titulo = adicionar(ArteCatalogo::texto(QStringLiteral("NOVA MENSAGEM"), 28, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    m_nomeFundo = adicionar(Forma::arredondado(0, 0, w * 0.9, ALTURA_CAMPO, 6, Tema::BRANCO), QStringLiteral("_nomeFundo"));
    m_nomeFundo->setCaneta(QPen(Tema::CINZA_LINHA, 2));
    ArteUi::semToque(m_nomeFundo);
    m_nome = new CampoTextoMultilinha(w * 0.9, ALTURA_CAMPO, this);
    m_nome->setObjectName(QStringLiteral("_nome"));
    m_mensagem = adicionar(ArteCatalogo::texto(QString(), 22, true, Tema::AZUL_MARINHO), QStringLiteral("_mensagem"));
    m_ok = botao(this, QStringLiteral("_ok"), QStringLiteral("OK"), ArteUi::EstiloBotao::Principal);
    m_cancelar = botao(this, QStringLiteral("_cancelar"), QStringLiteral("CANCELAR"), ArteUi::EstiloBotao::Secundario);
    m_loading = adicionar(new Loading(QString(), false), QStringLiteral("_loading"));
    for (QGraphicsObject *o : {static_cast<QGraphicsObject *>(m_titulo), static_cast<QGraphicsObject *>(m_mensagem),
                               static_cast<QGraphicsObject *>(m_loading)})
        ArteUi::semToque(o);

    // Layout.
    m_titulo->setPos((w - m_titulo->boundingRect().width()) / 2, 20);
    const double x = (w - w * 0.9) / 2;
    m_nome->setPos(x, 70);
    m_nomeFundo->setPos(x, 70);
    // The slot row 18 below the input: three squares side by side, 15 apart.
    const double larguraCampo = w * 0.9;
    // With `w` 600 the input is 540 wide and starts at 30, so a side is (540 - 30) / 3 = 170. The
    // slots start at 30, 215 and 400, and the last ends at 570, flush with the input.
    const double lado = (larguraCampo - 2 * ESPACO_SLOTS) / 3;
    const double ySlots = 70 + ALTURA_CAMPO + 18;
    // Addresses of the three members, so that the loop can fill them by index.
    Thumb **espacos[] = {&thumb0, &thumb1, &thumb2};
    for (int i = 0; i < 3; ++i) {
        auto *t = adicionar(new Thumb(i), QStringLiteral("thumb%1").arg(i));
        // A slot is laid out at its own fixed size and scaled to the side, so its contents shrink
        // or grow with it.
        Exibicao::definirEscala(t, lado / Thumb::LADO);
        t->setPos(x + i * (lado + ESPACO_SLOTS), ySlots);
        connect(t, &Thumb::evento, this, [this](const MensagemEvent &e) {
            if (e.type == MensagemEvent::ABRIR_JANELA_FOTO)
                abrirJanelaFoto(e.clicado);
            else if (e.type == MensagemEvent::EXCLUIR_FOTO)
                pedirExclusao(e.clicado);
        });
        *espacos[i] = t;
    }
    // Follows from the slots: with a side of 170 they start at 308 and the buttons at 508.
    const double yBotoes = ySlots + lado + 30;
    m_ok->setY(yBotoes);
    m_cancelar->setY(yBotoes);
    m_mensagem->setLarguraTexto(w - 20);
    m_mensagem->setAlinhamento(Qt::AlignHCenter);
    // Lies over the input's area, like the loading animation, because the input is hidden while
    // these two are shown.
    m_mensagem->setPos(10, 90);
    m_loading->setPos((w - m_loading->width()) / 2, 140);
    ArteUi::redimensionar(m_fundo, w, yBotoes + Tema::ALTURA_BOTAO + 30, 12);

    connect(m_nome, &CampoTextoMultilinha::alterado, this, &NovaMensagemWindow::testarOk);
    if (Roteador *r = Roteador::atual()) {
        r->ouvir(m_ok, Roteador::CLICK, this, [this](EventoToque &) { onOk(); });
        r->ouvir(m_cancelar, Roteador::CLICK, this, [this](EventoToque &) { onCancelar(); });
    }
    m_nome->setText(QString());
    configurarEstagio(0);
    testarOk();
}

NovaMensagemWindow::~NovaMensagemWindow()
{
    disconnect(m_permissao);
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    // The covering pieces live on the screen that holds the composer.
    delete m_janela.data();
    delete m_fotoGrande.data();
    delete m_opcoes.data();
    delete m_mascaraFoto.data();
}

QVariant NovaMensagemWindow::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    // Runs once, on the first entry into a scene, and is queued so that the focus is set after Qt
    // has completed the change.
    if (mudanca == ItemSceneHasChanged && scene() && !m_mostrado) {
        m_mostrado = true;
        QMetaObject::invokeMethod(this, &NovaMensagemWindow::aoMostrar, Qt::QueuedConnection);
    }
    return MolduraExtended::itemChange(mudanca, valor);
}

void NovaMensagemWindow::aoMostrar()
{
    delete m_contexto.data();
    m_contexto = new QObject(this);
    // A release away from the input takes its focus away and tests OK again.
    if (Roteador *r = Roteador::atual())
        r->ouvirPalco(Roteador::MOUSE_UP, m_contexto, [this](EventoToque &e) {
            // The hit may be a piece inside the input, so its ancestors are searched too; releases
            // there leave the focus alone.
            for (QGraphicsItem *i = e.alvo; i; i = i->parentItem())
                if (i == m_nome)
                    return;
            if (!m_nome->campo()->hasFocus()) {
                m_nome->desfocar();
                testarOk();
            }
        });
    // The scene sends keys to the proxy and the proxy passes them to the editor, so both are given
    // the focus.
    m_nome->setFocus();
    m_nome->campo()->setFocus();
}

// Two characters after trimming are enough: "ok" passes, " a " does not. Photos do not count, so a
// message cannot consist of pictures alone.
bool NovaMensagemWindow::isOkAtivo() const { return Utilidades::trim(m_nome->text()).size() >= 2; }

// The editor's change signal brings every edit here, which keeps the button in step with the text.
// When refused, it is dimmed and its inner pieces are closed to the mouse too.
void NovaMensagemWindow::testarOk()
{
    const bool ativo = isOkAtivo();
    m_ok->setOpacity(ativo ? 1 : 0.25);
    Roteador::setMouseEnabled(m_ok, ativo);
    Roteador::setMouseChildren(m_ok, ativo);
}

void NovaMensagemWindow::configurarEstagio(int estagio)
{
    estagioCorrente = estagio;
    const double w = Main_largura();
    const bool editando = estagio == 0;
    if (editando) {
        // For `w` 600, CANCELAR starts at 75 and OK at 375.
        m_ok->setX(w / 2 + LARGURA_BOTAO / 2);
        m_cancelar->setX(w / 2 - 1.5 * LARGURA_BOTAO);
    } else {
        // Halving as an integer keeps the lone button on a whole pixel: 600 gives 225, and so does
        // 601.
        m_cancelar->setX(int(w - LARGURA_BOTAO) >> 1);
    }
    m_ok->setVisible(editando);
    m_nome->setVisible(editando);
    for (Thumb *t : {thumb0, thumb1, thumb2})
        t->setVisible(editando);
    m_nomeFundo->setVisible(editando);
    m_mensagem->setVisible(!editando);
    m_loading->setVisible(!editando);
}

void NovaMensagemWindow::onOk()
{
    // Tested again because the text or the stage may have changed since the button was last
    // updated.
    if (estagioCorrente != 0 || !isOkAtivo())
        return;
    m_mensagem->setText(ENVIANDO);
    configurarEstagio(1);
    // Going back to stage 0 and pressing OK again sends the event once more, but the flag keeps a
    // second copy of the message out of the queue.
    if (!isAddedInArray) {
        isAddedInArray = true;
        Mensagem m;
        // Taken from the conversation held by `ConversaTela`, which must therefore be set before
        // OK is pressed.
        m.ticketConversaId = ConversaTela::conversa.id;
        m.texto = m_nome->text();
        m.proprietario = 0;
        m.dataCriacao = m.dataLeitura = QStringLiteral("");
        m.Foto1 = foto1;
        m.Foto2 = foto2;
        m.Foto3 = foto3;
        // The photos first, slot 0 first, then the message: both files are written (each
        // atomically) before the event, so a kill from here on loses nothing.
        for (const QString &f : {foto1, foto2, foto3})
            if (!f.isEmpty())
                Uploader::gravarNoXML(f, 0);
        // The in-memory list is extended first, because the call after it writes that list to
        // disk.
        TicketTela::mensagensNaoEnviadas.append(m);
        TicketTela::gravaNaoEnviadaXML();
    }
    emit evento(TicketEvent(TicketEvent::ENVIAR_MENSAGEM));
}

// A message already queued by OK stays queued; only the form returns to editing before the owner
// is told.
void NovaMensagemWindow::onCancelar()
{
    if (estagioCorrente == 1)
        configurarEstagio(0);
    emit evento(TicketEvent(TicketEvent::CANCELAR));
}

// Closes the overlays, drops a pending gallery or permission answer and detaches the listeners.
// The buttons are armed only in the constructor, so the composer cannot be used again afterwards.
void NovaMensagemWindow::limpar()
{
    removerJanelaEscolhaFoto();
    onFecharFotoGrande();
    limparJanelaOpcoes();
    liberarGaleria();
    disconnect(m_permissao);
    for (Thumb *t : {thumb0, thumb1, thumb2})
        t->limpar();
    delete m_contexto.data();
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    disconnect(m_nome, nullptr, this, nullptr);
}

// ---- The photo slots ----------------------------------------------------------------------------

Thumb *NovaMensagemWindow::thumb(int i) const
{
    // The null for any other number is relied on by the callers as their test of a valid slot.
    switch (i) {
    case 0:
        return thumb0;
    case 1:
        return thumb1;
    case 2:
        return thumb2;
    default:
        return nullptr;
    }
}

// Gives a reference, so that the caller can change the name in place. A number other than 1 or 2
// lands on `foto1`, so the slot has to be checked with `thumb` beforehand.
QString &NovaMensagemWindow::campoFoto(int slot)
{
    if (slot == 1)
        return foto2;
    if (slot == 2)
        return foto3;
    return foto1;
}

// Overlays go on the parent, to cover its other pieces as well as the composer. Without a suitable
// parent they become children of the composer, and the code that places them then has to undo the
// composer's own offset.
MolduraExtended *NovaMensagemWindow::cobertura()
{
    if (auto *m = qobject_cast<MolduraExtended *>(parentObject()))
        return m;
    return this;
}

bool NovaMensagemWindow::isMascaraVisivel() const { return m_mascaraFoto && m_mascaraFoto->isVisible(); }

void NovaMensagemWindow::mostrarMascaraFoto()
{
    MolduraExtended *c = cobertura();
    // An existing mask is reused and just brought to the front. Callers show it before adding
    // their window, which is then raised above it.
    if (!m_mascaraFoto)
        m_mascaraFoto = c->adicionar(new Mascara(), QStringLiteral("_mascaraFoto"));
    // Over the full width, from the composer's top down.
    const QPointF topo = c == this ? QPointF(0, 0) : pos();
    // As a child of a composer at x 20 the mask goes to -20, reaching the screen's left edge; on
    // the parent it starts at 0 and at the composer's y.
    m_mascaraFoto->setPos(c == this ? -x() : 0, topo.y());
    m_mascaraFoto->setVisible(true);
    c->trazerParaFrente(m_mascaraFoto);
}

void NovaMensagemWindow::esconderMascaraFoto() { descartar(m_mascaraFoto); }

void NovaMensagemWindow::abrirJanelaFoto(int slot)
{
    // One overlay at a time, in stage 0 and for a real slot; `pedirExclusao` keeps the same rule.
    if (estagioCorrente != 0 || !thumb(slot) || m_janela || m_fotoGrande || m_opcoes)
        return;
    // Outlives the chooser: the gallery and camera steps read it after that window has closed.
    thumbSelecionado = slot;
    mostrarMascaraFoto();
    MolduraExtended *c = cobertura();
    // Camera, gallery and close: a composer's photo is deleted from its own slot.
    auto *j = c->adicionar(new JanelaEscolhaFoto(false), QStringLiteral("_janelaEscolhaFoto"));
    m_janela = j;
    // A twentieth of the screen's height below the composer's top. With a height of 1000 and the
    // composer at y 80, that is 130 on the parent, or 50 inside the composer.
    const double topo = (c == this ? 0 : y()) + 0.05 * Main::fullH;
    j->setPos(c == this ? j->x() - x() : j->x(), topo);
    c->trazerParaFrente(j);
    connect(j, &JanelaEscolhaFoto::evento, this, &NovaMensagemWindow::escolherFoto);
}

void NovaMensagemWindow::removerJanelaEscolhaFoto()
{
    if (m_janela) {
        // Cut off first, so that nothing sent during its cleanup comes back here. This often runs
        // inside the chooser's own event, hence the deferred release.
        m_janela->disconnect(this);
        m_janela->limpar();
        descartar(m_janela);
    }
    esconderMascaraFoto();
}

void NovaMensagemWindow::escolherFoto(const MensagemEvent &e)
{
    if (e.type == MensagemEvent::FECHAR_JANELA_FOTO) {
        removerJanelaEscolhaFoto();
    } else if (e.type == MensagemEvent::ABRIR_GALERIA) {
        removerJanelaEscolhaFoto();
        // Drops a picker left from an earlier choice, so its late answer cannot change a slot.
        liberarGaleria();
        auto *g = new SelectFile(false, this);
        m_galeria = g;
        // Copied now, since `thumbSelecionado` may point to another slot by the time a photo is
        // picked.
        const int slot = thumbSelecionado;
        connect(g, &SelectFile::evento, this, [this, slot](const MensagemEvent &ev) {
            if (ev.type != MensagemEvent::LER_IMAGEM_FOTOGRAFADA)
                return;
            // A gallery photo always gets a new name: the slot's previous file stays.
            if (Thumb *t = thumb(slot)) {
                t->setFoto(ev.foto);
                t->configurar(ev.foto);
            }
        });
        connect(g, &SelectFile::generico, this, [this, g](const EventoGenerico &ev) {
            if (ev.type != EventoGenerico::COMPLETE && ev.type != EventoGenerico::CANCEL)
                qCDebug(logSuporte) << "compositor: a foto da galeria não pôde ser salva";
            // Any final notice ends the picker, success or not. The comparison keeps an older
            // picker from freeing a newer one.
            if (m_galeria == g)
                liberarGaleria();
        });
    } else if (e.type == MensagemEvent::ABRIR_FOTO) {
        removerJanelaEscolhaFoto();
        if (!CapturaCamera::isDisponivel()) {
            qCDebug(logSuporte) << "compositor: aparelho sem câmera";
            return;
        }
        // Forgets an earlier request, so that one answer cannot open the view twice.
        disconnect(m_permissao);
        m_permissao = connect(&Permissao::instancia(), &Permissao::respostaCamera, this, [this](bool concedida) {
            // Listens for a single answer: the permission object is shared, and later replies may
            // belong to other requests.
            disconnect(m_permissao);
            if (concedida)
                abrirFotoGrande();
            else
                qCDebug(logSuporte) << "compositor: permissão da câmera recusada";
        });
        // Asked only after the listener is in place, so that an immediate answer is not lost.
        Permissao::instancia().solicitarCamera();
    }
}

void NovaMensagemWindow::liberarGaleria()
{
    if (!m_galeria)
        return;
    SelectFile *g = m_galeria;
    // Emptied before the cleanup, so a nested call returns at once. The object itself is freed on
    // a later turn because it may be the one signalling.
    m_galeria = nullptr;
    g->disconnect(this);
    g->limpar();
    g->deleteLater();
}

void NovaMensagemWindow::abrirFotoGrande()
{
    Thumb *t = thumb(thumbSelecionado);
    // Checked again here, as the permission answer comes later and the composer may have moved on
    // to sending meanwhile.
    if (!t || m_fotoGrande || estagioCorrente != 0)
        return;
    MolduraExtended *c = cobertura();
    auto *v = c->adicionar(new FotoGrandeTela(t), QStringLiteral("_fotoGrande"));
    m_fotoGrande = v;
    // At the screen's top left.
    v->setPos(c == this ? -pos() : QPointF(0, 0));
    c->trazerParaFrente(v);
    connect(v, &FotoGrandeTela::evento, this, [this](const MensagemEvent &e) {
        if (e.type == MensagemEvent::FECHAR_FOTO_GRANDE)
            onFecharFotoGrande();
    });
}

void NovaMensagemWindow::onFecharFotoGrande()
{
    if (!m_fotoGrande)
        return;
    // Disconnected before `limpar`, so that a closing event sent by the view cannot lead back in
    // here.
    m_fotoGrande->disconnect(this);
    m_fotoGrande->limpar();
    descartar(m_fotoGrande);
}

void NovaMensagemWindow::pedirExclusao(int slot)
{
    if (estagioCorrente != 0 || !thumb(slot) || m_janela || m_fotoGrande || m_opcoes)
        return;
    m_slotExcluir = slot;
    mostrarMascaraFoto();
    MolduraExtended *c = cobertura();
    // The order of the labels sets the numbers reported: 0 is SIM, the only answer
    // `responderExclusao` acts on.
    auto *o = c->adicionar(new JanelaOpcoes(EXCLUIR_TITULO, EXCLUIR_TEXTO, {QStringLiteral("SIM"), QStringLiteral("NÃO")}),
                           QStringLiteral("_excluirFoto"));
    m_opcoes = o;
    o->centralizar();
    c->trazerParaFrente(o);
    connect(o, &JanelaOpcoes::evento, this, [this](const JanelaOpcoesEvent &e) {
        if (e.type == JanelaOpcoesEvent::CLICK)
            responderExclusao(e.clicado);
    });
}

void NovaMensagemWindow::responderExclusao(int clicado)
{
    // Read before the window is closed, because that resets the member to -1.
    const int slot = m_slotExcluir;
    limparJanelaOpcoes();
    if (clicado != 0)
        return;
    Thumb *t = thumb(slot);
    if (!t)
        return;
    QString &campo = campoFoto(slot);
    const QString nome = campo;
    if (!nome.isEmpty()) {
        // The upload is called off before the file goes, so the queue is not left pointing at a
        // photo that no longer exists.
        Uploader::cancelarEnvio(nome);
        // A name refused by `isNomeSimples` gives an empty path and no file is touched. Here, as
        // when the removal fails, the slot is emptied all the same.
        const QString caminho = Armazenamento::isNomeSimples(nome) ? Thumb::caminhoFoto(nome) : QString();
        if (!caminho.isEmpty() && QFile::exists(caminho) && !QFile::remove(caminho))
            qCWarning(logSuporte) << "compositor: não foi possível apagar a foto";
    }
    campo = QStringLiteral("");
    // Cleared and started again, so the slot can take a new photo.
    t->limpar();
    t->iniciar();
}

void NovaMensagemWindow::limparJanelaOpcoes()
{
    // No slot is awaiting an answer any more; `thumb(-1)` is null, so a stray reply would delete
    // nothing.
    m_slotExcluir = -1;
    if (m_opcoes) {
        m_opcoes->disconnect(this);
        m_opcoes->limpar();
        descartar(m_opcoes);
    }
    esconderMascaraFoto();
}
