#include "support/NovaMensagemWindow.h"

#include "catalogue/ArteCatalogo.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "support/ConversaTela.h"
#include "support/TicketTela.h"
#include "ui/ArteUi.h"

#include <QPen>
#include <QPlainTextEdit>

namespace {
constexpr double LARGURA_BOTAO = 150;
constexpr double ALTURA_CAMPO = 220;

MolduraExtended *botao(MolduraExtended *pai, const QString &nome, const QString &texto, ArteUi::EstiloBotao estilo)
{
    auto *m = pai->adicionar(new MolduraExtended(), nome);
    ArteUi::posicionarBotao(ArteUi::criarBotao(m, QStringLiteral("_area"), QStringLiteral("_rotulo"), texto, LARGURA_BOTAO, estilo),
                            0, 0);
    return m;
}
} // namespace

CampoTextoMultilinha::CampoTextoMultilinha(double largura, double altura, QGraphicsItem *pai)
    : QGraphicsProxyWidget(pai)
    , m_campo(new QPlainTextEdit())
{
    m_campo->setFrameShape(QFrame::NoFrame);
    m_campo->setAttribute(Qt::WA_TranslucentBackground);
    m_campo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
    m_campo->setFont(Tema::fonte(22));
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

void CampoTextoMultilinha::desfocar()
{
    m_campo->clearFocus();
    clearFocus();
}

double NovaMensagemWindow::Main_largura() { return Main::fullW - 40; }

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
    const double yBotoes = 70 + ALTURA_CAMPO + 30;
    m_ok->setY(yBotoes);
    m_cancelar->setY(yBotoes);
    m_mensagem->setLarguraTexto(w - 20);
    m_mensagem->setAlinhamento(Qt::AlignHCenter);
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
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

QVariant NovaMensagemWindow::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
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
            for (QGraphicsItem *i = e.alvo; i; i = i->parentItem())
                if (i == m_nome)
                    return;
            if (!m_nome->campo()->hasFocus()) {
                m_nome->desfocar();
                testarOk();
            }
        });
    m_nome->setFocus();
    m_nome->campo()->setFocus();
}

bool NovaMensagemWindow::isOkAtivo() const { return Utilidades::trim(m_nome->text()).size() >= 2; }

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
        m_ok->setX(w / 2 + LARGURA_BOTAO / 2);
        m_cancelar->setX(w / 2 - 1.5 * LARGURA_BOTAO);
    } else {
        m_cancelar->setX(int(w - LARGURA_BOTAO) >> 1);
    }
    m_ok->setVisible(editando);
    m_nome->setVisible(editando);
    m_nomeFundo->setVisible(editando);
    m_mensagem->setVisible(!editando);
    m_loading->setVisible(!editando);
}

void NovaMensagemWindow::onOk()
{
    if (estagioCorrente != 0 || !isOkAtivo())
        return;
    m_mensagem->setText(ENVIANDO);
    configurarEstagio(1);
    if (!isAddedInArray) {
        isAddedInArray = true;
        Mensagem m;
        m.ticketConversaId = ConversaTela::conversa.id;
        m.texto = m_nome->text();
        m.proprietario = 0;
        m.dataCriacao = m.dataLeitura = QStringLiteral("");
        m.Foto1 = foto1;
        m.Foto2 = foto2;
        m.Foto3 = foto3;
        // Written before the event: a kill from here on loses nothing.
        TicketTela::mensagensNaoEnviadas.append(m);
        TicketTela::gravaNaoEnviadaXML();
    }
    emit evento(TicketEvent(TicketEvent::ENVIAR_MENSAGEM));
}

void NovaMensagemWindow::onCancelar()
{
    if (estagioCorrente == 1)
        configurarEstagio(0);
    emit evento(TicketEvent(TicketEvent::CANCELAR));
}

void NovaMensagemWindow::limpar()
{
    delete m_contexto.data();
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    disconnect(m_nome, nullptr, this, nullptr);
}
