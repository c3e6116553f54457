#pragma once

#include "shell/PatrocinadosListaEvent.h"
#include "shell/ProdutoListaEvent.h"
#include "shell/TecnologiaListaEvent.h"
#include "shell/Tela.h"
#include "shell/TicketEvent.h"

#include <QString>

// What the controller App asks of each screen it builds. Every screen honours the contract
// of Tela: iniciar builds it once after it was added; reiniciar re-arms it when it shows
// again; pausar disarms it when it hides; limpar releases rows, pictures, loaders, timers
// and containers before it is dropped. A list or page that sends an open-item event first
// pauses and hides itself.
//
// Each screen class of the app derives from its interface below and is registered with one
// maker line at the top of shell/AppTelas.cpp and one row of its navigation table. Back asks a screen for its open inner views
// through the pairs of a query and its closer declared here; each interface's
// fecharVistaInterna tries them in Back's order.
//
// Events travel through Qt signals named `evento` carrying their record; a screen that
// asks for another screen by a main-menu screen id sends `menuEvento` with that id.

// ---- Catalogue lists -------------------------------------------------------------------
class ListaCatalogoBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    bool fecharVistaInterna() override
    {
        if (isComboVisible())
            fecharCombo();
        else if (isPopupVisible())
            fecharPopup();
        else if (isBuscaAberta())
            fecharBusca();
        else
            return false;
        return true;
    }
    virtual void updateTitulo(const QString &titulo) = 0;
    virtual void showMenu() = 0;                   // opens the category picker
    virtual bool isComboVisible() const = 0;       // category combo
    virtual void fecharCombo() = 0;
    virtual bool isPopupVisible() const = 0;       // filter popup
    virtual void fecharPopup() = 0;
    virtual bool isBuscaAberta() const = 0;        // the list's search bar
    virtual void fecharBusca() = 0;
signals:
    void evento(const ProdutoListaEvent &evento);
};

// Shoe list. `qualLista`: "N" the general line, "S" the brand's own line.
class ProdutoListaBase : public ListaCatalogoBase {
    Q_OBJECT
public:
    using ListaCatalogoBase::ListaCatalogoBase;
    static inline const QString LINHA_GERAL = QStringLiteral("N");
    static inline const QString LINHA_TRV = QStringLiteral("S");
    QString qualLista;
    virtual void iniciar(const QString &qualLista_) = 0;
};

class VestuarioListaBase : public ListaCatalogoBase {
    Q_OBJECT
public:
    using ListaCatalogoBase::ListaCatalogoBase;
    virtual void iniciar() = 0;
};

class MochilaListaBase : public ListaCatalogoBase {
    Q_OBJECT
public:
    using ListaCatalogoBase::ListaCatalogoBase;
    virtual void iniciar() = 0;
};

// Catalogue-wide search results: results open by catalogue id; the encyclopedia button
// asks for MENU_CONHECIMENTOS_ENCICLOPEDIA.
class BuscaListaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar() = 0;
signals:
    void evento(const ProdutoListaEvent &evento);
    void menuEvento(const QString &tipo);
};

// ---- Content lists and hubs ------------------------------------------------------------
class TecnologiaListaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    // Read and cleared by iniciar: open on the apparel tab.
    static inline bool isTecnologiaVestuario = false;
    virtual void iniciar() = 0;
signals:
    void evento(const TecnologiaListaEvent &evento);
};

// A list whose rows open item N (trends, videos, championships).
class ListaItensBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar() = 0;
signals:
    void evento(const TecnologiaListaEvent &evento);
};

class TendenciaListaBase : public ListaItensBase {
    Q_OBJECT
public:
    using ListaItensBase::ListaItensBase;
};

class VideosListaBase : public ListaItensBase {
    Q_OBJECT
public:
    using ListaItensBase::ListaItensBase;
};

class QuizListaBase : public ListaItensBase {
    Q_OBJECT
public:
    using ListaItensBase::ListaItensBase;
};

// A hub of entries; each entry is asked for by its screen id. `idAbrirAutomatico` of
// each hub (-1 none) makes iniciar open that entry at once and is then cleared.
class HubBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar() = 0;
signals:
    void menuEvento(const QString &tipo);
};

class EnciclopediaMenuBase : public HubBase {
    Q_OBJECT
public:
    using HubBase::HubBase;
    static inline int idAbrirAutomatico = -1; // an entry id of the content pages
};

class PlanogramaTelaBase : public HubBase {
    Q_OBJECT
public:
    using HubBase::HubBase;
    static inline int idAbrirAutomatico = -1; // 1 content, 2 examples, 3 training
};

class MeuPerfilBase : public HubBase {
    Q_OBJECT
public:
    using HubBase::HubBase;
    static inline int idAbrirAutomatico = -1; // 1 personal data, 2 objectives, 3 medals, 4 code
};

// Parts of a shoe.
class PartesBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    bool fecharVistaInterna() override
    {
        if (isDetalheVisible())
            fecharDetalhe();
        else
            return false;
        return true;
    }
    virtual void iniciar() = 0;
    virtual bool isDetalheVisible() const = 0;
    virtual void fecharDetalhe() = 0;
};

