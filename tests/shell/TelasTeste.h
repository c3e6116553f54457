/*
 * Replaces the screens that App makes with small doubles, so a test can drive the controller and
 * read back what it did to them. fabricasTeste hands App one maker per screen, and the controller
 * calls the made objects through their base classes. A test acts as the user by calling helpers
 * such as tocar or pedir, which emit the signals of those base classes. Cena ties this together:
 * it installs the makers, resets the static state that outlives an App, and only then builds one.
 * Diary, maker table and screen stack are shared by the whole process, so two scenes alive at once
 * would mix their records.
 */
#pragma once

// Test screens for the controller's construction, Back, Home and deep links: each one
// writes its calls to one diary ("produtoLista.pausar", "produtoTela.iniciar(2)") and
// keeps its inner views as flags that the test opens and the closers close.

#include "shell/App.h"
#include "shell/FabricasTelas.h"

#include <QStringList>

// The list is a local static of an inline function, so every source file that includes this header
// appends to the same one. It comes back by reference, which is what lets a test clear it.
inline QStringList &diario()
{
    static QStringList d;
    return d;
}
inline void anotar(const QString &linha) { diario().append(linha); }

// NOME must be a string literal, because QStringLiteral is applied to it. A class that needs its
// name at run time, such as the list templates, cannot use this macro and writes the four methods
// out over m_nome.
#define CONTRATO_TESTE(NOME)                                                  \
    QString nome() const { return QStringLiteral(NOME); }                    \
    void pausar() override { anotar(nome() + QStringLiteral(".pausar")); }   \
    void reiniciar() override { anotar(nome() + QStringLiteral(".reiniciar")); } \
    void limpar() override { anotar(nome() + QStringLiteral(".limpar")); }

