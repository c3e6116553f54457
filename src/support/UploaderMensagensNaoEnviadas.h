#pragma once

#include "support/Mensagem.h"
#include "support/UploaderEvents.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

// Sends the whole unsent-message queue (TicketTela::mensagensNaoEnviadas) in one request
// and reports exactly one UploaderEvents per `enviar`, always after `enviar` has returned:
// UPLOAD_SUCCESS when the server's variable `done` is "success", UPLOAD_ERROR for anything
// else. One instance serves one send; it keeps the messages it carried, so that only those
// leave the queue after a success.
class UploaderMensagensNaoEnviadas : public QObject {
    Q_OBJECT
public:
    explicit UploaderMensagensNaoEnviadas(QObject *pai = nullptr);
    ~UploaderMensagensNaoEnviadas() override;

    void enviar();
    // Detaches the running request: its outcome is then ignored.
    void limpar();

    // The messages the last `enviar` carried, in queue order.
    const QList<Mensagem> &enviadas() const { return m_enviadas; }

    // The JSON text of the messages: members in the server's order, every line break
    // (CR LF, CR or LF) as "<br>", strings escaped as JSON requires.
    static QString obterArrayMensagens(const QList<Mensagem> &mensagens);

signals:
    void evento(const UploaderEvents &evento);

private:
    QList<Mensagem> m_enviadas;
    QMetaObject::Connection m_conexao;
};