// The content-update screen. Back and Home call its limpar without pausar.
class AtualizacaoBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar() = 0;
    // The result of a check this screen asked for (App::isAvisarAtualizacao set).
    virtual void avisar(bool isSucessoWeb) = 0;
};

// ---- League and profile screens (held in fields, never stacked) -----------------------
class QuizPartidasBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    bool fecharVistaInterna() override
    {
        if (isTermoUsoAberto())
            limparTermoDeUso();
        else
            return false;
        return true;
    }
    virtual void iniciar(int campeonato) = 0;
    virtual bool isTermoUsoAberto() const = 0; // the rules dialog
    virtual void limparTermoDeUso() = 0;
signals:
    void evento(const TecnologiaListaEvent &evento);
};

class QuizTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar(int partida) = 0;
};

class CodigoTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    bool fecharVistaInterna() override
    {
        if (isPopupAberta())
            removerPopup();
        else
            return false;
        return true;
    }
    virtual void iniciar() = 0;
    virtual bool isPopupAberta() const = 0; // the result popup
    virtual void removerPopup() = 0;
};

class ObjetivoTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar() = 0;
};

class MedalhaTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar() = 0;
};

// ---- Support screens -------------------------------------------------------------------
// The fetch, loading box and notice box that both support screens show.
class TelaSuporteBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar() = 0;
    virtual bool isLoader() const = 0;   // a fetch is in flight
    virtual void limparLoader() = 0;     // its reply is then ignored
    virtual void removerLoading() = 0;
    virtual bool isAviso() const = 0;    // notice box
    virtual void onFecharAviso() = 0;
signals:
    void evento(const TicketEvent &evento);
protected:
    // The last two inner views of both support screens: the loading box, then the notice.
    bool fecharLoaderOuAviso()
    {
        if (isLoader()) {
            limparLoader();
            removerLoading();
        } else if (isAviso()) {
            onFecharAviso();
        } else {
            return false;
        }
        return true;
    }
};

// Conversations list.
class TicketTelaBase : public TelaSuporteBase {
    Q_OBJECT
public:
    using TelaSuporteBase::TelaSuporteBase;
    bool fecharVistaInterna() override
    {
        if (isNovaConversaAberta()) {
            removerNovaConversa();
            return true;
        }
        return fecharLoaderOuAviso();
    }
    virtual bool isNovaConversaAberta() const = 0;
    virtual void removerNovaConversa() = 0;
    virtual void updateTela() = 0;       // fetches the list again
};

// The message composer inside a conversation.
class NovaMensagemBase {
public:
    virtual ~NovaMensagemBase() = default;
    virtual bool isJanelaEscolhaFoto() const = 0;
    virtual void removerJanelaEscolhaFoto() = 0;
    virtual bool isFotoGrande() const = 0;
    virtual void onFecharFotoGrande() = 0;
    virtual bool isJanelaOpcoes() const = 0;
    virtual void limparJanelaOpcoes() = 0;
};

// One conversation, made with its index in the conversations list.
class ConversaTelaBase : public TelaSuporteBase {
    Q_OBJECT
public:
    using TelaSuporteBase::TelaSuporteBase;
    bool fecharVistaInterna() override
    {
        if (isNovaMensagemAberta()) {
            NovaMensagemBase *composer = novaMensagem();
            if (composer && composer->isJanelaEscolhaFoto()) {
                composer->removerJanelaEscolhaFoto();
            } else if (composer && composer->isFotoGrande()) {
                composer->onFecharFotoGrande();
            } else if (composer && composer->isJanelaOpcoes()) {
                composer->limparJanelaOpcoes();
            } else {
                removerNovaMensagem();
                limparLoader();
            }
            return true;
        }
        if (isFotoGrande()) {
            onFecharFotoGrande();
            return true;
        }
        return fecharLoaderOuAviso();
    }
    virtual bool isNovaMensagemAberta() const = 0;
    virtual NovaMensagemBase *novaMensagem() const = 0;
    virtual void removerNovaMensagem() = 0;
    virtual bool isFotoGrande() const = 0;
    virtual void onFecharFotoGrande() = 0;
};

// ---- Detail screens (stacked on App::telas) -------------------------------------------
class ProdutoTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    bool fecharVistaInterna() override
    {
        if (isDetalheVisible())
            fecharDetalhe();
        else if (isZoomVisible())
            fecharZoom();
        else
            return false;
        return true;
    }
    virtual void iniciar(int indice) = 0;       // index in produtos
    virtual bool isDetalheVisible() const = 0;  // detail text
    virtual void fecharDetalhe() = 0;
    virtual bool isZoomVisible() const = 0;
    virtual void fecharZoom() = 0;
signals:
    void evento(const ProdutoListaEvent &evento);          // ABRIR_TENIS: a related shoe
    void eventoTecnologia(const TecnologiaListaEvent &evento); // ABRIR_TECNOLOGIA
};

class VestuarioTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    bool fecharVistaInterna() override
    {
        if (isDetalheVisible())
            fecharDetalhe();
        else if (isPopupVisible())
            onFecharPopup();
        else if (isZoomVisible())
            onFecharZoomTela();
        else if (isLookVisible())
            onFecharLookTela();
        else
            return false;
        return true;
    }
    virtual void iniciar(int indice) = 0;       // index in vestuarios
    virtual bool isDetalheVisible() const = 0;
    virtual void fecharDetalhe() = 0;
    virtual bool isPopupVisible() const = 0;    // the look's hotspot popup
    virtual void onFecharPopup() = 0;
    virtual bool isZoomVisible() const = 0;
    virtual void onFecharZoomTela() = 0;
    virtual bool isLookVisible() const = 0;
    virtual void onFecharLookTela() = 0;
signals:
    void evento(const ProdutoListaEvent &evento);          // ABRIR_VESTUARIO: a related item
    void eventoTecnologia(const TecnologiaListaEvent &evento); // ABRIR_TECNOLOGIA: apparel technology
};

class MochilaTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    bool fecharVistaInterna() override
    {
        if (isPopupVisible())
            onFecharPopup();
        else if (isLookVisible())
            onFecharLookTela();
        else if (isZoomVisible())
            onFecharZoomTela();
        else
            return false;
        return true;
    }
    virtual void iniciar(int indice) = 0;       // index in mochilas
    virtual bool isPopupVisible() const = 0;
    virtual void onFecharPopup() = 0;
    virtual bool isLookVisible() const = 0;
    virtual void onFecharLookTela() = 0;
    virtual bool isZoomVisible() const = 0;
    virtual void onFecharZoomTela() = 0;
signals:
    void evento(const ProdutoListaEvent &evento);          // ABRIR_VESTUARIO: a related item
};

// Technology, video and trend pages.
class TecnologiaTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    static inline const QString PRODUTO = QStringLiteral("PRODUTO");     // index in tecnologias
    static inline const QString VESTUARIO = QStringLiteral("VESTUARIO"); // index in tecnologiasVestuario
    virtual void iniciar(int indice, const QString &tipo) = 0;
signals:
    void evento(const ProdutoListaEvent &evento);
};

class VideoTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar(int indice) = 0;
signals:
    void evento(const ProdutoListaEvent &evento);
    void eventoTecnologia(const TecnologiaListaEvent &evento);
};

class TendenciaTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar(int indice) = 0;
signals:
    void evento(const ProdutoListaEvent &evento);
    void eventoTecnologia(const TecnologiaListaEvent &evento);
};

// A page built from content modules, with a photo gallery and a text reader.
class PaginaModulosBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    bool fecharVistaInterna() override
    {
        if (isGaleriaAberta())
            fecharGaleria();
        else if (isLeitorAberta())
            fecharLeitor();
        else
            return false;
        return true;
    }
    virtual void iniciar() = 0;
    virtual bool isGaleriaAberta() const = 0;
    virtual void fecharGaleria() = 0;
    virtual bool isLeitorAberta() const = 0;
    virtual void fecharLeitor() = 0;
};

class EnciclopediaTelaBase : public PaginaModulosBase {
    Q_OBJECT
public:
    using PaginaModulosBase::PaginaModulosBase;
signals:
    void evento(const ProdutoListaEvent &evento); // ABRIR_TENIS: a related shoe
};

// Planogram content (its closing button asks for MENU_CONHECIMENTOS_ENCICLOPEDIA) and
// examples pages.
class PlanogramaConteudoTelaBase : public PaginaModulosBase {
    Q_OBJECT
public:
    using PaginaModulosBase::PaginaModulosBase;
signals:
    void menuEvento(const QString &tipo);
};

class PlanogramaExemplosTelaBase : public PaginaModulosBase {
    Q_OBJECT
public:
    using PaginaModulosBase::PaginaModulosBase;
signals:
    void menuEvento(const QString &tipo);
};

class PlanogramaTreineTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    bool fecharVistaInterna() override
    {
        if (isDicaAberta())
            fecharDica();
        else
            return false;
        return true;
    }
    virtual void iniciar() = 0;
    virtual bool isDicaAberta() const = 0;
    virtual void fecharDica() = 0;
};

// ---- News and sponsored athletes (opened only through the controller's openers) -------
// The news list: its rows open item N of App::noticias.
class NoticiasListaBase : public ListaItensBase {
    Q_OBJECT
public:
    using ListaItensBase::ListaItensBase;
};

// The page of one news item (stacked on App::telas).
class NoticiaTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar(int indice) = 0; // index in noticias
signals:
    void evento(const ProdutoListaEvent &evento);
    void eventoTecnologia(const TecnologiaListaEvent &evento);
};

// The sponsored-athletes list: ABRIR_PATROCINADO with an index into App::patrocinados.
class PatrocinadosListaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar() = 0;
signals:
    void evento(const PatrocinadosListaEvent &evento);
};

// The page of one sponsored athlete (held in a field, never stacked).
class PatrocinadosTelaBase : public Tela {
    Q_OBJECT
public:
    using Tela::Tela;
    virtual void iniciar(int indice) = 0; // index in patrocinados
};
