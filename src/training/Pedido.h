#pragma once

#include "shell/Resposta.h"
#include "shell/Servico.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

// Starts one request through the shared request object and follows that very request to
// its one outcome, so that a late outcome of an older request with the same tag is never
// taken for it. `aoTerminar` runs once, unless `contexto` dies first or the returned
// connection is disconnected.
QMetaObject::Connection seguirPedido(QObject *contexto, const QString &endereco, const QString &tag,
                                     const Variaveis &variaveis, std::function<void(const ServicoEvent &)> aoTerminar);
