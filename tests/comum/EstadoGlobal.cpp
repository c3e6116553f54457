#include "EstadoGlobal.h"

EstadoGlobal::EstadoGlobal()
    : m_metricas(Exibicao::metricas)
    , m_guiSize(Main::guiSize)
    , m_appScale(Main::appScale)
    , m_escala(Main::escala)
    , m_multiplicador(Main::multiplicador)
    , m_notchHeight(Main::notchHeight)
    , m_isIOS(Main::isIOS)
    , m_isPhone(Main::isPhone)
    , m_fabricaPlaca(Main::fabricaPlaca)
    , m_fabricaApp(Main::fabricaApp)
    , m_limites(Rede::limites)
    , m_login(Login::login)
    , m_fabricas(App::fabricas)
    , m_isAppDeslocado(App::isAppDeslocado)
    , m_isAbrirMensagem(App::isAbrirMensagem)
    , m_isAvisarAtualizacao(App::isAvisarAtualizacao)
    , m_isSalvarLocal(App::isSalvarLocal)
    , m_isLimparMemoria(App::isLimparMemoria)
{
}

EstadoGlobal::~EstadoGlobal()
{
    Exibicao::metricas = m_metricas;
    Main::guiSize = m_guiSize;
    Main::appScale = m_appScale;
    Main::escala = m_escala;
    Main::multiplicador = m_multiplicador;
    Main::notchHeight = m_notchHeight;
    Main::isIOS = m_isIOS;
    Main::isPhone = m_isPhone;
    Main::fabricaPlaca = m_fabricaPlaca;
    Main::fabricaApp = m_fabricaApp;
    Rede::limites = m_limites;
    Login::login = m_login;
    App::fabricas = m_fabricas;
    App::isAppDeslocado = m_isAppDeslocado;
    App::isAbrirMensagem = m_isAbrirMensagem;
    App::isAvisarAtualizacao = m_isAvisarAtualizacao;
    App::isSalvarLocal = m_isSalvarLocal;
    App::isLimparMemoria = m_isLimparMemoria;
}

EstadoGlobal &EstadoGlobal::tela(double largura, double altura)
{
    Main::fullW = largura;
    Main::fullH = altura;
    return *this;
}
