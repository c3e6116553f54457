#pragma once

#include "plataforma/Arte.h"
#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"
#include "plataforma/Roteador.h"
#include "shell/Main.h"
#include "ui/PecasLinhas.h"

#include <QList>
#include <QPointer>

#include <functional>

// The taps of a menu screen's rows (direct children of `holder` of type Linha): a press on
// a row puts the highlight `over` on it (`altura` tall), any move hides it, a release on the
// row that was pressed hands that row to `aoEscolher`. `armar` listens once until `desarmar`.
template<class Linha>
class ToquesLinhas {
public:
    void armar(QObject *contexto, MolduraExtended *holder, Forma *over, std::function<double(Linha *)> altura,
               std::function<void(Linha *)> aoEscolher)
    {
        Roteador *r = Roteador::atual();
        if (!r || !holder || !m_ouvintes.isEmpty())
            return;
        QPointer<MolduraExtended> h = holder;
        QPointer<Forma> o = over;
        m_ouvintes << r->ouvir(holder, Roteador::MOUSE_DOWN, contexto, [this, h, o, altura](EventoToque &e) {
            auto *linha = qobject_cast<Linha *>(PecasLinhas::filhoDe(e.alvo, h));
            m_pressionada = linha;
            if (linha)
                PecasLinhas::destacar(o, linha, Main::fullW, altura(linha));
        });
        m_ouvintes << r->ouvir(holder, Roteador::MOUSE_MOVE, contexto, [o](EventoToque &) {
            if (o)
                o->setVisible(false);
        });
        m_ouvintes << r->ouvir(holder, Roteador::MOUSE_UP, contexto, [this, h, o, aoEscolher](EventoToque &e) {
            if (o)
                o->setVisible(false);
            auto *linha = qobject_cast<Linha *>(PecasLinhas::filhoDe(e.alvo, h));
            const bool mesma = linha && linha == m_pressionada;
            m_pressionada = nullptr;
            if (mesma)
                aoEscolher(linha);
        });
    }

    void desarmar()
    {
        m_ouvintes.limpar();
    }

private:
    GrupoOuvintes m_ouvintes;
    QPointer<Linha> m_pressionada;
};
