#pragma once

#include "plataforma/ClientePush.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class ServicoEvent;

// Push notifications: sets the device's push service up once per run, hands its token to
// the service server at most once per run and, when the user taps a notification, opens
// the support conversations or the area the notification names, at once or as soon as the
// main menu exists. Driven by the controller; shows nothing of its own.
class PushNotification : public QObject {
    Q_OBJECT
public:
    static inline std::optional<ClientePush::Servico> service;
    static inline bool enviadoPush = false;
    static inline bool tentandoEnviar = false;
    static inline bool pushParaServer = false;
    static inline const QString OPERACAO_ENVIO = QStringLiteral("operacaoEnvioToken");
    static inline bool isAbrirPush = false;
    static inline QString tipo_area;
    static inline QString valor_area;
    // The Android service's sender id (a build setting; empty in this build).
    static inline QString gcmSenderId;

    // The controller's call at the first activation of a run: makes the run's component
    // and sets it up (once).
    static void iniciar();
    static PushNotification *instancia() { return s_instancia; }
    // Back to a fresh run (tests).
    static void reiniciar();

    bool isSuportado = false;

    // The notification's opening rules, on a payload text.
    void aoSelecionar(const QString &payload);

private:
    PushNotification();
    void configurar();
    void verificarAutorizacao();
    void aoRegistrar(const QString &token);
    void aoReceber(const QString &payload);
    void aoResultadoEnvio(const ServicoEvent &e);

    static inline QPointer<PushNotification> s_instancia;
    QMetaObject::Connection m_envio;
};
