#pragma once

#include "plataforma/Roteador.h"

#include <array>

// Stage-wide listening that hears every event of a type first, wherever it lands.
//
// A capture listener on the stage runs before anything else, but only for events aimed
// below the stage: an event whose target is the stage itself (a finger over nothing) has
// no capture phase there. So the listener is also put on the stage's target phase, where
// it runs only for those events. Either way it runs once per event.
namespace EscutaPalco {

inline std::array<int, 2> ouvir(Roteador *r, const QString &tipo, QObject *contexto, const Roteador::Funcao &funcao,
                                int prioridade = 0)
{
    if (!r)
        return {0, 0};
    const int captura = r->ouvirPalco(tipo, contexto, funcao, true, prioridade);
    const int alvo = r->ouvirPalco(
        tipo, contexto,
        [funcao](EventoToque &e) {
            if (e.fase == EventoToque::Fase::Alvo)
                funcao(e);
        },
        false, prioridade);
    return {captura, alvo};
}

inline void remover(Roteador *r, std::array<int, 2> &ids)
{
    if (r) {
        for (int id : ids) {
            if (id)
                r->remover(id);
        }
    }
    ids = {0, 0};
}

} // namespace EscutaPalco
