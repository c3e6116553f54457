#pragma once

#include "Componentes/ScrollVertical.h"

#include <QList>
#include <QPointer>

#include <vector>

class SlotGrupo;

// The scroll container of grouped lists: the same container, with the group headers on a
// layer of their own above everything (clipped to the window). At every move each header
// goes to max(0, list y + its home y), so the header of the group at the top sticks to
// the top of the window and the next one slides over it. Presses on a header start no
// drag, since headers lie outside the list.
//
// The container takes the headers it is given: `limparGrupos` and `destroy` delete them.
//
// A long grouped list hides the headers that can show nothing with `mostrarUteis`: from
// then on a move visits only the headers it left on show (and the run that comes near the
// window), not every header, and only those follow the list; a hidden header gets its
// place when it is shown again.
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

    // Hides the headers that can show nothing at the list's present offset: those whose
    // home y lies at or below `tamanhoLista + margem` from the window's top, and every
    // header passed (home y at or above the top) but the last, which stands stuck over
    // them; the others show, at their place. Headers must have been added in ascending
    // home y. The first call after headers were added, cleared or zeroed goes over all.
    void mostrarUteis(double tamanhoLista, double margem);
    QGraphicsObject *camadaGrupos() const;

protected:
    double alturaExtra() const override { return m_grupoAltura; }
    void aposAtualizarBarra() override;
    void aoDestruir() override;

private:
    void mostrar(int k, bool visivel);

    double m_grupoAltura = 37.9;
    QList<QPointer<SlotGrupo>> m_grupos;
    // Once `mostrarUteis` is in use, the headers it left on show (indexes into m_grupos);
    // m_uteisSujo while a change of the headers asks for a visit of all.
    bool m_cullando = false;
    bool m_uteisSujo = true;
    std::vector<int> m_uteis;
    QPointer<QGraphicsObject> m_camada;
};
