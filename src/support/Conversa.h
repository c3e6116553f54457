#pragma once

#include <QString>

#include <cstdint>

// One support conversation as the server lists it.
class Conversa {
public:
    std::int32_t id = 0;
    QString nome;                   // the title the user gave it
    bool ativo = false;             // open ("Ativa"); false once finished
    QString dataCriacao;            // dd/mm/yyyy
    bool temMensagemParaLer = false;
};
