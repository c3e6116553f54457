/*
 * Registers the device for push notifications, sends its token to the server and turns a selected
 * notification into a screen to open. iniciar may be called repeatedly: configurar sets up the
 * client until that succeeds once, then starts a registration if none is sent or under way. The
 * token comes back through aoRegistrar, which posts it, and aoResultadoEnvio records the result.
 * Selections take a separate path through aoSelecionar, which either navigates at once or stores
 * the target when the main menu does not exist yet. The progress flags and the stored target
 * outlive the instance, so reiniciar clears them by hand.
 */
#include "support/PushNotification.h"

#include "account/Login.h"
#include "plataforma/Log.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/NavegacaoBase.h"
#include "shell/Servico.h"
#include "support/RegrasSuporte.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

PushNotification::PushNotification()
    : QObject(QCoreApplication::instance())
{
}

void PushNotification::iniciar()
{
    // The controller's tests follow the order of its start-up calls through the trace.
    Rastro::registrar(QStringLiteral("PushNotification::iniciar"));
    if (!s_instancia)
        s_instancia = new PushNotification();
    s_instancia->configurar();
}

void PushNotification::reiniciar()
{
    // Destroying the instance also drops its connections to the push client; the next iniciar
    // builds a new one and, with service empty, repeats the whole set-up.
    delete s_instancia.data();
    service.reset();
    enviadoPush = false;
    tentandoEnviar = false;
    pushParaServer = false;
    isAbrirPush = false;
    tipo_area.clear();
    valor_area.clear();
}

void PushNotification::configurar()
{
    ClientePush &c = ClientePush::instancia();
    // An empty service means set-up has not completed. Each early return below leaves it empty, so
    // the next iniciar tries again from the start.
    if (!service) {
        if (!c.inicializar()) {
            qCWarning(logSuporte) << "push: o serviço não pôde ser iniciado";
            return;
        }
        if (!c.isSuportado()) {
            isSuportado = false;
            qCDebug(logSuporte) << "push: não suportado neste aparelho";
            return;
        }
        isSuportado = true;
        // A previous attempt may have connected these signals and then failed in c.configurar();
        // without this, a retry would make each handler run twice.
        disconnect(&c, nullptr, this, nullptr);
        connect(&c, &ClientePush::autorizacaoMudou, this,
                [](ClientePush::Autorizacao a) { qCDebug(logSuporte) << "push: autorização mudou" << int(a); });
        connect(&c, &ClientePush::registroSucesso, this, &PushNotification::aoRegistrar);
        connect(&c, &ClientePush::registroFalha, this,
                [](const QString &m) { qCDebug(logSuporte).noquote() << "push: registro falhou:" << m; });
        connect(&c, &ClientePush::registroEmAndamento, this, [] { qCDebug(logSuporte) << "push: registro em andamento"; });
        connect(&c, &ClientePush::registroDesfeito, this, [] { qCDebug(logSuporte) << "push: registro desfeito"; });
        connect(&c, &ClientePush::registroErro, this,
                [](const QString &m) { qCDebug(logSuporte).noquote() << "push: erro de registro:" << m; });
        connect(&c, &ClientePush::notificacaoRecebida, this, &PushNotification::aoReceber);
        connect(&c, &ClientePush::notificacaoSelecionada, this, &PushNotification::aoSelecionar);
        connect(&c, &ClientePush::acaoSelecionada, this, [](const QString &id, const QString &) {
            qCDebug(logSuporte).noquote() << "push: ação" << id;
        });
        connect(&c, &ClientePush::grupoSelecionado, this, [](const QString &) { qCDebug(logSuporte) << "push: grupo"; });
        // Android is preferred when available and Apple is the fallback; the sender id is passed
        // for Android alone.
        const ClientePush::Servico s = c.isAndroidDisponivel() ? ClientePush::Servico::Android : ClientePush::Servico::Apple;
        c.escolherServico(s, s == ClientePush::Servico::Android ? gcmSenderId : QString());
        c.setMostrarEmPrimeiroPlano(true);
        c.adicionarCategoria({QStringLiteral("INVITE_CATEGORY"),
                              {{QStringLiteral("Accept"), QStringLiteral("ACCEPT_IDENTIFIER"), false, QStringLiteral("ic_stat_trv")},
                               {QStringLiteral("Delete"), QStringLiteral("DELETE_IDENTIFIER"), true, QStringLiteral("ic_stat_trv")}}});
        if (!c.configurar()) {
            qCWarning(logSuporte) << "push: o serviço não pôde ser configurado";
            return;
        }
        // Stored last, once the client accepted the configuration, since a value here makes later
        // calls skip the block.
        service = s;
    }
    // Reached on repeated calls too: the two flags stop a second registration while one is pending
    // or after the token was delivered.
    if (isSuportado && !enviadoPush && !tentandoEnviar && c.isConfigurado()) {
        tentandoEnviar = true;
        verificarAutorizacao();
    }
}

