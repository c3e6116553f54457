#include "Componentes/ScrollVerticalGroup.h"

#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "ui/SlotGrupo.h"

#include <algorithm>
#include <utility>

ScrollVerticalGroup::ScrollVerticalGroup(double x, double y)
    : ScrollVertical(x, y)
{
}

ScrollVerticalGroup::~ScrollVerticalGroup() = default;

void ScrollVerticalGroup::criar(double w, double h, QGraphicsObject *alvo, bool _impedirScroll,
                                bool _monitorar, QGraphicsObject *movieControle, bool fast, double grupoAltura)
{
    if (m_camada || isDestruido())
        return;
    m_grupoAltura = grupoAltura;
    ScrollVertical::criar(w, h, alvo, _impedirScroll, _monitorar, movieControle, fast);

    // Above the list, the mask and the bar, clipped by its own copy of the window.
    auto *camada = adicionar(Forma::retangulo(0, 0, w, h, Qt::transparent), QStringLiteral("camadaGrupos"));
    camada->setPincel(Qt::NoBrush);
    camada->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    Roteador::setMouseEnabled(camada, false); // between headers, presses reach the list
    m_camada = camada;
    for (const QPointer<SlotGrupo> &g : std::as_const(m_grupos)) {
        if (g)
            g->setParentItem(camada);
    }
}

QGraphicsObject *ScrollVerticalGroup::camadaGrupos() const { return m_camada; }

void ScrollVerticalGroup::addGrupo(SlotGrupo *grupo)
{
    if (!grupo || isDestruido())
        return;
    m_grupos.append(grupo);
    grupo->setY(grupo->getYOrigial());
    if (m_camada)
        grupo->setParentItem(m_camada);
}

void ScrollVerticalGroup::zerarGrupo()
{
    for (const QPointer<SlotGrupo> &g : std::as_const(m_grupos)) {
        if (!g)
            continue;
        g->setVisible(false);
        g->setY(0);
    }
}

void ScrollVerticalGroup::limparGrupos()
{
    const auto grupos = std::exchange(m_grupos, {});
    for (const QPointer<SlotGrupo> &g : grupos) {
        if (!g)
            continue;
        Exibicao::desanexar(g);
        g->deleteLater(); // rows may still hold a (guarded) reference until then
    }
}

void ScrollVerticalGroup::aposAtualizarBarra()
{
    const double ly = getY();
    for (const QPointer<SlotGrupo> &g : std::as_const(m_grupos)) {
        if (g)
            g->setY(std::max(0.0, ly + g->getYOrigial()));
    }
}

void ScrollVerticalGroup::aoDestruir()
{
    limparGrupos();
    delete m_camada.data();
}
