#pragma once

#include "Componentes/ScrollVertical.h"
#include "content/ConteudoComum.h"
#include "plataforma/Arte.h"
#include "plataforma/GrupoOuvintes.h"
#include "plataforma/Roteador.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/ListaLinhas.h"
#include "ui/PecasLinhas.h"

#include <QList>
#include <QPointer>

#include <algorithm>

// The one-column content lists: a scroller of type `Scroll` at y 71.65 down to the
// screen's bottom over the holder `_holder`, a `ListaLinhas` whose rows ("link" + index,
// of class `Linha`, a SlotBase) the subclass builds once in `montar` in ascending y, with
// whatever else the content holds (headers that are rows too). Rows start hidden and make
// their pieces only when culling first brings them near the window; a move culls only
// the rows near the window, and a row whose record is inactive (its `isAtivo`) stays
// hidden. A spacer keeps the content's extent. A press highlights the pressed row (or
// what `alturaDestaque` accepts), any move hides the highlight, and a release on the row
// that the same finger pressed pauses and hides the list and calls `abrir` with the index
// in the row's name.
template<class Base, class Linha, class Scroll = ScrollVertical>
class ListaConteudo : public Base, public ControleLista {
public:
    static constexpr double Y_LISTA = 71.65;

    QList<Linha *> linhas;
    double tamanhoLista = 0;

    ~ListaConteudo() override
    {
        if (Roteador *r = Roteador::atual())
            r->removerContexto(this);
        if (m_scroll)
            m_scroll->destroy();
        delete m_holder.data();
    }

    void iniciar() override
    {
        tamanhoLista = Main::fullH - Y_LISTA;
        m_holder = new ListaLinhas();
        m_holder->setObjectName(QStringLiteral("_holder"));
        m_scroll = this->adicionar(new Scroll(0, Y_LISTA), QStringLiteral("_scroll"));
        m_scroll->setPos(0, Y_LISTA);
        montar();
        m_over = PecasLinhas::criarDestaque(m_holder);
        // The spacer keeps the content's extent while rows are out of the stage; it is in
        // before the container is made, so that its bar is sized to the whole list.
        const double fim = linhas.isEmpty() ? 0 : linhas.last()->y() + linhas.last()->altura();
        // It spans the whole list, top to end: the content's extent is its height.
        m_holder->estender(0, std::max(1.0, fim));
        m_scroll->criar(Main::fullW, tamanhoLista, m_holder, true, true, this);
        aposCriarScroll();
        updateStateLista();
        reiniciar();
    }

    void reiniciar() override
    {
        aoReiniciar();
        armar();
        if (m_scroll)
            m_scroll->iniciar();
    }

    void pausar() override
    {
        desarmar();
        if (m_scroll)
            m_scroll->pausar();
    }

    void limpar() override
    {
        desarmar();
        aoLimpar();
        // The rows go with their holder, below.
        linhas.clear();
        if (m_scroll) {
            m_scroll->destroy();
            delete m_scroll.data();
        }
        delete m_holder.data();
        Utilidades::limparMemoria();
    }

    void updateStateLista() override
    {
        if (!m_scroll || !m_holder)
            return;
        m_holder->atualizar(m_scroll->getY(), tamanhoLista);
        aposCulling();
    }

    Scroll *scroll() const { return m_scroll; }
    ListaLinhas *holder() const { return m_holder; }
    Forma *over() const { return m_over; }

protected:
    // Builds the rows through `tomarLinha` (and whatever else the content holds into
    // `holder()`), in ascending y.
    virtual void montar() = 0;
    // Hands row `linha`, named `nome`, to the holder (on the stage only while it shows)
    // and takes it into `linhas`.
    Linha *tomarLinha(Linha *linha, const QString &nome)
    {
        m_holder->tomar(linha, nome);
        linhas << linha;
        return linha;
    }
    virtual void aposCriarScroll() {}
    virtual void aposCulling() {}
    virtual void aoReiniciar() {}
    virtual void aoLimpar() {}
    // The height of the highlight over a pressed piece of the content, or 0 for none.
    virtual double alturaDestaque(QGraphicsObject *peca) const
    {
        auto *linha = qobject_cast<Linha *>(peca);
        return linha ? linha->altura() : 0;
    }
    // Sends the list's open event for record `indice` (the list is paused and hidden).
    virtual void abrir(int indice) = 0;

private:
    void armar()
    {
        Roteador *r = Roteador::atual();
        if (!r || !m_holder || !m_ouvintes.isEmpty())
            return;
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) {
            QGraphicsObject *peca = PecasLinhas::filhoDe(e.alvo, m_holder);
            m_pressionada = peca;
            const double altura = peca ? alturaDestaque(peca) : 0;
            if (altura > 0)
                PecasLinhas::destacar(m_over, peca, Main::fullW, altura);
        });
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
            if (m_over)
                m_over->setVisible(false);
        });
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) { onSoltar(e); });
    }

    void desarmar() { m_ouvintes.limpar(); }

    void onSoltar(EventoToque &e)
    {
        if (m_over)
            m_over->setVisible(false);
        QGraphicsObject *peca = PecasLinhas::filhoDe(e.alvo, m_holder);
        auto *linha = qobject_cast<Linha *>(peca);
        // A release counts on the row that the same finger pressed.
        const bool mesma = linha && peca == m_pressionada;
        m_pressionada = nullptr;
        if (!mesma)
            return;
        const int indice = ConteudoComum::indiceDoNome(linha->objectName(), QStringLiteral("link"));
        if (indice < 0)
            return;
        pausar();
        this->setVisible(false);
        abrir(indice);
    }

    QPointer<Scroll> m_scroll;
    QPointer<ListaLinhas> m_holder;
    QPointer<Forma> m_over;
    QPointer<QGraphicsObject> m_pressionada;
    GrupoOuvintes m_ouvintes;
};
