/*
 * Routes each request by its path and writes back the answer. handleRequest passes the request to
 * responder, which picks a registered operation, a file or the postal-code lookup by prefix.
 * Operations receive the server itself, so what they change in m_dados or m_uploadsEmMemoria is
 * seen by later requests. m_dados stays empty until carregarSemente succeeds, and a service name
 * answers 404 until adicionarOperacao has registered it.
 */
#include "Servidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(logServidor, "servidor-local")

namespace {
// The final slash matters: what follows it is handed on as the operation name and its rest.
const QString PREFIXO_SERVICOS = QStringLiteral("/index2.php/servicos/");

using Status = QHttpServerResponse::StatusCode;

QHttpServerResponse status(Status s) { return QHttpServerResponse(s); }

const char *nomeMetodo(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    default: return "outro";
    }
}
} // namespace

// Making the folder absolute here keeps it fixed if the working directory changes later.
Servidor::Servidor(const QString &pastaDados, QObject *parent)
    : QAbstractHttpServer(parent), m_pasta(QDir(pastaDados).absolutePath())
{
}

bool Servidor::carregarSemente(QString *erro)
{
    QFile arquivo(QDir(m_pasta).filePath(QStringLiteral("semente.json")));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = QStringLiteral("não foi possível ler %1").arg(arquivo.fileName());
        return false;
    }
    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(arquivo.readAll(), &falha);
    if (falha.error != QJsonParseError::NoError || !doc.isObject()) {
        if (erro)
            *erro = QStringLiteral("%1 não é um objeto JSON válido").arg(arquivo.fileName());
        return false;
    }
    // Assigned only after both checks, so a failed load leaves the earlier records in place.
    m_dados = doc.object();
    return true;
}

void Servidor::adicionarOperacao(const QString &nome, Operacao operacao)
{
    // Registering a name again replaces its handler.
    m_operacoes.insert(nome, std::move(operacao));
}

quint16 Servidor::escutar(quint16 porta)
{
    return listen(QHostAddress(QHostAddress::LocalHost), porta);
}

QMap<QString, QString> Servidor::lerFormulario(const QByteArray &texto)
{
    QMap<QString, QString> campos;
    for (const QByteArray &par : texto.split('&')) {
        if (par.isEmpty())
            continue;
        // Only the first "=" splits, so "a=b=c" gives a the value "b=c"; a pair without one gets
        // an empty value.
        const qsizetype igual = par.indexOf('=');
        QByteArray nome = igual < 0 ? par : par.left(igual);
        QByteArray valor = igual < 0 ? QByteArray() : par.mid(igual + 1);
        // Done before percent-decoding, so an encoded plus survives: "1%2B1+x" becomes "1+1 x".
        nome.replace('+', ' ');
        valor.replace('+', ' ');
        // When a name is repeated, the last value wins.
        campos.insert(QUrl::fromPercentEncoding(nome), QUrl::fromPercentEncoding(valor));
    }
    return campos;
}

QHttpServerResponse Servidor::responder(const QHttpServerRequest &pedido)
{
    // Kept encoded so that a %2F inside a segment is not taken for a separator when the path is
    // split.
    const QString caminho = pedido.url().path(QUrl::FullyEncoded);
    const bool get = pedido.method() == QHttpServerRequest::Method::Get;
    QHttpServerResponse resposta = status(Status::NotFound);
    if (caminho.startsWith(PREFIXO_SERVICOS))
        resposta = chamarOperacao(pedido, caminho.mid(PREFIXO_SERVICOS.size()));
    else if (get && caminho.startsWith(QLatin1String("/xml/")))
        resposta = servirArquivo(QStringLiteral("xml"), caminho.mid(5));
    else if (get && caminho.startsWith(QLatin1String("/uploads/")))
        resposta = servirArquivo(QStringLiteral("uploads"), caminho.mid(9));
    else if (get && caminho.startsWith(QLatin1String("/cep/")))
        resposta = responderCep(QUrl::fromPercentEncoding(caminho.toUtf8()));
    // Only the method, the path's first part and the status: fields and bodies may hold
    // passwords and CPFs, and a path may hold a login name.
    qCDebug(logServidor, "%s %s... %d", nomeMetodo(pedido.method()),
            qPrintable(caminho.section(QLatin1Char('/'), 0, 3)), int(resposta.statusCode()));
    return resposta;
}

