#include "support/VerificadorMensagens.h"

#include "account/Login.h"
#include "plataforma/Log.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/NavegacaoBase.h"
#include "shell/Resposta.h"
#include "support/PedidoSuporte.h"
#include "support/RegrasSuporte.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

std::optional<bool> VerificadorMensagens::temNaoLidas(const QByteArray &resposta)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    const QJsonArray a = doc.array();
    for (const QJsonValue &v : a)
        if (RegrasSuporte::flag(v.toObject().value(QStringLiteral("TemMensagemParaLer"))))
            return true;
    return false;
}

void VerificadorMensagens::buscarConversas()
{
    // The controller's tests follow the order of its background checks through the trace.
    Rastro::registrar(QStringLiteral("VerificadorMensagens::buscarConversas"));
    if (loader)
        return;
    if (!Login::login) {
        qCDebug(logSuporte) << "verificação de mensagens: ninguém entrou";
        return;
    }
    auto *pedido = new PedidoSuporte(QCoreApplication::instance());
    pedido->rotulo = QStringLiteral("ticket_buscar_conversas (verificação)");
    loader = pedido;
    QObject::connect(pedido, &PedidoSuporte::terminado, pedido, [pedido](const std::optional<QByteArray> &corpo) {
        pedido->deleteLater();
        if (loader == pedido)
            loader = nullptr;
        const auto novas = corpo ? temNaoLidas(*corpo) : std::nullopt;
        if (!novas) {
            qCDebug(logSuporte) << "verificação de mensagens: falhou; o sinal fica como estava";
            return;
        }
        isNovaMensagem = *novas;
        if (App::_instance && App::_instance->menuPrincipal)
            App::_instance->menuPrincipal->setTicketNovaMensagem(isNovaMensagem);
    });
    pedido->get(Enderecos::operacao(QStringLiteral("ticket_buscar_conversas/")
                                    + Resposta::segmento(QString::number(Login::login->id))));
}

void VerificadorMensagens::trocarUsuario()
{
    delete loader.data();
    isNovaMensagem = false;
    if (App::_instance && App::_instance->menuPrincipal)
        App::_instance->menuPrincipal->setTicketNovaMensagem(false);
}
