/*
 * Runs the photo work on a pool thread and brings its result back through a future watcher. The
 * worker shares just two things with the rest: the cancel flag, held jointly with the object, and
 * the mutex-guarded table of busy destinations. The object may therefore die while its work goes
 * on, and the destination stays marked until the work ends.
 */
#include "Componentes/RecepcaoFoto.h"

#include "Componentes/NormalizacaoFoto.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QtConcurrent>

namespace {

// The destinations whose work has not ended yet, with how many receptions work on each.
QMutex s_travaDestinos;
QHash<QString, int> s_destinos;

void ocupar(const QString &destino)
{
    const QMutexLocker trava(&s_travaDestinos);
    ++s_destinos[destino];
}

void liberar(const QString &destino)
{
    const QMutexLocker trava(&s_travaDestinos);
    // The entry goes away at zero, so isRecebendo needs no more than a contains().
    if (--s_destinos[destino] <= 0)
        s_destinos.remove(destino);
}

bool lerTudo(const QString &caminho, QByteArray *saida)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *saida = f.readAll();
    return f.error() == QFile::NoError;
}

// Runs on the worker thread. The cancel flag is looked at before each write, as those are the
// steps that change the destination. If a delivered file does not decode, its unconverted copy
// stays at the destination.
bool receber(const EntregaFoto &entrega, const QString &destino, const std::shared_ptr<std::atomic<bool>> &cancelada)
{
    QByteArray bytes;
    if (entrega.isArquivo()) {
        QByteArray original;
        if (!lerTudo(entrega.arquivo, &original)) {
            qCDebug(logUi) << "foto: a foto entregue nao pode ser lida";
            return false;
        }
        if (cancelada->load())
            return false;
        if (!Armazenamento::gravarAtomico(destino, original)) {
            qCWarning(logUi) << "foto: a copia falhou";
            return false;
        }
        if (!lerTudo(destino, &bytes)) {
            qCDebug(logUi) << "foto: a copia nao pode ser lida";
            return false;
        }
    } else {
        bytes = entrega.dados;
    }
    const QByteArray convertida = NormalizacaoFoto::converter(bytes);
    if (convertida.isEmpty()) {
        qCDebug(logUi) << "foto: nao decodificou";
        return false;
    }
    if (cancelada->load())
        return false;
    if (!Armazenamento::gravarAtomico(destino, convertida)) {
        qCWarning(logUi) << "foto: a gravacao falhou";
        return false;
    }
    return true;
}

} // namespace

RecepcaoFoto::RecepcaoFoto(const EntregaFoto &entrega, const QString &destino, QObject *pai)
    : QObject(pai)
{
    connect(&m_vigia, &QFutureWatcher<bool>::finished, this, [this] {
        if (!m_cancelada->load())
            emit concluiu(m_vigia.result());
    });
    // Marked here and not in the worker, so the name counts as taken even before a pool thread
    // picks the work up.
    ocupar(destino);
    // Captures copies and the shared flag, never `this`. The watcher was connected above first, so
    // the finish cannot be missed.
    m_vigia.setFuture(QtConcurrent::run([entrega, destino, cancelada = m_cancelada] {
        const bool ok = receber(entrega, destino, cancelada);
        liberar(destino);
        return ok;
    }));
}

bool RecepcaoFoto::isRecebendo(const QString &destino)
{
    const QMutexLocker trava(&s_travaDestinos);
    return s_destinos.contains(destino);
}

RecepcaoFoto::~RecepcaoFoto()
{
    // Does not wait for the worker: it sets the flag and leaves.
    m_cancelada->store(true);
    m_vigia.disconnect(this);
}
