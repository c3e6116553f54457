#pragma once

// The controller's own header: the slots of its screens, with the fields that name them.
// Only shell/App*.cpp include it, so a screen added to the navigation table rebuilds the
// controller and nothing else.

#include "shell/App.h"
#include "shell/TelasContrato.h"

#include <QPointer>

#include <array>

// The screens App keeps, one slot per row of its navigation table (shell/AppTelas.cpp).
// The order is the table's: the root screens in Home's order, then the detail screens.
enum class IdTela : int {
    produtoLista,
    vestuarioLista,
    mochilaLista,
    tecnologiaLista,
    videosLista,
    tendenciaLista,
    noticiasLista,
    quizLista,
    meuPerfil,
    enciclopediaMenu,
    planogramaTela,
    patrocinadosLista,
    patrocinadosTela,
    parte,
    buscaLista,
    atualizacao,
    ticket,
    conversa,
    quizPartidas,
    quizTela,
    codigoTela,
    objetivoTela,
    medalhaTela,
    // Pushed on App::telas; the slot holds the latest one of the kind.
    produtoTela,
    vestuarioTela,
    mochilaTela,
    tecnologiaTela,
    videoTela,
    tendenciaTela,
    enciclopediaTela,
    planogramaConteudoTela,
    planogramaExemplosTela,
    planogramaTreineTela,
    noticiaTela,
    total,
    nenhuma = total // no screen: the main menu
};

// A named, typed view of one slot: reads like a QPointer<T> to the screen it holds.
// Only App writes the slots.
template<class T>
class CampoTela {
public:
    explicit CampoTela(QPointer<Tela> &vaga)
        : m_vaga(vaga)
    {
    }
    CampoTela(const CampoTela &) = delete;
    CampoTela &operator=(const CampoTela &) = delete;

    T *data() const { return static_cast<T *>(m_vaga.data()); }
    operator T *() const { return data(); }
    operator QPointer<T>() const { return QPointer<T>(data()); }
    T *operator->() const { return data(); }
    bool isNull() const { return m_vaga.isNull(); }

private:
    QPointer<Tela> &m_vaga;
};

struct App::Telas {
    // One slot per row of the navigation table, indexed by IdTela; the fields below name
    // them. Declared before the fields, which refer to it.
    std::array<QPointer<Tela>, std::size_t(IdTela::total)> vagas;
    QPointer<Tela> &vaga(IdTela id) { return vagas[std::size_t(id)]; }

    CampoTela<ProdutoListaBase> produtoLista{vaga(IdTela::produtoLista)};
    CampoTela<VestuarioListaBase> vestuarioLista{vaga(IdTela::vestuarioLista)};
    CampoTela<MochilaListaBase> mochilaLista{vaga(IdTela::mochilaLista)};
    CampoTela<TecnologiaListaBase> tecnologiaLista{vaga(IdTela::tecnologiaLista)};
    CampoTela<TendenciaListaBase> tendenciaLista{vaga(IdTela::tendenciaLista)};
    CampoTela<VideosListaBase> videosLista{vaga(IdTela::videosLista)};
    CampoTela<QuizListaBase> quizLista{vaga(IdTela::quizLista)};
    CampoTela<MeuPerfilBase> meuPerfil{vaga(IdTela::meuPerfil)};
    CampoTela<TicketTelaBase> ticket{vaga(IdTela::ticket)};
    CampoTela<ConversaTelaBase> conversa{vaga(IdTela::conversa)};
    CampoTela<EnciclopediaMenuBase> enciclopediaMenu{vaga(IdTela::enciclopediaMenu)};
    CampoTela<PlanogramaTelaBase> planogramaTela{vaga(IdTela::planogramaTela)};
    CampoTela<PartesBase> parte{vaga(IdTela::parte)};
    CampoTela<BuscaListaBase> buscaLista{vaga(IdTela::buscaLista)};
    CampoTela<AtualizacaoBase> atualizacao{vaga(IdTela::atualizacao)};
    CampoTela<QuizPartidasBase> quizPartidas{vaga(IdTela::quizPartidas)};
    CampoTela<QuizTelaBase> quizTela{vaga(IdTela::quizTela)};
    CampoTela<CodigoTelaBase> codigoTela{vaga(IdTela::codigoTela)};
    CampoTela<ObjetivoTelaBase> objetivoTela{vaga(IdTela::objetivoTela)};
    CampoTela<MedalhaTelaBase> medalhaTela{vaga(IdTela::medalhaTela)};
    CampoTela<ProdutoTelaBase> produtoTela{vaga(IdTela::produtoTela)};
    CampoTela<VestuarioTelaBase> vestuarioTela{vaga(IdTela::vestuarioTela)};
    CampoTela<MochilaTelaBase> mochilaTela{vaga(IdTela::mochilaTela)};
    CampoTela<TecnologiaTelaBase> tecnologiaTela{vaga(IdTela::tecnologiaTela)};
    CampoTela<VideoTelaBase> videoTela{vaga(IdTela::videoTela)};
    CampoTela<TendenciaTelaBase> tendenciaTela{vaga(IdTela::tendenciaTela)};
    CampoTela<EnciclopediaTelaBase> enciclopediaTela{vaga(IdTela::enciclopediaTela)};
    CampoTela<PlanogramaConteudoTelaBase> planogramaConteudoTela{vaga(IdTela::planogramaConteudoTela)};
    CampoTela<PlanogramaExemplosTelaBase> planogramaExemplosTela{vaga(IdTela::planogramaExemplosTela)};
    CampoTela<PlanogramaTreineTelaBase> planogramaTreineTela{vaga(IdTela::planogramaTreineTela)};
    CampoTela<NoticiasListaBase> noticiasLista{vaga(IdTela::noticiasLista)};
    CampoTela<NoticiaTelaBase> noticiaTela{vaga(IdTela::noticiaTela)}; // the latest news page (also on `telas`)
    CampoTela<PatrocinadosListaBase> patrocinadosLista{vaga(IdTela::patrocinadosLista)};
    CampoTela<PatrocinadosTelaBase> patrocinadosTela{vaga(IdTela::patrocinadosTela)}; // never on `telas`
};
