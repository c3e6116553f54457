#pragma once

#include "plataforma/MolduraExtended.h"
#include "shell/BarraMenuInicial.h"
#include "shell/MenuPrincipal.h"

#include <QPointer>

class BarraMenuInicial;
class MenuPrincipal;
class Roteador;

// The main menu for the screenshot walk: a menu built on a page above App over the packaged
// sample catalogue. When the controller has not read a catalogue yet, the page reads the
// packaged one itself (through the loader, from a temporary copy, for a sales user) and
// empties the vectors again when it is dropped.
class GaleriaMenu : public MolduraExtended {
    Q_OBJECT
public:
    GaleriaMenu();
    ~GaleriaMenu() override;

    // Builds the menu on the page; call once the page is on the stage.
    void montar();
    MenuPrincipal *menu() const { return m_menu; }

    // The user's gestures of the walk's steps.
    void tocarLinha(Roteador *r, const QString &id);
    void abrirContexto(Roteador *r);
    void abrirBusca(Roteador *r, const QString &digitado);

private:

    MenuPrincipal *m_menu = nullptr;
    bool m_leuCatalogo = false;
    // The app's own menu and bar, if any: the page's menu takes their static instances only
    // while it lives.
    QPointer<MenuPrincipal> m_menuAnterior;
    QPointer<BarraMenuInicial> m_barraAnterior;
};
