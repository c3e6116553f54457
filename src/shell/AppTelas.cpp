// Stand-in for the controller's screens and navigation: only what the start-up and the
// checks call, until the screen construction and navigation work lands. Replace this file.
#include "shell/App.h"

#include "account/Login.h"
#include "plataforma/Log.h"
#include "plataforma/Rastro.h"
#include "shell/MenuPrincipal.h"
#include "support/Suporte.h"
#include "training/ObjetivosControle.h"

void App::criarMenuPrincipal()
{
    if (!menuPrincipal) {
        menuPrincipal = adicionar(new MenuPrincipal());
        menuPrincipal->iniciar();
    } else {
        menuPrincipal->reiniciar();
        menuPrincipal->setVisible(true);
    }
    Uploader::executar();
    ObjetivosControle::lerObjetivos();
    ObjetivosControle::updateListaEnvio();
    ObjetivosControle::buscarObjetivos();
}

void App::onBarraHome() { Rastro::registrar(QStringLiteral("App::onBarraHome")); }

void App::onBarraVoltar()
{
    if (login)
        login->voltar();
}

void App::onMenuPrincipalLogin()
{
    if (menuPrincipal) {
        menuPrincipal->pausar();
        menuPrincipal->setVisible(false);
    }
    criarTelaLogin();
}

void App::onMenuPrincipalAtualizacao() { Rastro::registrar(QStringLiteral("App::onMenuPrincipalAtualizacao")); }

void App::onMenuPrincipalTicket() { Rastro::registrar(QStringLiteral("App::onMenuPrincipalTicket")); }
