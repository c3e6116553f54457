/*
 * Runs one HTTP request and reports its outcome through a single terminado signal. The GET and
 * POST paths both pass their reply to acompanhar, which gathers the body in m_corpo as it arrives
 * and judges the status once the reply finishes. Success and failure alike end in encerrar, and
 * m_encerrado is not reset afterwards, so an object serves one request.
 */
#include "support/PedidoSuporte.h"

#include "plataforma/Log.h"
#include "plataforma/Rede.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

PedidoSuporte::PedidoSuporte(QObject *pai)
    : QObject(pai)
{
}

PedidoSuporte::~PedidoSuporte()
{
    // Disconnecting comes first because abort() emits finished at once, which would otherwise run
    // the handler below and emit terminado during destruction.
    if (m_resposta) {
        m_resposta->disconnect(this);
        m_resposta->abort();
    }
}

QNetworkRequest PedidoSuporte::requisicao(const QString &endereco) const
{
    const QUrl url(endereco);
    // An empty URL is the sign of refusal that get and postar test for before touching the
    // network.
    return Rede::requisicao(Rede::isEnderecoValido(url) ? url : QUrl(), prazoMs, limiteBytes);
}

void PedidoSuporte::get(const QString &endereco)
{
    const QNetworkRequest pedido = requisicao(endereco);
    if (pedido.url().isEmpty()) {
        falharDepois(QStringLiteral("endereço inválido"));
        return;
    }
    qCDebug(logSuporte).noquote() << "requisição" << rotulo << "GET";
    acompanhar(Rede::gerenciador()->get(pedido));
}

void PedidoSuporte::postar(QNetworkRequest pedido, QHttpMultiPart *corpo)
{
    if (pedido.url().isEmpty()) {
        delete corpo;
        falharDepois(QStringLiteral("endereço inválido"));
        return;
    }
    qCDebug(logSuporte).noquote() << "requisição" << rotulo << "POST";
    QNetworkReply *resposta = Rede::gerenciador()->post(pedido, corpo);
    // The multipart body must outlive the upload, so the reply becomes its owner and both are
    // freed together.
    if (resposta)
        corpo->setParent(resposta);
    else
        delete corpo;
    acompanhar(resposta);
}

void PedidoSuporte::falharDepois(const QString &detalhe)
{
    // With this object as context, the queued call is dropped if the object is deleted first.
    QMetaObject::invokeMethod(this, [this, detalhe] { encerrar(std::nullopt, detalhe); }, Qt::QueuedConnection);
}

void PedidoSuporte::acompanhar(QNetworkReply *resposta)
{
    if (!resposta) {
        falharDepois(QStringLiteral("o cliente recusou a requisição"));
        return;
    }
    resposta->setParent(this);
    m_resposta = resposta;
    connect(resposta, &QNetworkReply::downloadProgress, this, &PedidoSuporte::progresso);
    connect(resposta, &QNetworkReply::readyRead, this, [this] {
        if (!m_resposta)
            return;
        m_corpo += m_resposta->readAll();
        // Checked on each chunk, so an oversized reply is cut off early: with the default cap,
        // 4194304 bytes pass and 4194305 end the request.
        if (m_corpo.size() > limiteBytes)
            encerrar(std::nullopt, QStringLiteral("resposta acima do limite"));
    });
    connect(resposta, &QNetworkReply::finished, this, [this] {
        if (!m_resposta)
            return;
        // An aborted reply is already closed and has nothing left to read.
        if (m_resposta->isOpen())
            m_corpo += m_resposta->readAll();
        m_status = m_resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!Rede::isSucesso(m_resposta, Rede::Aceitos::Qualquer2xx)) {
            QString detalhe = QStringLiteral("erro %1, status %2").arg(int(m_resposta->error())).arg(m_status);
            if (const QString limite = Rede::motivoDoFim(m_resposta); !limite.isEmpty())
                detalhe += QStringLiteral(", ") + limite;
            encerrar(std::nullopt, detalhe);
        } else if (m_corpo.size() > limiteBytes) {
            // The last read above may be what crosses the cap.
            encerrar(std::nullopt, QStringLiteral("resposta acima do limite"));
        } else {
            encerrar(m_corpo, QStringLiteral("status %1").arg(m_status));
        }
    });
    // A reply that ended inside the call is still reported after it.
    if (resposta->isFinished())
        QMetaObject::invokeMethod(resposta, &QNetworkReply::finished, Qt::QueuedConnection);
}

void PedidoSuporte::encerrar(std::optional<QByteArray> corpo, const QString &detalhe)
{
    if (m_encerrado)
        return;
    m_encerrado = true;
    if (m_resposta) {
        // m_resposta is cleared before abort() so that nothing re-enters through it; deleteLater
        // is needed because this can run inside one of the reply's own signals.
        QNetworkReply *r = m_resposta;
        m_resposta = nullptr;
        r->disconnect(this);
        if (r->isRunning())
            r->abort();
        r->deleteLater();
    }
    m_corpo.clear();
    qCDebug(logSuporte).noquote() << "resultado" << rotulo << (corpo ? "ok" : "falha") << "(" + detalhe + ")";
    // An empty 2xx body still arrives as a value, distinct from nullopt.
    emit terminado(corpo);
}
