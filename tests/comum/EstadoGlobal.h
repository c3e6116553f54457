#pragma once

#include "account/Login.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Rede.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Main.h"

#include <QRectF>

#include <functional>
#include <optional>

// What tests set by hand on the app's statics, put back as it was: on construction it
// keeps the screen metrics and device flags of `Main` (the usable screen, the design and
// app sizes, the scales, phone or tablet, iOS), the request limits, the login record and
// `App`'s flags and screen makers; on destruction it restores all of them. A test holds
// one for as long as its settings should last (a test function, or the whole class):
//
//     std::optional<EstadoGlobal> m_estado;
//     void init() { m_estado.emplace().tela(W, H); ... }
//     void cleanup() { ...; m_estado.reset(); }
class EstadoGlobal {
public:
    EstadoGlobal();
    ~EstadoGlobal();
    EstadoGlobal(const EstadoGlobal &) = delete;
    EstadoGlobal &operator=(const EstadoGlobal &) = delete;

    // The usable screen in design units (`Main::fullW` x `Main::fullH`).
    EstadoGlobal &tela(double largura, double altura);

private:
    Exibicao::Metricas m_metricas;
    QRectF m_guiSize;
    double m_appScale;
    double m_escala;
    double m_multiplicador;
    double m_notchHeight;
    bool m_isIOS;
    bool m_isPhone;
    std::function<ObjetivoPlacaBase *()> m_fabricaPlaca;
    std::function<App *()> m_fabricaApp;
    Rede::Limites m_limites;
    std::optional<LoginObject> m_login;
    FabricasTelas m_fabricas;
    bool m_isAppDeslocado;
    bool m_isAbrirMensagem;
    bool m_isAvisarAtualizacao;
    bool m_isSalvarLocal;
    bool m_isLimparMemoria;
};
