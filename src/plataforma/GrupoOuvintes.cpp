#include "plataforma/GrupoOuvintes.h"

#include "plataforma/Roteador.h"

#include <utility>

GrupoOuvintes &GrupoOuvintes::operator<<(int id)
{
    adicionar(Roteador::atual(), id);
    return *this;
}

void GrupoOuvintes::adicionar(Roteador *roteador, int id)
{
    if (id == 0 || !roteador)
        return;
    if (m_roteador != roteador) {
        // Ids of another router mean nothing to this one: those of a router that is
        // gone are forgotten, those of a live one are removed there first.
        limpar();
        m_roteador = roteador;
    }
    m_ids << id;
}

void GrupoOuvintes::limpar()
{
    const QList<int> ids = std::exchange(m_ids, {});
    if (Roteador *r = m_roteador)
        for (int id : ids)
            r->remover(id);
}
