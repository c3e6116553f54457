#include "plataforma/AbridorUrl.h"

#include "plataforma/Log.h"

#include <QDesktopServices>

namespace {
std::function<void(const QUrl &)> &destino()
{
    static std::function<void(const QUrl &)> d;
    return d;
}
} // namespace

bool AbridorUrl::isPermitida(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("http") || esquema == QLatin1String("https"))
        return !url.host().isEmpty();
    return esquema == QLatin1String("tel") || esquema == QLatin1String("mailto");
}

bool AbridorUrl::abrir(const QString &endereco)
{
    // Tolerant: the pages hand links as people write them ("tel:0800 555 0199", a blank or
    // "|" in a path or query), which strict parsing refuses; the scheme test still applies.
    const QUrl url(endereco.trimmed(), QUrl::TolerantMode);
    if (!isPermitida(url)) {
        qCWarning(logPlataforma) << "endereço recusado pelo abridor de URL";
        return false;
    }
    if (destino())
        destino()(url);
    else
        QDesktopServices::openUrl(url);
    return true;
}

void AbridorUrl::definirDestino(std::function<void(const QUrl &)> d) { destino() = std::move(d); }
