#pragma once

#include "Componentes/ScrollVerticalGroup.h"
#include "content/ConteudoSlot.h"
#include "content/ListaConteudo.h"
#include "shell/TecnologiaListaEvent.h"
#include "training/ObjetivosControle.h"
#include "ui/SlotGrupo.h"

// The grouped content lists (trends, videos) on the list engine: a grouped scroller over
// the rows of one catalogue vector, in its order, with a header tinted 0x072365 wherever
// the group name changes from the previous record (names compared as stored, the header
// showing it upper-cased). Rows are "link" + index, built and cached once. Every
// `reiniciar` reports the list's area. A tap on a row sends ABRIR_TECNOLOGIA with the
// row's index; headers lie outside the rows and open nothing. Headers that can show
// nothing are hidden (see ScrollVerticalGroup::mostrarUteis), so that a move visits only
// the headers near the window.
//
// `Base` is the list's interface; `Linha` its row class.
template<class Base, class Linha>
class ListaAgrupada : public ListaConteudo<Base, Linha, ScrollVerticalGroup> {
public:
    static constexpr QRgb COR_GRUPO = 0x072365;

protected:
    virtual int total() const = 0;
    virtual QString grupoDe(int i) const = 0;
    virtual QString area() const = 0;

    void montar() override
    {
        double acumulado = 0;
        QString atual = QStringLiteral("_");
        SlotGrupo *grupo = nullptr;
        const int n = total();
        for (int i = 0; i < n; ++i) {
            const QString nome = grupoDe(i);
            if (nome != atual) {
                atual = nome;
                grupo = new SlotGrupo(nome.toUpper(), acumulado, COR_GRUPO);
                grupo->setVisible(false); // culling shows the ones near the window
                m_grupos << grupo;
                acumulado += SlotGrupo::grupoHeight;
            }
            auto *linha = this->tomarLinha(new Linha(), QStringLiteral("link%1").arg(i));
            linha->iniciar(i, grupo);
            linha->setY(acumulado);
            acumulado += linha->altura() - 2;
        }
    }

    void aposCriarScroll() override
    {
        for (SlotGrupo *g : std::as_const(m_grupos))
            this->scroll()->addGrupo(g);
        m_grupos.clear();
    }

    void aoReiniciar() override { ObjetivosControle::verificar(area()); }

    void aposCulling() override { this->scroll()->mostrarUteis(this->tamanhoLista, Linha::MARGEM); }

    void abrir(int indice) override
    {
        emit this->evento(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, indice));
    }

private:
    QList<SlotGrupo *> m_grupos; // made by montar, handed to the scroller once it exists
};
