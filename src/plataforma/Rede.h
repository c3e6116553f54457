#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The one HTTP client of the app. Every request to a server goes through the shared
// manager, which never follows a redirect by itself (a 3xx reply reaches the caller
// as it is). Every reply it makes is watched by three limits, read when the request is
// built: the idle time-out `Main::idleTime` (no byte for that long, never less), an
// overall deadline however slowly the bytes trickle, and a size cap on the reply. A reply
// beyond any of them is aborted: it ends with QNetworkReply::OperationCanceledError, the
// same failure as a time-out, and `motivoDoFim` tells which limit ended it.
namespace Rede {

// The limits a request is built with unless its caller names its own, in milliseconds
// and bytes (`Main` names them too; tests shorten them).
struct Limites {
    double idleTime = 10000;
    double prazoServico = 30000;
    double prazoDownload = 120000;
    qint64 limiteServico = 4 * 1024 * 1024;
    qint64 limiteDownload = 32 * 1024 * 1024;
};
inline Limites limites;

// A service call (a small JSON or form reply) or a download of a data file or a picture.
enum class Tipo { Servico, Download };

// The shared manager, created on first use as a child of the application object.
QNetworkAccessManager *gerenciador();

// A request for `url` with the limits of `tipo` and the manual redirect policy.
QNetworkRequest requisicao(const QUrl &url, Tipo tipo = Tipo::Servico);
// The same with a deadline and a size cap of the caller's own (the idle time-out stays).
QNetworkRequest requisicao(const QUrl &url, int prazoMs, qint64 limiteBytes);

// The idle time-out in whole milliseconds (at least 1), from `Main::idleTime`.
int tempoOciosoMs();
// The overall deadline in milliseconds (at least 1) and the size cap in bytes of `tipo`.
int prazoMs(Tipo tipo);
qint64 limiteBytes(Tipo tipo);

// Which limit aborted `resposta` ("tempo ocioso", "prazo total", "resposta grande demais"),
// or an empty text when none did.
QString motivoDoFim(const QNetworkReply *resposta);

// True for an absolute http or https address with a host: the only ones the app sends.
bool isEnderecoValido(const QUrl &url);

// The statuses a caller takes as its answer: exactly 200, where its exchange names that
// status, or any 2xx.
enum class Aceitos { So200, Qualquer2xx };

// The one test of a reply's success: it ended without a network error, with the whole body
// its Content-Length announced, and with a status that `aceitos` takes. A redirect (3xx) is
// never an answer, whatever its body says.
bool isSucesso(const QNetworkReply *resposta, Aceitos aceitos);

} // namespace Rede
