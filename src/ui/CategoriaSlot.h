#pragma once

#include "ui/SlotBase.h"

// A one-line header row: the title `_titulo` on the full-width background `_fundo`, drawn
// from a cached bitmap. The pieces are made the first time the row is visible on a stage,
// so that a long list's headers far from the window cost little more than their object;
// in a list it is culled like the rows (shown exactly while -130 < y + yScroll <
// tamanhoLista + 130).
class CategoriaSlot : public SlotBase {
    Q_OBJECT
public:
    explicit CategoriaSlot(const QString &texto);

    static constexpr double ALTURA = 60;
    static constexpr double MARGEM = 130;

    void updateState(double yScroll, double tamanhoLista) override;
    QRectF limitesLinha() const override;

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    void montarPecas();

    QString m_texto;
    bool m_montado = false;
};
