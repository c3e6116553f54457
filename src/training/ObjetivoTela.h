#pragma once

#include "Componentes/ScrollVertical.h"
#include "plataforma/GrupoOuvintes.h"
#include "shell/TelasContrato.h"
#include "Componentes/ScrollVerticalGroup.h"
#include "ui/Loading.h"
#include "training/Objetivo.h"
#include "training/ObjetivosControle.h"
#include "training/ThumbObjetivo.h"
#include "ui/SlotBase.h"
#include "ui/SlotGrupo.h"

#include <QList>
#include <QPointer>

class Forma;
class Loading;
class ScrollVerticalGroup;
class Texto;
struct EventoToque;

// A row of the objectives screen: `_fundo`, `_titulo` (the title), `_subtitulo` (the
// text), `_preco` ("<pontos>pts") and the badge at the right.
class ObjetivoSlot : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 120;

    ObjetivoSlot();
    ~ObjetivoSlot() override;

    Objetivo objetivo;
    QPointer<SlotGrupo> grupoSlot;
    bool isConcluido = false;

    void iniciarSlot(const Objetivo &obj, SlotGrupo *grupo);
    void lerImagem();
    void updateState(double yScroll, double tamanhoLista) override;
    void limpar() override;

    double altura() const { return ALTURA; }
    ThumbObjetivo *badge() const { return m_badge; }
    Texto *titulo() const { return m_titulo; }
    Texto *subtitulo() const { return m_subtitulo; }
    Texto *preco() const { return m_preco; }

private:
    Forma *m_fundo;
    Texto *m_titulo;
    Texto *m_subtitulo;
    Texto *m_preco;
    ThumbObjetivo *m_badge;
};

// The objectives screen: asks the engine for a fetch ("Atualizando Objetivos ..."), then
// lists the open objectives under "ATIVOS" and the concluded under "CONCLUÍDOS". A tap on
// an open row opens the place that completes it. Offline it shows the cache with a notice,
// or, without one, a message and a reload button.
class ObjetivoTela : public ObjetivoTelaBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_LISTA = 72.35;
    static inline const QString ATUALIZANDO = QStringLiteral("Atualizando Objetivos ...");
    static inline const QString AVISO_OFFLINE = QStringLiteral("Pode haver mais objetivos\nConecte-se para verificar!");
    static inline const QString SEM_CONEXAO =
        QStringLiteral("Para visualizar os objetivos é necessário uma conexão com a Internet");

    ObjetivoTela();
    ~ObjetivoTela() override;

    QList<ObjetivoSlot *> objetivosLista;

    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    bool isPopupAberta() const { return false; }
    void removerPopup() {}
    void updateStateLista() override;

    void onReload();
    void onResultado(ObjetivosControle::Resultado r);

    Loading *loading() const { return m_loading; }
    Texto *mensagem() const { return m_mensagem; }
    MolduraExtended *reload() const { return m_reload; }
    ScrollVerticalGroup *scroll() const { return m_scroll; }
    MolduraExtended *holder() const { return m_holder; }
    Forma *over() const { return m_over; }

private:
    void colocarLoading();
    void removerLoading();
    void mostrarLista();
    void construirLinhas();
    void armar();
    void desarmar();
    ObjetivoSlot *linhaDe(const EventoToque &e) const;

    Forma *m_fundoBranco;
    Texto *m_mensagem;
    MolduraExtended *m_reload;
    QPointer<Forma> m_over;
    QPointer<Loading> m_loading;
    QPointer<ScrollVerticalGroup> m_scroll;
    QPointer<MolduraExtended> m_holder;
    GrupoOuvintes m_ouvintes;
    int m_idReload = 0;
    QPointer<ObjetivoSlot> m_pressionada;
    double m_tamanhoLista = 0;
};
