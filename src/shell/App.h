#pragma once

#include "plataforma/CicloVida.h"
#include "plataforma/MolduraExtended.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Tela.h"
#include "ui/ConjuntoTags.h"
#include "ui/Popup.h"
#include "ui/TermoUso.h"

#include <QFutureWatcher>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Assunto;
class Aviso;
class Banner;
class Bom;
class Categoria;
class ControleVersao;
class Historias;
class LeitorCatalogo;
class Linha;
class Mochila;
class Noticia;
class Parte;
class Patrocinado;
class Produto;
class Tecnologia;
class Tendencia;
class Vestuario;
class VerificacaoConta;
class Video;
struct ControleVersaoEvent;
class Loading;
class Login;
class MenuPrincipal;
class Popup;
class QGraphicsItem;
class QNetworkReply;
class TermoUso;
struct LoginEvent;

// The screens, through their interfaces (shell/TelasContrato.h, shell/NavegacaoBase.h);
// their makers (shell/FabricasTelas.h).
struct FabricasTelas;
enum class IdTela : int;
class MenuPrincipalBase;
class BarraNavegacaoBase;
struct ProdutoListaEvent;
struct TecnologiaListaEvent;
struct PatrocinadosListaEvent;
struct TicketEvent;

// The controller: it owns every screen. Its fixed settings live here; the catalogue
// vectors, the screen stack and the operations that screens call are added by their owners.
class App : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr int versao = 63;
    static inline const QString pastaRaiz = QStringLiteral("vurivo");
    static inline bool isDesenvolvimento = false;
    static inline bool isLimparMemoria = true;

    static inline QPointer<App> _instance;

    App();
    ~App() override;

    // Starts the app once Main has placed it.
    virtual void iniciar();

    // ---- Catalogue -------------------------------------------------------------------
    // Filled by LeitorCatalogo (data/LeitorCatalogo.h) in the display orders that screens
    // show; screens address records by their index here. A reload replaces each vector
    // by a new empty one before filling it again.
    static std::vector<Produto> produtos;            // produto.xml, or produto_restritos.xml for "FV"
    static std::vector<Vestuario> vestuarios;        // vestuario.xml
    static std::vector<Mochila> mochilas;            // mochila.xml, price highest first
    static std::vector<Tecnologia> tecnologias;      // tecnologia.xml, by name
    static std::vector<Tecnologia> tecnologiasVestuario; // tecnologia_vestuario.xml, by name
    static std::vector<Linha> linhas;                // linha.xml, file order
    static std::vector<Bom> bons;                    // bom.xml, by name
    static std::vector<Categoria> categorias;        // categoria.xml, file order
    static std::vector<Banner> banners;              // banner.xml, file order, the user's audience
    static std::vector<Video> videos;                // video.xml, file order
    static std::vector<Tendencia> tendencias;        // tendencias.xml, file order
    static std::vector<Parte> partes;                // partes.xml, file order
    static std::vector<Historias> historias;         // historia.xml, file order
    static std::vector<Assunto> assuntos;            // assunto.xml, file order
    static std::vector<Noticia> noticias;            // no file fills it
    static std::vector<Patrocinado> patrocinados;    // no file fills it

    // Favourite item ids of this device, in marking order (data/Favoritos.h).
    static inline QList<std::int32_t> favoritos;
    static inline QList<std::int32_t> favoritosVestuario;
    static inline QList<std::int32_t> favoritosMochila;

    // The search words of the catalogue, in the order first met.
    static inline ConjuntoTags tags;

    // Logo file name (in "arquivos/bom/") and name of the first use category with this id;
    // "vazio.png" and "" when there is none.
    static QString getBomLogo(std::int32_t id);
    static QString getBomNome(std::int32_t id);

    // Toggle an id in its favourite list (the first occurrence is removed, else the id is
    // appended) and rewrite that list's file. The records' flags are the caller's.
    static void updateFavoritos(std::int32_t id);
    static void updateFavoritosVestuario(std::int32_t id);
    static void updateFavoritosMochila(std::int32_t id);
    // ---- end of catalogue ---------------------------------------------------------------

    // ---- Screens and navigation (shell/AppTelas.cpp) -------------------------------------
    // App alone builds, shows, hides and destroys the screens; each is made through its
    // maker in `fabricas` and handled as its row of the navigation table says (see the top
    // of shell/AppTelas.cpp). The table's slots hold the only reference to each screen;
    // their named fields live in the controller's own header (shell/AppPrivado.h). Public
    // so that screens and tests can drive the navigation.
