/*
 * Builds a wheel of fading spokes with an optional caption and background, then turns the wheel by
 * elapsed time. The constructor measures the caption before placing anything, because the box's
 * width and height follow from it. Joining a scene starts a per-frame callback and leaving it
 * stops that callback, which turns the wheel as a whole and leaves the spokes untouched.
 */
#include "ui/Loading.h"

#include "plataforma/Animacao.h"
#include "plataforma/Tema.h"
#include "ui/ArteUi.h"

#include <cmath>

namespace {
constexpr double LADO_RODA = 72;
constexpr double MARGEM = 34;
constexpr double LARGURA_MINIMA = 220;
} // namespace

Loading::Loading(const QString &tituloJanela, bool isFundoVisible)
{
    const bool comTitulo = !tituloJanela.isEmpty();
    auto *fundo = adicionar(Forma::arredondado(0, 0, 1, 1, Tema::RAIO_CAIXA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *titulo = adicionar(new Texto(tituloJanela, Tema::fonte(Tema::TAMANHO_TEXTO - 2, true), Tema::AZUL_MARINHO),
                             QStringLiteral("_titulo"));
    ArteUi::semToque(titulo);

    // The wheel: twelve spokes fading round; it turns one spoke per step.
    m_roda = adicionar(new MolduraExtended(), QStringLiteral("_animacao"));
    const double c = LADO_RODA / 2;
    for (int i = 0; i < PASSOS; ++i) {
        QColor cor = Tema::AZUL_ACAO;
        // Opacity climbs from 0.15 at spoke 0 to 1.0 at spoke 11; dividing by PASSOS - 1 is what
        // makes the last one fully opaque.
        cor.setAlphaF(0.15 + 0.85 * double(i) / (PASSOS - 1));
        // Drawn above its own origin, from y -36 to -16.2, so that the rotation swings it round
        // the hub, which setPos then puts at (36, 36).
        auto *raio = Forma::arredondado(-4, -c, 8, c * 0.55, 4, cor, m_roda);
        raio->setRotation(360.0 * i / PASSOS);
        raio->setPos(c, c);
    }
    ArteUi::semToque(m_roda);

    const double larguraTitulo = comTitulo ? ArteUi::larguraNatural(titulo) : 0;
    const double w = comTitulo ? qMax(LARGURA_MINIMA, larguraTitulo + 2 * MARGEM) : LADO_RODA + 2 * MARGEM;
    m_roda->setPos((w - LADO_RODA) / 2, MARGEM);
    m_roda->setTransformOriginPoint(c, c);
    double h = MARGEM + LADO_RODA + MARGEM;
    if (comTitulo) {
        titulo->setPos((w - titulo->boundingRect().width()) / 2, MARGEM + LADO_RODA + 18);
        h = titulo->y() + titulo->boundingRect().height() + MARGEM - 6;
    }
    titulo->setVisible(comTitulo);
    ArteUi::redimensionar(fundo, w, h, Tema::RAIO_CAIXA);
    fundo->setVisible(isFundoVisible);
    if (!isFundoVisible) {
        // Without the box, what shows starts at the origin, so that owners centre it by
        // its size.
        QRectF r = m_roda->mapRectToParent(QRectF(0, 0, LADO_RODA, LADO_RODA));
        if (comTitulo)
            r = r.united(titulo->mapRectToParent(titulo->boundingRect()));
        // One shared offset keeps wheel and caption aligned. Without a caption w is 140, so the
        // wheel goes from (34, 34) to (0, 0).
        for (QGraphicsItem *i : {static_cast<QGraphicsItem *>(m_roda), static_cast<QGraphicsItem *>(titulo)})
            i->moveBy(-r.left(), -r.top());
    }
}

QVariant Loading::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    if (mudanca == ItemSceneHasChanged) {
        if (scene() && !m_animacao) {
            m_inicio = Animacao::agoraMs();
            m_animacao = Animacao::porQuadro(this, [this] { girar(); });
        } else if (!scene() && m_animacao) {
            Animacao::parar(m_animacao);
            m_animacao = nullptr;
        }
    }
    return MolduraExtended::itemChange(mudanca, valor);
}

void Loading::girar()
{
    // At 1000 ms, 1000 / 80 gives 12 and 12 % 12 gives step 0: a full turn takes 960 ms.
    const int passo = int(((Animacao::agoraMs() - m_inicio) / MS_POR_PASSO) % PASSOS);
    if (passo == m_passo)
        return;
    m_passo = passo;
    m_roda->setRotation(360.0 * passo / PASSOS);
}
