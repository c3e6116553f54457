// Screen construction, the detail stack, Back, Home, the hardware Back key and deep links.
//
// Plugging a screen in
// --------------------
// App builds every screen through its maker in App::fabricas. A screen class derives from
// its interface in shell/TelasContrato.h (ProdutoLista from ProdutoListaBase, ProdutoTela
// from ProdutoTelaBase, ...), implements iniciar/reiniciar/pausar/limpar and the query and
// close pairs declared there, and is registered with ONE line in registradas() below, e.g.
//
//     f.produtoLista = [] { return new ProdutoLista; };
//     f.produtoTela = [] { return new ProdutoTela; };
//     f.conversa = [](int indice) { return new ConversaTela(indice); };
//
// No screen has construction code elsewhere: App adds it, starts it, registers its
// listeners, hides, restores and destroys it. Until a screen's line is here its menu
// entry, opener and area code do nothing (one line in the debug log). The main menu and
// the navigation bar are plugged in the same way (menuPrincipal, barraNavegacao).
//
// Destroying a screen: its pausar (unless said otherwise), invisible, its limpar, App's
// listeners on it detached, then DescarteTela stops its animations and loaders, drops the
// events queued for it and deletes it once control is back in the event loop.

#include "data/LeitorCatalogo.h"
#include "data/Mochila.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "data/Tendencia.h"
#include "data/Vestuario.h"
#include "shell/App.h"

#include "account/Login.h"
#include "account/MeuPerfil.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/BuscaLista.h"
#include "catalogue/MochilaLista.h"
#include "catalogue/MochilaTela.h"
#include "catalogue/ProdutoTela.h"
#include "catalogue/VestuarioLista.h"
#include "catalogue/VestuarioTela.h"
#include "content/EnciclopediaMenu.h"
#include "content/NoticiasLista.h"
#include "content/NoticiaTela.h"
#include "content/Patrocinados.h"
#include "content/Partes.h"
#include "content/Planograma.h"
#include "content/TecnologiaLista.h"
#include "content/TecnologiaTela.h"
#include "content/TendenciaLista.h"
#include "content/TendenciaTela.h"
#include "content/VideoTela.h"
#include "data/Atualizacao.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Log.h"
#include "shell/AcoesApp.h"
#include "shell/Areas.h"
#include "shell/BarraNavegacao.h"
#include "shell/DescarteTela.h"
#include "shell/MenuPrincipal.h"
#include "shell/Utilidades.h"
#include "support/Suporte.h"
#include "training/CodigoTela.h"
#include "training/MedalhaTela.h"
#include "training/ObjetivoTela.h"
#include "support/ConversaTela.h"
#include "support/TicketTela.h"
#include "training/PlanogramaTreineTela.h"
#include "training/ObjetivosControle.h"
#include "training/QuizLista.h"
#include "training/QuizPartidas.h"
#include "training/QuizTela.h"

#include <QHash>

#include <cmath>
#include <functional>

FabricasTelas FabricasTelas::registradas()
{
    FabricasTelas f;
    // One line per screen of the app (see above).
    f.menuPrincipal = [] { return new MenuPrincipal; };
    f.barraNavegacao = [] { return new BarraNavegacao; };
    f.produtoLista = [] { return new ProdutoLista; };
    f.produtoTela = [] { return new ProdutoTela; };
    f.vestuarioLista = [] { return new VestuarioLista; };
    f.vestuarioTela = [] { return new VestuarioTela; };
    f.mochilaLista = [] { return new MochilaLista; };
    f.mochilaTela = [] { return new MochilaTela; };
    f.buscaLista = [] { return new BuscaLista; };
    f.objetivoTela = [] { return new ObjetivoTela; };
    f.medalhaTela = [] { return new MedalhaTela; };
    f.codigoTela = [] { return new CodigoTela; };
    f.quizLista = [] { return new QuizLista; };
    f.quizPartidas = [] { return new QuizPartidas; };
    f.quizTela = [] { return new QuizTela; };
    f.ticket = [] { return new TicketTela; };
    f.conversa = [](int indice) { return new ConversaTela(indice); };
    f.meuPerfil = [] { return new MeuPerfil; };
    f.tecnologiaLista = [] { return new TecnologiaLista; };
    f.tendenciaLista = [] { return new TendenciaLista; };
    f.videosLista = [] { return new VideosLista; };
    f.tecnologiaTela = [] { return new TecnologiaTela; };
    f.tendenciaTela = [] { return new TendenciaTela; };
    f.videoTela = [] { return new VideoTela; };
    f.parte = [] { return new Partes; };
    f.enciclopediaMenu = [] { return new EnciclopediaMenu; };
    f.enciclopediaTela = [] { return new EnciclopediaTela; };
    f.planogramaTela = [] { return new PlanogramaTela; };
    f.planogramaConteudoTela = [] { return new PlanogramaConteudoTela; };
    f.planogramaExemplosTela = [] { return new PlanogramaExemplosTela; };
    f.atualizacao = [] { return new Atualizacao; };
    f.planogramaTreineTela = [] { return new PlanogramaTreineTela; };
    f.noticiasLista = [] { return new NoticiasLista; };
    f.noticiaTela = [] { return new NoticiaTela; };
    f.patrocinadosLista = [] { return new PatrocinadosLista; };
    f.patrocinadosTela = [] { return new PatrocinadosTela; };
    return f;
}

FabricasTelas App::fabricas = FabricasTelas::registradas();

