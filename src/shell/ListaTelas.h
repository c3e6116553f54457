#pragma once

// Every screen of App's navigation table, one line each:
//
//     X(field and child name, interface in shell/TelasContrato.h, class built into the app)
//
// in the table's order: the root screens in Home's order, then, from produtoTela on, the
// detail screens pushed on App::telas (their slot holds the latest one of the kind). The
// line gives the screen its slot and field in App (shell/AppPrivado.h) and its maker in
// App::fabricas (shell/FabricasTelas.h); the screen's row of the navigation table
// (shell/AppTelas.cpp) says how it opens, leaves and is torn down.
#define PONTARIA_TELAS(X)                                                                          \
    X(produtoLista, ProdutoListaBase, ProdutoLista)                                                \
    X(vestuarioLista, VestuarioListaBase, VestuarioLista)                                          \
    X(mochilaLista, MochilaListaBase, MochilaLista)                                                \
    X(tecnologiaLista, TecnologiaListaBase, TecnologiaLista)                                       \
    X(videosLista, VideosListaBase, VideosLista)                                                   \
    X(tendenciaLista, TendenciaListaBase, TendenciaLista)                                          \
    X(noticiasLista, NoticiasListaBase, NoticiasLista)                                             \
    X(quizLista, QuizListaBase, QuizLista)                                                         \
    X(meuPerfil, MeuPerfilBase, MeuPerfil)                                                         \
    X(enciclopediaMenu, EnciclopediaMenuBase, EnciclopediaMenu)                                    \
    X(planogramaTela, PlanogramaTelaBase, PlanogramaTela)                                          \
    X(patrocinadosLista, PatrocinadosListaBase, PatrocinadosLista)                                 \
    X(patrocinadosTela, PatrocinadosTelaBase, PatrocinadosTela) /* never on App::telas */          \
    X(parte, PartesBase, Partes)                                                                   \
    X(buscaLista, BuscaListaBase, BuscaLista)                                                      \
    X(atualizacao, AtualizacaoBase, Atualizacao)                                                   \
    X(ticket, TicketTelaBase, TicketTela)                                                          \
    X(conversa, ConversaTelaBase, ConversaTela) /* made for one conversation index */              \
    X(quizPartidas, QuizPartidasBase, QuizPartidas)                                                \
    X(quizTela, QuizTelaBase, QuizTela)                                                            \
    X(codigoTela, CodigoTelaBase, CodigoTela)                                                      \
    X(objetivoTela, ObjetivoTelaBase, ObjetivoTela)                                                \
    X(medalhaTela, MedalhaTelaBase, MedalhaTela)                                                   \
    X(produtoTela, ProdutoTelaBase, ProdutoTela)                                                   \
    X(vestuarioTela, VestuarioTelaBase, VestuarioTela)                                             \
    X(mochilaTela, MochilaTelaBase, MochilaTela)                                                   \
    X(tecnologiaTela, TecnologiaTelaBase, TecnologiaTela)                                          \
    X(videoTela, VideoTelaBase, VideoTela)                                                         \
    X(tendenciaTela, TendenciaTelaBase, TendenciaTela)                                             \
    X(enciclopediaTela, EnciclopediaTelaBase, EnciclopediaTela)                                    \
    X(planogramaConteudoTela, PlanogramaConteudoTelaBase, PlanogramaConteudoTela)                  \
    X(planogramaExemplosTela, PlanogramaExemplosTelaBase, PlanogramaExemplosTela)                  \
    X(planogramaTreineTela, PlanogramaTreineTelaBase, PlanogramaTreineTela)                        \
    X(noticiaTela, NoticiaTelaBase, NoticiaTela)