void PushNotification::verificarAutorizacao()
{
    ClientePush &c = ClientePush::instancia();
    // Registration is requested only when permission is already granted; the other two cases end
    // without a token.
    switch (c.statusAutorizacao()) {
    case ClientePush::Autorizacao::Autorizado:
        c.registrar();
        break;
    case ClientePush::Autorizacao::NaoDeterminado:
        // The answer counts from the next start of the app.
        c.pedirAutorizacao();
        break;
    // tentandoEnviar stays set, so later iniciar calls do not check again until reiniciar clears
    // it.
    case ClientePush::Autorizacao::Negado:
        break;
    }
}

void PushNotification::aoRegistrar(const QString &token)
{
    // One token is handled per run; when the client reports registration again, the repeat is
    // ignored.
    if (pushParaServer)
        return;
    tentandoEnviar = false;
    // Set before the login check, so a token that arrives with nobody logged in also uses up the
    // run's one send.
    pushParaServer = true;
    if (!Login::login) {
        qCDebug(logSuporte) << "push: ninguém entrou; o token não é enviado nesta execução";
        return;
    }
    Variaveis v;
    v.adicionar(QStringLiteral("Id"), qint64(Login::login->id));
    v.adicionar(QStringLiteral("SO"), Main::isIOS ? QStringLiteral("IOS") : QStringLiteral("ANDROID"));
    v.adicionar(QStringLiteral("Token"), token);
    v.adicionar(QStringLiteral("versao_app"), qint64(App::versao));
    Servico *s = Servico::getInstance();
    s->executar(Enderecos::operacao(QStringLiteral("atualizar_usuario")), OPERACAO_ENVIO, v, true, true);
    // The listener is tied to OPERACAO_ENVIO, the same operation name given to executar, which is
    // how the answer finds its way to aoResultadoEnvio.
    m_envio = s->escutar(this, OPERACAO_ENVIO, [this](const ServicoEvent &e) { aoResultadoEnvio(e); });
}

void PushNotification::aoResultadoEnvio(const ServicoEvent &e)
{
    m_envio = {};
    // Only an OK answer marks the token as delivered; any other type just ends the attempt.
    if (e.type == ServicoEvent::OK)
        enviadoPush = true;
    tentandoEnviar = false;
    qCDebug(logSuporte).noquote() << "push: envio do token:" << e.type;
}

void PushNotification::aoReceber(const QString &payload)
{
    // Only logged: a notification that arrives while the app runs opens nothing.
    qCDebug(logSuporte).noquote() << "push: notificação recebida" << payload;
}

void PushNotification::aoSelecionar(const QString &payload)
{
    qCDebug(logSuporte).noquote() << "push: notificação selecionada" << payload;
    // Without a logged-in user the selection is dropped, not kept for after the login.
    if (!Login::login)
        return;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(logSuporte) << "push: conteúdo da notificação ilegível";
        return;
    }
    QJsonObject chaves = doc.object();
    // On iOS the fields sit at the top level of the payload; elsewhere they are nested, as in
    // {"notification": {"tipo_area": "x", "valor_area": "7"}}, so the inner object replaces the
    // outer one before any field is read.
    if (!Main::isIOS) {
        const QJsonValue n = chaves.value(QStringLiteral("notification"));
        if (!n.isObject()) {
            qCWarning(logSuporte) << "push: notificação sem o membro notification";
            return;
        }
        chaves = n.toObject();
    }
    App *app = App::_instance;
    // The menu's existence decides whether navigation can happen now or must be left pending.
    const bool temMenu = app && app->menuPrincipal;
    // A set codigo wins over tipo_area, which is then not read. The App flag is raised in both
    // cases, and without a menu it is the only trace of the selection.
    if (RegrasSuporte::flag(chaves.value(QStringLiteral("codigo")))) {
        App::isAbrirMensagem = true;
        if (temMenu)
            app->irTelaMensagem();
        return;
    }
    const QString tipo = Resposta::texto(chaves, QStringLiteral("tipo_area"));
    if (tipo.isEmpty())
        return;
    const QString valor = Resposta::texto(chaves, QStringLiteral("valor_area"));
    if (temMenu) {
        app->abrirTela(tipo, valor);
    } else {
        // Only one target is kept, so a second selection made before the menu exists replaces the
        // first.
        tipo_area = tipo;
        valor_area = valor;
        isAbrirPush = true;
    }
}
