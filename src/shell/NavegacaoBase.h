#pragma once

#include "plataforma/MolduraExtended.h"

#include <QString>

// The main menu as the screen construction, Back, Home and deep links use it. The menu
// asks for every screen by sending `menuEvento` with the screen id (a MenuPrincipalEvents
// type); it opens no screen itself.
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
    virtual void onRemoverBusca() = 0;       // closes the search popup
signals:
    void menuEvento(const QString &tipo);
};

// The one navigation bar App keeps for every screen below the main menu: Back at the
// left, Home at the right, the title centred in capitals. It sends `voltar` and `home`.
class BarraNavegacaoBase : public MolduraExtended {
    Q_OBJECT
public:
    using MolduraExtended::MolduraExtended;
    virtual void iniciar() = 0;
    virtual void updateTitulo(const QString &titulo) = 0; // shown upper-cased
    virtual QString titulo() const = 0;
signals:
    void voltar();
    void home();
};
