#pragma once

#include "Componentes/ScrollVertical.h"
#include "content/ConteudoComum.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/GrupoOuvintes.h"
#include "plataforma/Roteador.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/PecasLinhas.h"

#include <QList>
#include <QPointer>

#include <algorithm>

// The engine of the one-column content lists: a scroller of type `Scroll` at y 71.65 down
// to the screen's bottom over the holder `_holder`, whose rows ("link" + index, of class
// `Linha`) the subclass builds once in `montar` in ascending y. Rows start out of the
// stage; culling visits only the rows near the window, brings in those it shows, and a
// row it hides leaves the stage again; a spacer keeps the content's extent. A press
// highlights the pressed row (or what `alturaDestaque` accepts), any move hides the
// highlight, and a release on the row that the same finger pressed pauses and
// hides the list and calls `abrir` with the index in the row's name.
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
        for (Linha *l : std::as_const(linhas))
            if (!l->parentItem())
                delete l;
        if (m_scroll)
            m_scroll->destroy();
        delete m_holder.data();
    }

    void iniciar() override
    {
        tamanhoLista = Main::fullH - Y_LISTA;
        m_holder = new MolduraExtended();
        m_holder->setObjectName(QStringLiteral("_holder"));
        m_scroll = this->adicionar(new Scroll(0, Y_LISTA), QStringLiteral("_scroll"));
        m_scroll->setPos(0, Y_LISTA);
        montar();
        m_over = PecasLinhas::criarDestaque(m_holder);
        // The spacer keeps the content's extent while rows are out of the stage; it is in
        // before the container is made, so that its bar is sized to the whole list.
        const double fim = linhas.isEmpty() ? 0 : linhas.last()->y() + linhas.last()->altura();
        // It spans the whole list, top to end: the content's extent is its height.
        Forma *fimLista = m_holder->adicionar(Forma::retangulo(0, 0, 1, std::max(1.0, fim), Qt::transparent), QStringLiteral("_fim"));
        Roteador::setMouseEnabled(fimLista, false);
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
        qDeleteAll(linhas);
        linhas.clear();
        m_mostradas.clear();
        if (m_scroll) {
            m_scroll->destroy();
            delete m_scroll.data();
        }
        delete m_holder.data();
        Utilidades::limparMemoria();
    }

    // Culls the rows by updateState, visiting only those near the window: rows stand in
    // ascending y, so the ones to test are the rows shown before and the run that now lies
    // within the margin. A row whose record is inactive stays hidden.
    void updateStateLista() override
    {
        if (!m_scroll)
            return;
        const double y = m_scroll->getY();
        const double margem = Linha::MARGEM;
        for (Linha *l : std::as_const(m_mostradas))
            cullar(l, y);
        m_mostradas.erase(std::remove_if(m_mostradas.begin(), m_mostradas.end(),
                                         [this](Linha *l) {
                                             if (l->isVisible())
                                                 return false;
                                             recolher(l);
                                             return true;
                                         }),
                          m_mostradas.end());
        auto inicio = std::lower_bound(linhas.begin(), linhas.end(), -margem - y,
                                       [](const Linha *l, double topo) { return l->y() <= topo; });
        for (auto it = inicio; it != linhas.end() && (*it)->y() + y < tamanhoLista + margem; ++it) {
            cullar(*it, y);
            if ((*it)->isVisible() && !m_mostradas.contains(*it)) {
                (*it)->setParentItem(m_holder);
                m_mostradas << *it;
            } else if (!(*it)->isVisible() && !m_mostradas.contains(*it)) {
                recolher(*it);
            }
        }
        aposCulling(y);
    }

    Scroll *scroll() const { return m_scroll; }
    MolduraExtended *holder() const { return m_holder; }
    Forma *over() const { return m_over; }

protected:
    // Builds the rows through `tomarLinha` (and whatever else the content holds into
    // `holder()`), in ascending y.
    virtual void montar() = 0;
    // Takes row `linha`, named `nome`, into `linhas`: hidden and out of the stage until
    // culling first brings it near the window, so that a row costs nothing on the stage
    // before then.
    Linha *tomarLinha(Linha *linha, const QString &nome)
    {
        linha->setObjectName(nome);
        linha->setVisible(false);
        linhas << linha;
        return linha;
    }
    virtual void aposCriarScroll() {}
    virtual void aposCulling(double yScroll) { Q_UNUSED(yScroll); }
    virtual void aoReiniciar() {}
    virtual void aoLimpar() {}
    // Whether the record of row `i` may show.
    virtual bool isAtivo(int i) const { Q_UNUSED(i); return true; }
    // The height of the highlight over a pressed piece of the content, or 0 for none.
    virtual double alturaDestaque(QGraphicsObject *peca) const
    {
        auto *linha = qobject_cast<Linha *>(peca);
        return linha ? linha->altura() : 0;
    }
    // Sends the list's open event for record `indice` (the list is paused and hidden).
    virtual void abrir(int indice) = 0;

private:
    void cullar(Linha *l, double y)
    {
        if (isAtivo(int(l->id)))
            l->updateState(y, tamanhoLista);
        else if (l->isVisible())
            l->setVisible(false);
    }

    // A hidden row leaves the stage, so that moving, painting and hit tests do not visit it.
    void recolher(Linha *l)
    {
        if (l->parentItem())
            Exibicao::desanexar(l);
    }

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
    QPointer<MolduraExtended> m_holder;
    QPointer<Forma> m_over;
    QPointer<QGraphicsObject> m_pressionada;
    GrupoOuvintes m_ouvintes;
    QList<Linha *> m_mostradas; // the rows culling last left visible
};
