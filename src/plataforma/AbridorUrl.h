#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands a URL to the device (browser, dialler, mail client). Only http, https (with a
// host), tel and mailto leave the app; anything else is logged and ignored. The text is
// parsed tolerantly: blanks and characters a URL would encode are encoded, not refused.
namespace AbridorUrl {
bool isPermitida(const QUrl &url);
bool abrir(const QString &endereco);

// Tests and the screenshot walk replace the device with a recorder.
void definirDestino(std::function<void(const QUrl &)> destino);
}
