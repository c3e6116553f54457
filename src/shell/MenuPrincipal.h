#pragma once

#include "plataforma/EventoGenerico.h"
#include "plataforma/MolduraExtended.h"
#include "shell/ContextoMenu.h"
#include "shell/MenuPrincipalEvents.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

#include "Componentes/ScrollVertical.h"
#include "plataforma/Arte.h"
#include "shell/BannerControle.h"
#include "shell/BarraMenuInicial.h"
#include "shell/MenuPrincipalSlot.h"
#include "ui/PopupBusca.h"

struct EventoToque;

// The app's home screen: its top bar (logo and search), the banner carousel and a list of
// menu rows on two levels; a context button opens "Atualizar", "Meu cadastro" and "Sair".
// The menu opens no screen itself: every choice leaves it as a MenuPrincipalEvents typed
// by a screen id, which the controller turns into a screen. Created once and kept.
class MenuPrincipal : public MolduraExtended {
    Q_OBJECT
public:
    // The screen ids; each equals its name.
    static inline const QString MENU_PRODUTOS = QStringLiteral("MENU_PRODUTOS");
    static inline const QString MENU_PRODUTOS_CALCADOS = QStringLiteral("MENU_PRODUTOS_CALCADOS");
    static inline const QString MENU_PRODUTOS_TRV = QStringLiteral("MENU_PRODUTOS_TRV");
    static inline const QString MENU_PRODUTOS_VESTUARIO = QStringLiteral("MENU_PRODUTOS_VESTUARIO");
    static inline const QString MENU_PRODUTOS_MOCHILAS = QStringLiteral("MENU_PRODUTOS_MOCHILAS");
    static inline const QString MENU_CONHECIMENTOS = QStringLiteral("MENU_CONHECIMENTOS");
    static inline const QString MENU_CONHECIMENTOS_TECNOLOGIA = QStringLiteral("MENU_CONHECIMENTOS_TECNOLOGIA");
    static inline const QString MENU_CONHECIMENTOS_TENDENCIA = QStringLiteral("MENU_CONHECIMENTOS_TENDENCIA");
    static inline const QString MENU_CONHECIMENTOS_PARTES_TENIS = QStringLiteral("MENU_CONHECIMENTOS_PARTES_TENIS");
    static inline const QString MENU_CONHECIMENTOS_VIDEOS = QStringLiteral("MENU_CONHECIMENTOS_VIDEOS");
    static inline const QString MENU_CONHECIMENTOS_ENCICLOPEDIA = QStringLiteral("MENU_CONHECIMENTOS_ENCICLOPEDIA");
    static inline const QString MENU_CONHECIMENTOS_PLANOGRAMA = QStringLiteral("MENU_CONHECIMENTOS_PLANOGRAMA");
    static inline const QString MENU_LIGA = QStringLiteral("MENU_LIGA");
    static inline const QString MENU_VOCE_TREVANTA = QStringLiteral("MENU_VOCE_TREVANTA");
    static inline const QString MENU_MEU_PERFIL = QStringLiteral("MENU_MEU_PERFIL");
    static inline const QString MENU_MEU_PERFIL_DADOS_PESSOAIS = QStringLiteral("MENU_MEU_PERFIL_DADOS_PESSOAIS");
    static inline const QString MENU_MEU_PERFIL_OBJETIVOS = QStringLiteral("MENU_MEU_PERFIL_OBJETIVOS");
    static inline const QString MENU_MEU_PERFIL_MEDALHAS = QStringLiteral("MENU_MEU_PERFIL_MEDALHAS");
    static inline const QString MENU_MEU_PERFIL_CODIGO = QStringLiteral("MENU_MEU_PERFIL_CODIGO");
    static inline const QString MENU_BUSCA = QStringLiteral("MENU_BUSCA");
    static inline const QString MENU_ATUALIZACAO = QStringLiteral("MENU_ATUALIZACAO");
    static inline const QString MENU_LOGIN = QStringLiteral("MENU_LOGIN");
    static inline const QString TELA_ENCICLOPEDIA = QStringLiteral("TELA_ENCICLOPEDIA");
    static inline const QString MENU_PLANOGRAMA_CONTEUDO = QStringLiteral("MENU_PLANOGRAMA_CONTEUDO");
    static inline const QString MENU_PLANOGRAMA_EXEMPLOS = QStringLiteral("MENU_PLANOGRAMA_EXEMPLOS");
    static inline const QString MENU_PLANOGRAMA_TREINE = QStringLiteral("MENU_PLANOGRAMA_TREINE");

