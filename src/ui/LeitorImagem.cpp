/*
 * Turns a path or address into a sized picture in stages. lerImagem clears the previous state and
 * picks the source; a web address is downloaded first, then both kinds go through decodificar on a
 * pool thread and return to concluir, which shows the picture or hands over to falhar. Every stage
 * carries the value m_pedido had when it began, and esquecerPendente raises that counter, so a
 * late result recognises itself as stale.
 */
#include "ui/LeitorImagem.h"

#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Rede.h"
#include "plataforma/Roteador.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Decoding runs on the thread pool; only the finished image comes back to the display.
// Orientation tags are not applied: pixels are shown as stored.
QImage decodificarArquivo(const QString &caminho)
{
    if (caminho.isEmpty())
        return {};
    QImageReader leitor(caminho);
    leitor.setAutoTransform(false);
    return leitor.read();
}

// Takes the bytes by value because QBuffer needs a modifiable array that stays alive while the
// reader uses it.
QImage decodificarBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setAutoTransform(false);
    return leitor.read();
}

bool isEnderecoWeb(const QString &s)
{
    return s.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || s.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The name as it may appear in the log: a web address without any user part.
QString nomeParaLog(const QString &nome)
{
    return isEnderecoWeb(nome) ? QUrl(nome).toDisplayString(QUrl::RemoveUserInfo) : nome;
}

} // namespace

LeitorImagem::LeitorImagem()
    : myBitmap(new Bitmap())
{
    adicionar(myBitmap, QStringLiteral("myBitmap"));
    Roteador::setMouseChildren(this, false);
}

// Cuts the connections of pending work. A decode already running goes on, but its task captured
// only values and does not touch this object.
LeitorImagem::~LeitorImagem() { esquecerPendente(); }

QSizeF LeitorImagem::tamanhoNaCaixa(QSizeF natural, QSizeF caixa)
{
    const double w = natural.width(), h = natural.height();
    const double W = caixa.width(), H = caixa.height();
    // An empty size returns here, before the divisions below.
    if (w <= 0 || h <= 0)
        return {0, 0};
    if (w == h)
        return {W, W};
    // A wide picture tries the full box width first: 800 x 600 in a 400 x 200 box gives 400 x 300,
    // too tall, so the height decides and the result is about 267 x 200. The tall case below
    // mirrors this.
    if (w > h) {
        QSizeF s(W, W * h / w);
        if (s.height() > H)
            s = QSizeF(H * w / h, H);
        return s;
    }
    QSizeF s(H * w / h, H);
    if (s.width() > W)
        s = QSizeF(W, W * h / w);
    return s;
}

QSizeF LeitorImagem::dimensionar(QSizeF natural, double largura, double altura, const QString &proporcao,
                                 std::optional<QRectF> bounds)
{
    if (bounds)
        return tamanhoNaCaixa(natural, bounds->size());
    const double w = natural.width(), h = natural.height();
    // Each side is taken on its own, so proportions may change: 400 x 300 with only a width of 200
    // gives 200 x 300. Zero counts as given; only negatives fall back to the natural side.
    if (proporcao == NONE)
        return {largura >= 0 ? largura : w, altura >= 0 ? altura : h};
    // The height rules here: 400 x 300 at height 200 is drawn about 267 wide. HORIZONTAL does the
    // same from the width, and an unknown mode keeps the natural size.
    if (proporcao == VERTICAL)
        return {altura * w / h, altura};
    if (proporcao == HORIZONTAL)
        return {largura, largura * h / w};
    return natural;
}

