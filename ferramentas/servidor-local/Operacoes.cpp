#include "OperacoesConta.h"
#include "Servidor.h"

// The service operations of the stand-in server.
//
// To add one: write a function that takes the request and the server and returns the reply
// the real operation gives, and register it below under its path after
// "index2.php/servicos/". For example, for GET index2.php/servicos/dados_usuario/<login>:
//
//     servidor.adicionarOperacao(QStringLiteral("dados_usuario"),
//         [](const Servidor::Pedido &pedido, Servidor &s) -> QHttpServerResponse {
//             // pedido.resto is the decoded login; s.dados() holds the seeded records
//             const QJsonArray usuarios = s.dados().value(QStringLiteral("usuarios")).toArray();
//             ...
//             return QHttpServerResponse(QHttpServerResponse::StatusCode::NoContent);
//         });
//
// A POST's form fields are in pedido.campos (pedido.campo("Login")); a GET's query fields
// too. Group the operations of one area in a function of their own (registrarConta, ...)
// in a file next to this one and call it from here. Seed records go in dados/semente.json.
void registrarControle(Servidor &servidor); // OperacoesControle.cpp
void registrarSuporte(Servidor &servidor);  // OperacoesSuporte.cpp
void registrarPerfil(Servidor &servidor);    // OperacoesPerfil.cpp
void registrarContaStatus(Servidor &servidor); // OperacoesContaStatus.cpp
void registrarCadastro(Servidor &servidor);    // OperacoesCadastro.cpp

void registrarOperacoes(Servidor &servidor)
{
    registrarControle(servidor);
    registrarConta(servidor);
    registrarSuporte(servidor);
    registrarPerfil(servidor);
    registrarContaStatus(servidor);
    registrarCadastro(servidor);
}
