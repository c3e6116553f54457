// Screen construction, the detail stack, Back, Home, the hardware Back key and deep links.
//
// Plugging a screen in
// --------------------
// App builds every screen through its maker in App::fabricas. A screen class derives from
// its interface in shell/TelasContrato.h (ProdutoLista from ProdutoListaBase, ProdutoTela
// from ProdutoTelaBase, ...), implements iniciar/reiniciar/pausar/limpar and the query and
// close pairs declared there, and is plugged in with ONE line in shell/ListaTelas.h, e.g.
//
//     X(produtoLista, ProdutoListaBase, ProdutoLista)
//
// which gives it its slot (IdTela), its field of App, its child name and its maker, and
// with one row of the navigation table further down, in the same order. No screen has
// construction code elsewhere: App adds it, starts it, registers its listeners, hides,
// restores and destroys it as its row says. Until a screen has a maker (a test may leave
// it out) its menu entry, opener and area code do nothing (one line in the debug log). The
// main menu and the navigation bar have makers of their own (menuPrincipal,
// barraNavegacao).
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
#include "shell/AppPrivado.h"
#include "shell/FabricasTelas.h"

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

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <type_traits>
#include <vector>

namespace {
template<class Interface, class Classe>
FabricasTelas::FabricaDe<Interface> fabricaDe()
{
    if constexpr (std::is_same_v<Interface, ConversaTelaBase>)
        return [](int indice) { return new Classe(indice); };
    else
        return [] { return new Classe; };
}
} // namespace

