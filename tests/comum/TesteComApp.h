#pragma once

#include "Ambiente.h"
#include "EstadoGlobal.h"

#include "plataforma/Animacao.h"
#include "plataforma/Palco.h"
#include "shell/App.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <memory>
#include <optional>

class BarraNavegacao;
class MenuPrincipal;
class QGraphicsItem;
class QGraphicsObject;

// What the navigation tests share: the app as the controller builds it, on a 640 x 1060
// phone stage with the virtual clock, the packaged catalogue and the registered makers,
// its real main menu built; taps go through the input router. A test class derives from
// it and calls `definirTela` in initTestCase, `montarApp` in init and `desmontarApp` in
// cleanup; what a test sets on the statics in between (login, makers, metrics) is put
// back by `desmontarApp`.
class TesteComApp : public QObject {
protected:
    static constexpr int W = 640;
    static constexpr int H = 1060;

    std::optional<EstadoGlobal> m_estado;
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QPointer<App> m_app;

    static void definirTela();
    // False when the packaged catalogue does not read.
    bool montarApp();
    void desmontarApp();

    void tocar(QGraphicsItem *item, QPointF local);
    void tocarNoCentro(QGraphicsObject *item);
    MenuPrincipal *menu() const;
    BarraNavegacao *barra() const;
    // The screens dropped are deleted (they go once control is back in the event loop).
    static void descartar();
    // Back and Home on the navigation bar.
    void voltar();
    void home();
    // A tap on the menu row `id`, which must be showing.
    void tocarMenu(const QString &id);
};
