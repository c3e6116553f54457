/*
 * Keeps the content over the frame by sending both gestures through one coverage test. A pan is
 * tested before the content moves, while a pinch is applied first and rolled back if it fails.
 * Without content or bounds, both handlers return early.
 */
#include "Componentes/TouchSheetCadastro.h"

#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"

TouchSheetCadastro::TouchSheetCadastro(QGraphicsObject *contents, double minS, double maxS,
                                       std::optional<QRectF> bounds)
    : TouchSheet(contents, minS, maxS)
    , m_bounds(bounds)
{
    if (!contents || !bounds) {
        qCWarning(logUi) << "TouchSheetCadastro sem conteúdo ou sem moldura: nada se move";
        return;
    }
    antigoX = contents->x();
    antigoY = contents->y();
    antigoScaleX = Exibicao::escalaX(contents);
    antigoScaleY = Exibicao::escalaY(contents);
}

TouchSheetCadastro::~TouchSheetCadastro() = default;

bool TouchSheetCadastro::cobre(double x, double y) const
{
    if (!m_contents || !m_bounds)
        return false;
    const double esquerda = m_bounds->x();
    const double topo = m_bounds->y();
    const double direita = m_bounds->width();
    const double baixo = m_bounds->height();
    const double w = Exibicao::largura(m_contents);
    const double h = Exibicao::altura(m_contents);
    // With a frame from -100 to 100 and content 230 wide, x = -115 passes (right edge at 115), but
    // x = -100 fails because touching the edge is not covering it.
    return x < esquerda && x + w > direita && y < topo && y + h > baixo;
}

void TouchSheetCadastro::moverConteudo(const QPointF &movimento)
{
    if (!m_contents || !m_bounds)
        return;
    const double px = antigoX + movimento.x();
    const double py = antigoY + movimento.y();
    if (cobre(px, py)) {
        m_contents->setPos(m_contents->pos() + movimento);
        antigoX = px;
        antigoY = py;
    } else {
        antigoX = m_contents->x();
        antigoY = m_contents->y();
    }
}

void TouchSheetCadastro::escalarConteudo(double razao)
{
    if (!m_contents || !m_bounds)
        return;
    // Saved just before scaling, as these are the values the rollback restores; cobre measures the
    // present size, so it must run after the scale changes.
    antigoScaleX = Exibicao::escalaX(m_contents);
    antigoScaleY = Exibicao::escalaY(m_contents);
    multiplicarEscala(razao);
    if (!cobre(m_contents->x(), m_contents->y()))
        Exibicao::definirEscala(m_contents, antigoScaleX, antigoScaleY);
}
