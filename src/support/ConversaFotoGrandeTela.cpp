/*
 * Puts one photo, scaled to fit, under the top 72 units of the screen. Entering a scene queues
 * aoMostrar, which arms OK and calls abrirImagem; with no local file that turns to baixar, whose
 * result goes through aoBaixar to disk and back into abrirImagem. Downloaded and stored photos are
 * thus shown by the same path. m_download names the request that still counts, and clearing it is
 * how a result is refused.
 */
#include "support/ConversaFotoGrandeTela.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/SemBackup.h"
#include "plataforma/Tema.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/Resposta.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/LeitorImagemEvent.h"

#include <QFileInfo>
#include <QImage>

ConversaFotoGrandeTela::ConversaFotoGrandeTela(const QString &caminho_, const QString &foto_)
    : caminho(caminho_)
    , foto(foto_)
{
    setObjectName(QStringLiteral("conversaFotoGrande"));
    const double w = Main::fullW;
    const double h = Main::fullH - 72;
    m_fundo = adicionar(Forma::retangulo(0, 72, w, h, Tema::PAGINA_ESCURA), QStringLiteral("_fundo"));
    m_erro = adicionar(ArteCatalogo::texto(QStringLiteral("Não foi possível carregar a foto."), 22, true, Tema::BRANCO),
                       QStringLiteral("_erro"));
    m_erro->setLarguraTexto(w * 0.85);
    m_erro->setAlinhamento(Qt::AlignHCenter);
    // Placed only after width and alignment are set, since the wrapped text's height decides the
    // vertical centre.
    m_erro->setPos((w - w * 0.85) / 2, 72 + (h - m_erro->boundingRect().height()) / 2);
    m_erro->setVisible(false);
    ArteUi::semToque(m_erro);
    m_ok = adicionar(new MolduraExtended(), QStringLiteral("_okBTN"));
    ArteUi::posicionarBotao(ArteUi::criarBotao(m_ok, QStringLiteral("_area"), QStringLiteral("_rotulo"), QStringLiteral("OK"), 150,
                                               ArteUi::EstiloBotao::Principal),
                            0, 0);
}

ConversaFotoGrandeTela::~ConversaFotoGrandeTela()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    // Ends a running request while the members its handlers use still exist; left as a child, it
    // would last until the QObject base destructor.
    delete m_download.data();
}

QGraphicsObject *ConversaFotoGrandeTela::erro() const { return m_erro; }

QVariant ConversaFotoGrandeTela::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    // This change also arrives when the item leaves a scene, where scene() is null. m_mostrado
    // keeps a later re-entry from starting a second load.
    if (mudanca == ItemSceneHasChanged && scene() && !m_mostrado) {
        m_mostrado = true;
        // Queued, so the code adding the view can finish first: ConversaTela::abrirFoto connects
        // to evento only after adicionar returns.
        QMetaObject::invokeMethod(this, &ConversaFotoGrandeTela::aoMostrar, Qt::QueuedConnection);
    }
    return Tela::itemChange(mudanca, valor);
}

void ConversaFotoGrandeTela::aoMostrar()
{
    m_ok->setPos((Main::fullW - 150) / 2, Main::fullH - 15 - Tema::ALTURA_BOTAO);
    // An m_ouvinte of 0 means no listener is registered; limpar puts it back to 0.
    if (Roteador *r = Roteador::atual(); r && !m_ouvinte)
        m_ouvinte = r->ouvir(m_ok, Roteador::CLICK, this, [this](EventoToque &) { onOk(); });
    abrirImagem();
}

QSizeF ConversaFotoGrandeTela::encaixe(double largura, double altura, double bw, double bh)
{
    // Also guards the divisions below against a zero side.
    if (largura <= 0 || altura <= 0)
        return {0, 0};
    if (largura == altura)
        return {bw, bw};
    // Wide images fill the width first. In a 400 by 300 box, 1000 by 500 gives 400 by 200; 1000 by
    // 900 would be 360 high, so the height becomes 300 and the width about 333.
    if (largura > altura) {
        double w = bw;
        double h = bw * altura / largura;
        if (h > bh) {
            h = bh;
            w = bh * largura / altura;
        }
        return {w, h};
    }
    // Tall images fill the height first. In a 400 by 600 box, 600 by 800 would be 450 wide, so the
    // width becomes 400 and the height about 533.
    double h = bh;
    double w = bh * largura / altura;
    if (w > bw) {
        w = bw;
        h = bw * altura / largura;
    }
    return {w, h};
}

