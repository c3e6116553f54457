#pragma once

#include <QString>

// Events of the support screens: a conversation to open or that was closed on the
// server, and the composer's answers. `id` is a conversation's index in the list.
struct TicketEvent {
    static inline const QString OK = QStringLiteral("OK");
    static inline const QString CANCELAR = QStringLiteral("CANCELAR");
    static inline const QString ABRIR_CONVERSA = QStringLiteral("ABRIR_CONVERSA");
    static inline const QString FECHAR_CONVERSA = QStringLiteral("FECHAR_CONVERSA");
    static inline const QString ENVIAR_MENSAGEM = QStringLiteral("ENVIAR_MENSAGEM");

    TicketEvent() = default;
    explicit TicketEvent(const QString &tipo, int id_ = 0)
        : type(tipo)
        , id(id_)
    {
    }

    QString type;
    QString titulo;
    int id = 0;
    int assuntoId = 0;
    bool bubbles = false;
    bool cancelable = false;
};
