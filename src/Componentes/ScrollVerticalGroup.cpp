/*
 * Keeps the group headers on a clipped layer above the list and works out each place afresh from
 * the list's y plus the header's home y. The base class drives it: a bar update ends in
 * `aposAtualizarBarra`, which places the headers. `mostrarUteis` picks the run worth showing by
 * binary search and stores it in `m_uteis`, which later updates walk instead of the whole list.
 * Changes to the headers set `m_uteisSujo`, because those stored indexes can no longer be relied
 * on.
 */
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
    // The layer doubles as the mark of a finished set-up, so a second call changes nothing, not
    // even the header height.
    if (m_camada || isDestruido())
        return;
    // Set before the base runs, because `alturaExtra()` hands this value to the content height.
    m_grupoAltura = grupoAltura;
    ScrollVertical::criar(w, h, alvo, _impedirScroll, _monitorar, movieControle, fast);

    // Above the list, the mask and the bar, clipped by its own copy of the window.
    auto *camada = adicionar(Forma::retangulo(0, 0, w, h, Qt::transparent), QStringLiteral("camadaGrupos"));
    camada->setPincel(Qt::NoBrush);
    camada->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    Roteador::setMouseEnabled(camada, false); // between headers, presses reach the list
    m_camada = camada;
    // Headers added before the layer existed are adopted here; later ones get their parent in
    // `addGrupo`.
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
    m_uteisSujo = true;
    grupo->setY(grupo->getYOrigial());
    if (m_camada)
        grupo->setParentItem(m_camada);
}

void ScrollVerticalGroup::zerarGrupo()
{
    m_uteisSujo = true;
    for (const QPointer<SlotGrupo> &g : std::as_const(m_grupos)) {
        if (!g)
            continue;
        g->setVisible(false);
        g->setY(0);
    }
}

void ScrollVerticalGroup::limparGrupos()
{
    // The member is emptied first, and `m_uteis` with it, since its indexes point into the old
    // list.
    const auto grupos = std::exchange(m_grupos, {});
    m_uteisSujo = true;
    m_uteis.clear();
    for (const QPointer<SlotGrupo> &g : grupos) {
        if (!g)
            continue;
        Exibicao::desanexar(g);
        g->deleteLater(); // rows may still hold a (guarded) reference until then
    }
}

void ScrollVerticalGroup::mostrar(int k, bool visivel)
{
    SlotGrupo *g = m_grupos[k];
    if (!g || g->isVisible() == visivel)
        return;
    g->setVisible(visivel);
    if (visivel)
        g->setY(std::max(0.0, getY() + g->getYOrigial()));
}

void ScrollVerticalGroup::mostrarUteis(double tamanhoLista, double margem)
{
    m_cullando = true;
    const double y = getY();
    // The headers by home y: [preso, fim) may show; preso is the last one passed (or the
    // first header when none is).
    auto ate = [this](int de, auto &&condicao) {
        return int(std::partition_point(m_grupos.begin() + de, m_grupos.end(),
                                        [&](const QPointer<SlotGrupo> &g) { return !g || condicao(g->getYOrigial()); })
                   - m_grupos.begin());
    };
    // With homes 0, 300 and 700 and y = -350, two headers are passed, so `preso` is 1. With y = 10
    // none is, and max() turns -1 into 0.
    const int preso = std::max(0, ate(0, [y](double casa) { return casa + y <= 0; }) - 1);
    const int fim = ate(preso, [&](double casa) { return casa + y < tamanhoLista + margem; });
    if (m_uteisSujo) {
        m_uteisSujo = false;
        for (int k = 0; k < m_grupos.size(); ++k)
            mostrar(k, k >= preso && k < fim);
    } else {
        // Both loops touch only the old run and the new one; `mostrar` returns at once for a
        // header already in the right state.
        for (int k : std::as_const(m_uteis))
            if (k < preso || k >= fim)
                mostrar(k, false);
        for (int k = preso; k < fim; ++k)
            mostrar(k, true);
    }
    m_uteis.clear();
    for (int k = preso; k < fim; ++k)
        if (m_grupos[k] && m_grupos[k]->isVisible())
            m_uteis.push_back(k);
}

void ScrollVerticalGroup::aposAtualizarBarra()
{
    const double ly = getY();
    if (m_cullando && !m_uteisSujo) {
        for (int k : std::as_const(m_uteis))
            if (SlotGrupo *g = m_grupos[k])
                g->setY(std::max(0.0, ly + g->getYOrigial()));
        return;
    }
    for (const QPointer<SlotGrupo> &g : std::as_const(m_grupos)) {
        if (g)
            g->setY(std::max(0.0, ly + g->getYOrigial()));
    }
}

void ScrollVerticalGroup::aoDestruir()
{
    // Must come before the layer's deletion, which would delete headers still parented to it at
    // once instead of through deleteLater.
    limparGrupos();
    delete m_camada.data();
}
