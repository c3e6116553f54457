/*
 * Starts a request through the shared service object and turns its outcome into text or a JSON
 * object. seguirPedido ties a handler to one request; textoDaResposta gives the body of a
 * successful reply and objetoDaResposta parses such a text, each returning nothing on failure.
 */
#include "training/Pedido.h"

#include "data/LocalFiles.h"
#include "plataforma/Log.h"

#include <memory>

QMetaObject::Connection seguirPedido(QObject *contexto, const QString &endereco, const QString &tag,
                                     const Variaveis &variaveis, std::function<void(const ServicoEvent &)> aoTerminar)
{
    Servico *s = Servico::getInstance();
    s->executar(endereco, tag, variaveis);
    // Read right after executar, while the loader still refers to the request just started; a
    // later read could give a newer one.
    RequisicaoCustom *req = s->loader.data();
    if (!req)
        return {};
    auto conexao = std::make_shared<QMetaObject::Connection>();
    *conexao = QObject::connect(req, &RequisicaoCustom::encerrada, contexto ? contexto : req,
                                [conexao, aoTerminar = std::move(aoTerminar)](const ServicoEvent &e) {
                                    // The function is copied out first because disconnecting may
                                    // release the lambda that holds it. Disconnecting before the
                                    // call keeps a repeated signal from running it twice.
                                    const auto funcao = aoTerminar;
                                    QObject::disconnect(*conexao);
                                    funcao(e);
                                });
    return *conexao;
}

std::optional<QString> textoDaResposta(const QString &tipo, const std::optional<QString> &dados, const QString &prefixo,
                                       const QString &prefixoSucesso)
{
    if (tipo == ServicoEvent::NAO_ENCONTRADO) {
        qCDebug(logTreino).noquote() << prefixo + QStringLiteral(" - Não encontrado: ");
        return std::nullopt;
    }
    if (tipo == ServicoEvent::NAO_AUTORIZADO) {
        qCDebug(logTreino).noquote() << prefixo + QStringLiteral(" - não autorizado: ");
        return std::nullopt;
    }
    if (tipo != ServicoEvent::OK || !dados) {
        qCDebug(logTreino).noquote() << prefixo + QStringLiteral(" - Erro: ") << QDebug::toString(tipo);
        return std::nullopt;
    }
    qCDebug(logTreino).noquote() << prefixoSucesso + QStringLiteral(" - Sucesso: ") << dados->size() << "caracteres";
    return dados;
}

std::optional<QJsonObject> objetoDaResposta(const QString &texto, const QString &prefixo,
                                            std::initializer_list<ChaveResposta> chaves)
{
    const LocalFiles::Json j = LocalFiles::decodificar(texto);
    bool legivel = j.isOk() && j.valor.isObject();
    const QJsonObject o = j.valor.toObject();
    // A missing key has the type Undefined, so it fails against any other expected type. With no
    // keys given, being an object is enough.
    for (const ChaveResposta &c : chaves)
        legivel = legivel && o.value(c.nome).type() == c.tipo;
    if (!legivel) {
        qCDebug(logTreino).noquote() << prefixo + QStringLiteral(" - Erro: resposta ilegível");
        return std::nullopt;
    }
    return o;
}
