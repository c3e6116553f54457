#include "plataforma/Rede.h"

#include "plataforma/Log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {
// The limits travel on the request itself, so they are those of the moment it was built.
constexpr auto ATRIBUTO_OCIOSO = QNetworkRequest::Attribute(QNetworkRequest::User + 71);
constexpr auto ATRIBUTO_PRAZO = QNetworkRequest::Attribute(QNetworkRequest::User + 72);
constexpr auto ATRIBUTO_LIMITE = QNetworkRequest::Attribute(QNetworkRequest::User + 73);
constexpr char PROPRIEDADE_MOTIVO[] = "pontaria_motivoFim";
constexpr char PROPRIEDADE_INCOMPLETA[] = "pontaria_incompleta";

int msDe(double ms)
{
    if (!std::isfinite(ms) || ms >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (ms < 1)
        return 1;
    return static_cast<int>(std::ceil(ms));
}

// Watches one reply; a child of it, so it goes with the reply.
class Vigia : public QObject {
public:
    Vigia(QNetworkReply *resposta, int ociosoMs, int prazoMs, qint64 limite)
        : QObject(resposta)
        , m_resposta(resposta)
        , m_ociosoMs(ociosoMs)
        , m_limite(limite)
    {
        // Qt's own transfer time-out restarts on every byte and, on a coarse timer, may fire
        // a few percent early; these timers are precise and the idle one checks the clock.
        m_ocioso.setSingleShot(true);
        m_ocioso.setTimerType(Qt::PreciseTimer);
        m_prazo.setSingleShot(true);
        m_prazo.setTimerType(Qt::PreciseTimer);
        connect(&m_ocioso, &QTimer::timeout, this, &Vigia::verificarOcio);
        connect(&m_prazo, &QTimer::timeout, this, [this] { encerrar(QStringLiteral("prazo total")); });
        connect(resposta, &QNetworkReply::metaDataChanged, this, [this] {
            atividade();
            const QVariant tamanho = m_resposta->header(QNetworkRequest::ContentLengthHeader);
            if (tamanho.isValid() && tamanho.toLongLong() > m_limite)
                encerrar(QStringLiteral("resposta grande demais"));
        });
        connect(resposta, &QNetworkReply::downloadProgress, this, [this](qint64 recebidos, qint64) {
            atividade();
            m_recebidos = recebidos;
            if (recebidos > m_limite)
                encerrar(QStringLiteral("resposta grande demais"));
        });
        connect(resposta, &QNetworkReply::uploadProgress, this, [this] { atividade(); });
        // Progress is reported at most every few tens of milliseconds; every chunk that
        // arrives comes with readyRead, so the size is checked there too.
        connect(resposta, &QNetworkReply::readyRead, this, [this] {
            atividade();
            if (m_resposta && m_resposta->bytesAvailable() > m_limite)
                encerrar(QStringLiteral("resposta grande demais"));
        });
        connect(resposta, &QNetworkReply::finished, this, [this] {
            m_ocioso.stop();
            m_prazo.stop();
            marcarSeIncompleta();
        });
        m_desde.start();
        m_ocioso.start(m_ociosoMs);
        m_prazo.start(prazoMs);
    }

private:
    void atividade() { m_desde.start(); }

    // Qt may end a reply whose peer closed the connection early as if its body were whole
    // (when the close is seen before the missing bytes are looked for); a body shorter
    // than its Content-Length is marked here, and isSucesso refuses it. A compressed body
    // is counted after decompression, so it is not compared.
    void marcarSeIncompleta()
    {
        if (!m_resposta || m_resposta->error() != QNetworkReply::NoError
            || m_resposta->operation() == QNetworkAccessManager::HeadOperation)
            return;
        const int status = m_resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QVariant tamanho = m_resposta->header(QNetworkRequest::ContentLengthHeader);
        const QByteArray codificacao = m_resposta->rawHeader("Content-Encoding").trimmed().toLower();
        if (status == 204 || status == 304 || !tamanho.isValid() || (!codificacao.isEmpty() && codificacao != "identity"))
            return;
        if (m_recebidos >= tamanho.toLongLong())
            return;
        qCDebug(logPlataforma).noquote() << "resposta incompleta:" << m_recebidos << "de" << tamanho.toLongLong() << "bytes";
        m_resposta->setProperty(PROPRIEDADE_INCOMPLETA, true);
    }

    void verificarOcio()
    {
        // Whole milliseconds passed since the last byte, rounded down: never early.
        const qint64 passou = m_desde.elapsed();
        if (passou < m_ociosoMs) {
            m_ocioso.start(int(m_ociosoMs - passou));
            return;
        }
        encerrar(QStringLiteral("tempo ocioso"));
    }

    void encerrar(const QString &motivo)
    {
        m_ocioso.stop();
        m_prazo.stop();
        if (!m_resposta || m_resposta->isFinished() || m_resposta->property(PROPRIEDADE_MOTIVO).isValid())
            return;
        qCDebug(logPlataforma).noquote() << "requisição interrompida:" << motivo;
        m_resposta->setProperty(PROPRIEDADE_MOTIVO, motivo);
        m_resposta->abort();
    }

    QPointer<QNetworkReply> m_resposta;
    qint64 m_recebidos = 0;
    int m_ociosoMs;
    qint64 m_limite;
    QTimer m_ocioso;
    QTimer m_prazo;
    QElapsedTimer m_desde;
};

// The manager that puts a watch on every reply it makes, whoever asked for it.
class Gerenciador : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &pedido, QIODevice *dados) override
    {
        QNetworkRequest ajustado = pedido;
        ajustado.setTransferTimeout(0); // the watch below replaces it
        QNetworkReply *resposta = QNetworkAccessManager::createRequest(op, ajustado, dados);
        if (!resposta)
            return resposta;
        const auto ler = [&pedido](QNetworkRequest::Attribute a, qint64 padrao) {
            const QVariant v = pedido.attribute(a);
            return v.isValid() ? v.toLongLong() : padrao;
        };
        const int ocioso = int(ler(ATRIBUTO_OCIOSO, Rede::tempoOciosoMs()));
        const int prazo = int(ler(ATRIBUTO_PRAZO, Rede::prazoMs(Rede::Tipo::Servico)));
        const qint64 limite = ler(ATRIBUTO_LIMITE, Rede::limiteBytes(Rede::Tipo::Servico));
        if (!resposta->isFinished())
            new Vigia(resposta, ocioso, prazo, limite);
        return resposta;
    }
};

