#pragma once

#include "plataforma/MolduraExtended.h"

#include <QColor>
#include <QPointer>

class Forma;
class Texto;

// The coloured header row of grouped lists: a background `_fundo` tinted to the group's
// colour and the title `_titulo`. Its home y (`yOriginal`, inherited) is its place in the
// unscrolled list; the group container keeps it stuck to the top of its window once that
// place has scrolled above it. The pieces are made the first time it is shown on a stage
// (a list of many groups may add them hidden, so that the ones never shown cost nothing);
// once on the screen it takes the full usable width.
class SlotGrupo : public MolduraExtended {
    Q_OBJECT
public:
    // The vertical space a list leaves for each header when it stacks its rows.
    static constexpr int grupoHeight = 36;

    SlotGrupo(const QString &tituloText, double yOriginal, QRgb cor);
    ~SlotGrupo() override;

    double getYOrigial() const { return yOriginal; }
    void setYOrigial(double y) { yOriginal = y; }

    QString titulo() const { return m_tituloText; }

    QPointer<Forma> fundo;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void montarPecas();
    void esticar(double largura);

    QString m_tituloText;
    QRgb m_cor;
    QPointer<Texto> m_titulo;
};
