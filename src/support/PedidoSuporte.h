#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

#include <optional>

class QHttpMultiPart;
class QNetworkReply;

// One request of the support subsystem made straight on the shared HTTP client. Its request
// carries the idle time-out of every request (it fires only while no byte moves) and the
// overall deadline and reply cap set here before it starts. It ends exactly once, always
// after the call that started it has returned, with the reply body for a 2xx status and
// none for anything else (network or security failure, another status, the deadline, a
// reply over the cap, an address that cannot be sent to). The owner keeps it; deleting it
// drops the reply without an answer.
class PedidoSuporte : public QObject {
    Q_OBJECT
public:
    static constexpr int PRAZO_PADRAO_MS = 60 * 1000;
    static constexpr qint64 LIMITE_PADRAO = 4 * 1024 * 1024;

    explicit PedidoSuporte(QObject *pai = nullptr);
    ~PedidoSuporte() override;

    void get(const QString &endereco);
    // POSTs a multipart body (taken over).
    void postar(QNetworkRequest pedido, QHttpMultiPart *corpo);
    // The request for an address with this request's deadline and cap (set them first);
    // invalid addresses give an empty URL.
    QNetworkRequest requisicao(const QString &endereco) const;

    int prazoMs = PRAZO_PADRAO_MS;
    qint64 limiteBytes = LIMITE_PADRAO;
    QString rotulo; // the operation's name, for the debug log (never the address)

    bool isEncerrado() const { return m_encerrado; }
    // The HTTP status of the reply once it has ended (0 when none came).
    int status() const { return m_status; }

signals:
    void terminado(const std::optional<QByteArray> &corpo);
    void progresso(qint64 recebidos, qint64 total);

private:
    void acompanhar(QNetworkReply *resposta);
    void encerrar(std::optional<QByteArray> corpo, const QString &detalhe);
    void falharDepois(const QString &detalhe);

    QPointer<QNetworkReply> m_resposta;
    QByteArray m_corpo;
    bool m_encerrado = false;
    int m_status = 0;
};
