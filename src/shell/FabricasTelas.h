#pragma once

#include "shell/NavegacaoBase.h"
#include "shell/TelasContrato.h"

#include <functional>

// The makers through which App builds every screen. An empty maker means that the screen
// is not part of this build: the menu entry, opener or area that needs it does nothing.
// `registradas()` (top of shell/AppTelas.cpp) fills in the app's screens; tests replace
// entries with test screens.
struct FabricasTelas {
    template<class T>
    using Fabrica = std::function<T *()>;

    Fabrica<MenuPrincipalBase> menuPrincipal;
    Fabrica<BarraNavegacaoBase> barraNavegacao;

    // Root screens.
    Fabrica<ProdutoListaBase> produtoLista;
    Fabrica<VestuarioListaBase> vestuarioLista;
    Fabrica<MochilaListaBase> mochilaLista;
    Fabrica<TecnologiaListaBase> tecnologiaLista;
    Fabrica<TendenciaListaBase> tendenciaLista;
    Fabrica<VideosListaBase> videosLista;
    Fabrica<QuizListaBase> quizLista;
    Fabrica<MeuPerfilBase> meuPerfil;
    Fabrica<TicketTelaBase> ticket;
    std::function<ConversaTelaBase *(int indice)> conversa;
    Fabrica<EnciclopediaMenuBase> enciclopediaMenu;
    Fabrica<PlanogramaTelaBase> planogramaTela;
    Fabrica<PartesBase> parte;
    Fabrica<BuscaListaBase> buscaLista;
    Fabrica<AtualizacaoBase> atualizacao;
    Fabrica<QuizPartidasBase> quizPartidas;
    Fabrica<QuizTelaBase> quizTela;
    Fabrica<CodigoTelaBase> codigoTela;
    Fabrica<ObjetivoTelaBase> objetivoTela;
    Fabrica<MedalhaTelaBase> medalhaTela;

    // Detail screens.
    Fabrica<ProdutoTelaBase> produtoTela;
    Fabrica<VestuarioTelaBase> vestuarioTela;
    Fabrica<MochilaTelaBase> mochilaTela;
    Fabrica<TecnologiaTelaBase> tecnologiaTela;
    Fabrica<VideoTelaBase> videoTela;
    Fabrica<TendenciaTelaBase> tendenciaTela;
    Fabrica<EnciclopediaTelaBase> enciclopediaTela;
    Fabrica<PlanogramaConteudoTelaBase> planogramaConteudoTela;
    Fabrica<PlanogramaExemplosTelaBase> planogramaExemplosTela;
    Fabrica<PlanogramaTreineTelaBase> planogramaTreineTela;

    // News and sponsored athletes.
    Fabrica<NoticiasListaBase> noticiasLista;
    Fabrica<NoticiaTelaBase> noticiaTela;
    Fabrica<PatrocinadosListaBase> patrocinadosLista;
    Fabrica<PatrocinadosTelaBase> patrocinadosTela;

    // The makers of the screens built into the app.
    static FabricasTelas registradas();
};
