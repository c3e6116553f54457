#include "training/Pedido.h"

#include <memory>

QMetaObject::Connection seguirPedido(QObject *contexto, const QString &endereco, const QString &tag,
                                     const Variaveis &variaveis, std::function<void(const ServicoEvent &)> aoTerminar)
{
    Servico *s = Servico::getInstance();
    s->executar(endereco, tag, variaveis);
    RequisicaoCustom *req = s->loader.data();
    if (!req)
        return {};
    auto conexao = std::make_shared<QMetaObject::Connection>();
    *conexao = QObject::connect(req, &RequisicaoCustom::encerrada, contexto ? contexto : req,
                                [conexao, aoTerminar = std::move(aoTerminar)](const ServicoEvent &e) {
                                    const auto funcao = aoTerminar;
                                    QObject::disconnect(*conexao);
                                    funcao(e);
                                });
    return *conexao;
}