public:
    static FabricasTelas fabricas;

    // The open detail screens, the newest last; only the top one shows.
    static inline QList<QPointer<Tela>> telas;

    QPointer<MenuPrincipalBase> menuPrincipal;
    QPointer<BarraNavegacaoBase> barraNavegacao;

    // The screen of a row of the navigation table, by the row's name (its field in the
    // controller: "produtoLista", "conversa", ...); none when it is not made. For the walk
    // and the tests, which drive and inspect the navigation from outside.
    Tela *tela(QAnyStringView nome) const;
    template<class T>
    T *tela(QAnyStringView nome) const
    {
        return qobject_cast<T *>(tela(nome));
    }

    // News and sponsored athletes: nothing of the app opens them, only these openers.
    void onMenuPrincipalNoticias();
    void onAbrirNoticia(const TecnologiaListaEvent &evento);
    void onAbrirPatrocinados();
    void onAbrirPatrocinado(const PatrocinadosListaEvent &evento);

    // Opens a place named by an area code of Areas and a value, from any state: Home
    // first, then the area's list or hub and, when the value names an item, its page.
    void abrirTela(const QString &tipo, const QString &valor = QString());
    // One Back step: closes the innermost open view of the screen showing, or leaves it.
    void onBarraVoltar();
    // Tears down everything below the main menu and shows the menu at its first level.
    void onBarraHome();
    // The hardware Back key: consumed, or left to the device, case by case.
    void onVoltarTeclado(CicloVida::TeclaVoltar &tecla);

    // End of start-up (and of a profile edit without a profile hub): makes the main menu
    // on the first call, shows it again on later calls.
    void criarMenuPrincipal();
    // Shows the navigation bar with this title (made on first use).
    void criarBarraNavegacao(const QString &titulo);

    // The handler of each main-menu screen id.
    void onMenuPrincipalProdutos();
    void onMenuPrincipalTRV();
    void onMenuPrincipalVestuario();
    void onMenuPrincipalMochilas();
    void onMenuPrincipalTecnologias();
    void onMenuPrincipalTendencia();
    void onMenuPrincipalEnciclopediaMenu();
    void onMenuPrincipalPlanograma();
    void onMenuPrincipalPartes();
    void onMenuPrincipalVideos();
    void onMenuPrincipalQuiz();
    void onMenuPrincipalTicket();
    // A selected push notification for the conversations: Home, then the list.
    void irTelaMensagem();
    void onMenuPrincipalMeuPerfil();
    // onMenuPrincipalMeuCadastro: with the login hand-offs below.
    // The one logout path (the context menu's "Sair", the version lock, the account
    // checks): the per-user screens go, then the login screen opens.
    void onMenuPrincipalLogin();
    void onMenuPrincipalAtualizacao();
    void onMenuPrincipalBuscaLista();
    // After an applied content update: the screens that hold catalogue indices go, the
    // vectors are emptied and the whole catalogue is read again from the new files.
    void limparItensAposAtualizacao();

    // Item openers.
    void onAbrirTenis(const ProdutoListaEvent &evento);
    void onAbrirVestuario(const ProdutoListaEvent &evento);
    void onAbrirMochila(const ProdutoListaEvent &evento);
    void onAbrirTecnologia(const TecnologiaListaEvent &evento);
    void onAbrirTecnologiaVestuario(const TecnologiaListaEvent &evento);
    void onAbrirVideo(const TecnologiaListaEvent &evento);
    void onAbrirTendencia(const TecnologiaListaEvent &evento);
    void onAbrirQuizPartida(const TecnologiaListaEvent &evento);
    void onAbrirQuiz(const TecnologiaListaEvent &evento);
    // Hub pages.
    void onAbrirEnciclopediaTela();
    void onAbrirPlanogramaConteudo();
    void onAbrirPlanogramaExemplos();
    void onAbrirPlanogramaTreine();
    void onAtalhoEnciclopedia();
    void onAbrirCodigo();
    void onAbrirObjetivo();
    void onAbrirMedalha();
    void onAbrirConversa(const TicketEvent &evento);
    void onFecharConversa();
    void onAbrirPartes();
    void onAbrirBuscaLista();
    void fecharBuscaLista();
    // The search results' items, opened as deep links by catalogue id.
    void onAbrirTenisAtalho(const ProdutoListaEvent &evento);
    void onAbrirVestuarioAtalho(const ProdutoListaEvent &evento);
    void onAbrirMochilaAtalho(const ProdutoListaEvent &evento);

