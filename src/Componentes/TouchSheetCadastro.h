#pragma once

#include "Componentes/TouchSheet.h"

#include <QRectF>

#include <optional>

// The touch sheet of the profile-photo editor: it pans and pinches like TouchSheet, but
// the content must always cover the frame (the area that will be cropped). A move that
// would uncover the frame on any side is dropped whole, on both axes; a pinch step that
// would uncover it is undone.
//
// `bounds` is the frame in the sheet's coordinates, its four numbers read as edges:
// x the left edge, y the top edge, width the right edge and height the bottom edge
// (a frame from -r to r on both axes is QRectF(-r, -r, r, r)).
class TouchSheetCadastro : public TouchSheet {
    Q_OBJECT
public:
    TouchSheetCadastro(QGraphicsObject *contents = nullptr, double minScale = 1, double maxScale = 2,
                       std::optional<QRectF> bounds = std::nullopt);
    ~TouchSheetCadastro() override;

    double antigoX = 0, antigoY = 0;
    double antigoScaleX = 1, antigoScaleY = 1;
    const std::optional<QRectF> &bounds() const { return m_bounds; }

    // Whether the content, at this position and its present size, covers the frame
    // (all four tests strict).
    bool cobre(double x, double y) const;

protected:
    void moverConteudo(const QPointF &movimento) override;
    void escalarConteudo(double razao) override;

private:
    std::optional<QRectF> m_bounds;
};