void LeitorImagem::lerImagem(const QString &imagem, double largura, double altura, const QString &proporcao,
                             std::optional<QRectF> bounds)
{
    // Must come first: it raises m_pedido, and the stages started below capture the new value.
    removerImagem();
    m_largura = largura;
    m_altura = altura;
    m_proporcao = proporcao;
    m_bounds = bounds;
    m_nomeImagem = imagem;
    m_carregando = true;
    if (isEnderecoWeb(imagem))
        lerEndereco(QUrl(imagem));
    else if (imagem.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        lerArquivo(QUrl(imagem).toLocalFile());
    else
        lerArquivo(imagem);
}

void LeitorImagem::lerArquivo(const QString &caminho)
{
    decodificar([caminho] { return decodificarArquivo(caminho); });
}

void LeitorImagem::lerEndereco(const QUrl &url)
{
    QNetworkReply *resposta = Rede::gerenciador()->get(Rede::requisicao(url, Rede::Tipo::Download));
    m_resposta = resposta;
    const quint64 pedido = m_pedido;
    connect(resposta, &QNetworkReply::finished, this, [this, resposta, pedido] {
        resposta->deleteLater();
        // The reply is already scheduled for deletion above, so a stale one is freed too.
        if (pedido != m_pedido)
            return;
        // Forgotten once finished, so that esquecerPendente does not abort it. Decoding continues
        // under the same request number.
        m_resposta = nullptr;
        const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!Rede::isSucesso(resposta, Rede::Aceitos::Qualquer2xx)) {
            qCDebug(logUi) << "imagem da web recusada, HTTP" << status << resposta->error();
            falhar(pedido);
            return;
        }
        const QByteArray bytes = resposta->readAll();
        decodificar([bytes] { return decodificarBytes(bytes); });
    });
}

void LeitorImagem::decodificar(const std::function<QImage()> &tarefa)
{
    auto *leitura = new QFutureWatcher<QImage>(this);
    m_leitura = leitura;
    const quint64 pedido = m_pedido;
    connect(leitura, &QFutureWatcher<QImage>::finished, this, [this, leitura, pedido] {
        leitura->deleteLater();
        if (pedido != m_pedido)
            return;
        m_leitura = nullptr;
        concluir(pedido, leitura->result());
    });
    // The future is set after the connection so that a task finishing at once is not missed.
    leitura->setFuture(QtConcurrent::run(tarefa));
}

void LeitorImagem::concluir(quint64 pedido, const QImage &imagem)
{
    if (imagem.isNull()) {
        falhar(pedido);
        return;
    }
    // Cleared before the signal, so a listener sees the load as over and may start another from
    // its handler.
    m_carregando = false;
    // The conversion happens here, not in the task, because QPixmap belongs to the GUI thread.
    const QPixmap pixmap = QPixmap::fromImage(imagem);
    originalW = pixmap.width();
    originalH = pixmap.height();
    const QSizeF tamanho = dimensionar(QSizeF(originalW, originalH), m_largura, m_altura, m_proporcao, m_bounds);
    myBitmap->setPixmap(pixmap);
    myBitmap->setPos(0, 0);
    // The bitmap keeps its natural pixels and is scaled: a picture 800 wide drawn at 400 gets a
    // factor of 0.5. A null image has already left above, so neither divisor is zero.
    Exibicao::definirEscala(myBitmap, tamanho.width() / originalW, tamanho.height() / originalH);

    LeitorImagemEvent evento;
    evento.type = LeitorImagemEvent::TERMINOU;
    evento.width = tamanho.width();
    evento.height = tamanho.height();
    emit terminou(evento);
}

void LeitorImagem::falhar(quint64 pedido)
{
    if (pedido != m_pedido)
        return;
    m_carregando = false;
    qCWarning(logUi).noquote() << QStringLiteral("erro ao ler imagem do disco ") + nomeParaLog(m_nomeImagem);
    LeitorImagemEvent evento;
    evento.type = LeitorImagemEvent::ERRO;
    emit erro(evento);
}

void LeitorImagem::esquecerPendente()
{
    ++m_pedido;
    m_carregando = false;
    if (m_leitura) {
        disconnect(m_leitura, nullptr, this, nullptr);
        // Deleting the watcher does not stop the pool task; its result is simply discarded.
        m_leitura->deleteLater();
        m_leitura = nullptr;
    }
    if (m_resposta) {
        QNetworkReply *resposta = m_resposta;
        // abort() emits finished at once, so the pointer is cleared and the connection cut before
        // it is called.
        m_resposta = nullptr;
        disconnect(resposta, nullptr, this, nullptr);
        resposta->abort();
        resposta->deleteLater();
    }
}

void LeitorImagem::removerImagem()
{
    esquecerPendente();
    if (myBitmap->pixmap().isNull())
        return;
    myBitmap->setPixmap(QPixmap());
    myBitmap->setTransform(QTransform());
}

void LeitorImagem::descartar(LeitorImagem *leitor)
{
    if (!leitor)
        return;
    // Silenced before it is detached, so nothing is reported while the deletion is pending.
    leitor->removerImagem();
    Exibicao::desanexar(leitor);
    leitor->deleteLater();
}
