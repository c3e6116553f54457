#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkReply;

// One GET whose reply is taken as bytes: the data files and images of the content update.
// It goes through the shared manager with the request layer's idle time-out and manual
// redirects (Rede::requisicao), and its request carries an overall deadline and a cap on
// the reply's size of its own, larger than a service reply's, since a photo weighs more
// and takes longer.
//
// `terminou` comes exactly once for every transfer started and not abandoned, always after
// `iniciar` has returned: true with the body of a 2xx reply (possibly empty); false for an
// address that is not http(s), a refused or broken connection, the idle time-out, the
// deadline, a reply over the cap, a redirect or any other status outside 2xx.
class Transferencia : public QObject {
    Q_OBJECT
public:
    // Settings (tests shorten them): the whole transfer's deadline and the largest body.
    static inline int prazoMs = 180000;
    static inline qint64 limiteBytes = qint64(32) * 1024 * 1024;

    explicit Transferencia(QObject *pai = nullptr);
    ~Transferencia() override;

    void iniciar(const QUrl &url);
    // Abandons the transfer in flight; no `terminou` follows.
    void abortar();
    bool isAtiva() const { return m_ativa; }

signals:
    void terminou(bool ok, const QByteArray &dados);

private:
    void aoTerminar();
    void falhar(const char *motivo);
    void encerrar();

    QPointer<QNetworkReply> m_resposta;
    bool m_ativa = false;
};
