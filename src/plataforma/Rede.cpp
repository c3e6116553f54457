#include "plataforma/Rede.h"

#include "shell/Main.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

#include <cmath>
#include <limits>

namespace {
QPointer<QNetworkAccessManager> &compartilhado()
{
    static QPointer<QNetworkAccessManager> s;
    return s;
}
} // namespace

QNetworkAccessManager *Rede::gerenciador()
{
    auto &g = compartilhado();
    if (!g) {
        g = new QNetworkAccessManager(QCoreApplication::instance());
        g->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        g->setTransferTimeout(tempoOciosoMs());
    }
    return g;
}

int Rede::tempoOciosoMs()
{
    const double ms = Main::idleTime;
    if (!std::isfinite(ms) || ms >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (ms < 1)
        return 1;
    return static_cast<int>(std::lround(ms));
}

QNetworkRequest Rede::requisicao(const QUrl &url)
{
    QNetworkRequest pedido(url);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    pedido.setTransferTimeout(tempoOciosoMs());
    return pedido;
}

bool Rede::isEnderecoValido(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString esquema = url.scheme().toLower();
    return esquema == QLatin1String("http") || esquema == QLatin1String("https");
}