namespace {

// Main-menu screen ids (MenuPrincipalEvents types).
const QString &MENU_PRODUTOS_CALCADOS = MenuPrincipal::MENU_PRODUTOS_CALCADOS;
const QString &MENU_PRODUTOS_TRV = MenuPrincipal::MENU_PRODUTOS_TRV;
const QString &MENU_PRODUTOS_VESTUARIO = MenuPrincipal::MENU_PRODUTOS_VESTUARIO;
const QString &MENU_PRODUTOS_MOCHILAS = MenuPrincipal::MENU_PRODUTOS_MOCHILAS;
const QString &MENU_CONHECIMENTOS_TECNOLOGIA = MenuPrincipal::MENU_CONHECIMENTOS_TECNOLOGIA;
const QString &MENU_CONHECIMENTOS_TENDENCIA = MenuPrincipal::MENU_CONHECIMENTOS_TENDENCIA;
const QString &MENU_CONHECIMENTOS_ENCICLOPEDIA = MenuPrincipal::MENU_CONHECIMENTOS_ENCICLOPEDIA;
const QString &MENU_CONHECIMENTOS_PLANOGRAMA = MenuPrincipal::MENU_CONHECIMENTOS_PLANOGRAMA;
const QString &MENU_CONHECIMENTOS_PARTES_TENIS = MenuPrincipal::MENU_CONHECIMENTOS_PARTES_TENIS;
const QString &MENU_CONHECIMENTOS_VIDEOS = MenuPrincipal::MENU_CONHECIMENTOS_VIDEOS;
const QString &MENU_LIGA = MenuPrincipal::MENU_LIGA;
const QString &MENU_VOCE_TREVANTA = MenuPrincipal::MENU_VOCE_TREVANTA;
const QString &MENU_MEU_PERFIL = MenuPrincipal::MENU_MEU_PERFIL;
const QString &MENU_MEU_PERFIL_DADOS_PESSOAIS = MenuPrincipal::MENU_MEU_PERFIL_DADOS_PESSOAIS;
const QString &MENU_LOGIN = MenuPrincipal::MENU_LOGIN;
const QString &MENU_ATUALIZACAO = MenuPrincipal::MENU_ATUALIZACAO;
const QString &MENU_BUSCA = MenuPrincipal::MENU_BUSCA;
const QString &MENU_MEU_PERFIL_OBJETIVOS = MenuPrincipal::MENU_MEU_PERFIL_OBJETIVOS;
const QString &MENU_MEU_PERFIL_MEDALHAS = MenuPrincipal::MENU_MEU_PERFIL_MEDALHAS;
const QString &MENU_MEU_PERFIL_CODIGO = MenuPrincipal::MENU_MEU_PERFIL_CODIGO;
const QString &TELA_ENCICLOPEDIA = MenuPrincipal::TELA_ENCICLOPEDIA;
const QString &MENU_PLANOGRAMA_CONTEUDO = MenuPrincipal::MENU_PLANOGRAMA_CONTEUDO;
const QString &MENU_PLANOGRAMA_EXEMPLOS = MenuPrincipal::MENU_PLANOGRAMA_EXEMPLOS;
const QString &MENU_PLANOGRAMA_TREINE = MenuPrincipal::MENU_PLANOGRAMA_TREINE;

// Bar titles.
const QString T_PRODUTOS = QStringLiteral("PRODUTOS");
const QString T_VESTUARIO = QStringLiteral("VESTUÁRIO");
const QString T_MOCHILAS = QStringLiteral("MOCHILAS");
const QString T_TECNOLOGIAS = QStringLiteral("TECNOLOGIAS");
const QString T_TENDENCIAS = QStringLiteral("TENDÊNCIAS");
const QString T_VIDEOS = QStringLiteral("VÍDEOS");
const QString T_ENCICLOPEDIA = QStringLiteral("ENCICLOPÉDIA");
const QString T_PLANOGRAMA = QStringLiteral("PLANOGRAMA");
const QString T_PARTES = QStringLiteral("PARTES DO TÊNIS");
const QString T_CAMPEONATOS = QStringLiteral("CAMPEONATOS");
const QString T_CAMPEONATO = QStringLiteral("CAMPEONATO");
const QString T_QUIZ = QStringLiteral("QUIZ");
const QString T_MEU_PERFIL = QStringLiteral("MEU PERFIL");
const QString T_OBJETIVOS = QStringLiteral("OBJETIVOS");
const QString T_MEDALHAS = QStringLiteral("MEDALHAS");
const QString T_TICKET = QStringLiteral("TICKET");
const QString T_VOCE = QStringLiteral("VOCÊ E A TREVANTA");
const QString T_BUSCA = QStringLiteral("BUSCA");
const QString T_ATUALIZACAO = QStringLiteral("ATUALIZAÇÃO");
const QString T_NOTICIAS = QStringLiteral("NOTÍCIAS");
const QString T_PATROCINADOS = QStringLiteral("PATROCINADOS");

template<class T>
bool visivel(const QPointer<T> &tela)
{
    return tela && tela->isVisible();
}

// Hide: pausar, then invisible; the screen stays for a later restore.
void esconder(Tela *tela)
{
    if (!tela)
        return;
    tela->pausar();
    tela->setVisible(false);
}

// Destroy: pausar (unless told not to), invisible, limpar, App's listeners detached,
// removed and deleted; the field is cleared first, so nothing reaches the screen again.
template<class T>
void destruir(App *app, QPointer<T> &campo, bool comPausar = true)
{
    T *tela = campo.data();
    if (!tela)
        return;
    campo.clear();
    if (comPausar)
        tela->pausar();
    tela->setVisible(false);
    tela->limpar();
    QObject::disconnect(tela, nullptr, app, nullptr);
    DescarteTela::descartar(tela);
    Utilidades::limparMemoria();
}

// The index of the first record whose id, written in decimal, equals the value; -1 when
// none does (so "07" matches no id 7).
template<class V>
int indicePorId(const V &vetor, const QString &valor)
{
    for (int i = 0; i < int(vetor.size()); ++i) {
        if (QString::number(vetor[i].id) == valor)
            return i;
    }
    return -1;
}

// A hub's entry number: text that is not a number reads as 0, a fraction is cut.
int numeroDoValor(const QString &valor)
{
    bool ok = false;
    const double d = valor.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 2147483647.0)
        return 0;
    return int(std::trunc(d));
}

bool disponivel(bool temFabrica, const char *tela)
{
    if (!temFabrica)
        qCInfo(logShell) << "tela ainda não disponível nesta versão:" << tela;
    return temFabrica;
}

} // namespace

// ---- Main menu and bar -------------------------------------------------------------------

QMetaObject::Connection App::ligarTeclaVoltar()
{
    // The banners open their areas through the shared widgets' hook.
    AcoesApp::abrirTela = [](const QString &tipo, const QString &valor) {
        if (App::_instance)
            App::_instance->abrirTela(tipo, valor);
    };
    return connect(&CicloVida::instancia(), &CicloVida::teclaVoltar, this,
                   [this](CicloVida::TeclaVoltar &tecla) { onVoltarTeclado(tecla); });
}

void App::criarMenuPrincipal()
{
    if (!menuPrincipal) {
        if (disponivel(bool(fabricas.menuPrincipal), "menu principal")) {
            MenuPrincipalBase *menu = fabricas.menuPrincipal();
            adicionar(menu, QStringLiteral("menuPrincipal"));
            menuPrincipal = menu;
            menu->iniciar();
            connect(menu, &MenuPrincipalBase::evento, this, [this](const MenuPrincipalEvents &e) { onMenuPedido(e.type); });
        }
    } else {
        menuPrincipal->reiniciar();
        menuPrincipal->setVisible(true);
    }
    Uploader::executar();
    ObjetivosControle::lerObjetivos();
    ObjetivosControle::updateListaEnvio();
    ObjetivosControle::buscarObjetivos();
    if (PushNotification::isAbrirPush) {
        PushNotification::isAbrirPush = false;
        abrirTela(PushNotification::tipo_area, PushNotification::valor_area);
    }
}

void App::onMenuPedido(const QString &tipo)
{
    static const QHash<QString, void (App::*)()> handlers = {
        {MENU_PRODUTOS_CALCADOS, &App::onMenuPrincipalProdutos},
        {MENU_PRODUTOS_TRV, &App::onMenuPrincipalTRV},
        {MENU_PRODUTOS_VESTUARIO, &App::onMenuPrincipalVestuario},
        {MENU_PRODUTOS_MOCHILAS, &App::onMenuPrincipalMochilas},
        {MENU_CONHECIMENTOS_TECNOLOGIA, &App::onMenuPrincipalTecnologias},
        {MENU_CONHECIMENTOS_TENDENCIA, &App::onMenuPrincipalTendencia},
        {MENU_CONHECIMENTOS_ENCICLOPEDIA, &App::onMenuPrincipalEnciclopediaMenu},
        {MENU_CONHECIMENTOS_PLANOGRAMA, &App::onMenuPrincipalPlanograma},
        {MENU_CONHECIMENTOS_PARTES_TENIS, &App::onMenuPrincipalPartes},
        {MENU_CONHECIMENTOS_VIDEOS, &App::onMenuPrincipalVideos},
        {MENU_LIGA, &App::onMenuPrincipalQuiz},
        {MENU_VOCE_TREVANTA, &App::onMenuPrincipalTicket},
        {MENU_MEU_PERFIL, &App::onMenuPrincipalMeuPerfil},
        {MENU_MEU_PERFIL_DADOS_PESSOAIS, &App::onMenuPrincipalMeuCadastro},
        {MENU_LOGIN, &App::onMenuPrincipalLogin},
        {MENU_ATUALIZACAO, &App::onMenuPrincipalAtualizacao},
        {MENU_BUSCA, &App::onMenuPrincipalBuscaLista},
    };
    const auto h = handlers.constFind(tipo);
    if (h != handlers.constEnd())
        (this->*h.value())();
}

void App::esconderMenu()
{
    if (menuPrincipal) {
        menuPrincipal->pausar();
        menuPrincipal->setVisible(false);
    }
}

void App::voltarAoMenu()
{
    if (menuPrincipal) {
        menuPrincipal->reiniciar();
        menuPrincipal->setVisible(true);
    }
    if (barraNavegacao)
        barraNavegacao->setVisible(false);
}

void App::criarBarraNavegacao(const QString &titulo)
{
    if (!barraNavegacao) {
        if (!disponivel(bool(fabricas.barraNavegacao), "barra de navegação"))
            return;
        BarraNavegacaoBase *barra = fabricas.barraNavegacao();
        adicionar(barra, QStringLiteral("barraNavegacao"));
        barraNavegacao = barra;
        barra->iniciar();
        connect(barra, &BarraNavegacaoBase::evento, this, [this](const BarraNavegacaoEvent &e) {
            if (e.type == BarraNavegacaoEvent::VOLTAR)
                onBarraVoltar();
            else if (e.type == BarraNavegacaoEvent::HOME)
                onBarraHome();
        });
    }
    barraNavegacao->setVisible(true);
    barraNavegacao->updateTitulo(titulo);
}

