#pragma once

#include "support/UploaderEvents.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

// One upload of a profile photo: a multipart POST of upload_foto_usuario with the fields
// AppUsuarioId (only with a login) and versao_app, and the file in the build's photo field
// under its own name. Exactly one UploaderEvents per enviar, always after the call:
// UPLOAD_SUCCESS only when the reply's `success` is the text "true".
class UploaderFotoCadastro : public QObject {
    Q_OBJECT
public:
    explicit UploaderFotoCadastro(QObject *pai = nullptr);
    ~UploaderFotoCadastro() override;

    // `arquivo` is relative to the documents folder ("vurivo/cadastro/<name>").
    void enviar(const QString &arquivo);
    // Detaches from the upload in flight (it then reports nothing).
    void limpar();

    // Whether a reply counts as success.
    static bool isSucesso(const QByteArray &resposta);

signals:
    void evento(const UploaderEvents &evento);

private:
    void reportar(bool ok);

    QPointer<QNetworkReply> m_resposta;
};
