#pragma once

#include "Componentes/ScrollVerticalGroup.h"
#include "plataforma/MolduraExtended.h"

#include <QList>
#include <QPointer>

class SlotBase;

// The screenshot walk's page for the scroll containers: a shoe list of 500 rows in ten
// groups, in a group container below a title strip, scrolled into the fourth group so
// that its header sticks to the top while the next one comes up from below. The page is
// the list's receiver: it shows only the rows within their margin of the window.
class GaleriaScroll : public MolduraExtended, public ControleLista {
    Q_OBJECT
public:
    static constexpr int TOTAL_LINHAS = 500;
    static constexpr int TOTAL_GRUPOS = 10;

    GaleriaScroll();
    ~GaleriaScroll() override;

    void updateStateLista() override;

    ScrollVerticalGroup *scroll() const { return m_scroll; }
    int linhasVisiveis() const;

private:
    QPointer<ScrollVerticalGroup> m_scroll;
    QPointer<MolduraExtended> m_holder;
    QList<SlotBase *> m_linhas;
    double m_alturaJanela = 0;
};
