#pragma once

#include <QString>

// The addresses the app talks to: the service server's base (a build setting that tests
// point at a local peer) and the two store pages of the version notice.
namespace Enderecos {

// The service server's general base address, ending in "/".
QString servico();
// Replaces the base address for this run (tests); an empty text restores the setting.
void definirServico(const QString &base);
// The address of a service operation: the base, "index2.php/servicos/" and `caminho`.
QString operacao(const QString &caminho);

// The content server's base address (its folders xml/ and uploads/), ending in "/".
QString conteudo();
// Replaces the content base for this run (tests); an empty text restores the setting.
void definirConteudo(const QString &base);

// The base of the objectives, level and ranking operations, ending in "/", with its test
// override (an empty text restores the setting), and one of its operations.
QString objetivos();
void definirObjetivos(const QString &base);
QString operacaoObjetivos(const QString &caminho);

// The postal-code lookup service, ending in "/", with its test override.
QString cep();
void definirCep(const QString &base);

// The app's page in the iOS store and in the Android store (https).
QString lojaIOS();
QString lojaAndroid();

} // namespace Enderecos
