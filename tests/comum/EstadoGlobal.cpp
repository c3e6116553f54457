/*
 * Snapshots a set of global statics when constructed and writes them back when destroyed, so a
 * test may change them freely in between. The copy is taken entirely by the default member
 * initialisers of the private struct, and the destructor mirrors it assignment by assignment.
 */
#include "EstadoGlobal.h"

#include "account/Login.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Rede.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Main.h"

#include <QRectF>

#include <functional>
#include <optional>

// Creating the struct is what reads the globals. A static added here needs a matching assignment
// in the destructor, or it is saved and never put back.
struct EstadoGlobal::Guardado {
    Exibicao::Metricas metricas = Exibicao::metricas;
    QRectF guiSize = Main::guiSize;
    double appScale = Main::appScale;
    double escala = Main::escala;
    double multiplicador = Main::multiplicador;
    double notchHeight = Main::notchHeight;
    bool isIOS = Main::isIOS;
    bool isPhone = Main::isPhone;
    std::function<ObjetivoPlacaBase *()> fabricaPlaca = Main::fabricaPlaca;
    std::function<App *()> fabricaApp = Main::fabricaApp;
    Rede::Limites limites = Rede::limites;
    // Copying the optional also keeps the case of no login, so a login made by the test is removed
    // again.
    std::optional<LoginObject> login = Login::login;
    FabricasTelas fabricas = App::fabricas;
    bool isAppDeslocado = App::isAppDeslocado;
    bool isAbrirMensagem = App::isAbrirMensagem;
    bool isAvisarAtualizacao = App::isAvisarAtualizacao;
    bool isSalvarLocal = App::isSalvarLocal;
    bool isLimparMemoria = App::isLimparMemoria;
};

EstadoGlobal::EstadoGlobal()
    : m_guardado(std::make_unique<Guardado>())
{
}

// Defined here because unique_ptr can delete Guardado only where the type is complete.
EstadoGlobal::~EstadoGlobal()
{
    const Guardado &g = *m_guardado;
    Exibicao::metricas = g.metricas;
    Main::guiSize = g.guiSize;
    Main::appScale = g.appScale;
    Main::escala = g.escala;
    Main::multiplicador = g.multiplicador;
    Main::notchHeight = g.notchHeight;
    Main::isIOS = g.isIOS;
    Main::isPhone = g.isPhone;
    Main::fabricaPlaca = g.fabricaPlaca;
    Main::fabricaApp = g.fabricaApp;
    Rede::limites = g.limites;
    Login::login = g.login;
    App::fabricas = g.fabricas;
    App::isAppDeslocado = g.isAppDeslocado;
    App::isAbrirMensagem = g.isAbrirMensagem;
    App::isAvisarAtualizacao = g.isAvisarAtualizacao;
    App::isSalvarLocal = g.isSalvarLocal;
    App::isLimparMemoria = g.isLimparMemoria;
}

EstadoGlobal &EstadoGlobal::tela(double largura, double altura)
{
    Main::fullW = largura;
    Main::fullH = altura;
    return *this;
}
