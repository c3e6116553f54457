#pragma once

#include "shell/ListaTelas.h"
#include "shell/NavegacaoBase.h"
#include "shell/TelasContrato.h"

#include <functional>
#include <type_traits>

// The makers through which App builds every screen. An empty maker means that the screen
// is not part of this build: the menu entry, opener or area that needs it does nothing.
// `registradas()` fills in the classes that shell/ListaTelas.h names; tests replace entries
// with test screens.
struct FabricasTelas {
    template<class T>
    using Fabrica = std::function<T *()>;
    // A conversation screen is made for the conversation it shows.
    template<class T>
    using FabricaDe = std::conditional_t<std::is_same_v<T, ConversaTelaBase>,
                                         std::function<ConversaTelaBase *(int indice)>, Fabrica<T>>;

    Fabrica<MenuPrincipalBase> menuPrincipal;
    Fabrica<BarraNavegacaoBase> barraNavegacao;

    // One per screen of shell/ListaTelas.h, named as its field.
#define PONTARIA_FABRICA(nome, Interface, Classe) FabricaDe<Interface> nome;
    PONTARIA_TELAS(PONTARIA_FABRICA)
#undef PONTARIA_FABRICA

    // The makers of the screens built into the app.
    static FabricasTelas registradas();
};
