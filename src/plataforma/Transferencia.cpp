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
    QNetworkReply *r = Rede::gerenciador()->get(Rede::requisicao(url, prazoMs, limiteBytes));
    m_resposta = r;
    connect(r, &QNetworkReply::metaDataChanged, this, [this, r] {
        const QVariant tamanho = r->header(QNetworkRequest::ContentLengthHeader);
        if (tamanho.isValid() && tamanho.toLongLong() > limiteBytes)
            falhar("resposta grande demais");
    });
    connect(r, &QNetworkReply::downloadProgress, this, [this](qint64 recebidos, qint64) {
        if (recebidos > limiteBytes)
            falhar("resposta grande demais");
    });
    connect(r, &QNetworkReply::finished, this, &Transferencia::aoTerminar);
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
    if (dados.size() > limiteBytes) {
        falhar("resposta grande demais");
        return;
    }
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