// A query with its closer over a flag.
#define VISTA_TESTE(FLAG, QUERY, CLOSER)                                      \
    bool FLAG = false;                                                        \
    bool QUERY() const override { return FLAG; }                              \
    void CLOSER() override { FLAG = false; anotar(nome() + QStringLiteral("." #CLOSER)); }

// Needs a nome() in the class, so it goes together with CONTRATO_TESTE.
#define INICIAR_TESTE                                                         \
    void iniciar() override { anotar(nome() + QStringLiteral(".iniciar")); }
// The index stays at -1 until the first start, so a test can tell a screen that was made but never
// started from one started on item 0. For "videoTela", iniciar(2) stores 2 and writes
// "videoTela.iniciar(2)".
#define INICIAR_INDICE_TESTE                                                  \
    int indice = -1;                                                          \
    void iniciar(int i) override { indice = i; anotar(nome() + QStringLiteral(".iniciar(%1)").arg(i)); }

// Spells out its contract by hand: it writes pausar and reiniciar to the diary and has no limpar.
// Its depth, context and search are plain fields, set by the test and lowered by the controller's
// calls.
class MenuTeste : public MenuPrincipalBase {
public:
    QString nome() const { return QStringLiteral("menu"); }
    void pausar() override { anotar(QStringLiteral("menu.pausar")); }
    void reiniciar() override { anotar(QStringLiteral("menu.reiniciar")); }
    // Nothing in this class raises the level. The test sets it, and voltar or zerar brings it back
    // to 0.
    int nivel = 0;
    bool contexto = false;
    bool busca = false;
    void iniciar() override { anotar(QStringLiteral("menu.iniciar")); }
    void voltar() override
    {
        anotar(QStringLiteral("menu.voltar"));
        // One call closes one layer, the context first. With nivel 1 and contexto true, the first
        // voltar clears only contexto and the second takes nivel to 0.
        if (contexto)
            contexto = false;
        else
            nivel = 0;
    }
    // Unlike voltar, this drops the level at once but leaves contexto and busca as they were.
    void zerar() override { nivel = 0; anotar(QStringLiteral("menu.zerar")); }
    bool isContexto() const override { return contexto; }
    bool isPopupBusca() const override { return busca; }
    // The event argument is ignored, so a call with or without one closes the search and writes
    // the same line.
    void onRemoverBusca(const std::optional<EventoGenerico> & = std::nullopt) override { busca = false; anotar(QStringLiteral("menu.onRemoverBusca")); }
    void setTicketNovaMensagem(bool) override {}
    void mostrarIconeExclamacao(bool) override {}
    void reiniciarBanner() override {}
    // Plays a tap on a menu entry by emitting its id. Nothing is paused or hidden here, so
    // whatever happens to the menu afterwards is the controller's doing.
    void pedir(const QString &id) { emit evento(MenuPrincipalEvents(id)); }
};

// Writes nothing to the diary; a test reads the title back instead.
class BarraTeste : public BarraNavegacaoBase {
public:
    QString m_titulo;
    void iniciar() override {}
    // The title is stored in capitals, so a screen title "Busca" reads back as "BUSCA" and
    // expectations must be written that way.
    void updateTitulo(const QString &t) override { m_titulo = t.toUpper(); }
    QString titulo() const override { return m_titulo; }
};

// Shared double for the three catalogue lists, which differ in their base class and in how they
// start. Each derived class therefore supplies its own iniciar and puts its name in m_nome from
// its constructor.
template<class Base>
class ListaCatalogoTeste : public Base {
public:
    // The closer's own name goes into the diary through the macro's # operator: in the product
    // list, fecharCombo lowers combo and writes "produtoLista.fecharCombo". The flag is public, so
    // the test opens the view by setting it to true.
    VISTA_TESTE(combo, isComboVisible, fecharCombo)
    VISTA_TESTE(popup, isPopupVisible, fecharPopup)
    VISTA_TESTE(busca, isBuscaAberta, fecharBusca)
    QString m_nome;
    QString nome() const { return m_nome; }
    void pausar() override { anotar(nome() + QStringLiteral(".pausar")); }
    void reiniciar() override { anotar(nome() + QStringLiteral(".reiniciar")); }
    void limpar() override { anotar(nome() + QStringLiteral(".limpar")); }
    // Left out of the diary on purpose of keeping sequences short: a title change on a list leaves
    // no line to expect.
    void updateTitulo(const QString &) override {}
    void showMenu() override { anotar(nome() + QStringLiteral(".showMenu")); }
    // A row tap: the list pauses and hides itself, then asks for the item.
    void tocar(const QString &tipo, int id)
    {
        // The pause is written before the signal goes out, so in the diary the list's ".pausar"
        // stands ahead of whatever the controller writes while opening the item.
        pausar();
        // Base is a template parameter, so inherited members are found only through this->;
        // without it the name is looked up too early and the template does not compile.
        this->setVisible(false);
        emit this->evento(ProdutoListaEvent(tipo, id));
    }
};

class ProdutoListaTeste : public ListaCatalogoTeste<ProdutoListaBase> {
public:
    ProdutoListaTeste() { m_nome = QStringLiteral("produtoLista"); }
    // The query is part of the line, so a test can check which search the list was started with:
    // "x" gives "produtoLista.iniciar(x)".
    void iniciar(const QString &q) override { anotar(QStringLiteral("produtoLista.iniciar(%1)").arg(q)); }
};
class VestuarioListaTeste : public ListaCatalogoTeste<VestuarioListaBase> {
public:
    VestuarioListaTeste() { m_nome = QStringLiteral("vestuarioLista"); }
    void iniciar() override { anotar(QStringLiteral("vestuarioLista.iniciar")); }
};
class MochilaListaTeste : public ListaCatalogoTeste<MochilaListaBase> {
public:
    MochilaListaTeste() { m_nome = QStringLiteral("mochilaLista"); }
    void iniciar() override { anotar(QStringLiteral("mochilaLista.iniciar")); }
};

// Lists whose rows open item N.
template<class Base>
class ListaItensTeste : public Base {
public:
    // Empty until the derived constructor fills it; lines written before that would start with a
    // bare dot.
    QString m_nome;
    QString nome() const { return m_nome; }
    void pausar() override { anotar(nome() + QStringLiteral(".pausar")); }
    void reiniciar() override { anotar(nome() + QStringLiteral(".reiniciar")); }
    void limpar() override { anotar(nome() + QStringLiteral(".limpar")); }
    // The event type is TecnologiaListaEvent for each list built on this template, news and videos
    // included. The tipo argument is what tells the controller which kind of item to open.
    void tocar(const QString &tipo, int id)
    {
        pausar();
        this->setVisible(false);
        emit this->evento(TecnologiaListaEvent(tipo, id));
    }
};

class TecnologiaListaTeste : public ListaItensTeste<TecnologiaListaBase> {
public:
    TecnologiaListaTeste() { m_nome = QStringLiteral("tecnologiaLista"); }
    // Keeps what the shared flag said at the last start, since iniciar clears the flag itself.
    bool abriuVestuario = false;
    void iniciar() override
    {
        // The flag is static on the base class and works as a one-time request. It is copied
        // before being cleared, because otherwise the test could not see it, and cleared so that
        // the next start opens normally.
        abriuVestuario = isTecnologiaVestuario;
        isTecnologiaVestuario = false;
        anotar(QStringLiteral("tecnologiaLista.iniciar"));
    }
};
class TendenciaListaTeste : public ListaItensTeste<TendenciaListaBase> {
public:
    TendenciaListaTeste() { m_nome = QStringLiteral("tendenciaLista"); }
    void iniciar() override { anotar(QStringLiteral("tendenciaLista.iniciar")); }
};
class VideosListaTeste : public ListaItensTeste<VideosListaBase> {
public:
    VideosListaTeste() { m_nome = QStringLiteral("videosLista"); }
    void iniciar() override { anotar(QStringLiteral("videosLista.iniciar")); }
};
class QuizListaTeste : public ListaItensTeste<QuizListaBase> {
public:
    QuizListaTeste() { m_nome = QStringLiteral("quizLista"); }
    void iniciar() override { anotar(QStringLiteral("quizLista.iniciar")); }
};

// Hubs open their `idAbrirAutomatico` entry from inside iniciar, then clear it.
class MeuPerfilTeste : public MeuPerfilBase {
public:
    CONTRATO_TESTE("meuPerfil")
    void iniciar() override
    {
        // Written before the field is cleared, so the diary shows the requested entry:
        // "meuPerfil.iniciar(3)" for a deep link, "meuPerfil.iniciar(-1)" for a plain opening.
        anotar(QStringLiteral("meuPerfil.iniciar(%1)").arg(idAbrirAutomatico));
        // Index 0 holds an empty string so that entry numbers, which start at 1, index the list
        // directly: 2 gives MENU_MEU_PERFIL_OBJETIVOS.
        static const QStringList ids = {QString(), QStringLiteral("MENU_MEU_PERFIL_DADOS_PESSOAIS"),
                                        QStringLiteral("MENU_MEU_PERFIL_OBJETIVOS"),
                                        QStringLiteral("MENU_MEU_PERFIL_MEDALHAS"),
                                        QStringLiteral("MENU_MEU_PERFIL_CODIGO")};
        const int n = idAbrirAutomatico;
        // Cleared before the signal is emitted. A connected slot can run inside the emit, and if
        // it starts this hub again it must find -1 and not open the same entry a second time.
        idAbrirAutomatico = -1;
        // Keeps -1, the value for no request, and 0, the empty slot, from opening anything, and
        // keeps larger numbers from reading past the list.
        if (n >= 1 && n <= 4)
            emit menuEvento(ids[n]);
    }
    // Emits without pausing or hiding the hub, unlike pedir in EnciclopediaMenuTeste, which does
    // both first.
    void pedir(const QString &id) { emit menuEvento(id); }
};
class EnciclopediaMenuTeste : public EnciclopediaMenuBase {
public:
    CONTRATO_TESTE("enciclopediaMenu")
    void iniciar() override
    {
        anotar(QStringLiteral("enciclopediaMenu.iniciar(%1)").arg(idAbrirAutomatico));
        const int n = idAbrirAutomatico;
        // Cleared whatever the number was, so an id other than 5 is used up too and does not
        // linger for the next opening.
        idAbrirAutomatico = -1;
        if (n == 5) // the only entry id of the test content
            emit menuEvento(QStringLiteral("TELA_ENCICLOPEDIA"));
    }
    // The order matters for the diary: "enciclopediaMenu.pausar" is there before the controller
    // reacts to the entry.
    void pedir() { pausar(); setVisible(false); emit menuEvento(QStringLiteral("TELA_ENCICLOPEDIA")); }
};
class PlanogramaTelaTeste : public PlanogramaTelaBase {
public:
    CONTRATO_TESTE("planogramaTela")
    void iniciar() override
    {
        anotar(QStringLiteral("planogramaTela.iniciar(%1)").arg(idAbrirAutomatico));
        static const QStringList ids = {QString(), QStringLiteral("MENU_PLANOGRAMA_CONTEUDO"),
                                        QStringLiteral("MENU_PLANOGRAMA_EXEMPLOS"),
                                        QStringLiteral("MENU_PLANOGRAMA_TREINE")};
        // Taken and cleared in the same order as in MeuPerfilTeste, for the same reason; here the
        // valid entries are 1 to 3.
        const int n = idAbrirAutomatico;
        idAbrirAutomatico = -1;
        if (n >= 1 && n <= 3)
            emit menuEvento(ids[n]);
    }
    // There is no range check, so n must be from 1 to 3 to name an entry. For example, 3 asks for
    // MENU_PLANOGRAMA_TREINE.
    void pedir(int n) { emit menuEvento(QStringList{QString(), QStringLiteral("MENU_PLANOGRAMA_CONTEUDO"),
                                                    QStringLiteral("MENU_PLANOGRAMA_EXEMPLOS"),
                                                    QStringLiteral("MENU_PLANOGRAMA_TREINE")}[n]); }
};

class PartesTeste : public PartesBase {
public:
    // The diary name is the singular "parte", so lines read "parte.iniciar" and
    // "parte.fecharDetalhe".
    CONTRATO_TESTE("parte")
    INICIAR_TESTE
    VISTA_TESTE(detalhe, isDetalheVisible, fecharDetalhe)
};
class BuscaListaTeste : public BuscaListaBase {
public:
    // The search list can open an item and can also ask for the encyclopedia through a second
    // signal, menuEvento. The third argument of tocar goes into the event unchanged and is false
    // unless the test sets it.
    CONTRATO_TESTE("buscaLista")
    INICIAR_TESTE
    void tocar(const QString &tipo, int id, bool trv = false)
    {
        pausar();
        setVisible(false);
        emit evento(ProdutoListaEvent(tipo, id, trv));
    }
    void pedirEnciclopedia() { emit menuEvento(QStringLiteral("MENU_CONHECIMENTOS_ENCICLOPEDIA")); }
};
// The outcome is written as a number: avisar(true) gives "atualizacao.avisar(1)" and avisar(false)
// gives "atualizacao.avisar(0)".
class AtualizacaoTeste : public AtualizacaoBase {
public:
    CONTRATO_TESTE("atualizacao")
    INICIAR_TESTE
    void avisar(bool sucesso) override { anotar(QStringLiteral("atualizacao.avisar(%1)").arg(sucesso)); }
};
// The index passed to iniciar is kept in indice, while tocar sends a separate id in a
// technology-list event. The terms view is closed by limparTermoDeUso, and that is the name the
// diary shows.
class QuizPartidasTeste : public QuizPartidasBase {
public:
    CONTRATO_TESTE("quizPartidas")
    INICIAR_INDICE_TESTE
    VISTA_TESTE(termo, isTermoUsoAberto, limparTermoDeUso)
    void tocar(int id) { pausar(); setVisible(false); emit evento(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, id)); }
};
class QuizTelaTeste : public QuizTelaBase {
public:
    CONTRATO_TESTE("quizTela")
    INICIAR_INDICE_TESTE
};
class CodigoTelaTeste : public CodigoTelaBase {
public:
    CONTRATO_TESTE("codigoTela")
    INICIAR_TESTE
    VISTA_TESTE(popupAberta, isPopupAberta, removerPopup)
};
class ObjetivoTelaTeste : public ObjetivoTelaBase {
public:
    CONTRATO_TESTE("objetivoTela")
    INICIAR_TESTE
};
class MedalhaTelaTeste : public MedalhaTelaBase {
public:
    CONTRATO_TESTE("medalhaTela")
    INICIAR_TESTE
};

// Its three views have independent flags, so a test can open several and see from the diary in
// which order the controller closes them.
class TicketTelaTeste : public TicketTelaBase {
public:
    CONTRATO_TESTE("ticket")
    INICIAR_TESTE
    VISTA_TESTE(novaConversa, isNovaConversaAberta, removerNovaConversa)
    VISTA_TESTE(loader, isLoader, limparLoader)
    VISTA_TESTE(aviso, isAviso, onFecharAviso)
    void removerLoading() override { anotar(QStringLiteral("ticket.removerLoading")); }
    void updateTela() override { anotar(QStringLiteral("ticket.updateTela")); }
    // Pauses but stays visible, unlike the catalogue lists, so hiding the ticket list when a
    // conversation opens is not done here.
    void tocar(int id) { pausar(); emit evento(TicketEvent(TicketEvent::ABRIR_CONVERSA, id)); }
};

// Uses its own name in the diary because the conversation has an onFecharFotoGrande too:
// "novaMensagem.onFecharFotoGrande" and "conversa.onFecharFotoGrande" have to be told apart.
class NovaMensagemTeste : public NovaMensagemBase {
public:
    QString nome() const { return QStringLiteral("novaMensagem"); }
    VISTA_TESTE(escolhaFoto, isJanelaEscolhaFoto, removerJanelaEscolhaFoto)
    VISTA_TESTE(fotoGrande, isFotoGrande, onFecharFotoGrande)
    VISTA_TESTE(opcoes, isJanelaOpcoes, limparJanelaOpcoes)
};

class ConversaTelaTeste : public ConversaTelaBase {
public:
    // The index arrives when the object is made, not in iniciar, which takes no argument on this
    // screen.
    explicit ConversaTelaTeste(int i) : indice(i) {}
    CONTRATO_TESTE("conversa")
    INICIAR_TESTE
    int indice;
    // A plain member, so it lives exactly as long as the conversation and is never made or deleted
    // on its own; composerAberto alone says whether it counts as open.
    NovaMensagemTeste composer;
    bool composerAberto = false;
    bool isNovaMensagemAberta() const override { return composerAberto; }
    // Returned even while the composer is closed, so a non-null result does not mean it is open;
    // isNovaMensagemAberta answers that. The cast is needed because the method is const and the
    // returned pointer is not.
    NovaMensagemBase *novaMensagem() const override { return const_cast<NovaMensagemTeste *>(&composer); }
    // Only lowers the flag. The flags inside composer keep their values, so reopening it shows the
    // same inner views as open.
    void removerNovaMensagem() override { composerAberto = false; anotar(QStringLiteral("conversa.removerNovaMensagem")); }
    VISTA_TESTE(fotoGrande, isFotoGrande, onFecharFotoGrande)
    VISTA_TESTE(loader, isLoader, limparLoader)
    VISTA_TESTE(aviso, isAviso, onFecharAviso)
    void removerLoading() override { anotar(QStringLiteral("conversa.removerLoading")); }
    void fechada() { emit evento(TicketEvent(TicketEvent::FECHAR_CONVERSA)); }
};

// ---- Detail screens ----
class ProdutoTelaTeste : public ProdutoTelaBase {
public:
    // Opens other items through two different signals: tocarTenis uses evento, as the lists do,
    // and tocarTecnologia uses eventoTecnologia with a technology event.
    CONTRATO_TESTE("produtoTela")
    INICIAR_INDICE_TESTE
    VISTA_TESTE(detalhe, isDetalheVisible, fecharDetalhe)
    VISTA_TESTE(zoom, isZoomVisible, fecharZoom)
    void tocarTenis(int i) { pausar(); setVisible(false); emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, i)); }
    void tocarTecnologia(int i)
    {
        pausar();
        setVisible(false);
        emit eventoTecnologia(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, i));
    }
};
class VestuarioTelaTeste : public VestuarioTelaBase {
public:
    // The closers have mixed names, fecharDetalhe beside onFecharPopup, and the diary repeats them
    // as they are, so expectations must use the exact name.
    CONTRATO_TESTE("vestuarioTela")
    INICIAR_INDICE_TESTE
    VISTA_TESTE(detalhe, isDetalheVisible, fecharDetalhe)
    VISTA_TESTE(popup, isPopupVisible, onFecharPopup)
    VISTA_TESTE(zoom, isZoomVisible, onFecharZoomTela)
    VISTA_TESTE(look, isLookVisible, onFecharLookTela)
};
class MochilaTelaTeste : public MochilaTelaBase {
public:
    CONTRATO_TESTE("mochilaTela")
    INICIAR_INDICE_TESTE
    VISTA_TESTE(popup, isPopupVisible, onFecharPopup)
    VISTA_TESTE(look, isLookVisible, onFecharLookTela)
    VISTA_TESTE(zoom, isZoomVisible, onFecharZoomTela)
};
class TecnologiaTelaTeste : public TecnologiaTelaBase {
public:
    // Starts with an index and a type, which the one-argument start macro cannot cover. A call
    // iniciar(3, "x") writes "tecnologiaTela.iniciar(3,x)".
    CONTRATO_TESTE("tecnologiaTela")
    int indice = -1;
    QString tipo;
    void iniciar(int i, const QString &t) override
    {
        indice = i;
        tipo = t;
        anotar(QStringLiteral("tecnologiaTela.iniciar(%1,%2)").arg(i).arg(t));
    }
};
class VideoTelaTeste : public VideoTelaBase {
public:
    CONTRATO_TESTE("videoTela")
    INICIAR_INDICE_TESTE
};
class TendenciaTelaTeste : public TendenciaTelaBase {
public:
    CONTRATO_TESTE("tendenciaTela")
    INICIAR_INDICE_TESTE
};
// Shared double for the pages that have a gallery and a reader. As in the list templates, m_nome
// must be set by the derived constructor before anything is written.
template<class Base>
class PaginaModulosTeste : public Base {
public:
    QString m_nome;
    QString nome() const { return m_nome; }
    void pausar() override { anotar(nome() + QStringLiteral(".pausar")); }
    void reiniciar() override { anotar(nome() + QStringLiteral(".reiniciar")); }
    void limpar() override { anotar(nome() + QStringLiteral(".limpar")); }
    void iniciar() override { anotar(nome() + QStringLiteral(".iniciar")); }
    VISTA_TESTE(galeria, isGaleriaAberta, fecharGaleria)
    VISTA_TESTE(leitor, isLeitorAberta, fecharLeitor)
};
class EnciclopediaTelaTeste : public PaginaModulosTeste<EnciclopediaTelaBase> {
public:
    EnciclopediaTelaTeste() { m_nome = QStringLiteral("enciclopediaTela"); }
    // Emits straight away, with no pause or hiding first, so any such line in the diary comes from
    // the controller.
    void tocarTenis(int i) { emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, i)); }
};
class PlanogramaConteudoTelaTeste : public PaginaModulosTeste<PlanogramaConteudoTelaBase> {
public:
    PlanogramaConteudoTelaTeste() { m_nome = QStringLiteral("planogramaConteudoTela"); }
    // Leads from the end of this page to the encyclopedia by sending the same menu id that the
    // search list sends.
    void fechamento() { emit menuEvento(QStringLiteral("MENU_CONHECIMENTOS_ENCICLOPEDIA")); }
};
class PlanogramaExemplosTelaTeste : public PaginaModulosTeste<PlanogramaExemplosTelaBase> {
public:
    PlanogramaExemplosTelaTeste() { m_nome = QStringLiteral("planogramaExemplosTela"); }
};
class PlanogramaTreineTelaTeste : public PlanogramaTreineTelaBase {
public:
    CONTRATO_TESTE("planogramaTreineTela")
    INICIAR_TESTE
    VISTA_TESTE(dica, isDicaAberta, fecharDica)
};

