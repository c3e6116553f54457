#pragma once

#include "Componentes/ScrollVertical.h"
#include "plataforma/Arte.h"
#include "plataforma/GrupoOuvintes.h"
#include "ui/ListaLinhas.h"
#include "shell/TelasContrato.h"

#include <QList>
#include <QPointer>

class Forma;
class TecnologiaSlot;
class Texto;
struct EventoToque;

// The technologies list: two tabs under the navigation bar (`_aba0` shoe technologies,
// `_aba1` apparel technologies, captions `_titulo0`/`_titulo1`) over one scroller whose
// content holds the rows of both tabs ("link" + index into App::tecnologias, "vest" +
// index into App::tecnologiasVestuario). Only the rows of the tab shown are stacked and
// culled; the others wait hidden at 0. A tap on a row pauses and hides the list and sends
// ABRIR_TECNOLOGIA or ABRIR_TECNOLOGIA_VESTUARIO with the row's index. The content is a
// `ListaLinhas`: a move culls only the rows near the window. It reports its
// area once, when it is built, by the tab it opens on.
class TecnologiaLista : public TecnologiaListaBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_ABAS = 71.65;
    static constexpr double ALTURA_ABA = 70;
    static constexpr QRgb COR_SELECIONADA = 0x072365;
    static constexpr QRgb COR_OUTRA = 0x999999;

    static inline QPointer<TecnologiaLista> _instance;

    TecnologiaLista();
    ~TecnologiaLista() override;

    QString setor;
    QList<TecnologiaSlot *> tecnologiasLista;
    double tamanhoLista = 0;

    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override;
    void updatePosicao() override;
    // Selects the tab of this sector (TecnologiaTelaBase::PRODUTO or VESTUARIO).
    void selecionarAba(const QString &setor_);

    ScrollVertical *scroll() const { return m_scroll; }
    MolduraExtended *holder() const { return m_holder; }
    QGraphicsObject *aba(int i) const { return i == 0 ? m_aba0 : m_aba1; }
    Texto *tituloAba(int i) const { return i == 0 ? m_titulo0 : m_titulo1; }
    Forma *over() const { return m_over; }

private:
    void onPressionar(EventoToque &e);
    void onSoltar(EventoToque &e);
    void armar();
    void desarmar();

    QPointer<ScrollVertical> m_scroll;
    QPointer<ListaLinhas> m_holder;
    Forma *m_aba0 = nullptr;
    Forma *m_aba1 = nullptr;
    Texto *m_titulo0 = nullptr;
    Texto *m_titulo1 = nullptr;
    QPointer<Forma> m_over;
    QPointer<TecnologiaSlot> m_pressionada;
    GrupoOuvintes m_ouvintes;
    GrupoOuvintes m_ouvintesAbas;
};
