#pragma once

#include <QNetworkReply>
#include <QTimer>

// The limits every download of the app keeps besides the idle time-out: an overall
// deadline and a size cap. Past either, the reply is aborted (it then finishes with
// OperationCanceledError and its owner reports a failure).
namespace LimitesRede {

inline constexpr int PRAZO_MS = 60000;
inline constexpr qint64 MAX_BYTES = 16 * 1024 * 1024;

inline void limitar(QNetworkReply *resposta, qint64 maxBytes = MAX_BYTES, int prazoMs = PRAZO_MS)
{
    QTimer::singleShot(prazoMs, resposta, [resposta] {
        if (resposta->isRunning())
            resposta->abort();
    });
    QObject::connect(resposta, &QNetworkReply::downloadProgress, resposta, [resposta, maxBytes](qint64 recebidos, qint64 total) {
        if (recebidos > maxBytes || total > maxBytes)
            resposta->abort();
    });
}

} // namespace LimitesRede
