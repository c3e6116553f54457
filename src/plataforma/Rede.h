#pragma once

#include <QNetworkRequest>
#include <QUrl>

class QNetworkAccessManager;

// The one HTTP client of the app. Every request to a server goes through the shared
// manager, which never follows a redirect by itself (a 3xx reply reaches the caller
// as it is), and every request carries the idle time-out `Main::idleTime`, read when
// the request is built.
namespace Rede {

// The shared manager, created on first use as a child of the application object.
QNetworkAccessManager *gerenciador();

// A request for `url` with the idle time-out and the manual redirect policy.
QNetworkRequest requisicao(const QUrl &url);

// The idle time-out in whole milliseconds (at least 1), from `Main::idleTime`.
int tempoOciosoMs();

// True for an absolute http or https address with a host: the only ones the app sends.
bool isEnderecoValido(const QUrl &url);

} // namespace Rede
