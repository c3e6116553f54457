#include "plataforma/Transferencia.h"

#include "plataforma/Log.h"
#include "plataforma/Rede.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

Transferencia::Transferencia(QObject *pai)
    : QObject(pai)
{
}

Transferencia::~Transferencia() { encerrar(); }

void Transferencia::iniciar(const QUrl &url)
{
    encerrar();
    m_ativa = true;
    if (!Rede::isEnderecoValido(url)) {
        // Reported on the next turn, like every other outcome.
        QTimer::singleShot(0, this, [this] {
            if (m_ativa && !m_resposta)
                falhar("endereço inválido");
        });
        return;
    }
    // The request carries the deadline and the size cap; the request layer enforces them
    // with the idle time-out, and a reply beyond one of them ends as a failure.
    m_resposta = Rede::gerenciador()->get(Rede::requisicao(url, prazoMs, limiteBytes));
    connect(m_resposta.data(), &QNetworkReply::finished, this, &Transferencia::aoTerminar);
}

void Transferencia::abortar() { encerrar(); }

void Transferencia::aoTerminar()
{
    QNetworkReply *r = m_resposta;
    if (!r || !m_ativa)
        return;
    if (!Rede::isSucesso(r, Rede::Aceitos::Qualquer2xx)) {
        qCDebug(logDados).noquote() << "transferência: erro" << r->error() << "status"
                                    << r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                                    << Rede::motivoDoFim(r);
        falhar(r->error() != QNetworkReply::NoError ? "erro de rede" : "status fora de 2xx");
        return;
    }
    const QByteArray dados = r->readAll();
    encerrar();
    emit terminou(true, dados);
}

void Transferencia::falhar(const char *motivo)
{
    if (!m_ativa)
        return;
    qCDebug(logDados) << "transferência falhou:" << motivo;
    encerrar();
    emit terminou(false, QByteArray());
}

void Transferencia::encerrar()
{
    m_ativa = false;
    if (QNetworkReply *r = m_resposta.data()) {
        m_resposta.clear();
        disconnect(r, nullptr, this, nullptr);
        // A reply that already failed or finished has nothing left to abort (and Qt warns).
        if (!r->isFinished() && r->error() == QNetworkReply::NoError)
            r->abort();
        r->deleteLater();
    }
}
