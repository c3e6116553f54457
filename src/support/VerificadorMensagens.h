#pragma once

#include <QByteArray>
#include <QPointer>

#include <optional>

#include "support/PedidoSuporte.h"

// The unread check: on each activation of the app the controller asks whether any
// conversation holds unread messages, and the main menu's support row shows its sign.
// One check at a time; a failed check changes nothing.
class VerificadorMensagens {
public:
    VerificadorMensagens() = delete;

    static inline QPointer<PedidoSuporte> loader;
    static inline bool isNovaMensagem = false;

    static void buscarConversas();
    // Forgets the sign of the user who logged out: the check in flight is dropped (its
    // reply would be about that user) and the main menu's sign goes off.
    static void trocarUsuario();
    // Whether a reply (a JSON array of conversations) reports unread messages; none when
    // the reply is not such an array.
    static std::optional<bool> temNaoLidas(const QByteArray &resposta);
};
