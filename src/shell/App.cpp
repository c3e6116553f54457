#include "shell/App.h"

#include "plataforma/Log.h"

App::App()
{
    setObjectName(QStringLiteral("app"));
    _instance = this;
}

App::~App() = default;

void App::iniciar()
{
    qCDebug(logShell) << "App iniciado";
}
