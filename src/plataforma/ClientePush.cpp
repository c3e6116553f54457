/*
 * Imitates a push service by answering requests with signals. The order is inicializar(),
 * escolherServico(), configurar() and then registrar(); configurar() refuses until the first two
 * are done, and registrar() reports an error until configurar() has succeeded. Answers to requests
 * are queued, so they arrive from the event loop after the call has returned, while the entregar
 * methods emit at once.
 */
#include "plataforma/ClientePush.h"

#include "plataforma/Dispositivo.h"
#include "plataforma/Log.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// A QPointer turns null when the application object deletes its child, so the next instancia()
// builds a new client instead of using a dead one.
QPointer<ClientePush> &unico()
{
    static QPointer<ClientePush> c;
    return c;
}
} // namespace

ClientePush &ClientePush::instancia()
{
    auto &c = unico();
    if (!c) {
        c = new ClientePush();
        c->setParent(QCoreApplication::instance());
    }
    return *c;
}

void ClientePush::reiniciar()
{
    // References from instancia() end here, and queued answers of the old client are dropped with
    // it.
    delete unico().data();
    suportado = true;
    androidDisponivel = false;
    tokenDispositivo.clear();
    autorizacaoInicial = Autorizacao::Autorizado;
    autorizacaoAposPedido = Autorizacao::Autorizado;
}

bool ClientePush::inicializar()
{
    m_inicializado = true;
    m_autorizacao = autorizacaoInicial;
    return true;
}

bool ClientePush::isSuportado() const { return m_inicializado && suportado; }
bool ClientePush::isAndroidDisponivel() const { return androidDisponivel; }

void ClientePush::escolherServico(Servico servico, const QString &remetente)
{
    m_servico = servico;
    m_remetente = remetente;
}

bool ClientePush::configurar()
{
    if (!isSuportado() || !m_servico)
        return false;
    m_configurado = true;
    // The notification the app was opened from, handed over once the service is set up.
    const QString payload = Dispositivo::atual().push;
    // The flag limits this to one delivery per client, however often configurar() is called.
    if (!payload.isEmpty() && !m_pushEntregue) {
        m_pushEntregue = true;
        QMetaObject::invokeMethod(this, [this, payload] { emit notificacaoSelecionada(payload); }, Qt::QueuedConnection);
    }
    return true;
}

void ClientePush::pedirAutorizacao()
{
    ++m_pedidosAutorizacao;
    const Autorizacao nova = autorizacaoAposPedido;
    // The answer counts from the next start; this run only hears of the change.
    QMetaObject::invokeMethod(this, [this, nova] { emit autorizacaoMudou(nova); }, Qt::QueuedConnection);
}

void ClientePush::registrar()
{
    if (!m_configurado) {
        QMetaObject::invokeMethod(this, [this] { emit registroErro(QStringLiteral("serviço não configurado")); },
                                  Qt::QueuedConnection);
        return;
    }
    // Copied now, so a later change to the static token does not alter this answer.
    const QString token = tokenDispositivo;
    QMetaObject::invokeMethod(this, [this, token] {
        emit registroEmAndamento();
        if (token.isEmpty())
            emit registroFalha(QStringLiteral("este aparelho não tem token de push"));
        else
            emit registroSucesso(token);
    }, Qt::QueuedConnection);
}

void ClientePush::entregarSelecionada(const QString &payload) { emit notificacaoSelecionada(payload); }
void ClientePush::entregarRecebida(const QString &payload) { emit notificacaoRecebida(payload); }