// ---- Menu handlers -----------------------------------------------------------------------

void App::onMenuPrincipalProdutos()
{
    if (!disponivel(bool(fabricas.produtoLista), "lista de calçados"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_PRODUTOS);
    criarProdutoLista(ProdutoListaBase::LINHA_GERAL);
}

void App::onMenuPrincipalTRV()
{
    if (!disponivel(bool(fabricas.produtoLista), "lista de calçados"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_PRODUTOS);
    criarProdutoLista(ProdutoListaBase::LINHA_TRV);
}

void App::onMenuPrincipalVestuario()
{
    if (!disponivel(bool(fabricas.vestuarioLista), "lista de vestuário"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_VESTUARIO);
    criarVestuarioLista();
}

void App::onMenuPrincipalMochilas()
{
    if (!disponivel(bool(fabricas.mochilaLista), "lista de mochilas"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_MOCHILAS);
    criarMochilasLista();
}

void App::onMenuPrincipalTecnologias()
{
    if (!disponivel(bool(fabricas.tecnologiaLista), "lista de tecnologias"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_TECNOLOGIAS);
    criarTecnologiaLista();
}

void App::onMenuPrincipalTendencia()
{
    if (!disponivel(bool(fabricas.tendenciaLista), "lista de tendências"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_TENDENCIAS);
    criarTendenciaLista();
}

void App::onMenuPrincipalVideos()
{
    if (!disponivel(bool(fabricas.videosLista), "lista de vídeos"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_VIDEOS);
    criarVideosLista();
}

void App::onMenuPrincipalEnciclopediaMenu()
{
    if (!disponivel(bool(fabricas.enciclopediaMenu), "menu da enciclopédia"))
        return;
    fecharBuscaLista();
    esconderMenu();
    criarBarraNavegacao(T_ENCICLOPEDIA);
    criarenciclopediaMenu();
}

void App::onMenuPrincipalPlanograma()
{
    if (!disponivel(bool(fabricas.planogramaTela), "planograma"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_PLANOGRAMA);
    criarPlanograma();
}

void App::onMenuPrincipalPartes()
{
    if (!disponivel(bool(fabricas.parte), "partes do tênis"))
        return;
    esconderMenu();
    onAbrirPartes();
}

void App::onMenuPrincipalQuiz()
{
    if (!disponivel(bool(fabricas.quizLista), "campeonatos"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_CAMPEONATOS);
    criarQuizLista();
}

void App::onMenuPrincipalTicket()
{
    if (!disponivel(bool(fabricas.ticket), "conversas"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_VOCE);
    criarTicket();
}

void App::irTelaMensagem()
{
    // Before the main menu exists the flag isAbrirMensagem opens the list after it.
    if (!menuPrincipal)
        return;
    onBarraHome();
    onMenuPrincipalTicket();
}

void App::onMenuPrincipalMeuPerfil()
{
    if (!disponivel(bool(fabricas.meuPerfil), "meu perfil"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_MEU_PERFIL);
    criarMeuPerfil();
}

void App::onMenuPrincipalLogin()
{
    // Nothing of the user who left may show to the next one: the screens that keep
    // personal data, also those that lie hidden, go before the login screen opens.
    descartarTelasDoUsuario();
    ObjetivosControle::trocarUsuario();
    esconderMenu();
    if (barraNavegacao)
        barraNavegacao->setVisible(false);
    criarTelaLogin(false);
}

void App::descartarTelasDoUsuario()
{
    destruir(this, quizTela);
    destruir(this, quizPartidas);
    destruir(this, quizLista);
    destruir(this, codigoTela);
    destruir(this, objetivoTela);
    destruir(this, medalhaTela);
    destruir(this, meuPerfil);
    destruir(this, conversa);
    destruir(this, ticket);
}

// The one place for screens that address records by their index in App's vectors: those
// indices mean other records once the files are read again, so a row would open the wrong
// item and a star would mark the wrong id. A new screen that keeps such indices joins with
// one line here, e.g.
//
//     destruir(this, vestuarioLista);
void App::descartarTelasDoCatalogo()
{
    while (!telas.isEmpty()) { // the detail pages: shoe, apparel, backpack, technology, ...
        QPointer<Tela> campo = telas.takeFirst();
        destruir(this, campo);
    }
    destruir(this, produtoTela);
    destruir(this, vestuarioTela);
    destruir(this, mochilaTela);
    destruir(this, produtoLista);
    destruir(this, vestuarioLista);
    destruir(this, mochilaLista);
    destruir(this, buscaLista);
    destruir(this, tecnologiaLista);
    destruir(this, tecnologiaTela);
    destruir(this, tendenciaLista);
    destruir(this, tendenciaTela);
    destruir(this, videosLista);
    destruir(this, videoTela);
    destruir(this, parte);
}

void App::onMenuPrincipalAtualizacao()
{
    if (!disponivel(bool(fabricas.atualizacao), "atualização"))
        return;
    onBarraHome();
    esconderMenu();
    criarBarraNavegacao(T_ATUALIZACAO);
    criarAtualizacaoTela();
}

void App::limparItensAposAtualizacao()
{
    // The update screen opens only after Home, so the stack is already empty.
    destruir(this, produtoLista, false);
    destruir(this, ticket, false);
    destruir(this, conversa, false);
    destruir(this, vestuarioLista, false);
    destruir(this, mochilaLista, false);
    destruir(this, tecnologiaLista, false);
    destruir(this, videosLista, false);
    destruir(this, tendenciaLista, false);
    destruir(this, noticiasLista, false);
    destruir(this, quizLista, false);
    destruir(this, meuPerfil, false);
    descartarTelasDoCatalogo(); // and whatever else holds catalogue indices
    if (m_leitor)
        m_leitor->recarregarAposAtualizacao();
}

void App::onMenuPrincipalBuscaLista()
{
    // The bar closes first, so that a confirmed search never leaves it open to no effect.
    if (menuPrincipal)
        menuPrincipal->onRemoverBusca();
    if (!disponivel(bool(fabricas.buscaLista), "busca"))
        return;
    esconderMenu();
    onAbrirBuscaLista();
}

// ---- Root screens: create or restore -----------------------------------------------------

void App::criarProdutoLista(const QString &qualLista)
{
    if (produtoLista && produtoLista->qualLista != qualLista)
        destruir(this, produtoLista, false);
    if (!produtoLista) {
        ProdutoListaBase *lista = fabricas.produtoLista();
        adicionar(lista, QStringLiteral("produtoLista"));
        produtoLista = lista;
        lista->qualLista = qualLista;
        lista->iniciar(qualLista);
        lista->updateTitulo(QStringLiteral("TODOS"));
        connect(lista, &ProdutoListaBase::evento, this, [this](const ProdutoListaEvent &e) {
            if (e.type == ProdutoListaEvent::ABRIR_TENIS)
                onAbrirTenis(e);
        });
    } else {
        produtoLista->reiniciar();
        produtoLista->setVisible(true);
        produtoLista->showMenu();
    }
}

void App::criarVestuarioLista()
{
    if (!vestuarioLista) {
        VestuarioListaBase *lista = fabricas.vestuarioLista();
        adicionar(lista, QStringLiteral("vestuarioLista"));
        vestuarioLista = lista;
        lista->iniciar();
        lista->updateTitulo(QStringLiteral("TODOS"));
        connect(lista, &VestuarioListaBase::evento, this, [this](const ProdutoListaEvent &e) {
            if (e.type == ProdutoListaEvent::ABRIR_VESTUARIO)
                onAbrirVestuario(e);
        });
    } else {
        vestuarioLista->reiniciar();
        vestuarioLista->setVisible(true);
        vestuarioLista->showMenu();
    }
}

void App::criarMochilasLista()
{
    if (!mochilaLista) {
        MochilaListaBase *lista = fabricas.mochilaLista();
        adicionar(lista, QStringLiteral("mochilaLista"));
        mochilaLista = lista;
        lista->iniciar();
        lista->updateTitulo(QStringLiteral("TODOS"));
        connect(lista, &MochilaListaBase::evento, this, [this](const ProdutoListaEvent &e) {
            if (e.type == ProdutoListaEvent::ABRIR_MOCHILA)
                onAbrirMochila(e);
        });
    } else {
        mochilaLista->reiniciar();
        mochilaLista->setVisible(true);
    }
}

void App::criarTecnologiaLista()
{
    if (!tecnologiaLista) {
        TecnologiaListaBase *lista = fabricas.tecnologiaLista();
        adicionar(lista, QStringLiteral("tecnologiaLista"));
        tecnologiaLista = lista;
        lista->iniciar();
        connect(lista, &TecnologiaListaBase::evento, this, [this](const TecnologiaListaEvent &e) {
            if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
                onAbrirTecnologia(e);
            else if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA_VESTUARIO)
                onAbrirTecnologiaVestuario(e);
        });
    } else {
        tecnologiaLista->reiniciar();
        tecnologiaLista->setVisible(true);
    }
}

void App::criarTendenciaLista()
{
    if (!tendenciaLista) {
        TendenciaListaBase *lista = fabricas.tendenciaLista();
        adicionar(lista, QStringLiteral("tendenciaLista"));
        tendenciaLista = lista;
        lista->iniciar();
        connect(lista, &TendenciaListaBase::evento, this, [this](const TecnologiaListaEvent &e) {
            if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
                onAbrirTendencia(e);
        });
    } else {
        tendenciaLista->reiniciar();
        tendenciaLista->setVisible(true);
    }
}

void App::criarVideosLista()
{
    if (!videosLista) {
        VideosListaBase *lista = fabricas.videosLista();
        adicionar(lista, QStringLiteral("videosLista"));
        videosLista = lista;
        lista->iniciar();
        connect(lista, &VideosListaBase::evento, this, [this](const TecnologiaListaEvent &e) {
            if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
                onAbrirVideo(e);
        });
    } else {
        videosLista->reiniciar();
        videosLista->setVisible(true);
    }
}

void App::criarQuizLista()
{
    if (!quizLista) {
        QuizListaBase *lista = fabricas.quizLista();
        adicionar(lista, QStringLiteral("quizLista"));
        quizLista = lista;
        lista->iniciar();
        connect(lista, &QuizListaBase::evento, this, [this](const TecnologiaListaEvent &e) {
            if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
                onAbrirQuizPartida(e);
        });
    } else {
        quizLista->reiniciar();
        quizLista->setVisible(true);
    }
}

void App::criarMeuPerfil()
{
    if (!meuPerfil) {
        MeuPerfilBase *hub = fabricas.meuPerfil();
        adicionar(hub, QStringLiteral("meuPerfil"));
        meuPerfil = hub;
        // Before iniciar: the hub may open an entry from inside it.
        connect(hub, &MeuPerfilBase::menuEvento, this, [this](const QString &tipo) {
            if (tipo == MENU_MEU_PERFIL_DADOS_PESSOAIS)
                onMenuPrincipalMeuCadastro();
            else if (tipo == MENU_MEU_PERFIL_OBJETIVOS)
                onAbrirObjetivo();
            else if (tipo == MENU_MEU_PERFIL_MEDALHAS)
                onAbrirMedalha();
            else if (tipo == MENU_MEU_PERFIL_CODIGO)
                onAbrirCodigo();
        });
        hub->iniciar();
    } else {
        meuPerfil->reiniciar();
        meuPerfil->setVisible(true);
    }
}

void App::criarTicket()
{
    isAbrirMensagem = false;
    if (!ticket) {
        TicketTelaBase *lista = fabricas.ticket();
        adicionar(lista, QStringLiteral("ticket"));
        ticket = lista;
        connect(lista, &TicketTelaBase::evento, this, [this](const TicketEvent &e) {
            if (e.type == TicketEvent::ABRIR_CONVERSA)
                onAbrirConversa(e);
        });
        lista->iniciar();
    } else {
        ticket->reiniciar();
        ticket->setVisible(true);
    }
}

void App::criarenciclopediaMenu()
{
    if (!enciclopediaMenu) {
        EnciclopediaMenuBase *hub = fabricas.enciclopediaMenu();
        adicionar(hub, QStringLiteral("enciclopediaMenu"));
        enciclopediaMenu = hub;
        connect(hub, &EnciclopediaMenuBase::menuEvento, this, [this](const QString &tipo) {
            if (tipo == TELA_ENCICLOPEDIA)
                onAbrirEnciclopediaTela();
        });
        hub->iniciar();
    } else {
        enciclopediaMenu->reiniciar();
        enciclopediaMenu->setVisible(true);
    }
}

void App::criarPlanograma()
{
    if (!planogramaTela) {
        PlanogramaTelaBase *hub = fabricas.planogramaTela();
        adicionar(hub, QStringLiteral("planogramaTela"));
        planogramaTela = hub;
        connect(hub, &PlanogramaTelaBase::menuEvento, this, [this](const QString &tipo) {
            if (tipo == MENU_PLANOGRAMA_CONTEUDO)
                onAbrirPlanogramaConteudo();
            else if (tipo == MENU_PLANOGRAMA_EXEMPLOS)
                onAbrirPlanogramaExemplos();
            else if (tipo == MENU_PLANOGRAMA_TREINE)
                onAbrirPlanogramaTreine();
        });
        hub->iniciar();
    } else {
        planogramaTela->reiniciar();
        planogramaTela->setVisible(true);
    }
}

void App::criarAtualizacaoTela()
{
    if (atualizacao)
        return;
    AtualizacaoBase *tela = fabricas.atualizacao();
    adicionar(tela, QStringLiteral("atualizacao"));
    atualizacao = tela;
    tela->iniciar();
}

void App::onAbrirPartes()
{
    if (!disponivel(bool(fabricas.parte), "partes do tênis"))
        return;
    if (!parte) {
        PartesBase *tela = fabricas.parte();
        adicionar(tela, QStringLiteral("parte"));
        parte = tela;
        tela->iniciar();
    } else {
        parte->reiniciar();
        parte->setVisible(true);
    }
    criarBarraNavegacao(T_PARTES);
}

void App::onAbrirBuscaLista()
{
    if (!disponivel(bool(fabricas.buscaLista), "busca"))
        return;
    if (!buscaLista) {
        BuscaListaBase *tela = fabricas.buscaLista();
        adicionar(tela, QStringLiteral("buscaLista"));
        buscaLista = tela;
        tela->iniciar();
        connect(tela, &BuscaListaBase::evento, this, [this](const ProdutoListaEvent &e) {
            if (e.type == ProdutoListaEvent::ABRIR_TENIS)
                onAbrirTenisAtalho(e);
            else if (e.type == ProdutoListaEvent::ABRIR_VESTUARIO)
                onAbrirVestuarioAtalho(e);
            else if (e.type == ProdutoListaEvent::ABRIR_MOCHILA)
                onAbrirMochilaAtalho(e);
        });
        connect(tela, &BuscaListaBase::menuEvento, this, [this](const QString &tipo) {
            if (tipo == MENU_CONHECIMENTOS_ENCICLOPEDIA)
                onMenuPrincipalEnciclopediaMenu();
        });
    } else {
        buscaLista->reiniciar();
        buscaLista->setVisible(true);
    }
    criarBarraNavegacao(T_BUSCA);
}

void App::fecharBuscaLista()
{
    destruir(this, buscaLista);
}

void App::onAbrirTenisAtalho(const ProdutoListaEvent &evento)
{
    abrirTela(evento.isTRV ? Areas::PRODUTO_TRV : Areas::PRODUTO, QString::number(evento.id));
}

void App::onAbrirVestuarioAtalho(const ProdutoListaEvent &evento)
{
    abrirTela(Areas::VESTUARIO, QString::number(evento.id));
}

void App::onAbrirMochilaAtalho(const ProdutoListaEvent &evento)
{
    abrirTela(Areas::MOCHILA, QString::number(evento.id));
}

// ---- Item openers and the detail stack ---------------------------------------------------

void App::esconderTelaOrigem()
{
    Tela *ordem[] = {produtoLista, vestuarioLista, mochilaLista, tecnologiaLista,
                     videosLista, tendenciaLista, quizLista, meuPerfil, noticiasLista};
    for (Tela *tela : ordem) {
        if (tela && tela->isVisible()) {
            esconder(tela);
            return;
        }
    }
    if (!telas.isEmpty())
        esconder(telas.last());
}

void App::empilhar(Tela *tela, const QString &titulo)
{
    telas.append(tela);
    criarBarraNavegacao(titulo);
}

void App::onAbrirTenis(const ProdutoListaEvent &evento)
{
    if (!disponivel(bool(fabricas.produtoTela), "página do calçado"))
        return;
    fecharBuscaLista();
    esconderTelaOrigem();
    ProdutoTelaBase *tela = fabricas.produtoTela();
    adicionar(tela, QStringLiteral("produtoTela"));
    tela->iniciar(evento.id);
    connect(tela, &ProdutoTelaBase::eventoTecnologia, this, [this](const TecnologiaListaEvent &e) {
        if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
            onAbrirTecnologia(e);
    });
    connect(tela, &ProdutoTelaBase::evento, this, [this](const ProdutoListaEvent &e) {
        if (e.type == ProdutoListaEvent::ABRIR_TENIS)
            onAbrirTenis(e);
    });
    produtoTela = tela;
    empilhar(tela, T_PRODUTOS);
}

void App::onAbrirVestuario(const ProdutoListaEvent &evento)
{
    if (!disponivel(bool(fabricas.vestuarioTela), "página do vestuário"))
        return;
    fecharBuscaLista();
    esconderTelaOrigem();
    VestuarioTelaBase *tela = fabricas.vestuarioTela();
    adicionar(tela, QStringLiteral("vestuarioTela"));
    tela->iniciar(evento.id);
    connect(tela, &VestuarioTelaBase::eventoTecnologia, this, [this](const TecnologiaListaEvent &e) {
        if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
            onAbrirTecnologiaVestuario(e);
    });
    connect(tela, &VestuarioTelaBase::evento, this, [this](const ProdutoListaEvent &e) {
        if (e.type == ProdutoListaEvent::ABRIR_VESTUARIO)
            onAbrirVestuario(e);
    });
    vestuarioTela = tela;
    empilhar(tela, T_VESTUARIO);
}

void App::onAbrirMochila(const ProdutoListaEvent &evento)
{
    if (!disponivel(bool(fabricas.mochilaTela), "página da mochila"))
        return;
    fecharBuscaLista();
    esconderTelaOrigem();
    MochilaTelaBase *tela = fabricas.mochilaTela();
    adicionar(tela, QStringLiteral("mochilaTela"));
    tela->iniciar(evento.id);
    connect(tela, &MochilaTelaBase::evento, this, [this](const ProdutoListaEvent &e) {
        if (e.type == ProdutoListaEvent::ABRIR_VESTUARIO)
            onAbrirVestuario(e);
    });
    mochilaTela = tela;
    empilhar(tela, T_MOCHILAS);
}

namespace {
// The listeners of a technology page: its listed items.
template<class T>
void ligarItens(App *app, T *tela)
{
    QObject::connect(tela, &T::evento, app, [app](const ProdutoListaEvent &e) {
        if (e.type == ProdutoListaEvent::ABRIR_TENIS)
            app->onAbrirTenis(e);
        else if (e.type == ProdutoListaEvent::ABRIR_VESTUARIO)
            app->onAbrirVestuario(e);
    });
}
// Video and trend pages: as above, and their shoe technologies.
template<class T>
void ligarItensETecnologias(App *app, T *tela)
{
    ligarItens(app, tela);
    QObject::connect(tela, &T::eventoTecnologia, app, [app](const TecnologiaListaEvent &e) {
        if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
            app->onAbrirTecnologia(e);
    });
}
} // namespace

void App::onAbrirTecnologia(const TecnologiaListaEvent &evento)
{
    if (!disponivel(bool(fabricas.tecnologiaTela), "página da tecnologia"))
        return;
    esconderTelaOrigem();
    TecnologiaTelaBase *tela = fabricas.tecnologiaTela();
    adicionar(tela, QStringLiteral("tecnologiaTela"));
    tela->iniciar(evento.id, TecnologiaTelaBase::PRODUTO);
    ligarItens(this, tela);
    tecnologiaTela = tela;
    empilhar(tela, T_TECNOLOGIAS);
}

void App::onAbrirTecnologiaVestuario(const TecnologiaListaEvent &evento)
{
    if (!disponivel(bool(fabricas.tecnologiaTela), "página da tecnologia"))
        return;
    esconderTelaOrigem();
    TecnologiaTelaBase *tela = fabricas.tecnologiaTela();
    adicionar(tela, QStringLiteral("tecnologiaTela"));
    tela->iniciar(evento.id, TecnologiaTelaBase::VESTUARIO);
    ligarItens(this, tela);
    tecnologiaTela = tela;
    empilhar(tela, T_TECNOLOGIAS);
}

void App::onAbrirVideo(const TecnologiaListaEvent &evento)
{
    if (!disponivel(bool(fabricas.videoTela), "página do vídeo"))
        return;
    esconderTelaOrigem();
    VideoTelaBase *tela = fabricas.videoTela();
    adicionar(tela, QStringLiteral("videoTela"));
    tela->iniciar(evento.id);
    ligarItensETecnologias(this, tela);
    videoTela = tela;
    empilhar(tela, T_VIDEOS);
}

void App::onAbrirTendencia(const TecnologiaListaEvent &evento)
{
    if (!disponivel(bool(fabricas.tendenciaTela), "página da tendência"))
        return;
    esconderTelaOrigem();
    TendenciaTelaBase *tela = fabricas.tendenciaTela();
    adicionar(tela, QStringLiteral("tendenciaTela"));
    tela->iniciar(evento.id);
    ligarItensETecnologias(this, tela);
    tendenciaTela = tela;
    empilhar(tela, T_TENDENCIAS);
}

void App::onAbrirQuizPartida(const TecnologiaListaEvent &evento)
{
    if (!disponivel(bool(fabricas.quizPartidas), "campeonato"))
        return;
    esconderTelaOrigem();
    destruir(this, quizPartidas);
    QuizPartidasBase *tela = fabricas.quizPartidas();
    adicionar(tela, QStringLiteral("quizPartidas"));
    quizPartidas = tela;
    tela->iniciar(evento.id);
    connect(tela, &QuizPartidasBase::evento, this, [this](const TecnologiaListaEvent &e) {
        if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
            onAbrirQuiz(e);
    });
    criarBarraNavegacao(T_CAMPEONATO);
}

void App::onAbrirQuiz(const TecnologiaListaEvent &evento)
{
    if (!disponivel(bool(fabricas.quizTela), "partida"))
        return;
    esconderTelaOrigem();
    destruir(this, quizTela);
    QuizTelaBase *tela = fabricas.quizTela();
    adicionar(tela, QStringLiteral("quizTela"));
    quizTela = tela;
    tela->iniciar(evento.id);
    criarBarraNavegacao(T_QUIZ);
}

// ---- Hub pages ---------------------------------------------------------------------------

void App::onAbrirEnciclopediaTela()
{
    if (!disponivel(bool(fabricas.enciclopediaTela), "página da enciclopédia"))
        return;
    esconder(enciclopediaMenu);
    EnciclopediaTelaBase *tela = fabricas.enciclopediaTela();
    connect(tela, &EnciclopediaTelaBase::evento, this, [this](const ProdutoListaEvent &e) {
        if (e.type == ProdutoListaEvent::ABRIR_TENIS)
            onAbrirTenis(e);
    });
    enciclopediaTela = tela;
    telas.append(tela);
    adicionar(tela, QStringLiteral("enciclopediaTela"));
    tela->iniciar();
    criarBarraNavegacao(T_ENCICLOPEDIA);
}

void App::onAbrirPlanogramaConteudo()
{
    if (!disponivel(bool(fabricas.planogramaConteudoTela), "conteúdo do planograma"))
        return;
    esconder(planogramaTela);
    PlanogramaConteudoTelaBase *tela = fabricas.planogramaConteudoTela();
    connect(tela, &PlanogramaConteudoTelaBase::menuEvento, this, [this](const QString &tipo) {
        if (tipo == MENU_CONHECIMENTOS_ENCICLOPEDIA)
            onAtalhoEnciclopedia();
    });
    planogramaConteudoTela = tela;
    telas.append(tela);
    adicionar(tela, QStringLiteral("planogramaConteudoTela"));
    tela->iniciar();
    criarBarraNavegacao(T_PLANOGRAMA);
}

void App::onAbrirPlanogramaExemplos()
{
    if (!disponivel(bool(fabricas.planogramaExemplosTela), "exemplos do planograma"))
        return;
    esconder(planogramaTela);
    PlanogramaExemplosTelaBase *tela = fabricas.planogramaExemplosTela();
    connect(tela, &PlanogramaExemplosTelaBase::menuEvento, this, [this](const QString &tipo) {
        if (tipo == MENU_CONHECIMENTOS_ENCICLOPEDIA)
            onAtalhoEnciclopedia();
    });
    planogramaExemplosTela = tela;
    telas.append(tela);
    adicionar(tela, QStringLiteral("planogramaExemplosTela"));
    tela->iniciar();
    criarBarraNavegacao(T_PLANOGRAMA);
}

void App::onAbrirPlanogramaTreine()
{
    if (!disponivel(bool(fabricas.planogramaTreineTela), "treino do planograma"))
        return;
    esconder(planogramaTela);
    PlanogramaTreineTelaBase *tela = fabricas.planogramaTreineTela();
    planogramaTreineTela = tela;
    telas.append(tela);
    adicionar(tela, QStringLiteral("planogramaTreineTela"));
    tela->iniciar();
    criarBarraNavegacao(T_PLANOGRAMA);
}

// ---- News and sponsored athletes ---------------------------------------------------------

void App::onMenuPrincipalNoticias()
{
    if (!disponivel(bool(fabricas.noticiasLista), "lista de notícias"))
        return;
    esconderMenu();
    criarBarraNavegacao(T_NOTICIAS);
    criarNoticiasLista();
}

void App::criarNoticiasLista()
{
    if (!noticiasLista) {
        NoticiasListaBase *lista = fabricas.noticiasLista();
        adicionar(lista, QStringLiteral("noticiasLista"));
        noticiasLista = lista;
        lista->iniciar();
        connect(lista, &NoticiasListaBase::evento, this, [this](const TecnologiaListaEvent &e) {
            if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
                onAbrirNoticia(e);
        });
    } else {
        noticiasLista->reiniciar();
        noticiasLista->setVisible(true);
    }
}

void App::onAbrirNoticia(const TecnologiaListaEvent &evento)
{
    if (!disponivel(bool(fabricas.noticiaTela), "página da notícia"))
        return;
    esconderTelaOrigem();
    NoticiaTelaBase *tela = fabricas.noticiaTela();
    adicionar(tela, QStringLiteral("noticiaTela"));
    tela->iniciar(evento.id);
    ligarItensETecnologias(this, tela);
    noticiaTela = tela;
    empilhar(tela, T_NOTICIAS);
}

void App::onAbrirPatrocinados()
{
    if (!disponivel(bool(fabricas.patrocinadosLista), "lista de patrocinados"))
        return;
    esconder(enciclopediaMenu);
    if (!patrocinadosLista) {
        PatrocinadosListaBase *lista = fabricas.patrocinadosLista();
        adicionar(lista, QStringLiteral("patrocinadosLista"));
        patrocinadosLista = lista;
        lista->iniciar();
        connect(lista, &PatrocinadosListaBase::evento, this, [this](const PatrocinadosListaEvent &e) {
            if (e.type == PatrocinadosListaEvent::ABRIR_PATROCINADO)
                onAbrirPatrocinado(e);
        });
    } else {
        patrocinadosLista->reiniciar();
        patrocinadosLista->setVisible(true);
    }
    criarBarraNavegacao(T_PATROCINADOS);
}

void App::onAbrirPatrocinado(const PatrocinadosListaEvent &evento)
{
    if (!disponivel(bool(fabricas.patrocinadosTela), "página do patrocinado"))
        return;
    if (visivel(patrocinadosLista))
        esconder(patrocinadosLista);
    destruir(this, patrocinadosTela);
    PatrocinadosTelaBase *tela = fabricas.patrocinadosTela();
    adicionar(tela, QStringLiteral("patrocinadosTela"));
    patrocinadosTela = tela;
    tela->iniciar(evento.id);
    criarBarraNavegacao(T_PATROCINADOS);
}

void App::onAtalhoEnciclopedia()
{
    onBarraHome();
    PlanogramaTelaBase::idAbrirAutomatico = 3;
    onMenuPrincipalPlanograma();
}

void App::onAbrirCodigo()
{
    if (!disponivel(bool(fabricas.codigoTela), "inserir código"))
        return;
    if (visivel(meuPerfil))
        esconder(meuPerfil);
    destruir(this, codigoTela);
    CodigoTelaBase *tela = fabricas.codigoTela();
    adicionar(tela, QStringLiteral("codigoTela"));
    codigoTela = tela;
    tela->iniciar();
    criarBarraNavegacao(T_TICKET);
}

void App::onAbrirObjetivo()
{
    if (!disponivel(bool(fabricas.objetivoTela), "objetivos"))
        return;
    if (visivel(meuPerfil))
        esconder(meuPerfil);
    destruir(this, objetivoTela);
    ObjetivoTelaBase *tela = fabricas.objetivoTela();
    adicionar(tela, QStringLiteral("objetivoTela"));
    objetivoTela = tela;
    tela->iniciar();
    criarBarraNavegacao(T_OBJETIVOS);
}

void App::onAbrirMedalha()
{
    if (!disponivel(bool(fabricas.medalhaTela), "medalhas"))
        return;
    if (visivel(meuPerfil))
        esconder(meuPerfil);
    destruir(this, medalhaTela);
    MedalhaTelaBase *tela = fabricas.medalhaTela();
    adicionar(tela, QStringLiteral("medalhaTela"));
    medalhaTela = tela;
    tela->iniciar();
    criarBarraNavegacao(T_MEDALHAS);
}

void App::onAbrirConversa(const TicketEvent &evento)
{
    if (!disponivel(bool(fabricas.conversa), "conversa"))
        return;
    esconder(ticket);
    if (!conversa) {
        ConversaTelaBase *tela = fabricas.conversa(evento.id);
        adicionar(tela, QStringLiteral("conversa"));
        conversa = tela;
        tela->iniciar();
        connect(tela, &ConversaTelaBase::evento, this, [this](const TicketEvent &e) {
            if (e.type == TicketEvent::FECHAR_CONVERSA)
                onFecharConversa();
        });
    } else {
        conversa->reiniciar();
        conversa->setVisible(true);
    }
}

void App::onFecharConversa()
{
    destruir(this, conversa);
    if (ticket) {
        ticket->reiniciar();
        ticket->setVisible(true);
        ticket->updateTela();
    }
}

// ---- Back --------------------------------------------------------------------------------

namespace {
// Cases 2 to 4: a catalogue list's combo, filter popup and search bar, in this order.
bool fecharInternoLista(ListaCatalogoBase *lista)
{
    if (lista->isComboVisible())
        lista->fecharCombo();
    else if (lista->isPopupVisible())
        lista->fecharPopup();
    else if (lista->isBuscaAberta())
        lista->fecharBusca();
    else
        return false;
    return true;
}
} // namespace

void App::onBarraVoltar()
{
    if (login) {                                                    // 1
        login->voltar();
    } else if (visivel(produtoLista) || visivel(vestuarioLista) || visivel(mochilaLista)) { // 2-4
        ListaCatalogoBase *lista = visivel(produtoLista) ? static_cast<ListaCatalogoBase *>(produtoLista)
            : visivel(vestuarioLista)                    ? static_cast<ListaCatalogoBase *>(vestuarioLista)
                                                         : static_cast<ListaCatalogoBase *>(mochilaLista);
        if (!fecharInternoLista(lista)) {
            esconder(lista);
            voltarAoMenu();
        }
    } else if (visivel(ticket)) {                                   // 5
        if (ticket->isNovaConversaAberta()) {
            ticket->removerNovaConversa();
        } else if (ticket->isLoader()) {
            ticket->limparLoader();
            ticket->removerLoading();
        } else if (ticket->isAviso()) {
            ticket->onFecharAviso();
        } else {
            destruir(this, ticket);
            voltarAoMenu();
        }
    } else if (visivel(conversa)) {                                 // 6
        NovaMensagemBase *composer = conversa->isNovaMensagemAberta() ? conversa->novaMensagem() : nullptr;
        if (conversa->isNovaMensagemAberta()) {
            if (composer && composer->isJanelaEscolhaFoto()) {
                composer->removerJanelaEscolhaFoto();
            } else if (composer && composer->isFotoGrande()) {
                composer->onFecharFotoGrande();
            } else if (composer && composer->isJanelaOpcoes()) {
                composer->limparJanelaOpcoes();
            } else {
                conversa->removerNovaMensagem();
                conversa->limparLoader();
            }
        } else if (conversa->isFotoGrande()) {
            conversa->onFecharFotoGrande();
        } else if (conversa->isLoader()) {
            conversa->limparLoader();
            conversa->removerLoading();
        } else if (conversa->isAviso()) {
            conversa->onFecharAviso();
        } else {
            destruir(this, conversa);
            if (ticket) {
                ticket->reiniciar();
                ticket->setVisible(true);
            }
        }
    } else if (visivel(tecnologiaLista)) {                          // 7
        esconder(tecnologiaLista);
        voltarAoMenu();
    } else if (visivel(videosLista)) {                              // 8
        esconder(videosLista);
        voltarAoMenu();
    } else if (visivel(tendenciaLista)) {                           // 9
        esconder(tendenciaLista);
        voltarAoMenu();
    } else if (visivel(noticiasLista)) {
        esconder(noticiasLista);
        voltarAoMenu();
    } else if (visivel(quizLista)) {                                // 10
        destruir(this, quizLista);
        voltarAoMenu();
    } else if (visivel(meuPerfil)) {                                // 11
        destruir(this, meuPerfil);
        voltarAoMenu();
    } else if (visivel(enciclopediaMenu)) {                         // 12
        destruir(this, enciclopediaMenu);
        voltarAoMenu();
    } else if (visivel(patrocinadosLista)) {
        destruir(this, patrocinadosLista);
        criarBarraNavegacao(T_ENCICLOPEDIA);
        criarenciclopediaMenu();
    } else if (visivel(patrocinadosTela)) {
        destruir(this, patrocinadosTela);
        if (patrocinadosLista) {
            patrocinadosLista->reiniciar();
            patrocinadosLista->setVisible(true);
        }
    } else if (visivel(planogramaTela)) {                           // 13
        destruir(this, planogramaTela);
        voltarAoMenu();
    } else if (visivel(quizTela)) {                                 // 14
        destruir(this, quizTela);
        if (quizPartidas) {
            quizPartidas->reiniciar();
            quizPartidas->setVisible(true);
            criarBarraNavegacao(T_CAMPEONATO);
        }
    } else if (visivel(codigoTela)) {                               // 15
        if (codigoTela->isPopupAberta()) {
            codigoTela->removerPopup();
        } else {
            destruir(this, codigoTela);
            if (meuPerfil) {
                meuPerfil->reiniciar();
                meuPerfil->setVisible(true);
                criarBarraNavegacao(T_MEU_PERFIL);
            }
        }
    } else if (visivel(medalhaTela) || visivel(objetivoTela)) {     // 16, 17
        if (visivel(medalhaTela))
            destruir(this, medalhaTela);
        else
            destruir(this, objetivoTela);
        if (meuPerfil) {
            meuPerfil->reiniciar();
            meuPerfil->setVisible(true);
            criarBarraNavegacao(T_MEU_PERFIL);
        }
    } else if (visivel(quizPartidas)) {                             // 18
        if (quizPartidas->isTermoUsoAberto()) {
            quizPartidas->limparTermoDeUso();
        } else {
            destruir(this, quizPartidas);
            if (quizLista) {
                quizLista->reiniciar();
                quizLista->setVisible(true);
                criarBarraNavegacao(T_CAMPEONATOS);
            }
        }
    } else if (visivel(parte) && parte->isDetalheVisible()) {      // 19
        parte->fecharDetalhe();
    } else if (visivel(parte)) {                                    // 20
        destruir(this, parte);
        voltarAoMenu();
    } else if (visivel(buscaLista)) {                               // 21
        destruir(this, buscaLista);
        voltarAoMenu();
    } else if (visivel(atualizacao)) {                              // 22
        destruir(this, atualizacao, false);
        voltarAoMenu();
    } else if (visivel(menuPrincipal)) {                            // 23
        menuPrincipal->voltar();
    } else if (!telas.isEmpty()) {                                  // 24
        voltarPilha();
    }
    restaurarTopoPilha();
}

namespace {
struct Origem {
    bool vistaAberta = false; // an inner view that keeps the origin hidden
    Tela *tela = nullptr;
    QString titulo;
};
} // namespace

void App::voltarPilha()
{
    Tela *topo = telas.last();
    if (!topo) {
        telas.removeLast();
        return;
    }
    // Step A: the last detail screen leaves for the screen it was opened from.
    if (telas.size() == 1) {
        Origem o;
        if (qobject_cast<TecnologiaTelaBase *>(topo)) {
            o = {false, tecnologiaLista, T_TECNOLOGIAS};
        } else if (qobject_cast<EnciclopediaTelaBase *>(topo)) {
            auto *p = static_cast<PaginaModulosBase *>(topo);
            o = {p->isGaleriaAberta() || p->isLeitorAberta(), enciclopediaMenu, T_ENCICLOPEDIA};
        } else if (auto *p = qobject_cast<PaginaModulosBase *>(topo)) {
            o = {p->isGaleriaAberta() || p->isLeitorAberta(), planogramaTela, T_PLANOGRAMA};
        } else if (auto *t = qobject_cast<PlanogramaTreineTelaBase *>(topo)) {
            o = {t->isDicaAberta(), planogramaTela, T_PLANOGRAMA};
        } else if (auto *t = qobject_cast<ProdutoTelaBase *>(topo)) {
            o = {t->isDetalheVisible() || t->isZoomVisible(), produtoLista, T_PRODUTOS};
        } else if (auto *t = qobject_cast<VestuarioTelaBase *>(topo)) {
            o = {t->isDetalheVisible() || t->isZoomVisible() || t->isLookVisible() || t->isPopupVisible(),
                 vestuarioLista, T_VESTUARIO};
        } else if (auto *t = qobject_cast<MochilaTelaBase *>(topo)) {
            o = {t->isLookVisible() || t->isZoomVisible() || t->isPopupVisible(), mochilaLista, T_MOCHILAS};
        } else if (qobject_cast<VideoTelaBase *>(topo)) {
            o = {false, videosLista, T_VIDEOS};
        } else if (qobject_cast<TendenciaTelaBase *>(topo)) {
            o = {false, tendenciaLista, T_TENDENCIAS};
        } else if (qobject_cast<NoticiaTelaBase *>(topo)) {
            o = {false, noticiasLista, T_NOTICIAS};
        }
        if (!o.vistaAberta) {
            if (o.tela) {
                o.tela->reiniciar();
                o.tela->setVisible(true);
                criarBarraNavegacao(o.titulo);
            } else {
                // The origin is gone: nothing lies beneath but the menu.
                voltarAoMenu();
            }
        }
    }
    // Step B: the first open inner view closes, else the top screen is popped.
    bool fechou = true;
    if (auto *p = qobject_cast<PaginaModulosBase *>(topo)) {
        if (p->isGaleriaAberta())
            p->fecharGaleria();
        else if (p->isLeitorAberta())
            p->fecharLeitor();
        else
            fechou = false;
    } else if (auto *t = qobject_cast<PlanogramaTreineTelaBase *>(topo)) {
        if (t->isDicaAberta())
            t->fecharDica();
        else
            fechou = false;
    } else if (auto *t = qobject_cast<ProdutoTelaBase *>(topo)) {
        if (t->isDetalheVisible())
            t->fecharDetalhe();
        else if (t->isZoomVisible())
            t->fecharZoom();
        else
            fechou = false;
    } else if (auto *t = qobject_cast<VestuarioTelaBase *>(topo)) {
        if (t->isDetalheVisible())
            t->fecharDetalhe();
        else if (t->isPopupVisible())
            t->onFecharPopup();
        else if (t->isZoomVisible())
            t->onFecharZoomTela();
        else if (t->isLookVisible())
            t->onFecharLookTela();
        else
            fechou = false;
    } else if (auto *t = qobject_cast<MochilaTelaBase *>(topo)) {
        if (t->isPopupVisible())
            t->onFecharPopup();
        else if (t->isLookVisible())
            t->onFecharLookTela();
        else if (t->isZoomVisible())
            t->onFecharZoomTela();
        else
            fechou = false;
    } else {
        fechou = false;
    }
    if (!fechou) {
        QPointer<Tela> campo = telas.takeLast();
        destruir(this, campo);
    }
}

// Step C, after every Back step: the top detail screen shows again with its title.
void App::restaurarTopoPilha()
{
    while (!telas.isEmpty() && !telas.last())
        telas.removeLast();
    if (telas.isEmpty())
        return;
    Tela *topo = telas.last();
    QString titulo;
    if (qobject_cast<EnciclopediaTelaBase *>(topo))
        titulo = T_ENCICLOPEDIA;
    else if (qobject_cast<PaginaModulosBase *>(topo) || qobject_cast<PlanogramaTreineTelaBase *>(topo))
        return;
    else if (qobject_cast<TecnologiaTelaBase *>(topo))
        titulo = T_TECNOLOGIAS;
    else if (qobject_cast<ProdutoTelaBase *>(topo))
        titulo = T_PRODUTOS;
    else if (qobject_cast<VestuarioTelaBase *>(topo))
        titulo = T_VESTUARIO;
    else if (qobject_cast<MochilaTelaBase *>(topo))
        titulo = T_MOCHILAS;
    else if (qobject_cast<VideoTelaBase *>(topo))
        titulo = T_VIDEOS;
    else if (qobject_cast<TendenciaTelaBase *>(topo))
        titulo = T_TENDENCIAS;
    else if (qobject_cast<NoticiaTelaBase *>(topo))
        titulo = T_NOTICIAS;
    topo->reiniciar();
    topo->setVisible(true);
    criarBarraNavegacao(titulo);
}

// ---- Home --------------------------------------------------------------------------------

void App::onBarraHome()
{
    for (Tela *lista : {static_cast<Tela *>(produtoLista), static_cast<Tela *>(vestuarioLista),
                        static_cast<Tela *>(mochilaLista)}) {
        if (lista && lista->isVisible())
            esconder(lista);
    }
    destruir(this, tecnologiaLista);
    for (Tela *lista : {static_cast<Tela *>(videosLista), static_cast<Tela *>(tendenciaLista),
                        static_cast<Tela *>(noticiasLista)}) {
        if (lista && lista->isVisible())
            esconder(lista);
    }
    if (visivel(quizLista))
        destruir(this, quizLista);
    if (visivel(meuPerfil))
        destruir(this, meuPerfil);
    destruir(this, enciclopediaMenu);
    destruir(this, planogramaTela);
    if (visivel(patrocinadosLista))
        destruir(this, patrocinadosLista);
    if (visivel(patrocinadosTela))
        destruir(this, patrocinadosTela);
    if (visivel(parte)) {
        if (parte->isDetalheVisible())
            parte->fecharDetalhe();
        destruir(this, parte);
    }
    destruir(this, buscaLista);
    if (visivel(atualizacao))
        destruir(this, atualizacao, false);
    destruir(this, ticket, false);
    destruir(this, conversa, false);
    destruir(this, quizPartidas, false);
    destruir(this, quizTela, false);
    destruir(this, codigoTela, false);
    destruir(this, objetivoTela, false);
    destruir(this, medalhaTela, false);
    while (!telas.isEmpty()) {
        QPointer<Tela> campo = telas.takeFirst();
        destruir(this, campo);
    }
    if (menuPrincipal) {
        menuPrincipal->reiniciar();
        menuPrincipal->setVisible(true);
        menuPrincipal->zerar();
    }
    if (barraNavegacao)
        barraNavegacao->setVisible(false);
}

// ---- The hardware Back key ---------------------------------------------------------------

void App::onVoltarTeclado(CicloVida::TeclaVoltar &tecla)
{
    if (popup) {
        // The update offer closes as its "IGNORAR" does; the key goes no further, so the
        // device does not also leave the app.
        onAtualizacaoIgnorar();
        tecla.consumido = true;
    } else if (visivel(menuPrincipal) && menuPrincipal->isPopupBusca()) {
        menuPrincipal->onRemoverBusca();
        tecla.consumido = true;
    } else if (visivel(menuPrincipal) && !menuPrincipal->isContexto()) {
        menuPrincipal->zerar();
        tecla.consumido = true;
    } else if (termoUso) {
        // A terms dialog of the controller waits for its answer; the key is left alone.
    } else {
        tecla.consumido = true;
        onBarraVoltar();
    }
}

// ---- Deep links --------------------------------------------------------------------------

void App::abrirTela(const QString &tipo, const QString &valor)
{
    onBarraHome();
    const bool temValor = !valor.isEmpty();
    if (tipo == Areas::PRODUTO || tipo == Areas::PRODUTO_TRV) {
        if (tipo == Areas::PRODUTO)
            onMenuPrincipalProdutos();
        else
            onMenuPrincipalTRV();
        const int i = temValor ? indicePorId(produtos, valor) : -1;
        if (i >= 0)
            onAbrirTenis(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, i));
    } else if (tipo == Areas::VESTUARIO) {
        onMenuPrincipalVestuario();
        const int i = temValor ? indicePorId(vestuarios, valor) : -1;
        if (i >= 0)
            onAbrirVestuario(ProdutoListaEvent(ProdutoListaEvent::ABRIR_VESTUARIO, i));
    } else if (tipo == Areas::MOCHILA) {
        onMenuPrincipalMochilas();
        const int i = temValor ? indicePorId(mochilas, valor) : -1;
        if (i >= 0)
            onAbrirMochila(ProdutoListaEvent(ProdutoListaEvent::ABRIR_MOCHILA, i));
    } else if (tipo == Areas::TECNOLOGIA) {
        TecnologiaListaBase::isTecnologiaVestuario = false;
        onMenuPrincipalTecnologias();
        const int i = temValor ? indicePorId(tecnologias, valor) : -1;
        if (i >= 0)
            onAbrirTecnologia(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, i));
    } else if (tipo == Areas::TECNOLOGIA_VESTUARIO) {
        TecnologiaListaBase::isTecnologiaVestuario = true;
        onMenuPrincipalTecnologias();
        const int i = temValor ? indicePorId(tecnologiasVestuario, valor) : -1;
        if (i >= 0)
            onAbrirTecnologiaVestuario(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA_VESTUARIO, i));
    } else if (tipo == Areas::TENDENCIA) {
        onMenuPrincipalTendencia();
        const int i = temValor ? indicePorId(tendencias, valor) : -1;
        if (i >= 0)
            onAbrirTendencia(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, i));
    } else if (tipo == Areas::VIDEO) {
        onMenuPrincipalVideos();
        const int i = temValor ? indicePorId(videos, valor) : -1;
        if (i >= 0)
            onAbrirVideo(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, i));
    } else if (tipo == Areas::PARTE_TENIS) {
        onMenuPrincipalPartes();
    } else if (tipo == Areas::LIGA) {
        onMenuPrincipalQuiz();
    } else if (tipo == Areas::VOCE_TREVANTA) {
        onMenuPrincipalTicket();
    } else if (tipo == Areas::CADASTRO) {
        onMenuPrincipalMeuCadastro();
    } else if (tipo == Areas::LINK) {
        // Only http, https, tel and mailto leave the app; the opener logs anything else.
        AbridorUrl::abrir(valor);
    } else if (tipo == Areas::ENCICLOPEDIA) {
        if (temValor)
            EnciclopediaMenuBase::idAbrirAutomatico = numeroDoValor(valor);
        onMenuPrincipalEnciclopediaMenu();
    } else if (tipo == Areas::PLANOGRAMA) {
        if (temValor)
            PlanogramaTelaBase::idAbrirAutomatico = numeroDoValor(valor);
        onMenuPrincipalPlanograma();
    } else if (tipo == Areas::MEU_PERFIL) {
        if (temValor)
            MeuPerfilBase::idAbrirAutomatico = numeroDoValor(valor);
        onMenuPrincipalMeuPerfil();
    }
}
