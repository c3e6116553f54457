#include "support/Suporte.h"

#include "plataforma/Rastro.h"

void Uploader::executar() { Rastro::registrar(QStringLiteral("Uploader::executar")); }