void ConversaFotoGrandeTela::abrirImagem()
{
    const QString local = Armazenamento::emDocumentos(caminho);
    if (!QFileInfo(local).isFile()) {
        baixar();
        return;
    }
    if (m_imagem)
        LeitorImagem::descartar(m_imagem);
    m_imagem = adicionar(new LeitorImagem(), QStringLiteral("_imagem"));
    m_imagem->setPos(0, 72);
    ArteUi::semToque(m_imagem);
    // Connected before lerImagem so that the end of the reading cannot be missed. Without an
    // original width there is nothing to fit, and the image keeps its size and place.
    connect(m_imagem, &LeitorImagem::terminou, this, [this](const LeitorImagemEvent &) {
        if (!m_imagem || m_imagem->originalW <= 0)
            return;
        const double bw = Main::fullW;
        const double bh = Main::fullH - 72;
        const QSizeF t = encaixe(m_imagem->originalW, m_imagem->originalH, bw, bh);
        m_imagem->setWidth(t.width());
        m_imagem->setHeight(t.height());
        // Cutting to int before halving keeps the position on whole units: a spare width of 201.5
        // gives x = 100.
        m_imagem->setPos(int(bw - t.width()) >> 1, 72 + (int(bh - t.height()) >> 1));
    });
    m_imagem->lerImagem(local);
    // The image was added after the button and would otherwise cover it.
    trazerParaFrente(m_ok);
}

void ConversaFotoGrandeTela::baixar()
{
    delete m_barra.data();
    m_barra = adicionar(new BarraCarregando(), QStringLiteral("_barra"));
    m_barra->zerar();
    m_barra->setPos((Main::fullW - m_barra->width()) / 2, 72 + (Main::fullH - 72 - m_barra->height()) / 2);
    auto *p = new PedidoSuporte(this);
    p->rotulo = QStringLiteral("foto da mensagem");
    p->limiteBytes = LIMITE_FOTO;
    m_download = p;
    connect(p, &PedidoSuporte::progresso, this, [this](qint64 recebidos, qint64 total) {
        // The bar moves only when the total is known. The count is capped at the total and passed
        // less one: 300 of 1000 bytes gives update(299, 1000).
        if (m_barra && total > 0)
            m_barra->update(int(std::min<qint64>(recebidos, total)) - 1, int(total));
    });
    connect(p, &PedidoSuporte::terminado, this, [this, p](const std::optional<QByteArray> &corpo) {
        // Deleted later because this handler runs inside the request's own signal.
        p->deleteLater();
        if (m_download != p)
            return;
        // Cleared before aoBaixar, so isBaixando is already false when the result is handled.
        m_download = nullptr;
        aoBaixar(corpo);
    });
    p->get(Enderecos::servico() + QStringLiteral("uploads/ticket_mensagem/") + Resposta::segmento(foto));
    trazerParaFrente(m_ok);
}

void ConversaFotoGrandeTela::aoBaixar(const std::optional<QByteArray> &corpo)
{
    // The bar goes on success and failure alike; the QPointer then reads as null.
    delete m_barra.data();
    // Only bytes that decode as an image are a photo; an error page is never kept.
    if (!corpo || QImage::fromData(*corpo).isNull()) {
        qCDebug(logSuporte) << "foto da mensagem: download falhou";
        m_erro->setVisible(true);
        return;
    }
    const QString local = Armazenamento::emDocumentos(caminho);
    QString erro;
    if (!Armazenamento::gravarAtomico(local, *corpo, &erro)) {
        qCWarning(logSuporte) << "foto da mensagem: não foi possível gravar" << erro;
        m_erro->setVisible(true);
        return;
    }
    SemBackup::marcar(local);
    abrirImagem();
}

void ConversaFotoGrandeTela::pararDownload()
{
    if (m_download) {
        PedidoSuporte *p = m_download;
        // Cleared before the delete, so the terminado handler would no longer take this request
        // for the current one.
        m_download = nullptr;
        delete p;
    }
    delete m_barra.data();
}

void ConversaFotoGrandeTela::onOk()
{
    // Stopped before the signal, whose receiver may call limpar at once; the second pararDownload
    // then finds nothing to delete.
    pararDownload();
    emit evento(MensagemEvent(MensagemEvent::FECHAR_FOTO_GRANDE));
}

void ConversaFotoGrandeTela::limpar()
{
    if (Roteador *r = Roteador::atual(); r && m_ouvinte)
        r->remover(m_ouvinte);
    m_ouvinte = 0;
    if (m_imagem)
        LeitorImagem::descartar(m_imagem);
    pararDownload();
}