FabricasTelas FabricasTelas::registradas()
{
    FabricasTelas f;
    f.menuPrincipal = [] { return new MenuPrincipal; };
    f.barraNavegacao = [] { return new BarraNavegacao; };
#define PONTARIA_REGISTRO(nome, Interface, Classe) f.nome = fabricaDe<Interface, Classe>();
    PONTARIA_TELAS(PONTARIA_REGISTRO)
#undef PONTARIA_REGISTRO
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

bool visivel(const QGraphicsItem *tela)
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
// removed and deleted; the slot is cleared first, so nothing reaches the screen again.
void destruir(App *app, QPointer<Tela> &vaga, bool comPausar = true)
{
    Tela *tela = vaga.data();
    if (!tela)
        return;
    vaga.clear();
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

// ---- The navigation table ----------------------------------------------------------------
//
// One row per root or detail screen, in IdTela's order (the root screens in Home's order,
// then the detail screens): how App makes, starts and wires the screen, where Back and an
// opening detail take it, and which teardowns it belongs to. A new screen is one row here,
// its IdTela entry and its named field in App.h.

namespace {

// What Home does with a screen (in the table's order; the detail stack goes after).
enum class AoHome {
    nada,
    destruir,        // whenever it exists
    destruirVisivel, // only when visible
    esconderVisivel, // hidden when visible; it stays for the next opening
};

// How a screen leaves when Back finds nothing open inside it.
enum class Saida {
    esconder,
    destruir,
};

// What shows after the screen left through Back (the row `volta` names it).
enum class Volta {
    menu,               // back to the menu
    restaurar,          // reiniciar and visible when it exists; the bar keeps its title
    restaurarComTitulo, // as above, with the bar title of the screen it returns to
    abrir,              // the bar with its title, then created or restored
};

// What an opening detail screen hides first.
enum class Esconde {
    nada,
    origem,       // the list it was opened from, else the top of the stack
    volta,        // the screen it returns to
    voltaVisivel, // the screen it returns to, when visible
};

struct LinhaTela {
    IdTela id;
    QString titulo;        // bar title
    const char *descricao; // for the log when this build has no maker for it
    // Its iniciar with the argument the opener passes: an item index, a list kind.
    void (*iniciar)(Tela *tela, int indice, const QString &tipo);
    // Connects App's listeners; before iniciar when `ligarAntes`, which is for the hubs
    // that may open one of their entries from inside iniciar.
    void (*ligar)(App *app, Tela *tela) = nullptr;
    bool ligarAntes = false;
    IdTela volta = IdTela::nenhuma; // the screen it returns to
    // Root screens: Back, Home.
    Saida saida = Saida::destruir;
    bool pausarAoSair = true;
    Volta modoVolta = Volta::menu;
    AoHome home = AoHome::nada;
    bool pausarNoHome = true;
    bool fecharVistaNoHome = false; // its inner view closes before Home destroys it
    void (*aoRestaurar)(Tela *tela) = nullptr;
    // Detail screens: pushed on App::telas (else one at a time in its field, the previous
    // one destroyed), what it hides when it opens, whether it closes the search results.
    bool pilha = false;
    Esconde esconde = Esconde::nada;
    bool fechaBusca = false;
    bool restaurarNoTopo = true; // step C restores it when it is the top again
    // Teardowns: hidden by an opening detail; holds catalogue indices; personal data
    // (logout); destroyed without pausar after a content update.
    bool origem = false;
    bool indicesCatalogo = false;
    bool doUsuario = false;
    bool limparNaAtualizacao = false;
};

// What ListaTelas.h gives each row: its child name and its maker in App::fabricas.
struct Registro {
    const char *nome;
    bool (*temFabrica)();
    Tela *(*fabricar)(int indice);
};
template<auto Membro>
bool temFabrica()
{
    return bool(App::fabricas.*Membro);
}
template<auto Membro>
Tela *fabricar(int indice)
{
    if constexpr (std::is_invocable_v<decltype(App::fabricas.*Membro), int>)
        return (App::fabricas.*Membro)(indice);
    else
        return (App::fabricas.*Membro)();
}
constexpr Registro registros[] = {
#define PONTARIA_REGISTRO(nome, Interface, Classe) \
    {#nome, &temFabrica<&FabricasTelas::nome>, &fabricar<&FabricasTelas::nome>},
    PONTARIA_TELAS(PONTARIA_REGISTRO)
#undef PONTARIA_REGISTRO
};
const Registro &registro(IdTela id)
{
    return registros[std::size_t(id)];
}

template<class T>
void iniciarSemArgumento(Tela *tela, int, const QString &)
{
    static_cast<T *>(tela)->iniciar();
}
template<class T>
void iniciarComIndice(Tela *tela, int indice, const QString &)
{
    static_cast<T *>(tela)->iniciar(indice);
}
// The catalogue lists start on all categories.
template<class T>
void iniciarListaCatalogo(Tela *tela, int, const QString &)
{
    static_cast<T *>(tela)->iniciar();
    static_cast<T *>(tela)->updateTitulo(QStringLiteral("TODOS"));
}
template<class T>
void mostrarCategorias(Tela *tela)
{
    static_cast<T *>(tela)->showMenu();
}

// A list whose rows open one kind of item: `Tipo` events go to the opener.
template<class T, class Evento, const QString *Tipo, void (App::*Abrir)(const Evento &)>
void ligarAbrir(App *app, Tela *tela)
{
    QObject::connect(static_cast<T *>(tela), &T::evento, app, [app](const Evento &e) {
        if (e.type == *Tipo)
            (app->*Abrir)(e);
    });
}
// A hub's entries by screen id.
template<class T>
void ligarMenu(App *app, Tela *tela, std::initializer_list<std::pair<const QString *, void (App::*)()>> entradas)
{
    const QList<std::pair<const QString *, void (App::*)()>> lista(entradas);
    QObject::connect(static_cast<T *>(tela), &T::menuEvento, app, [app, lista](const QString &tipo) {
        for (const auto &[id, abrir] : lista) {
            if (tipo == *id) {
                (app->*abrir)();
                return;
            }
        }
    });
}
// The listed items of a technology page.
template<class T>
void ligarItens(App *app, Tela *tela)
{
    QObject::connect(static_cast<T *>(tela), &T::evento, app, [app](const ProdutoListaEvent &e) {
        if (e.type == ProdutoListaEvent::ABRIR_TENIS)
            app->onAbrirTenis(e);
        else if (e.type == ProdutoListaEvent::ABRIR_VESTUARIO)
            app->onAbrirVestuario(e);
    });
}
// A page's shoe technologies.
template<class T>
void ligarTecnologias(App *app, Tela *tela)
{
    QObject::connect(static_cast<T *>(tela), &T::eventoTecnologia, app, [app](const TecnologiaListaEvent &e) {
        if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
            app->onAbrirTecnologia(e);
    });
}
// Video, trend and news pages: their listed items and their shoe technologies.
template<class T>
void ligarItensETecnologias(App *app, Tela *tela)
{
    ligarItens<T>(app, tela);
    ligarTecnologias<T>(app, tela);
}

const std::vector<LinhaTela> &tabela()
{
    using E = ProdutoListaEvent;
    using ET = TecnologiaListaEvent;
    static const std::vector<LinhaTela> linhas = [] {
        std::vector<LinhaTela> t = {
            {.id = IdTela::produtoLista, .titulo = T_PRODUTOS,
             .descricao = "lista de calçados",
             .iniciar = [](Tela *tela, int, const QString &qualLista) {
                 auto *lista = static_cast<ProdutoListaBase *>(tela);
                 lista->qualLista = qualLista;
                 lista->iniciar(qualLista);
                 lista->updateTitulo(QStringLiteral("TODOS"));
             },
             .ligar = &ligarAbrir<ProdutoListaBase, E, &E::ABRIR_TENIS, &App::onAbrirTenis>,
             .saida = Saida::esconder, .home = AoHome::esconderVisivel,
             .aoRestaurar = &mostrarCategorias<ProdutoListaBase>,
             .origem = true, .indicesCatalogo = true, .limparNaAtualizacao = true},
            {.id = IdTela::vestuarioLista, .titulo = T_VESTUARIO,
             .descricao = "lista de vestuário",
             .iniciar = &iniciarListaCatalogo<VestuarioListaBase>,
             .ligar = &ligarAbrir<VestuarioListaBase, E, &E::ABRIR_VESTUARIO, &App::onAbrirVestuario>,
             .saida = Saida::esconder, .home = AoHome::esconderVisivel,
             .aoRestaurar = &mostrarCategorias<VestuarioListaBase>,
             .origem = true, .indicesCatalogo = true, .limparNaAtualizacao = true},
            {.id = IdTela::mochilaLista, .titulo = T_MOCHILAS,
             .descricao = "lista de mochilas",
             .iniciar = &iniciarListaCatalogo<MochilaListaBase>,
             .ligar = &ligarAbrir<MochilaListaBase, E, &E::ABRIR_MOCHILA, &App::onAbrirMochila>,
             .saida = Saida::esconder, .home = AoHome::esconderVisivel,
             .origem = true, .indicesCatalogo = true, .limparNaAtualizacao = true},
            {.id = IdTela::tecnologiaLista, .titulo = T_TECNOLOGIAS,
             .descricao = "lista de tecnologias",
             .iniciar = &iniciarSemArgumento<TecnologiaListaBase>,
             .ligar = [](App *app, Tela *tela) {
                 QObject::connect(static_cast<TecnologiaListaBase *>(tela), &TecnologiaListaBase::evento, app,
                                  [app](const TecnologiaListaEvent &e) {
                                      if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
                                          app->onAbrirTecnologia(e);
                                      else if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA_VESTUARIO)
                                          app->onAbrirTecnologiaVestuario(e);
                                  });
             },
             .saida = Saida::esconder, .home = AoHome::destruir,
             .origem = true, .indicesCatalogo = true, .limparNaAtualizacao = true},
            {.id = IdTela::videosLista, .titulo = T_VIDEOS,
             .descricao = "lista de vídeos",
             .iniciar = &iniciarSemArgumento<VideosListaBase>,
             .ligar = &ligarAbrir<VideosListaBase, ET, &ET::ABRIR_TECNOLOGIA, &App::onAbrirVideo>,
             .saida = Saida::esconder, .home = AoHome::esconderVisivel,
             .origem = true, .indicesCatalogo = true, .limparNaAtualizacao = true},
            {.id = IdTela::tendenciaLista, .titulo = T_TENDENCIAS,
             .descricao = "lista de tendências",
             .iniciar = &iniciarSemArgumento<TendenciaListaBase>,
             .ligar = &ligarAbrir<TendenciaListaBase, ET, &ET::ABRIR_TECNOLOGIA, &App::onAbrirTendencia>,
             .saida = Saida::esconder, .home = AoHome::esconderVisivel,
             .origem = true, .indicesCatalogo = true, .limparNaAtualizacao = true},
            {.id = IdTela::noticiasLista, .titulo = T_NOTICIAS,
             .descricao = "lista de notícias",
             .iniciar = &iniciarSemArgumento<NoticiasListaBase>,
             .ligar = &ligarAbrir<NoticiasListaBase, ET, &ET::ABRIR_TECNOLOGIA, &App::onAbrirNoticia>,
             .saida = Saida::esconder, .home = AoHome::esconderVisivel,
             .origem = true, .limparNaAtualizacao = true},
            {.id = IdTela::quizLista, .titulo = T_CAMPEONATOS,
             .descricao = "campeonatos",
             .iniciar = &iniciarSemArgumento<QuizListaBase>,
             .ligar = &ligarAbrir<QuizListaBase, ET, &ET::ABRIR_TECNOLOGIA, &App::onAbrirQuizPartida>,
             .home = AoHome::destruirVisivel,
             .origem = true, .doUsuario = true, .limparNaAtualizacao = true},
            {.id = IdTela::meuPerfil, .titulo = T_MEU_PERFIL,
             .descricao = "meu perfil",
             .iniciar = &iniciarSemArgumento<MeuPerfilBase>,
             .ligar = [](App *app, Tela *tela) {
                 ligarMenu<MeuPerfilBase>(app, tela,
                                          {{&MENU_MEU_PERFIL_DADOS_PESSOAIS, &App::onMenuPrincipalMeuCadastro},
                                           {&MENU_MEU_PERFIL_OBJETIVOS, &App::onAbrirObjetivo},
                                           {&MENU_MEU_PERFIL_MEDALHAS, &App::onAbrirMedalha},
                                           {&MENU_MEU_PERFIL_CODIGO, &App::onAbrirCodigo}});
             },
             .ligarAntes = true, .home = AoHome::destruirVisivel,
             .origem = true, .doUsuario = true, .limparNaAtualizacao = true},
            {.id = IdTela::enciclopediaMenu, .titulo = T_ENCICLOPEDIA,
             .descricao = "menu da enciclopédia",
             .iniciar = &iniciarSemArgumento<EnciclopediaMenuBase>,
             .ligar = [](App *app, Tela *tela) {
                 ligarMenu<EnciclopediaMenuBase>(app, tela, {{&TELA_ENCICLOPEDIA, &App::onAbrirEnciclopediaTela}});
             },
             .ligarAntes = true, .home = AoHome::destruir},
            {.id = IdTela::planogramaTela, .titulo = T_PLANOGRAMA,
             .descricao = "planograma",
             .iniciar = &iniciarSemArgumento<PlanogramaTelaBase>,
             .ligar = [](App *app, Tela *tela) {
                 ligarMenu<PlanogramaTelaBase>(app, tela,
                                               {{&MENU_PLANOGRAMA_CONTEUDO, &App::onAbrirPlanogramaConteudo},
                                                {&MENU_PLANOGRAMA_EXEMPLOS, &App::onAbrirPlanogramaExemplos},
                                                {&MENU_PLANOGRAMA_TREINE, &App::onAbrirPlanogramaTreine}});
             },
             .ligarAntes = true, .home = AoHome::destruir},
            {.id = IdTela::patrocinadosLista, .titulo = T_PATROCINADOS,
             .descricao = "lista de patrocinados",
             .iniciar = &iniciarSemArgumento<PatrocinadosListaBase>,
             .ligar = &ligarAbrir<PatrocinadosListaBase, PatrocinadosListaEvent,
                                  &PatrocinadosListaEvent::ABRIR_PATROCINADO, &App::onAbrirPatrocinado>,
             .volta = IdTela::enciclopediaMenu, .modoVolta = Volta::abrir, .home = AoHome::destruirVisivel},
            {.id = IdTela::patrocinadosTela, .titulo = T_PATROCINADOS,
             .descricao = "página do patrocinado",
             .iniciar = &iniciarComIndice<PatrocinadosTelaBase>,
             .volta = IdTela::patrocinadosLista, .modoVolta = Volta::restaurar, .home = AoHome::destruirVisivel,
             .esconde = Esconde::voltaVisivel},
            {.id = IdTela::parte, .titulo = T_PARTES,
             .descricao = "partes do tênis",
             .iniciar = &iniciarSemArgumento<PartesBase>,
             .home = AoHome::destruirVisivel, .fecharVistaNoHome = true, .indicesCatalogo = true},
            {.id = IdTela::buscaLista, .titulo = T_BUSCA,
             .descricao = "busca",
             .iniciar = &iniciarSemArgumento<BuscaListaBase>,
             .ligar = [](App *app, Tela *tela) {
                 auto *busca = static_cast<BuscaListaBase *>(tela);
                 QObject::connect(busca, &BuscaListaBase::evento, app, [app](const ProdutoListaEvent &e) {
                     if (e.type == ProdutoListaEvent::ABRIR_TENIS)
                         app->onAbrirTenisAtalho(e);
                     else if (e.type == ProdutoListaEvent::ABRIR_VESTUARIO)
                         app->onAbrirVestuarioAtalho(e);
                     else if (e.type == ProdutoListaEvent::ABRIR_MOCHILA)
                         app->onAbrirMochilaAtalho(e);
                 });
                 ligarMenu<BuscaListaBase>(app, tela,
                                           {{&MENU_CONHECIMENTOS_ENCICLOPEDIA, &App::onMenuPrincipalEnciclopediaMenu}});
             },
             .home = AoHome::destruir, .indicesCatalogo = true},
            {.id = IdTela::atualizacao, .titulo = T_ATUALIZACAO,
             .descricao = "atualização",
             .iniciar = &iniciarSemArgumento<AtualizacaoBase>,
             .pausarAoSair = false, .home = AoHome::destruirVisivel, .pausarNoHome = false},
            {.id = IdTela::ticket, .titulo = T_VOCE,
             .descricao = "conversas",
             .iniciar = &iniciarSemArgumento<TicketTelaBase>,
             .ligar = &ligarAbrir<TicketTelaBase, TicketEvent, &TicketEvent::ABRIR_CONVERSA, &App::onAbrirConversa>,
             .ligarAntes = true, .home = AoHome::destruir, .pausarNoHome = false,
             .doUsuario = true, .limparNaAtualizacao = true},
            {.id = IdTela::conversa, .titulo = T_VOCE,
             .descricao = "conversa",
             .iniciar = &iniciarSemArgumento<ConversaTelaBase>,
             .ligar = [](App *app, Tela *tela) {
                 QObject::connect(static_cast<ConversaTelaBase *>(tela), &ConversaTelaBase::evento, app,
                                  [app](const TicketEvent &e) {
                                      if (e.type == TicketEvent::FECHAR_CONVERSA)
                                          app->onFecharConversa();
                                  });
             },
             .volta = IdTela::ticket, .modoVolta = Volta::restaurar, .home = AoHome::destruir,
             .pausarNoHome = false, .doUsuario = true, .limparNaAtualizacao = true},
            {.id = IdTela::quizPartidas, .titulo = T_CAMPEONATO,
             .descricao = "campeonato",
             .iniciar = &iniciarComIndice<QuizPartidasBase>,
             .ligar = &ligarAbrir<QuizPartidasBase, ET, &ET::ABRIR_TECNOLOGIA, &App::onAbrirQuiz>,
             .volta = IdTela::quizLista, .modoVolta = Volta::restaurarComTitulo, .home = AoHome::destruir,
             .pausarNoHome = false, .esconde = Esconde::origem, .doUsuario = true},
            {.id = IdTela::quizTela, .titulo = T_QUIZ,
             .descricao = "partida",
             .iniciar = &iniciarComIndice<QuizTelaBase>,
             .volta = IdTela::quizPartidas, .modoVolta = Volta::restaurarComTitulo, .home = AoHome::destruir,
             .pausarNoHome = false, .esconde = Esconde::origem, .doUsuario = true},
            {.id = IdTela::codigoTela, .titulo = T_TICKET,
             .descricao = "inserir código",
             .iniciar = &iniciarSemArgumento<CodigoTelaBase>,
             .volta = IdTela::meuPerfil, .modoVolta = Volta::restaurarComTitulo, .home = AoHome::destruir,
             .pausarNoHome = false, .esconde = Esconde::voltaVisivel, .doUsuario = true},
            {.id = IdTela::objetivoTela, .titulo = T_OBJETIVOS,
             .descricao = "objetivos",
             .iniciar = &iniciarSemArgumento<ObjetivoTelaBase>,
             .volta = IdTela::meuPerfil, .modoVolta = Volta::restaurarComTitulo, .home = AoHome::destruir,
             .pausarNoHome = false, .esconde = Esconde::voltaVisivel, .doUsuario = true},
            {.id = IdTela::medalhaTela, .titulo = T_MEDALHAS,
             .descricao = "medalhas",
             .iniciar = &iniciarSemArgumento<MedalhaTelaBase>,
             .volta = IdTela::meuPerfil, .modoVolta = Volta::restaurarComTitulo, .home = AoHome::destruir,
             .pausarNoHome = false, .esconde = Esconde::voltaVisivel, .doUsuario = true},
            // Detail screens.
            {.id = IdTela::produtoTela, .titulo = T_PRODUTOS,
             .descricao = "página do calçado",
             .iniciar = &iniciarComIndice<ProdutoTelaBase>,
             .ligar = [](App *app, Tela *tela) {
                 ligarTecnologias<ProdutoTelaBase>(app, tela);
                 ligarAbrir<ProdutoTelaBase, E, &E::ABRIR_TENIS, &App::onAbrirTenis>(app, tela);
             },
             .volta = IdTela::produtoLista, .pilha = true, .esconde = Esconde::origem, .fechaBusca = true,
             .indicesCatalogo = true},
            {.id = IdTela::vestuarioTela, .titulo = T_VESTUARIO,
             .descricao = "página do vestuário",
             .iniciar = &iniciarComIndice<VestuarioTelaBase>,
             .ligar = [](App *app, Tela *tela) {
                 QObject::connect(static_cast<VestuarioTelaBase *>(tela), &VestuarioTelaBase::eventoTecnologia, app,
                                  [app](const TecnologiaListaEvent &e) {
                                      if (e.type == TecnologiaListaEvent::ABRIR_TECNOLOGIA)
                                          app->onAbrirTecnologiaVestuario(e);
                                  });
                 ligarAbrir<VestuarioTelaBase, E, &E::ABRIR_VESTUARIO, &App::onAbrirVestuario>(app, tela);
             },
             .volta = IdTela::vestuarioLista, .pilha = true, .esconde = Esconde::origem, .fechaBusca = true,
             .indicesCatalogo = true},
            {.id = IdTela::mochilaTela, .titulo = T_MOCHILAS,
             .descricao = "página da mochila",
             .iniciar = &iniciarComIndice<MochilaTelaBase>,
             .ligar = &ligarAbrir<MochilaTelaBase, E, &E::ABRIR_VESTUARIO, &App::onAbrirVestuario>,
             .volta = IdTela::mochilaLista, .pilha = true, .esconde = Esconde::origem, .fechaBusca = true,
             .indicesCatalogo = true},
            {.id = IdTela::tecnologiaTela, .titulo = T_TECNOLOGIAS,
             .descricao = "página da tecnologia",
             .iniciar = [](Tela *tela, int indice, const QString &tipo) {
                 static_cast<TecnologiaTelaBase *>(tela)->iniciar(indice, tipo);
             },
             .ligar = &ligarItens<TecnologiaTelaBase>,
             .volta = IdTela::tecnologiaLista, .pilha = true, .esconde = Esconde::origem, .indicesCatalogo = true},
            {.id = IdTela::videoTela, .titulo = T_VIDEOS,
             .descricao = "página do vídeo",
             .iniciar = &iniciarComIndice<VideoTelaBase>,
             .ligar = &ligarItensETecnologias<VideoTelaBase>,
             .volta = IdTela::videosLista, .pilha = true, .esconde = Esconde::origem, .indicesCatalogo = true},
            {.id = IdTela::tendenciaTela, .titulo = T_TENDENCIAS,
             .descricao = "página da tendência",
             .iniciar = &iniciarComIndice<TendenciaTelaBase>,
             .ligar = &ligarItensETecnologias<TendenciaTelaBase>,
             .volta = IdTela::tendenciaLista, .pilha = true, .esconde = Esconde::origem, .indicesCatalogo = true},
            {.id = IdTela::enciclopediaTela, .titulo = T_ENCICLOPEDIA,
             .descricao = "página da enciclopédia",
             .iniciar = &iniciarSemArgumento<EnciclopediaTelaBase>,
             .ligar = &ligarAbrir<EnciclopediaTelaBase, E, &E::ABRIR_TENIS, &App::onAbrirTenis>,
             .ligarAntes = true, .volta = IdTela::enciclopediaMenu, .pilha = true, .esconde = Esconde::volta},
            {.id = IdTela::planogramaConteudoTela, .titulo = T_PLANOGRAMA,
             .descricao = "conteúdo do planograma",
             .iniciar = &iniciarSemArgumento<PlanogramaConteudoTelaBase>,
             .ligar = [](App *app, Tela *tela) {
                 ligarMenu<PlanogramaConteudoTelaBase>(app, tela,
                                                       {{&MENU_CONHECIMENTOS_ENCICLOPEDIA, &App::onAtalhoEnciclopedia}});
             },
             .ligarAntes = true, .volta = IdTela::planogramaTela, .pilha = true, .esconde = Esconde::volta,
             .restaurarNoTopo = false},
            {.id = IdTela::planogramaExemplosTela, .titulo = T_PLANOGRAMA,
             .descricao = "exemplos do planograma",
             .iniciar = &iniciarSemArgumento<PlanogramaExemplosTelaBase>,
             .ligar = [](App *app, Tela *tela) {
                 ligarMenu<PlanogramaExemplosTelaBase>(app, tela,
                                                       {{&MENU_CONHECIMENTOS_ENCICLOPEDIA, &App::onAtalhoEnciclopedia}});
             },
             .ligarAntes = true, .volta = IdTela::planogramaTela, .pilha = true, .esconde = Esconde::volta,
             .restaurarNoTopo = false},
            {.id = IdTela::planogramaTreineTela, .titulo = T_PLANOGRAMA,
             .descricao = "treino do planograma",
             .iniciar = &iniciarSemArgumento<PlanogramaTreineTelaBase>,
             .volta = IdTela::planogramaTela, .pilha = true, .esconde = Esconde::volta, .restaurarNoTopo = false},
            {.id = IdTela::noticiaTela, .titulo = T_NOTICIAS,
             .descricao = "página da notícia",
             .iniciar = &iniciarComIndice<NoticiaTelaBase>,
             .ligar = &ligarItensETecnologias<NoticiaTelaBase>,
             .volta = IdTela::noticiasLista, .pilha = true, .esconde = Esconde::origem},
        };
        for (std::size_t i = 0; i < t.size(); ++i)
            Q_ASSERT(t[i].id == IdTela(i));
        Q_ASSERT(t.size() == std::size_t(IdTela::total));
        return t;
    }();
    return linhas;
}

const LinhaTela &linha(IdTela id)
{
    return tabela()[std::size_t(id)];
}

// Back's cases after the login screen, in their order: the first of these screens that
// is visible takes the step. The main menu and then the detail stack follow.
constexpr IdTela ordemVoltar[] = {
    IdTela::produtoLista,     IdTela::vestuarioLista, IdTela::mochilaLista,   IdTela::ticket,
    IdTela::conversa,         IdTela::tecnologiaLista, IdTela::videosLista,   IdTela::tendenciaLista,
    IdTela::noticiasLista,    IdTela::quizLista,      IdTela::meuPerfil,      IdTela::enciclopediaMenu,
    IdTela::patrocinadosLista, IdTela::patrocinadosTela, IdTela::planogramaTela, IdTela::quizTela,
    IdTela::codigoTela,       IdTela::medalhaTela,    IdTela::objetivoTela,   IdTela::quizPartidas,
    IdTela::parte,            IdTela::buscaLista,     IdTela::atualizacao,
};

} // namespace

// ---- Generic steps over a row ------------------------------------------------------------

QPointer<Tela> &App::vaga(IdTela id) const
{
    return m_telas->vaga(id);
}

Tela *App::tela(QAnyStringView nome) const
{
    for (const LinhaTela &l : tabela()) {
        if (QAnyStringView::equal(nome, QLatin1StringView(registro(l.id).nome)))
            return vaga(l.id);
    }
    return nullptr;
}

bool App::temTela(IdTela id) const
{
    const LinhaTela &l = linha(id);
    return disponivel(registro(id).temFabrica(), l.descricao);
}

// Makes the screen of the row, adds it, keeps it in its slot, connects App's listeners
// and starts it.
Tela *App::fazerTela(IdTela id, int indice, const QString &tipo)
{
    const LinhaTela &l = linha(id);
    Tela *tela = registro(id).fabricar(indice);
    tela->m_tituloBarra = l.titulo;
    tela->m_linhaNavegacao = int(id);
    if (l.ligar && l.ligarAntes)
        l.ligar(this, tela);
    adicionar(tela, QString::fromLatin1(registro(id).nome));
    vaga(id) = tela;
    l.iniciar(tela, indice, tipo);
    if (l.ligar && !l.ligarAntes)
        l.ligar(this, tela);
    return tela;
}

// A root screen: made when its slot is empty, else restarted and shown again.
Tela *App::criarOuRestaurar(IdTela id, int indice, const QString &tipo)
{
    Tela *tela = vaga(id);
    if (!tela)
        return fazerTela(id, indice, tipo);
    tela->reiniciar();
    tela->setVisible(true);
    if (const auto aoRestaurar = linha(id).aoRestaurar)
        aoRestaurar(tela);
    return tela;
}

// A main-menu entry: the menu hides, the bar shows the screen's title, the screen comes.
void App::abrirRaiz(IdTela id, const QString &tipo)
{
    if (!temTela(id))
        return;
    esconderMenu();
    criarBarraNavegacao(linha(id).titulo);
    criarOuRestaurar(id, -1, tipo);
}

// A detail screen, made anew for every opening: pushed on the stack, or alone in its slot.
void App::abrirDetalhe(IdTela id, int indice, const QString &tipo)
{
    const LinhaTela &l = linha(id);
    if (!temTela(id))
        return;
    if (l.fechaBusca)
        fecharBuscaLista();
    switch (l.esconde) {
    case Esconde::origem:
        esconderTelaOrigem();
        break;
    case Esconde::volta:
        esconder(vaga(l.volta));
        break;
    case Esconde::voltaVisivel:
        if (visivel(vaga(l.volta)))
            esconder(vaga(l.volta));
        break;
    case Esconde::nada:
        break;
    }
    if (!l.pilha)
        destruirTela(id);
    Tela *tela = fazerTela(id, indice, tipo);
    if (l.pilha)
        telas.append(tela);
    criarBarraNavegacao(l.titulo);
}

void App::destruirTela(IdTela id, bool comPausar)
{
    destruir(this, vaga(id), comPausar);
}

// Back found nothing open inside the root screen: it leaves as its row says.
void App::sair(IdTela id)
{
    const LinhaTela &l = linha(id);
    if (l.saida == Saida::esconder)
        esconder(vaga(id));
    else
        destruirTela(id, l.pausarAoSair);
    Tela *volta = l.volta == IdTela::nenhuma ? nullptr : vaga(l.volta).data();
    switch (l.modoVolta) {
    case Volta::menu:
        voltarAoMenu();
        break;
    case Volta::restaurar:
    case Volta::restaurarComTitulo:
        if (volta) {
            volta->reiniciar();
            volta->setVisible(true);
            if (l.modoVolta == Volta::restaurarComTitulo)
                criarBarraNavegacao(linha(l.volta).titulo);
        }
        break;
    case Volta::abrir:
        criarBarraNavegacao(linha(l.volta).titulo);
        criarOuRestaurar(l.volta);
        break;
    }
}

// ---- Menu handlers -----------------------------------------------------------------------

void App::onMenuPrincipalProdutos()
{
    if (!temTela(IdTela::produtoLista))
        return;
    esconderMenu();
    criarBarraNavegacao(T_PRODUTOS);
    criarProdutoLista(ProdutoListaBase::LINHA_GERAL);
}

void App::onMenuPrincipalTRV()
{
    if (!temTela(IdTela::produtoLista))
        return;
    esconderMenu();
    criarBarraNavegacao(T_PRODUTOS);
    criarProdutoLista(ProdutoListaBase::LINHA_TRV);
}

void App::onMenuPrincipalVestuario() { abrirRaiz(IdTela::vestuarioLista); }
void App::onMenuPrincipalMochilas() { abrirRaiz(IdTela::mochilaLista); }
void App::onMenuPrincipalTecnologias() { abrirRaiz(IdTela::tecnologiaLista); }
void App::onMenuPrincipalTendencia() { abrirRaiz(IdTela::tendenciaLista); }
void App::onMenuPrincipalVideos() { abrirRaiz(IdTela::videosLista); }
void App::onMenuPrincipalPlanograma() { abrirRaiz(IdTela::planogramaTela); }
void App::onMenuPrincipalQuiz() { abrirRaiz(IdTela::quizLista); }
void App::onMenuPrincipalMeuPerfil() { abrirRaiz(IdTela::meuPerfil); }
void App::onMenuPrincipalNoticias() { abrirRaiz(IdTela::noticiasLista); }

void App::onMenuPrincipalEnciclopediaMenu()
{
    if (!temTela(IdTela::enciclopediaMenu))
        return;
    fecharBuscaLista();
    abrirRaiz(IdTela::enciclopediaMenu);
}

void App::onMenuPrincipalPartes()
{
    if (!temTela(IdTela::parte))
        return;
    esconderMenu();
    onAbrirPartes();
}

void App::onMenuPrincipalTicket()
{
    if (!temTela(IdTela::ticket))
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

void App::onMenuPrincipalLogin()
{
    // Nothing of the user who left may show to the next one: the screens that keep
    // personal data, also those that lie hidden, go before the login screen opens.
    descartarTelasDoUsuario();
    ObjetivosControle::trocarUsuario();
    VerificadorMensagens::trocarUsuario();
    esconderMenu();
    if (barraNavegacao)
        barraNavegacao->setVisible(false);
    criarTelaLogin(false);
}

// The teardowns run the table backwards, so that a screen goes before the one it returns to.
void App::descartarTelasDoUsuario()
{
    for (auto l = tabela().rbegin(); l != tabela().rend(); ++l) {
        if (l->doUsuario)
            destruirTela(l->id);
    }
}

// The one place for screens that address records by their index in App's vectors: those
// indices mean other records once the files are read again, so a row would open the wrong
// item and a star would mark the wrong id. A screen that keeps such indices says so in its
// row (`indicesCatalogo`).
void App::descartarTelasDoCatalogo()
{
    while (!telas.isEmpty()) { // the detail pages: shoe, apparel, backpack, technology, ...
        QPointer<Tela> campo = telas.takeFirst();
        destruir(this, campo);
    }
    for (auto l = tabela().rbegin(); l != tabela().rend(); ++l) {
        if (l->indicesCatalogo)
            destruirTela(l->id);
    }
}

void App::onMenuPrincipalAtualizacao()
{
    if (!temTela(IdTela::atualizacao))
        return;
    onBarraHome();
    esconderMenu();
    criarBarraNavegacao(T_ATUALIZACAO);
    criarAtualizacaoTela();
}

void App::limparItensAposAtualizacao()
{
    // The update screen opens only after Home, so the stack is already empty.
    for (auto l = tabela().rbegin(); l != tabela().rend(); ++l) {
        if (l->limparNaAtualizacao)
            destruirTela(l->id, false);
    }
    descartarTelasDoCatalogo(); // and whatever else holds catalogue indices
    if (m_leitor)
        m_leitor->recarregarAposAtualizacao();
}

void App::onMenuPrincipalBuscaLista()
{
    // The bar closes first, so that a confirmed search never leaves it open to no effect.
    if (menuPrincipal)
        menuPrincipal->onRemoverBusca();
    if (!temTela(IdTela::buscaLista))
        return;
    esconderMenu();
    onAbrirBuscaLista();
}

// ---- Root screens: create or restore -----------------------------------------------------

void App::criarProdutoLista(const QString &qualLista)
{
    if (m_telas->produtoLista && m_telas->produtoLista->qualLista != qualLista)
        destruirTela(IdTela::produtoLista, false);
    criarOuRestaurar(IdTela::produtoLista, -1, qualLista);
}

void App::criarVestuarioLista() { criarOuRestaurar(IdTela::vestuarioLista); }
void App::criarMochilasLista() { criarOuRestaurar(IdTela::mochilaLista); }
void App::criarTecnologiaLista() { criarOuRestaurar(IdTela::tecnologiaLista); }
void App::criarTendenciaLista() { criarOuRestaurar(IdTela::tendenciaLista); }
void App::criarVideosLista() { criarOuRestaurar(IdTela::videosLista); }
void App::criarQuizLista() { criarOuRestaurar(IdTela::quizLista); }
void App::criarMeuPerfil() { criarOuRestaurar(IdTela::meuPerfil); }
void App::criarenciclopediaMenu() { criarOuRestaurar(IdTela::enciclopediaMenu); }
void App::criarPlanograma() { criarOuRestaurar(IdTela::planogramaTela); }
void App::criarNoticiasLista() { criarOuRestaurar(IdTela::noticiasLista); }

void App::criarTicket()
{
    isAbrirMensagem = false;
    criarOuRestaurar(IdTela::ticket);
}

void App::criarAtualizacaoTela()
{
    if (!m_telas->atualizacao)
        fazerTela(IdTela::atualizacao, -1, QString());
}

void App::onAbrirPartes()
{
    if (!temTela(IdTela::parte))
        return;
    criarOuRestaurar(IdTela::parte);
    criarBarraNavegacao(T_PARTES);
}

void App::onAbrirBuscaLista()
{
    if (!temTela(IdTela::buscaLista))
        return;
    criarOuRestaurar(IdTela::buscaLista);
    criarBarraNavegacao(T_BUSCA);
}

void App::fecharBuscaLista()
{
    destruirTela(IdTela::buscaLista);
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
    for (const LinhaTela &l : tabela()) {
        if (l.origem && visivel(vaga(l.id))) {
            esconder(vaga(l.id));
            return;
        }
    }
    if (!telas.isEmpty())
        esconder(telas.last());
}

void App::onAbrirTenis(const ProdutoListaEvent &evento) { abrirDetalhe(IdTela::produtoTela, evento.id); }
void App::onAbrirVestuario(const ProdutoListaEvent &evento) { abrirDetalhe(IdTela::vestuarioTela, evento.id); }
void App::onAbrirMochila(const ProdutoListaEvent &evento) { abrirDetalhe(IdTela::mochilaTela, evento.id); }
void App::onAbrirTecnologia(const TecnologiaListaEvent &evento)
{
    abrirDetalhe(IdTela::tecnologiaTela, evento.id, TecnologiaTelaBase::PRODUTO);
}
void App::onAbrirTecnologiaVestuario(const TecnologiaListaEvent &evento)
{
    abrirDetalhe(IdTela::tecnologiaTela, evento.id, TecnologiaTelaBase::VESTUARIO);
}
void App::onAbrirVideo(const TecnologiaListaEvent &evento) { abrirDetalhe(IdTela::videoTela, evento.id); }
void App::onAbrirTendencia(const TecnologiaListaEvent &evento) { abrirDetalhe(IdTela::tendenciaTela, evento.id); }
void App::onAbrirNoticia(const TecnologiaListaEvent &evento) { abrirDetalhe(IdTela::noticiaTela, evento.id); }
void App::onAbrirQuizPartida(const TecnologiaListaEvent &evento) { abrirDetalhe(IdTela::quizPartidas, evento.id); }
void App::onAbrirQuiz(const TecnologiaListaEvent &evento) { abrirDetalhe(IdTela::quizTela, evento.id); }

// ---- Hub pages ---------------------------------------------------------------------------

void App::onAbrirEnciclopediaTela() { abrirDetalhe(IdTela::enciclopediaTela); }
void App::onAbrirPlanogramaConteudo() { abrirDetalhe(IdTela::planogramaConteudoTela); }
void App::onAbrirPlanogramaExemplos() { abrirDetalhe(IdTela::planogramaExemplosTela); }
void App::onAbrirPlanogramaTreine() { abrirDetalhe(IdTela::planogramaTreineTela); }
void App::onAbrirCodigo() { abrirDetalhe(IdTela::codigoTela); }
void App::onAbrirObjetivo() { abrirDetalhe(IdTela::objetivoTela); }
void App::onAbrirMedalha() { abrirDetalhe(IdTela::medalhaTela); }

// ---- News and sponsored athletes ---------------------------------------------------------

void App::onAbrirPatrocinados()
{
    if (!temTela(IdTela::patrocinadosLista))
        return;
    esconder(m_telas->enciclopediaMenu);
    criarOuRestaurar(IdTela::patrocinadosLista);
    criarBarraNavegacao(T_PATROCINADOS);
}

void App::onAbrirPatrocinado(const PatrocinadosListaEvent &evento)
{
    abrirDetalhe(IdTela::patrocinadosTela, evento.id);
}

void App::onAtalhoEnciclopedia()
{
    onBarraHome();
    PlanogramaTelaBase::idAbrirAutomatico = 3;
    onMenuPrincipalPlanograma();
}

void App::onAbrirConversa(const TicketEvent &evento)
{
    if (!temTela(IdTela::conversa))
        return;
    esconder(m_telas->ticket);
    criarOuRestaurar(IdTela::conversa, evento.id);
}

void App::onFecharConversa()
{
    destruirTela(IdTela::conversa);
    if (m_telas->ticket) {
        m_telas->ticket->reiniciar();
        m_telas->ticket->setVisible(true);
        m_telas->ticket->updateTela();
    }
}

// ---- Back --------------------------------------------------------------------------------

void App::onBarraVoltar()
{
    const IdTela *caso = std::find_if(std::begin(ordemVoltar), std::end(ordemVoltar),
                                      [this](IdTela id) { return visivel(vaga(id)); });
    if (login) {
        login->voltar();
    } else if (caso != std::end(ordemVoltar)) {
        if (!vaga(*caso)->fecharVistaInterna())
            sair(*caso);
    } else if (visivel(menuPrincipal)) {
        menuPrincipal->voltar();
    } else if (!telas.isEmpty()) {
        voltarPilha();
    }
    restaurarTopoPilha();
}

// The top detail screen closes its innermost open view; with none open it is popped, and
// when it was the last one the screen it was opened from shows again.
void App::voltarPilha()
{
    Tela *topo = telas.last();
    if (!topo) {
        telas.removeLast();
        return;
    }
    if (topo->fecharVistaInterna())
        return;
    if (telas.size() == 1) {
        const IdTela volta = topo->m_linhaNavegacao < 0 ? IdTela::nenhuma : linha(IdTela(topo->m_linhaNavegacao)).volta;
        Tela *origem = volta == IdTela::nenhuma ? nullptr : vaga(volta).data();
        if (origem) {
            origem->reiniciar();
            origem->setVisible(true);
            criarBarraNavegacao(linha(volta).titulo);
        } else {
            // The origin is gone: nothing lies beneath but the menu.
            voltarAoMenu();
        }
    }
    QPointer<Tela> campo = telas.takeLast();
    destruir(this, campo);
}

// After every Back step: the top detail screen shows again with its title.
void App::restaurarTopoPilha()
{
    while (!telas.isEmpty() && !telas.last())
        telas.removeLast();
    if (telas.isEmpty())
        return;
    Tela *topo = telas.last();
    if (topo->m_linhaNavegacao >= 0 && !linha(IdTela(topo->m_linhaNavegacao)).restaurarNoTopo)
        return;
    topo->reiniciar();
    topo->setVisible(true);
    criarBarraNavegacao(topo->tituloBarra());
}

// ---- Home --------------------------------------------------------------------------------

void App::onBarraHome()
{
    for (const LinhaTela &l : tabela()) {
        QPointer<Tela> &tela = vaga(l.id);
        switch (l.home) {
        case AoHome::esconderVisivel:
            if (visivel(tela))
                esconder(tela);
            break;
        case AoHome::destruir:
            destruir(this, tela, l.pausarNoHome);
            break;
        case AoHome::destruirVisivel:
            if (visivel(tela)) {
                if (l.fecharVistaNoHome)
                    tela->fecharVistaInterna();
                destruir(this, tela, l.pausarNoHome);
            }
            break;
        case AoHome::nada:
            break;
        }
    }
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
