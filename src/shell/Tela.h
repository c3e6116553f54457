#pragma once

#include "plataforma/MolduraExtended.h"

#include <QString>

class App;

// Base of every screen that App builds (root screens and the detail screens it stacks).
class Tela : public MolduraExtended {
    Q_OBJECT
public:
    explicit Tela(double x = 0, double y = 0)
        : MolduraExtended(x, y)
    {
    }
    virtual void pausar() {}
    virtual void limpar() {}
    virtual void reiniciar() {}
    // One Back step inside the screen: closes the innermost open view (a combo, a popup, a
    // dialog, a loading box, a detail text) and answers true; false when none is open, and
    // then App lets the screen leave.
    virtual bool fecharVistaInterna() { return false; }
    // The navigation bar's title while this screen shows; App sets it when it makes the
    // screen.
    const QString &tituloBarra() const { return m_tituloBarra; }

private:
    friend class App;
    QString m_tituloBarra;
    int m_linhaNavegacao = -1; // App's row of this screen
};
