#pragma once

// The controller's own header: the slots of its screens, with the fields that name them.
// Only shell/App*.cpp include it, so a screen added to the navigation table rebuilds the
// controller and nothing else.

#include "shell/App.h"
#include "shell/ListaTelas.h"
#include "shell/TelasContrato.h"

#include <QPointer>

#include <array>

// The screens App keeps, one slot per row of its navigation table (shell/AppTelas.cpp),
// in the order of shell/ListaTelas.h.
enum class IdTela : int {
#define PONTARIA_ID(nome, Interface, Classe) nome,
    PONTARIA_TELAS(PONTARIA_ID)
#undef PONTARIA_ID
    total,
    nenhuma = total // no screen: the main menu
};

// A named, typed view of one slot: reads like a QPointer<T> to the screen it holds.
// Only App writes the slots.
template<class T>
class CampoTela {
public:
    explicit CampoTela(QPointer<Tela> &vaga)
        : m_vaga(vaga)
    {
    }
    CampoTela(const CampoTela &) = delete;
    CampoTela &operator=(const CampoTela &) = delete;

    T *data() const { return static_cast<T *>(m_vaga.data()); }
    operator T *() const { return data(); }
    operator QPointer<T>() const { return QPointer<T>(data()); }
    T *operator->() const { return data(); }
    bool isNull() const { return m_vaga.isNull(); }

private:
    QPointer<Tela> &m_vaga;
};

struct App::Telas {
    // One slot per row of the navigation table, indexed by IdTela; the fields below name
    // them. Declared before the fields, which refer to it.
    std::array<QPointer<Tela>, std::size_t(IdTela::total)> vagas;
    QPointer<Tela> &vaga(IdTela id) { return vagas[std::size_t(id)]; }

#define PONTARIA_CAMPO(nome, Interface, Classe) CampoTela<Interface> nome{vaga(IdTela::nome)};
    PONTARIA_TELAS(PONTARIA_CAMPO)
#undef PONTARIA_CAMPO
};