QHttpServerResponse Servidor::servirArquivo(const QString &pasta, const QString &caminhoCodificado)
{
    QStringList partes;
    for (const QString &segmento : caminhoCodificado.split(QLatin1Char('/'))) {
        // Decoded before the checks, so "%2e%2e" is refused like ".." and "a%2Fb" for the slash it
        // contains.
        const QString parte = QUrl::fromPercentEncoding(segmento.toUtf8());
        if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String("..")
            || parte.contains(QLatin1Char('/')) || parte.contains(QLatin1Char('\\'))
            || parte.contains(QChar(0)))
            return status(Status::Forbidden);
        partes << parte;
    }
    // Uploads held in memory win over files on disk with the same path, and go out as image/jpeg
    // whatever their name.
    if (pasta == QLatin1String("uploads") && m_uploadsEmMemoria.contains(partes.join(QLatin1Char('/'))))
        return QHttpServerResponse("image/jpeg", m_uploadsEmMemoria.value(partes.join(QLatin1Char('/'))));
    // The canonical path is empty when the folder does not exist, which the next test turns into
    // 404.
    const QString raiz = QFileInfo(QDir(m_pasta).filePath(pasta)).canonicalFilePath();
    const QFileInfo arquivo(QDir(m_pasta).filePath(pasta + QLatin1Char('/') + partes.join(QLatin1Char('/'))));
    if (raiz.isEmpty() || !arquivo.exists())
        return status(Status::NotFound);
    // Compares paths with links resolved. The added slash stops a sibling such as "uploads2" from
    // passing as "uploads".
    if (!arquivo.canonicalFilePath().startsWith(raiz + QLatin1Char('/')))
        return status(Status::Forbidden);
    // A directory exists too, but has no content to send.
    if (!arquivo.isFile())
        return status(Status::NotFound);
    return QHttpServerResponse::fromFile(arquivo.canonicalFilePath());
}

QHttpServerResponse Servidor::chamarOperacao(const QHttpServerRequest &pedido, const QString &caminhoCodificado)
{
    const QStringList segmentos = caminhoCodificado.split(QLatin1Char('/'));
    // The longest registered name made of whole leading segments.
    for (qsizetype n = segmentos.size(); n > 0; --n) {
        // Tries the longest name first: for "ticket_obter_mensagem/12/0", three and then two
        // segments find nothing, one segment matches, and resto becomes "12/0".
        QStringList nome;
        for (qsizetype i = 0; i < n; ++i)
            nome << QUrl::fromPercentEncoding(segmentos.at(i).toUtf8());
        const auto operacao = m_operacoes.constFind(nome.join(QLatin1Char('/')));
        if (operacao == m_operacoes.constEnd())
            continue;

        Pedido p;
        p.metodo = pedido.method();
        p.operacao = operacao.key();
        p.resto = QUrl::fromPercentEncoding(segmentos.mid(n).join(QLatin1Char('/')).toUtf8());
        // Points at the caller's request, so a handler must not keep it after returning.
        p.bruto = &pedido;
        if (p.metodo == QHttpServerRequest::Method::Get)
            p.campos = lerFormulario(pedido.url().query(QUrl::FullyEncoded).toUtf8());
        else if (p.metodo == QHttpServerRequest::Method::Post) {
            // A POST without a content type is read as a form. Other types, multipart among them,
            // leave campos empty and the handler reads bruto.
            const QByteArray tipo = pedido.value("Content-Type").toLower();
            if (tipo.isEmpty() || tipo.startsWith("application/x-www-form-urlencoded"))
                p.campos = lerFormulario(pedido.body());
        } else
            return status(Status::MethodNotAllowed);
        // A handler runs only for GET and POST; other methods on a registered name got 405 above,
        // while an unregistered name ends in 404 whatever the method.
        return operacao.value()(p, *this);
    }
    return status(Status::NotFound);
}

bool Servidor::handleRequest(const QHttpServerRequest &pedido, QTcpSocket *socket)
{
    responder(pedido).write(makeResponder(pedido, socket));
    // True tells the base class the request was dealt with, even when the answer is a 404, so it
    // does not go on to missingHandler.
    return true;
}

void Servidor::missingHandler(const QHttpServerRequest &pedido, QTcpSocket *socket)
{
    makeResponder(pedido, socket).write(Status::NotFound);
}
