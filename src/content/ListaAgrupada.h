#pragma once

#include "Componentes/ScrollVerticalGroup.h"
#include "content/ConteudoComum.h"
#include "content/ConteudoSlot.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "shell/Main.h"
#include "shell/TecnologiaListaEvent.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/SlotGrupo.h"

#include <QList>

#include <algorithm>
#include <QPointer>

// The engine of the grouped content lists (trends, videos): a grouped scroller at y 71.65
// over the rows of one catalogue vector, in its order, with a header tinted 0x072365
// wherever the group name changes from the previous record (names compared as stored, the
// header showing it upper-cased). Rows are "link" + index, built and cached once. Every
// `reiniciar` reports the list's area. A tap on a row pauses and hides the list and sends
// ABRIR_TECNOLOGIA with the row's index; headers lie outside the rows and open nothing.
//
// `Base` is the list's interface; `Linha` its row class.
template<class Base, class Linha>
class ListaAgrupada : public Base, public ControleLista {
public:
    static constexpr double Y_LISTA = 71.65;
    static constexpr QRgb COR_GRUPO = 0x072365;

    QList<Linha *> linhas;
    double tamanhoLista = 0;

    ~ListaAgrupada() override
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
        const double w = Main::fullW;
        tamanhoLista = Main::fullH - Y_LISTA;
        m_holder = new MolduraExtended();
        m_holder->setObjectName(QStringLiteral("_holder"));
        m_scroll = this->adicionar(new ScrollVerticalGroup(0, Y_LISTA), QStringLiteral("_scroll"));
        m_scroll->setPos(0, Y_LISTA);

        double acumulado = 0;
        QString atual = QStringLiteral("_");
        SlotGrupo *grupo = nullptr;
        QList<SlotGrupo *> grupos;
        const int n = total();
        for (int i = 0; i < n; ++i) {
            const QString nome = grupoDe(i);
            if (nome != atual) {
                atual = nome;
                grupo = new SlotGrupo(nome.toUpper(), acumulado, COR_GRUPO);
                grupos << grupo;
                acumulado += SlotGrupo::grupoHeight;
            }
            auto *linha = m_holder->adicionar(new Linha(), QStringLiteral("link%1").arg(i));
            linha->iniciar(i, grupo);
            linha->setY(acumulado);
            acumulado += linha->altura() - 2;
            linhas << linha;
        }
        m_over = ConteudoComum::criarDestaque(m_holder);
        // Filled before the container is made, so that its bar is sized to the whole list.
        m_scroll->criar(w, tamanhoLista, m_holder, true, true, this);
        for (SlotGrupo *g : std::as_const(grupos))
            m_scroll->addGrupo(g);
        // Every row starts hidden and out of the stage; culling brings back those near the
        // window. The spacer keeps the content's extent while rows are out.
        const double fim = linhas.isEmpty() ? 0 : linhas.last()->y() + linhas.last()->altura();
        m_holder->adicionar(Forma::retangulo(0, std::max(0.0, fim - 1), 1, 1, Qt::transparent), QStringLiteral("_fim"));
        for (Linha *l : std::as_const(linhas)) {
            l->setVisible(false);
            recolher(l);
        }
        updateStateLista();
        reiniciar();
    }

    void reiniciar() override
    {
        ObjetivosControle::verificar(area());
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
    // within the margin. Headers that can show nothing are hidden too: those below the
    // margin, and every passed header but the last, which stands stuck over them.
    void updateStateLista() override
    {
        if (!m_scroll)
            return;
        const double y = m_scroll->getY();
        const double margem = Linha::MARGEM;
        for (Linha *l : std::as_const(m_mostradas))
            l->updateState(y, tamanhoLista);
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
            (*it)->updateState(y, tamanhoLista);
            if ((*it)->isVisible() && !m_mostradas.contains(*it)) {
                (*it)->setParentItem(m_holder);
                m_mostradas << *it;
            } else if (!(*it)->isVisible() && !m_mostradas.contains(*it)) {
                recolher(*it);
            }
        }
        const auto &grupos = m_scroll->grupos();
        int preso = -1;
        for (int k = 0; k < grupos.size(); ++k)
            if (grupos[k] && grupos[k]->getYOrigial() + y <= 0)
                preso = k;
        for (int k = 0; k < grupos.size(); ++k) {
            if (!grupos[k])
                continue;
            const bool visivel = k >= preso && grupos[k]->getYOrigial() + y < tamanhoLista + margem;
            if (grupos[k]->isVisible() == visivel)
                continue;
            grupos[k]->setVisible(visivel);
            if (visivel)
                grupos[k]->setY(std::max(0.0, y + grupos[k]->getYOrigial()));
        }
    }

    ScrollVerticalGroup *scroll() const { return m_scroll; }
    MolduraExtended *holder() const { return m_holder; }
    Forma *over() const { return m_over; }

protected:
    virtual int total() const = 0;
    virtual QString grupoDe(int i) const = 0;
    virtual QString area() const = 0;

private:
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
            auto *linha = qobject_cast<Linha *>(ConteudoComum::filhoDe(e.alvo, m_holder));
            m_pressionada = linha;
            if (linha) {
                ConteudoComum::destacar(m_over, linha, Main::fullW, linha->altura());
            }
        });
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
            if (m_over)
                m_over->setVisible(false);
        });
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) { onSoltar(e); });
    }

    void desarmar()
    {
        if (Roteador *r = Roteador::atual())
            for (int id : std::as_const(m_ouvintes))
                r->remover(id);
        m_ouvintes.clear();
    }

    void onSoltar(EventoToque &e)
    {
        if (m_over)
            m_over->setVisible(false);
        auto *linha = qobject_cast<Linha *>(ConteudoComum::filhoDe(e.alvo, m_holder));
        // A release counts on the row that the same finger pressed.
        const bool mesma = linha && linha == m_pressionada;
        m_pressionada = nullptr;
        if (!mesma)
            return;
        const int indice = ConteudoComum::indiceDoNome(linha->objectName(), QStringLiteral("link"));
        if (indice < 0)
            return;
        pausar();
        this->setVisible(false);
        emit this->evento(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, indice));
    }

    QPointer<ScrollVerticalGroup> m_scroll;
    QPointer<MolduraExtended> m_holder;
    QPointer<Forma> m_over;
    QPointer<Linha> m_pressionada;
    QList<int> m_ouvintes;
    QList<Linha *> m_mostradas; // the rows culling last left visible
};
