#pragma once

#include <QList>
#include <QPointer>

class Roteador;

// The listeners an object registered with a router, kept together: each id goes in
// through `<<` (the router that made it is the one that removes it), `limpar()` removes
// them all, and so does the group's destruction. An id 0 (a refused registration) is
// ignored. A group whose router is gone just forgets its ids.
//
//     m_ouvintes << r->ouvir(alvo, Roteador::CLICK, this, [this](EventoToque &e) { ... });
//     ...
//     m_ouvintes.limpar();
class GrupoOuvintes {
public:
    GrupoOuvintes() = default;
    ~GrupoOuvintes() { limpar(); }
    GrupoOuvintes(const GrupoOuvintes &) = delete;
    GrupoOuvintes &operator=(const GrupoOuvintes &) = delete;

    // Registers with the router of the running stage (Roteador::atual()).
    GrupoOuvintes &operator<<(int id);
    // Registers an id made by `roteador`.
    void adicionar(Roteador *roteador, int id);

    void limpar();
    bool isEmpty() const { return m_ids.isEmpty(); }
    qsizetype size() const { return m_ids.size(); }

private:
    QPointer<Roteador> m_roteador;
    QList<int> m_ids;
};
