#pragma once

#include "Servidor.h"

#include <QJsonObject>
#include <QString>

// The account operations of the stand-in server: login (autenticar_usuario) and password
// recovery (recuperar_senha), answered from the seeded users.
//
// A user's password is kept only as a salted PBKDF2-HMAC-SHA256 digest, the object
//     "Senha": {"algoritmo": "pbkdf2-sha256", "iteracoes": N, "sal": "<hex>", "hash": "<hex>"}
// in the user's record; no password is ever kept, logged or answered in the clear.
void registrarConta(Servidor &servidor);

namespace SenhaConta {
// A new digest of `senha` with a fresh random salt, in the form above.
QJsonObject proteger(const QString &senha);
// True when `senha` matches the digest object (false for an unknown or broken one).
bool conferir(const QJsonObject &digest, const QString &senha);
} // namespace SenhaConta

// Writes the fields of a save record (salvar_usuario, or the edit of atualizar_usuario)
// into a user's record: the texts as sent, the dates "dd/mm/yyyy" as "yyyy-mm-dd" (anything
// else removes the date), and a new digest when a password is sent (an empty one keeps the
// old). CPF, login, type and status are never changed here (OperacoesCadastro.cpp).
void aplicarCadastro(QJsonObject &usuario, const Servidor::Pedido &pedido);