// News and sponsored athletes.
class NoticiasListaTeste : public ListaItensTeste<NoticiasListaBase> {
public:
    NoticiasListaTeste() { m_nome = QStringLiteral("noticiasLista"); }
    void iniciar() override { anotar(QStringLiteral("noticiasLista.iniciar")); }
};
class NoticiaTelaTeste : public NoticiaTelaBase {
public:
    CONTRATO_TESTE("noticiaTela")
    INICIAR_INDICE_TESTE
};
class PatrocinadosListaTeste : public PatrocinadosListaBase {
public:
    CONTRATO_TESTE("patrocinadosLista")
    INICIAR_TESTE
    void tocar(int id)
    {
        pausar();
        setVisible(false);
        // The constructor receives only the kind of event, so the id is filled in afterwards and
        // before the emit.
        PatrocinadosListaEvent e(PatrocinadosListaEvent::ABRIR_PATROCINADO);
        e.id = id;
        emit evento(e);
    }
};
class PatrocinadosTelaTeste : public PatrocinadosTelaBase {
public:
    CONTRATO_TESTE("patrocinadosTela")
    INICIAR_INDICE_TESTE
};

// Every maker, with the test screens.
inline FabricasTelas fabricasTeste()
{
    // Each maker is a lambda without captures that returns a new object per call, so opening a
    // screen twice gives two doubles with fresh flags.
    FabricasTelas f;
    f.menuPrincipal = [] { return new MenuTeste; };
    f.barraNavegacao = [] { return new BarraTeste; };
    f.produtoLista = [] { return new ProdutoListaTeste; };
    f.vestuarioLista = [] { return new VestuarioListaTeste; };
    f.mochilaLista = [] { return new MochilaListaTeste; };
    f.tecnologiaLista = [] { return new TecnologiaListaTeste; };
    f.tendenciaLista = [] { return new TendenciaListaTeste; };
    f.videosLista = [] { return new VideosListaTeste; };
    f.quizLista = [] { return new QuizListaTeste; };
    f.meuPerfil = [] { return new MeuPerfilTeste; };
    f.ticket = [] { return new TicketTelaTeste; };
    // The one maker with an argument: the conversation's index goes into the constructor.
    f.conversa = [](int i) { return new ConversaTelaTeste(i); };
    f.enciclopediaMenu = [] { return new EnciclopediaMenuTeste; };
    f.planogramaTela = [] { return new PlanogramaTelaTeste; };
    f.parte = [] { return new PartesTeste; };
    f.buscaLista = [] { return new BuscaListaTeste; };
    f.atualizacao = [] { return new AtualizacaoTeste; };
    f.quizPartidas = [] { return new QuizPartidasTeste; };
    f.quizTela = [] { return new QuizTelaTeste; };
    f.codigoTela = [] { return new CodigoTelaTeste; };
    f.objetivoTela = [] { return new ObjetivoTelaTeste; };
    f.medalhaTela = [] { return new MedalhaTelaTeste; };
    f.produtoTela = [] { return new ProdutoTelaTeste; };
    f.vestuarioTela = [] { return new VestuarioTelaTeste; };
    f.mochilaTela = [] { return new MochilaTelaTeste; };
    f.tecnologiaTela = [] { return new TecnologiaTelaTeste; };
    f.videoTela = [] { return new VideoTelaTeste; };
    f.tendenciaTela = [] { return new TendenciaTelaTeste; };
    f.enciclopediaTela = [] { return new EnciclopediaTelaTeste; };
    f.planogramaConteudoTela = [] { return new PlanogramaConteudoTelaTeste; };
    f.planogramaExemplosTela = [] { return new PlanogramaExemplosTelaTeste; };
    f.planogramaTreineTela = [] { return new PlanogramaTreineTelaTeste; };
    f.noticiasLista = [] { return new NoticiasListaTeste; };
    f.noticiaTela = [] { return new NoticiaTelaTeste; };
    f.patrocinadosLista = [] { return new PatrocinadosListaTeste; };
    f.patrocinadosTela = [] { return new PatrocinadosTelaTeste; };
    return f;
}

