#pragma once

#include "Componentes/ScrollVertical.h"
#include "plataforma/MolduraExtended.h"

#include <QList>

#include <algorithm>

// The related rows' fold-out of an item page (shoe, apparel, backpack): the bar at `topo`
// opens (its chevron turned over, the rows built by `montar` on the first opening, laid
// from 10 under the bar's base, each overlapping the one before by 2) or closes; the page
// then scrolls the bar 200 below the window's top, unless the page ends sooner, never
// above the top.
template<class Linha, class Montar>
void dobrarRelacionados(QList<Linha *> &linhas, bool &isAberto, MolduraExtended *seta, double escalaSeta, double topo,
                        double base, ScrollVertical *scroll, double tamanhoLista, Montar montar)
{
    for (Linha *l : std::as_const(linhas)) {
        l->desativar();
        l->setVisible(false);
        l->setY(0);
    }
    if (isAberto) {
        seta->setScaleY(escalaSeta);
        isAberto = false;
    } else {
        seta->setScaleY(-escalaSeta);
        isAberto = true;
        if (linhas.isEmpty())
            montar();
        double y = base + 10;
        for (Linha *l : std::as_const(linhas)) {
            l->ativar();
            l->setY(y);
            y += l->altura() - 2;
            l->updateState(scroll ? scroll->getY() : 0, tamanhoLista);
        }
    }
    if (!scroll)
        return;
    scroll->travarLista();
    double posicao = topo - 200;
    const double conteudo = scroll->alturaConteudo();
    if (conteudo - posicao < tamanhoLista)
        posicao = conteudo - tamanhoLista;
    scroll->setarPosicao(std::max(0.0, posicao));
}