private:
    // The slots of the screens and their named fields (shell/AppPrivado.h); made first.
    struct Telas;
    std::unique_ptr<Telas> m_telas;
    QPointer<Tela> &vaga(IdTela id) const;

    // The generic steps over a row of the navigation table (shell/AppTelas.cpp).
    bool temTela(IdTela id) const;
    Tela *fazerTela(IdTela id, int indice, const QString &tipo);
    Tela *criarOuRestaurar(IdTela id, int indice = -1, const QString &tipo = QString());
    void abrirRaiz(IdTela id, const QString &tipo = QString());
    void abrirDetalhe(IdTela id, int indice = -1, const QString &tipo = QString());
    void sair(IdTela id);
    void destruirTela(IdTela id, bool comPausar = true);

    void criarProdutoLista(const QString &qualLista);
    void criarVestuarioLista();
    void criarMochilasLista();
    void criarTecnologiaLista();
    void criarTendenciaLista();
    void criarVideosLista();
    void criarQuizLista();
    void criarMeuPerfil();
    void criarTicket();
    void criarenciclopediaMenu();
    void criarPlanograma();
    void criarAtualizacaoTela();
    void criarNoticiasLista();

    void onMenuPedido(const QString &tipo);
    void esconderMenu();
    void voltarAoMenu();
    void esconderTelaOrigem();
    void empilhar(Tela *tela, const QString &titulo);
    void voltarPilha();
    void restaurarTopoPilha();
    void descartarTelasDoUsuario();
    // Destroys every screen that holds indices into the catalogue vectors; run before any
    // data file is read again (a later login, the reload after a content update).
    void descartarTelasDoCatalogo();

    // Keeps the hardware Back key connected from construction on.
    QMetaObject::Connection m_conexaoTeclaVoltar = ligarTeclaVoltar();
    QMetaObject::Connection ligarTeclaVoltar();
    // ---- end of screens and navigation --------------------------------------------------

    // ---- start-up, activation and checks ---------------------------------------------
    // Start-up: the storage permission, the preparation of the data files, the stored
    // login or the login screen, the catalogue read and the main menu. Every activation
    // reports the access to the service server (one report at a time) and, while the main
    // menu exists and no login screen is open, runs the background checks. The content-
    // version check marks the data files the server has newer and offers the update once
    // per run; the version lock sends a locked version to the store.
