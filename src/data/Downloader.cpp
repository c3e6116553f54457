#include "data/Downloader.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/SemBackup.h"
#include "plataforma/Transferencia.h"
#include "shell/Enderecos.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <utility>

Downloader::Downloader(const Arquivo &arquivo, Callback callback, QObject *pai)
    : QObject(pai)
    , m_arquivo(arquivo)
    , m_callback(std::move(callback))
    , m_transferencia(new Transferencia(this))
{
    connect(m_transferencia.data(), &Transferencia::terminou, this, &Downloader::aoTerminar);
    // An address that cannot be built is refused by the transfer on the next turn (ERRO).
    m_transferencia->iniciar(endereco(m_arquivo));
}

Downloader::~Downloader() { parar(); }

QUrl Downloader::endereco(const Arquivo &arquivo)
{
    if (!Armazenamento::isNomeSimples(arquivo.pasta) || !Armazenamento::isNomeSimples(arquivo.nome))
        return QUrl();
    const QByteArray caminho = "uploads/" + QUrl::toPercentEncoding(arquivo.pasta) + '/'
                             + QUrl::toPercentEncoding(arquivo.nome);
    return QUrl(Enderecos::conteudo() + QString::fromLatin1(caminho), QUrl::StrictMode);
}

QString Downloader::relativo(const Arquivo &arquivo)
{
    return QStringLiteral("arquivos/") + arquivo.pasta + QLatin1Char('/') + arquivo.nome;
}

void Downloader::parar()
{
    m_parado = true;
    if (m_transferencia)
        m_transferencia->abortar();
}

void Downloader::limpar()
{
    m_callback = nullptr;
    m_arquivo = Arquivo();
}

void Downloader::aoTerminar(bool ok, const QByteArray &dados)
{
    if (!ok) {
        reportar(ERRO);
        return;
    }
    if (!Armazenamento::isNomeSimples(m_arquivo.pasta) || !Armazenamento::isNomeSimples(m_arquivo.nome)) {
        reportar(ERRO);
        return;
    }
    const QString caminho = Armazenamento::emPrivado(relativo(m_arquivo));
    // The write runs on a worker and its outcome comes back in one queued call, checked
    // against this object's life there (a stopped or deleted transfer reports nothing).
    QThreadPool::globalInstance()->start([caminho, dados, vivo = QPointer<Downloader>(this)] {
        QString erro;
        const bool ok = Armazenamento::gravarAtomico(caminho, dados, &erro, Armazenamento::Sincronia::SemDisco);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [vivo, caminho, ok, erro] {
            if (vivo)
                vivo->aoGravar(caminho, ok, erro);
        }, Qt::QueuedConnection);
    });
}

void Downloader::aoGravar(const QString &caminho, bool ok, const QString &erro)
{
    if (m_parado)
        return;
    if (!ok) {
        qCWarning(logDados).noquote() << "imagem não gravada:" << m_arquivo.pasta << m_arquivo.nome << erro;
        reportar(ERRO);
        return;
    }
    SemBackup::marcar(caminho);
    reportar(OK);
}

void Downloader::reportar(const QString &resposta)
{
    // The callback may clear this object (limpar) while it runs: it runs from a copy.
    const Callback callback = m_callback;
    const Arquivo arquivo = m_arquivo;
    if (callback)
        callback(resposta, arquivo, this);
}
