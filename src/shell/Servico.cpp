/*
 * Turns each call to executar into one HTTP request and reports its end to listeners as a single
 * ServicoEvent. The reply's signals for headers, error and end all lead to encerrar, which lets
 * just the first one through. From there control passes by encerrada to despachar, which frees the
 * request and re-emits the outcome as evento, where escutar picks it out by tag. Requests that
 * cannot start take the same path through falharAoIniciar, so callers have one place to handle
 * failures.
 */
#include "shell/Servico.h"

#include "plataforma/Log.h"
#include "plataforma/Rede.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QUrl>

#include <memory>

namespace {
const QByteArray TIPO_FORMULARIO = QByteArrayLiteral("application/x-www-form-urlencoded");

QByteArray bytesDaMensagem(const Servico::Mensagem &mensagem)
{
    if (const auto *v = std::get_if<Variaveis>(&mensagem))
        return v->codificar();
    return std::get<QString>(mensagem).toUtf8();
}

QString nomeDoErro(QNetworkReply::NetworkError erro)
{
    // valueToKey gives null for a value the enum does not name; the log text then falls back to
    // the number.
    const char *nome = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(erro);
    return nome ? QString::fromLatin1(nome) : QString::number(int(erro));
}
} // namespace

// ---------------------------------------------------------------------------------------

RequisicaoCustom::RequisicaoCustom(const QString &operacao_, bool isVariables, QObject *parent)
    : QObject(parent)
    , operacao(operacao_)
    , m_isVariables(isVariables)
{
}

RequisicaoCustom::~RequisicaoCustom()
{
    if (m_resposta)
        m_resposta->disconnect(this); // the reply, a child, goes with this object
}

void RequisicaoCustom::acompanhar(QNetworkReply *resposta)
{
    // A reply starts out owned by its network manager. Owning it here makes it die with the
    // request, unless encerrar hands it back first.
    resposta->setParent(this);
    m_resposta = resposta;
    connect(resposta, &QNetworkReply::metaDataChanged, this, &RequisicaoCustom::aoReceberCabecalhos);
    connect(resposta, &QNetworkReply::errorOccurred, this, &RequisicaoCustom::aoFalhar);
    connect(resposta, &QNetworkReply::finished, this, &RequisicaoCustom::aoTerminar);
    // A reply that ended inside the call (a refusal of the client itself) is still
    // reported on the next turn of the event loop, never during executar.
    if (resposta->isFinished())
        QMetaObject::invokeMethod(this, &RequisicaoCustom::aoTerminar, Qt::QueuedConnection);
}

void RequisicaoCustom::falharAoIniciar(const QString &motivo)
{
    // Queued because the caller is still inside executar and may not have called escutar yet.
    // Having this object as context also drops the call if the request is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, motivo] { encerrar(ServicoEvent::ERRO, std::nullopt, motivo); },
        Qt::QueuedConnection);
}

namespace {
// The outcome of a settled HTTP status other than 200.
QString tipoDoStatus(int status)
{
    // 204 is a success code in HTTP, yet here it means nothing was found and carries no data. A
    // 404 is not treated that way: it falls through to ERRO, as a 500 does.
    if (status == 204)
        return ServicoEvent::NAO_ENCONTRADO;
    if (status == 401)
        return ServicoEvent::NAO_AUTORIZADO;
    return ServicoEvent::ERRO;
}

std::optional<int> statusDe(const QNetworkReply *r)
{
    // The attribute stays invalid until an HTTP status has arrived, for instance when the
    // connection was refused.
    const QVariant v = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}
} // namespace

void RequisicaoCustom::aoReceberCabecalhos()
{
    if (m_encerrada || !m_resposta)
        return;
    // A refusal such as 401 is settled here from the headers alone, without waiting for its body.
    const auto status = statusDe(m_resposta);
    if (!status || Rede::isSucesso(m_resposta, Rede::Aceitos::So200))
        return; // a 200 waits for the end of the transfer
    encerrar(tipoDoStatus(*status), std::nullopt, QStringLiteral("status %1").arg(*status));
}

void RequisicaoCustom::aoFalhar(QNetworkReply::NetworkError erro)
{
    if (m_encerrada || !m_resposta)
        return;
    // Qt also raises errors for 4xx and 5xx replies, so the status is looked at first: a 401 must
    // give NAO_AUTORIZADO, not a plain ERRO. A 200 that reaches this point broke off during the
    // transfer and ends as ERRO, its partial body unread.
    const auto status = statusDe(m_resposta);
    if (status && *status != 200) {
        encerrar(tipoDoStatus(*status), std::nullopt, QStringLiteral("status %1").arg(*status));
        return;
    }
    QString motivo = nomeDoErro(erro);
    const QString limite = Rede::motivoDoFim(m_resposta);
    if (!limite.isEmpty())
        motivo += QStringLiteral(", ") + limite;
    encerrar(ServicoEvent::ERRO, std::nullopt,
             status ? QStringLiteral("status 200, depois %1").arg(motivo) : motivo);
}