public:
    // Sends the stored quiz answers (ControleQuiz::enviar).
    void enviarQuiz();
    static inline bool isAppDeslocado = false;   // shifted for the soft keyboard
    static inline bool isAbrirMensagem = false;  // a push asked for the conversations early
    static inline bool isAvisarAtualizacao = false;
    static inline bool isSalvarLocal = false;

    // Texts of the start-up notices.
    static inline const QString FALHA_PREPARAR_ARQUIVOS = QStringLiteral(
        "Não foi possível preparar os arquivos do aplicativo. Feche e abra novamente o aplicativo.");

    MolduraExtended *fundo() const { return _fundoMC; }
    // The open login screen, none when it is closed.
    QPointer<Login> login;
    // The one slot of the account dialogs (the version notice among them).
    QPointer<TermoUso> termoUso;
    // The content-update offer while it is open.
    QPointer<Popup> popup;
    bool isAvisoAtualizacaoExibido = false;

    void prapararAnalytics();
    static void setarEventoAnalytics(const EventoAnalytics &evento);
    RegistroAnalytics *analytics() const { return m_analytics.get(); }

    // Shifts the app for the soft keyboard: with `alvo` (a focused input) by a share of the
    // usable height plus `espacamento`; without it and with `espacamento` 0 back to its
    // place; without it and with a stage position in pixels so that the position stays
    // visible. Never on iOS, and never below the app's place.
    static void deslocar(const QGraphicsItem *alvo = nullptr, double espacamento = 0);

    // Forgets the user at once: nobody in memory, no stored login.
    static void esquecerLogin();
    void onLoginOK(const LoginEvent &evento);
    void onMenuPrincipalMeuCadastro();
    void criarTelaLogin(bool alterarCadastro = false);

    // Starts a content-version check unless one runs, then the account-status check when
    // no login screen is open.
    void verificarAtualizacao();
    void onTerminouVersao(const ControleVersaoEvent &evento);
    void onAtualizacaoOK();
    void onAtualizacaoIgnorar();
    ControleVersao *controleVersao() const;

    // The index of the first entry of the lock list whose "Versao" is this app's version
    // (compared as numbers), or -1 (also for no list or an empty one).
    static int isVersaoTravada(const QJsonValue &dados);
    // Opens the version notice with that HTML text over everything; a dialog held in
    // termoUso is closed first.
    void abrirAvisoVersao(const QString &texto);
    VerificacaoConta *verificacaoConta() const;

    void iniciarSequenciaLeituraXML();
    LeitorCatalogo *leitor() const;
    bool isEnviandoLogin() const { return m_isEnviandoLogin; }

private:
    void downloadInfo();
    void onPermission(bool concedida);
    void implantarApp();
    void onCopiaTerminada();
    void colocarLoading(const QString &texto);
    void removerLoading();
    void mostrarAviso(const QString &texto);
    void iniciarApp();
    void ouvirAtivacao();
    void fecharTelaLogin();
    void onLoginErro();
    void onLoginCadastroOK();
    void onLoginCadastroErro();
    void onResume(bool isEvento);
    // The access report's answer for the activations of `usuario`, the user it was sent for.
    void completedCadastro(const QByteArray &resposta, std::int32_t usuario);
    void notFoundCadastro();
    void onLeituraTerminada(int fim);
    void fecharPopup();
    void fecharTermoUso();
    void onVersao();
    void verificarStatus();

    MolduraExtended *_fundoMC = nullptr;
    QPointer<Loading> m_loading;
    QPointer<Aviso> m_aviso;
    std::unique_ptr<RegistroAnalytics> m_analytics;
    QPointer<LeitorCatalogo> m_leitor;
    QPointer<ControleVersao> m_controleVersao;
    QPointer<QNetworkReply> m_relatorio;
    QFutureWatcher<bool> *m_copia = nullptr;
    bool m_isEnviandoLogin = false;
    bool m_isOuvindoAtivacao = false;
    bool m_isPushIniciado = false;
    bool m_isPartidaEncerrada = false;
    QPointer<VerificacaoConta> m_verificacaoConta;
    // ---- end of start-up, activation and checks --------------------------------------
};
