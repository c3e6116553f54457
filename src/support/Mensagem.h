#pragma once

#include <QString>

#include <cstdint>

// One message of a support conversation. A message composed here has id 0 and
// proprietario 0 until the server accepts it; its dates stay empty.
class Mensagem {
public:
    std::int32_t id = 0;
    std::int32_t ticketConversaId = 0;
    QString texto;                  // simple HTML; line breaks as typed
    std::int32_t proprietario = 0;  // 0 the user of the app, any other value the support side
    QString dataCriacao;            // dd/mm/yyyy, empty until accepted
    QString dataLeitura;            // dd/mm/yyyy, empty while unread
    QString Foto1;                  // photo file names, "" for an empty slot
    QString Foto2;
    QString Foto3;
};
