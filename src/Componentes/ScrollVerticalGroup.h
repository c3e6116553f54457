#pragma once

#include "Componentes/ScrollVertical.h"

#include <QList>
#include <QPointer>

class SlotGrupo;

// The scroll container of grouped lists: the same container, with the group headers on a
// layer of their own above everything (clipped to the window). At every move each header
// goes to max(0, list y + its home y), so the header of the group at the top sticks to
// the top of the window and the next one slides over it. Presses on a header start no
// drag, since headers lie outside the list.
//
// The container takes the headers it is given: `limparGrupos` and `destroy` delete them.
class ScrollVerticalGroup : public ScrollVertical {
    Q_OBJECT
public:
    explicit ScrollVerticalGroup(double x = 0, double y = 0);
    ~ScrollVerticalGroup() override;

    void criar(double w, double h, QGraphicsObject *alvo, bool _impedirScroll = false,
               bool _monitorar = false, QGraphicsObject *movieControle = nullptr, bool isFast = false,
               double grupoAltura = 37.9);

    void addGrupo(SlotGrupo *grupo);
    void zerarGrupo();
    void limparGrupos();

    const QList<QPointer<SlotGrupo>> &grupos() const { return m_grupos; }
    double grupoAltura() const { return m_grupoAltura; }
    QGraphicsObject *camadaGrupos() const;

protected:
    double alturaExtra() const override { return m_grupoAltura; }
    void aposAtualizarBarra() override;
    void aoDestruir() override;

private:
    double m_grupoAltura = 37.9;
    QList<QPointer<SlotGrupo>> m_grupos;
    QPointer<QGraphicsObject> m_camada;
};
