/*
 * Uploads a photo from the documents area as a multipart form and reports success or failure
 * through the evento signal. enviar drops a running upload before it starts the next, so there is
 * one at a time, identified by m_resposta. An upload dropped by limpar or by the destructor
 * reports nothing. Success needs both an accepted HTTP status and a confirming JSON body.
 */
#include "account/UploaderFotoCadastro.h"

#include "Configuracao.h"
#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/Rede.h"
#include "shell/App.h"
#include "shell/Enderecos.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {
constexpr int PRAZO_MS = 60000;
constexpr qint64 MAX_RESPOSTA = 64 * 1024;

QHttpPart campo(const QString &nome, const QByteArray &valor)
{
    QHttpPart p;
    p.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(nome));
    p.setBody(valor);
    return p;
}
} // namespace

UploaderFotoCadastro::UploaderFotoCadastro(QObject *pai)
    : QObject(pai)
{
}

UploaderFotoCadastro::~UploaderFotoCadastro() { limpar(); }

// The flag must be the text "true": {"success":"true"} passes, while a JSON boolean, another
// spelling or a body that is not an object counts as failure.
bool UploaderFotoCadastro::isSucesso(const QByteArray &resposta)
{
    const QJsonDocument doc = QJsonDocument::fromJson(resposta);
    if (!doc.isObject())
        return false;
    const QJsonValue v = doc.object().value(QStringLiteral("success"));
    return v.isString() && v.toString() == QStringLiteral("true");
}

void UploaderFotoCadastro::reportar(bool ok)
{
    emit evento(UploaderEvents(ok ? UploaderEvents::UPLOAD_SUCCESS : UploaderEvents::UPLOAD_ERROR));
}

void UploaderFotoCadastro::enviar(const QString &arquivo)
{
    limpar();
    auto *arq = new QFile(Armazenamento::emDocumentos(arquivo));
    if (!arq->open(QIODevice::ReadOnly)) {
        delete arq;
        qCDebug(logConta) << "upload da foto: arquivo ausente";
        // The failure is reported from the event loop, so the listener is not called while enviar
        // is still running. The timer is tied to this object and does not fire after its
        // destruction.
        QTimer::singleShot(0, this, [this] { reportar(false); });
        return;
    }
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Without a login the user id field is left out and the upload still goes ahead.
    if (Login::login)
        multi->append(campo(QStringLiteral("AppUsuarioId"), QByteArray::number(Login::login->id)));
    multi->append(campo(QStringLiteral("versao_app"), QByteArray::number(App::versao)));
    QHttpPart parte;
    // The folder part is dropped from the name sent, so "cadastro/a.jpg" is announced as "a.jpg".
    const QString nome = QFileInfo(arquivo).fileName();
    parte.setHeader(QNetworkRequest::ContentDispositionHeader,
                    QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                        .arg(QString::fromUtf8(Configuracao::CAMPO_FOTO), nome));
    parte.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/jpeg"));
    parte.setBodyDevice(arq);
    // The part reads from the open file while the request is being sent, so the file must live as
    // long as the form. The form in turn is given to the reply below, and deleting the reply frees
    // all three.
    arq->setParent(multi);
    multi->append(parte);

    QNetworkRequest pedido =
        Rede::requisicao(QUrl(Enderecos::operacao(QStringLiteral("upload_foto_usuario"))), PRAZO_MS, MAX_RESPOSTA);
    pedido.setRawHeader("enctype", "multipart/form-data");
    QNetworkReply *resposta = Rede::gerenciador()->post(pedido, multi);
    multi->setParent(resposta);
    m_resposta = resposta;
    connect(resposta, &QNetworkReply::finished, this, [this, resposta] {
        resposta->deleteLater();
        // A reply replaced by a newer upload is deleted without a report.
        if (m_resposta != resposta)
            return;
        m_resposta = nullptr;
        const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = Rede::isSucesso(resposta, Rede::Aceitos::Qualquer2xx) && isSucesso(resposta->readAll());
        qCDebug(logConta) << "upload_foto_usuario POST" << (ok ? "sucesso" : "erro") << "HTTP" << status << resposta->error();
        reportar(ok);
    });
}

void UploaderFotoCadastro::limpar()
{
    if (!m_resposta)
        return;
    QNetworkReply *r = m_resposta;
    m_resposta = nullptr;
    // Disconnecting comes before abort, which would otherwise run the finished handler. That
    // handler also schedules the deletion, so it is done here instead.
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}
