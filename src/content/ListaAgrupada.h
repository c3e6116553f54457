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
// row's index; headers lie outside the rows and open nothing.
//
namespace ListaAgrupadaGrupos {
// Headers that can show nothing are hidden: those below the margin, and every passed
// header but the last, which stands stuck over them. `y` is the list's scroll offset.
inline void mostrarUteis(const QList<QPointer<SlotGrupo>> &grupos, double y, double tamanhoLista, double margem)
{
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
} // namespace ListaAgrupadaGrupos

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

    void aposCulling(double y) override
    {
        ListaAgrupadaGrupos::mostrarUteis(this->scroll()->grupos(), y, this->tamanhoLista, Linha::MARGEM);
    }

    void abrir(int indice) override
    {
        emit this->evento(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, indice));
    }

private:
    QList<SlotGrupo *> m_grupos; // made by montar, handed to the scroller once it exists
};
