#pragma once

#include "Componentes/ScrollVerticalGroup.h"
#include "content/ConteudoComum.h"
#include "content/ConteudoSlot.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "shell/Main.h"
#include "shell/TecnologiaListaEvent.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/SlotGrupo.h"

#include <QList>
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
            linha->updateState(0, tamanhoLista);
            linhas << linha;
        }
        m_over = ConteudoComum::criarDestaque(m_holder);
        // Filled before the container is made, so that its bar is sized to the whole list.
        m_scroll->criar(w, tamanhoLista, m_holder, true, true, this);
        for (SlotGrupo *g : std::as_const(grupos))
            m_scroll->addGrupo(g);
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
        if (m_scroll) {
            m_scroll->destroy();
            delete m_scroll.data();
        }
        delete m_holder.data();
        Utilidades::limparMemoria();
    }

    void updateStateLista() override
    {
        if (!m_scroll)
            return;
        const double y = m_scroll->getY();
        for (Linha *l : std::as_const(linhas))
            l->updateState(y, tamanhoLista);
    }

    ScrollVerticalGroup *scroll() const { return m_scroll; }
    MolduraExtended *holder() const { return m_holder; }
    Forma *over() const { return m_over; }

protected:
    virtual int total() const = 0;
    virtual QString grupoDe(int i) const = 0;
    virtual QString area() const = 0;

private:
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
};
