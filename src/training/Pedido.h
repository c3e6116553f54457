#pragma once

#include "shell/Resposta.h"
#include "shell/Servico.h"

#include <QJsonObject>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// Starts one request through the shared request object and follows that very request to
// its one outcome, so that a late outcome of an older request with the same tag is never
// taken for it. `aoTerminar` runs once, unless `contexto` dies first or the returned
// connection is disconnected.
QMetaObject::Connection seguirPedido(QObject *contexto, const QString &endereco, const QString &tag,
                                     const Variaveis &variaveis, std::function<void(const ServicoEvent &)> aoTerminar);

// The text of a league reply, or nothing when the request failed (not found, not
// authorised, any other outcome, no body). The outcome goes to the debug log under `prefixo`
// ("<prefixo> - Não encontrado: ", " - não autorizado: ", " - Erro: ") and a reply under
// `prefixoSucesso` ("<prefixoSucesso> - Sucesso: ") with its length, never its text.
std::optional<QString> textoDaResposta(const QString &tipo, const std::optional<QString> &dados, const QString &prefixo,
                                       const QString &prefixoSucesso);
// A reply's text as a JSON object, or nothing when it is not one ("<prefixo> - Erro:
// resposta ilegível" in the debug log). `chaves` must be there with the type given.
struct ChaveResposta {
    QString nome;
    QJsonValue::Type tipo;
};
std::optional<QJsonObject> objetoDaResposta(const QString &texto, const QString &prefixo,
                                            std::initializer_list<ChaveResposta> chaves = {});
