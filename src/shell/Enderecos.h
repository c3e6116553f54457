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

// The objectives base address (objectives operations) and the content server's address
// (xml/ and uploads/), each ending in "/"; tests point them at a local peer the same way.
QString objetivos();
void definirObjetivos(const QString &base);
QString operacaoObjetivos(const QString &caminho);
QString conteudo();
void definirConteudo(const QString &base);

// The app's page in the iOS store and in the Android store (https).
QString lojaIOS();
QString lojaAndroid();

} // namespace Enderecos
