#pragma once

#include <QString>

// Events of the support screens and dialogs to their owners. `id` depends on the type: the
// new conversation's server id for OK, the row's index in the list for ABRIR_CONVERSA.
struct TicketEvent {
    static inline const QString OK = QStringLiteral("OK");
    static inline const QString CANCELAR = QStringLiteral("CANCELAR");
    static inline const QString ABRIR_CONVERSA = QStringLiteral("ABRIR_CONVERSA");
    static inline const QString FECHAR_CONVERSA = QStringLiteral("FECHAR_CONVERSA");
    static inline const QString ENVIAR_MENSAGEM = QStringLiteral("ENVIAR_MENSAGEM");
    static inline const QString ATUALIZAR_LISTA = QStringLiteral("ATUALIZAR_LISTA");
    static inline const QString ATUALIZAR_LISTA_ERRO = QStringLiteral("ATUALIZAR_LISTA_ERRO");

    TicketEvent() = default;
    explicit TicketEvent(const QString &tipo, int id_ = 0)
        : type(tipo)
        , id(id_)
    {
    }

    QString type;
    QString texto = QStringLiteral("");  // the new conversation's title for OK
    int id = 0;
    int idAssunto = 0;                   // the chosen subject for OK
    bool bubbles = false;
    bool cancelable = false;
};