// A controller with the test screens and its main menu made, the diary emptied.
struct Cena {
    // Owned by the scene and deleted in its destructor; tests only borrow it.
    App *app;
    Cena()
    {
        // Must come before the menu is made, because the controller gets its screens from this
        // table. The table is static and is not put back when the scene ends.
        App::fabricas = fabricasTeste();
        App::telas.clear();
        // These requests are static and a test that fails halfway can leave one set, which would
        // make the first hub or list of the next scene open an entry nobody asked for.
        TecnologiaListaBase::isTecnologiaVestuario = false;
        EnciclopediaMenuBase::idAbrirAutomatico = -1;
        PlanogramaTelaBase::idAbrirAutomatico = -1;
        MeuPerfilBase::idAbrirAutomatico = -1;
        app = new App;
        app->criarMenuPrincipal();
        // Emptied last, so the lines written while the menu was being made are gone and a test
        // starts from an empty diary.
        diario().clear();
    }
    ~Cena()
    {
        delete app;
        // The stack is static and outlives the App, so it is emptied for the next scene.
        App::telas.clear();
    }
    // The unchecked cast is right only while the menu maker is the one from fabricasTeste. Before
    // a menu exists the result is null.
    MenuTeste *menu() const { return static_cast<MenuTeste *>(app->menuPrincipal.data()); }
    QString titulo() const { return app->barraNavegacao ? app->barraNavegacao->titulo() : QString(); }
    bool barraVisivel() const { return app->barraNavegacao && app->barraNavegacao->isVisible(); }
    // Null means either that no screen is open or that the top one is of another type, so one
    // check of topo<T>() covers both that a screen opened and which one.
    template<class T>
    T *topo() const { return App::telas.isEmpty() ? nullptr : dynamic_cast<T *>(App::telas.last().data()); }
};
