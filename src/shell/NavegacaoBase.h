#pragma once

#include "plataforma/EventoGenerico.h"
#include "plataforma/MolduraExtended.h"
#include "shell/BarraNavegacaoEvent.h"
#include "shell/MenuPrincipalEvents.h"

#include <QString>

#include <optional>

// The main menu as the screen construction, Back, Home and deep links use it
// (MenuPrincipal implements it; tests put a test menu in its place). The menu asks for
// every screen with a MenuPrincipalEvents typed by the screen id; it opens none itself.
class MenuPrincipalBase : public MolduraExtended {
    Q_OBJECT
public:
    using MolduraExtended::MolduraExtended;
    virtual void iniciar() = 0;
    virtual void reiniciar() = 0;
    virtual void pausar() = 0;
    virtual void voltar() = 0;               // closes the context menu, else the first level
    virtual void zerar() = 0;                // the first level
    virtual bool isContexto() const = 0;     // context menu shown
    virtual bool isPopupBusca() const = 0;   // search popup open
    virtual void onRemoverBusca(const std::optional<EventoGenerico> &evento = std::nullopt) = 0;
    // Used by the checks of the start-up block and the support subsystem.
    virtual void setTicketNovaMensagem(bool estado) = 0;
    virtual void mostrarIconeExclamacao(bool estado) = 0;
    virtual void reiniciarBanner() = 0;
signals:
    void evento(const MenuPrincipalEvents &evento);
};

// The one navigation bar App keeps for every screen below the main menu (BarraNavegacao
// implements it): Back at the left, Home at the right, the title centred in capitals.
class BarraNavegacaoBase : public MolduraExtended {
    Q_OBJECT
public:
    using MolduraExtended::MolduraExtended;
    virtual void iniciar() = 0;
    virtual void updateTitulo(const QString &titulo) = 0; // shown upper-cased
    virtual QString titulo() const = 0;
signals:
    void evento(const BarraNavegacaoEvent &evento);
};
