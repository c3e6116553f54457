#pragma once

#include "plataforma/MolduraExtended.h"

// Stand-in for the main menu until the menu work lands: only the operations that the
// start-up and the content-version check call. Replace this file with the real menu.
class MenuPrincipal : public MolduraExtended {
    Q_OBJECT
public:
    static inline QPointer<MenuPrincipal> _instance;

    MenuPrincipal();
    void iniciar();
    void reiniciar() {}
    void pausar() {}
    void reiniciarBanner() {}
    // Shows or hides the exclamation sign by the context button.
    void mostrarIconeExclamacao(bool estado);

private:
    MolduraExtended *m_exclamacao;
};
