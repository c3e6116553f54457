// What follows the registration form's validation, and the form's loads.
#include "account/Login.h"

#include "plataforma/Rastro.h"

void Login::verificarCPF() { Rastro::registrar(QStringLiteral("Login::verificarCPF")); }

void Login::enviarCadastro() { Rastro::registrar(QStringLiteral("Login::enviarCadastro")); }

void Login::buscarDadosCadastro() { Rastro::registrar(QStringLiteral("Login::buscarDadosCadastro")); }

void Login::buscarDadosTermoUso() { Rastro::registrar(QStringLiteral("Login::buscarDadosTermoUso")); }

void Login::onCompleteFotoUsuarioMc() { Rastro::registrar(QStringLiteral("Login::onCompleteFotoUsuarioMc")); }