    // All 26 ids, for whoever registers one listener per id.
    static const QStringList &ids();

    // A record of the link table.
    struct Link {
        QString titulo;
        QString subtitulo;
        bool ativo = true;
        int frame = 1;
        bool isTicket = false;
        QString id;
        QString pai;
        int nivel = 0;
        QPointer<MenuPrincipalSlot> item;
        int posicao = 0;
    };

    static inline QPointer<MenuPrincipal> _instance;

    explicit MenuPrincipal(double x = 0, double y = 0);
    ~MenuPrincipal() override;

    void iniciar();
    void reiniciar();
    void pausar();
    // One Back step inside the menu: closes the context menu when open, else the top level.
    void voltar();
    void zerar();
    bool isContexto() const;
    bool isPopupBusca() const;
    // Closes the search popup (its cancel, or the controller with no event).
    void onRemoverBusca(const std::optional<EventoGenerico> &evento = std::nullopt);
    void setTicketNovaMensagem(bool estado);
    void mostrarIconeExclamacao(bool estado);
    void reiniciarBanner();

    QList<Link> links;
    QList<ContextoItem> contextoArray;
    // The top-level rows in build order ("slots" is taken by Qt).
    QList<QPointer<MenuPrincipalSlot>> slots_;
    int ticketIndex = 0;
    double tamanhoLista = 0;

    // What tests and the walk read.
    QString nivelAtual() const { return m_nivel; }  // "" for the top level, else the parent's id
    MenuPrincipalSlot *linha(const QString &id) const;
    ContextoMenu *contextoMenu() const { return m_contexto; }
    PopupBusca *popupBusca() const { return m_popupBusca; }
    BannerControle *banner() const { return m_banner; }
    BarraMenuInicial *barra() const { return m_barra; }
    ScrollVertical *scroll() const { return m_scroll; }
    QGraphicsObject *botaoContexto() const;
    QGraphicsObject *exclamacao() const;
    QGraphicsObject *destaque() const;
    bool isExclamacaoVisivel() const;

signals:
    void evento(const MenuPrincipalEvents &evento);

private:
    void montarTabelas();
    void aoBarra(const BarraNavegacaoEvent &e);
    void abrirBusca();
    void mostrarNivel(const QString &pai);
    void aoPressionar(EventoToque &e);
    void aoMover(EventoToque &e);
    void aoSoltar(EventoToque &e);
    MenuPrincipalSlot *linhaDoAlvo(const QGraphicsObject *alvo) const;
    void tocarLinha(MenuPrincipalSlot *linha);
    void abrirContexto();
    void fecharContexto();
    void aoEscolherContexto(const ContextoMenuEvent &e);
    void ouvirContexto(bool ligar);
    void pararSolturaPalco();
    void despachar(const QString &id);

    QString m_nivel;
    QPointer<BarraMenuInicial> m_barra;
    QPointer<MolduraExtended> m_holder;
    QPointer<ScrollVertical> m_scroll;
    QPointer<Forma> m_destaque;
    QPointer<BannerControle> m_banner;
    double m_alturaBanner = 0;
    QPointer<MolduraExtended> m_botaoContexto;
    QPointer<MolduraExtended> m_exclamacao;
    QPointer<ContextoMenu> m_contexto;
    QMetaObject::Connection m_conexaoContexto;
    QPointer<PopupBusca> m_popupBusca;
    QPointer<MenuPrincipalSlot> m_pressionada;
    int m_idPressao = 0;
    int m_idMovimento = 0;
    int m_idSoltura = 0;
    int m_idToqueContexto = 0;
    std::array<int, 2> m_idSolturaPalco{};
};