void RequisicaoCustom::aoTerminar()
{
    if (m_encerrada || !m_resposta)
        return;
    // A reply that had already failed when acompanhar connected its signals gets here through the
    // queued call, with its error not yet handled.
    if (m_resposta->error() != QNetworkReply::NoError) {
        aoFalhar(m_resposta->error());
        return;
    }
    const auto status = statusDe(m_resposta);
    if (!status) {
        encerrar(ServicoEvent::ERRO, std::nullopt, QStringLiteral("sem status"));
        return;
    }
    if (!Rede::isSucesso(m_resposta, Rede::Aceitos::So200)) {
        encerrar(tipoDoStatus(*status), std::nullopt, QStringLiteral("status %1").arg(*status));
        return;
    }
    const QByteArray corpo = m_resposta->readAll();
    if (!m_isVariables) {
        encerrar(ServicoEvent::OK, QString::fromUtf8(corpo), QStringLiteral("status 200"));
        return;
    }
    const auto variaveis = Variaveis::decodificar(corpo);
    if (!variaveis) {
        encerrar(ServicoEvent::ERRO, std::nullopt, QStringLiteral("resposta fora do formato de variáveis"));
        return;
    }
    // The variables are encoded again, so listeners get one uniform spelling: a body "a=1&&b=x+y"
    // is delivered as "a=1&b=x%20y". Latin-1 is enough because the encoded form is pure ASCII.
    encerrar(ServicoEvent::OK, QString::fromLatin1(variaveis->codificar()), QStringLiteral("status 200"));
}

void RequisicaoCustom::encerrar(const QString &tipo, std::optional<QString> dados, const QString &detalhe)
{
    if (m_encerrada)
        return;
    // Set before anything is emitted, so a signal or queued call that arrives later finds the
    // request closed.
    m_encerrada = true;
    if (m_resposta) {
        m_resposta->disconnect(this);
        // A reply settled by its status may still be receiving its body: it is left to
        // end by itself (or by the idle time-out) and then freed; nothing listens to it.
        if (m_resposta->isRunning()) {
            QNetworkReply *resposta = m_resposta;
            // despachar is about to delete this request, and a reply still parented to it would be
            // destroyed in mid-transfer.
            resposta->setParent(Rede::gerenciador());
            connect(resposta, &QNetworkReply::finished, resposta, &QObject::deleteLater);
            m_resposta = nullptr;
        }
    }
    qCDebug(logServico).noquote() << "resultado" << operacao << tipo << "(" + detalhe + ")";
    ServicoEvent evento;
    evento.type = tipo;
    evento.dados = std::move(dados);
    evento.operacao = operacao;
    emit encerrada(evento);
}

// ---------------------------------------------------------------------------------------

Servico::Servico(QObject *parent)
    : QObject(parent)
{
}

Servico *Servico::getInstance()
{
    // The QPointer goes null when the application object deletes its child, so no dangling pointer
    // is returned.
    static QPointer<Servico> instancia;
    if (!instancia)
        instancia = new Servico(QCoreApplication::instance());
    return instancia;
}

void Servico::executar(const QString &servico, const QString &operacao, const Mensagem &mensagem,
                       bool isPost, bool isVariables)
{
    auto *requisicao = new RequisicaoCustom(operacao, isVariables, this);
    // Only a reference to the latest request: starting another replaces it, while earlier ones run
    // on.
    loader = requisicao;
    connect(requisicao, &RequisicaoCustom::encerrada, this,
            [this, requisicao](const ServicoEvent &e) { despachar(requisicao, e); });

    const char *metodo = isPost ? "POST" : "GET";
    qCDebug(logServico).noquote() << "requisição" << operacao << metodo;

    QUrl url(servico);
    if (!Rede::isEnderecoValido(url)) {
        requisicao->falharAoIniciar(QStringLiteral("endereço inválido"));
        return;
    }

    const QByteArray dados = bytesDaMensagem(mensagem);
    QNetworkReply *resposta = nullptr;
    if (isPost) {
        QNetworkRequest pedido = Rede::requisicao(url);
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, TIPO_FORMULARIO);
        resposta = Rede::gerenciador()->post(pedido, dados);
    } else {
        if (!dados.isEmpty()) {
            // Keeps a query already in the address: "?a=1" with the variable b=2 becomes
            // "?a=1&b=2". The old part is taken fully encoded so that its escapes survive the
            // joining.
            const QString anterior = url.query(QUrl::FullyEncoded);
            const QString nova = QString::fromUtf8(dados);
            url.setQuery(anterior.isEmpty() ? nova : anterior + QLatin1Char('&') + nova);
        }
        resposta = Rede::gerenciador()->get(Rede::requisicao(url));
    }
    if (!resposta) {
        requisicao->falharAoIniciar(QStringLiteral("o cliente recusou a requisição"));
        return;
    }
    requisicao->acompanhar(resposta);
}

void Servico::despachar(RequisicaoCustom *requisicao, const ServicoEvent &e)
{
    // This runs inside the request's own signal, so deletion has to wait for the event loop.
    requisicao->deleteLater();
    emit evento(e);
}

QMetaObject::Connection Servico::escutar(QObject *contexto, const QString &operacao,
                                         std::function<void(const ServicoEvent &)> aoReceber)
{
    // The slot must cut its own connection, which exists only once connect has returned; the
    // shared holder is filled in afterwards.
    auto conexao = std::make_shared<QMetaObject::Connection>();
    *conexao = connect(this, &Servico::evento, contexto,
                       [conexao, operacao, aoReceber = std::move(aoReceber)](const ServicoEvent &e) {
                           if (e.operacao != operacao)
                               return;
                           // The slot (and what it holds) may go with the connection.
                           const auto funcao = aoReceber;
                           // Cut before the callback runs, so a callback that starts the same
                           // operation again and listens anew is not mixed up with this listener.
                           // Requests sharing a tag are not told apart: the first to end serves
                           // whoever is waiting on it.
                           QObject::disconnect(*conexao);
                           funcao(e);
                       });
    return *conexao;
}
