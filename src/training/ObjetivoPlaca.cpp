/*
 * Runs the announcement card as a cycle: show fills it and starts two delays, iniciarFadeIn makes
 * it appear, and finalizar hides it and calls show for the next waiting record. isAnimando holds
 * the cycle together: while it is true show only queues, and when it is false finalizar does
 * nothing. The animation pointers and the tap's id are kept so that finalizar can end the cycle at
 * whatever stage it has reached.
 */
#include "training/ObjetivoPlaca.h"

#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "training/SomObjetivo.h"
#include "training/ThumbObjetivo.h"
#include "ui/LeitorImagem.h"

#include <QFont>
#include <QTextDocument>

namespace {
Texto *cabecalho(const QString &texto, QGraphicsItem *pai)
{
    QFont f(Tema::FAMILIA);
    f.setPixelSize(34);
    f.setBold(true);
    auto *t = new Texto(texto, f, Tema::AZUL_MARINHO, pai);
    t->setLarguraTexto(ObjetivoPlaca::LARGURA - 40);
    t->setAlinhamento(Qt::AlignHCenter);
    t->setPos(20, 40);
    return t;
}
} // namespace

ObjetivoPlaca::ObjetivoPlaca()
{
    setObjectName(QStringLiteral("objetivoPlaca"));
    m_fundo = adicionar(Forma::arredondado(0, 0, LARGURA, ALTURA, Tema::RAIO_CAIXA, Tema::BRANCO), QStringLiteral("_fundo"));
    m_fundo->setCaneta(QPen(Tema::AZUL_MARINHO, 4));

    m_titulo = adicionar(new MolduraExtended(), QStringLiteral("_titulo"));
    // Both headings are built once, one per frame, and show only switches the frame.
    m_titulo->noQuadro(1, cabecalho(QStringLiteral("OBJETIVO CONCLUÍDO!"), m_titulo));
    m_titulo->noQuadro(2, cabecalho(QStringLiteral("NOVA MEDALHA!"), m_titulo));
    m_titulo->irParaQuadro(1);
    Roteador::setMouseEnabled(m_titulo, false);

    // The title's box: its height follows the text (at most ALTURA_MAX_MENSAGEM) and
    // it is centred on a fixed line, so a longer title grows both ways.
    m_caixa = adicionar(new Forma(), QStringLiteral("_caixaMensagem"));
    m_caixa->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    QFont f(Tema::FAMILIA);
    f.setPixelSize(26);
    m_mensagem = new Texto(QString(), f, Tema::TEXTO, m_caixa);
    m_mensagem->setObjectName(QStringLiteral("_mensagem"));
    m_mensagem->setLarguraTexto(LARGURA - 60);
    m_mensagem->setAlinhamento(Qt::AlignHCenter);
    Roteador::setMouseEnabled(m_caixa, false);

    setVisible(false);
    setOpacity(0);
}

ObjetivoPlaca::~ObjetivoPlaca()
{
    // The tap listener is registered with this card as its context and its callback captures the
    // card, so it must not outlive it.
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

void ObjetivoPlaca::show(const Objetivo &obj)
{
    if (isAnimando) {
        lista.append(obj);
        return;
    }
    m_atual = obj;
    m_mensagem->setText(obj.tituloTexto());
    // A text 30 high gives a box of 35 at y 132.5, still centred on 150.
    const double altura = std::min(m_mensagem->document()->size().height() + 5, ALTURA_MAX_MENSAGEM);
    QPainterPath caixa;
    caixa.addRect(0, 0, LARGURA - 60, altura);
    m_caixa->setCaminho(caixa);
    m_caixa->setPos(30, LINHA_MENSAGEM - altura / 2);

    m_titulo->irParaQuadro(obj.isMedalha ? 2 : 1);

    // The badge is created at the first show and reused afterwards. Its centre lies at 57% of the
    // card's height: 600 * 0.57 = 342, so the top is at 237 and the left at 155.
    if (!m_badge) {
        m_badge = adicionar(new ThumbObjetivo(), QStringLiteral("_badge"));
        m_badge->setWidth(LADO_BADGE);
        m_badge->setHeight(LADO_BADGE);
        // From the card's own size: the outline's stroke widens `_fundo`'s box.
        m_badge->setPos((LARGURA - LADO_BADGE) / 2, ALTURA * 0.57 - LADO_BADGE / 2);
        Roteador::setMouseEnabled(m_badge, false);
    }
    m_badge->limpar();
    m_badge->configurar(obj);

    setOpacity(0);
    setVisible(true);
    isAnimando = true;

    // Read after configurar, so it concerns this record's picture. A record without a picture
    // counts as stored, since there is nothing to wait for.
    const bool guardado = m_badge->_foto.isEmpty() || m_badge->isArquivoGuardado();
    const int inicioIn = guardado ? 2000 : 10000;
    const int inicioOut = guardado ? 8000 : 16000;
    // Both delays count from now and not from each other. With a stored picture the card is fully
    // visible from 3 s to 8 s, and otherwise from 11 s to 16 s.
    m_esperaIn = Animacao::atrasar(this, inicioIn, [this] { iniciarFadeIn(); });
    m_esperaOut = Animacao::atrasar(this, inicioOut, [this] {
        m_fadeOut = Animacao::tween(this, opacity(), 0, 1000, Animacao::quadOut(),
                                    [this](qreal v) { setOpacity(v); }, [this] { finalizar(); });
    });
}

void ObjetivoPlaca::iniciarFadeIn()
{
    if (Main::_instance)
        Main::_instance->setHolderTouch(true);
    SomObjetivo::tocar();
    m_fadeIn = Animacao::tween(this, 0, 1, 1000, Animacao::quadIn(), [this](qreal v) { setOpacity(v); }, [this] {
        // The tap is listened for only once the card is fully visible. The test of isAnimando
        // keeps a card that has already finished from leaving a listener behind.
        Roteador *r = Roteador::atual();
        if (!r || !isAnimando)
            return;
        // Any tap anywhere ends the card; the tap is not stopped.
        m_idToque = r->ouvirPalco(Roteador::CLICK, this, [this](EventoToque &) { finalizar(); });
    });
}

// Reached from a tap or from the end of the fade out; whichever comes second finds isAnimando
// false and returns.
void ObjetivoPlaca::finalizar()
{
    if (!isAnimando)
        return;
    // A delay or fade left running would act on the next record's card, for example closing it too
    // early.
    for (QAbstractAnimation *a : {static_cast<QAbstractAnimation *>(m_esperaIn.data()),
                                  static_cast<QAbstractAnimation *>(m_esperaOut.data()),
                                  static_cast<QAbstractAnimation *>(m_fadeIn.data()),
                                  static_cast<QAbstractAnimation *>(m_fadeOut.data())})
        Animacao::parar(a);
    if (Main::_instance)
        Main::_instance->setHolderTouch(false);
    if (m_idToque) {
        if (Roteador *r = Roteador::atual())
            r->remover(m_idToque);
        m_idToque = 0;
    }
    setOpacity(0);
    setVisible(false);
    // Must be false before show is called, or show would put the record back in the queue instead
    // of displaying it.
    isAnimando = false;
    if (!lista.isEmpty())
        show(lista.takeFirst());
}