QPointer<QNetworkAccessManager> &compartilhado()
{
    static QPointer<QNetworkAccessManager> s;
    return s;
}

// Runs as the application object starts to go: the manager's own thread must stop while
// the application is still whole (as one of its children it went only later, and that
// thread could still be handling an event then).
void liberarGerenciador() { delete compartilhado().data(); }
} // namespace

QNetworkAccessManager *Rede::gerenciador()
{
    auto &g = compartilhado();
    if (!g) {
        g = new Gerenciador(QCoreApplication::instance());
        g->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        g->setTransferTimeout(0);
        qAddPostRoutine(&liberarGerenciador);
    }
    return g;
}

int Rede::tempoOciosoMs() { return msDe(limites.idleTime); }

int Rede::prazoMs(Tipo tipo) { return msDe(tipo == Tipo::Download ? limites.prazoDownload : limites.prazoServico); }

qint64 Rede::limiteBytes(Tipo tipo)
{
    const qint64 limite = tipo == Tipo::Download ? limites.limiteDownload : limites.limiteServico;
    return limite < 0 ? 0 : limite;
}

QNetworkRequest Rede::requisicao(const QUrl &url, Tipo tipo) { return requisicao(url, prazoMs(tipo), limiteBytes(tipo)); }

QNetworkRequest Rede::requisicao(const QUrl &url, int prazo, qint64 limite)
{
    QNetworkRequest pedido(url);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    pedido.setAttribute(ATRIBUTO_OCIOSO, tempoOciosoMs());
    pedido.setAttribute(ATRIBUTO_PRAZO, qMax(1, prazo));
    pedido.setAttribute(ATRIBUTO_LIMITE, qMax<qint64>(0, limite));
    return pedido;
}

QString Rede::motivoDoFim(const QNetworkReply *resposta)
{
    return resposta ? resposta->property(PROPRIEDADE_MOTIVO).toString() : QString();
}

bool Rede::isEnderecoValido(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString esquema = url.scheme().toLower();
    return esquema == QLatin1String("http") || esquema == QLatin1String("https");
}

bool Rede::isSucesso(const QNetworkReply *resposta, Aceitos aceitos)
{
    if (!resposta || resposta->error() != QNetworkReply::NoError || resposta->property(PROPRIEDADE_INCOMPLETA).toBool())
        return false;
    const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    const int s = status.toInt();
    return aceitos == Aceitos::So200 ? s == 200 : s >= 200 && s <= 299;
}
