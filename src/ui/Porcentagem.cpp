/*
 * Draws a download bar as two rounded bars of the same size, a translucent track and a blue one
 * seen only through a clipping mask. Progress changes the mask's width alone, so the blue bar's
 * round end is uncovered, never squeezed.
 */
#include "ui/Porcentagem.h"

#include "plataforma/Exibicao.h"
#include "plataforma/Tema.h"

#include <cmath>

namespace {
void larguraDaMascara(Forma *mascara, double largura)
{
    QPainterPath c;
    c.addRect(0, 0, qMax(0.0, largura), Porcentagem::ALTURA);
    mascara->setCaminho(c);
}
} // namespace

Porcentagem::Porcentagem()
{
    QColor trilho = Tema::BRANCO;
    trilho.setAlphaF(0.7);
    Forma::arredondado(0, 0, LARGURA, ALTURA, ALTURA / 2, trilho, this);
    m_mascara = adicionar(new Forma(), QStringLiteral("_mascara"));
    m_mascara->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    Forma::arredondado(0, 0, LARGURA, ALTURA, ALTURA / 2, Tema::AZUL_ACAO, m_mascara);
    larguraDaMascara(m_mascara, 0);
}

double Porcentagem::larguraMascara() const { return Exibicao::largura(m_mascara); }

void Porcentagem::update(double bytesLoaded, double bytesTotal)
{
    const double fracao = bytesLoaded / bytesTotal;
    if (bytesTotal == 0 || !std::isfinite(fracao))
        return;
    // 500 of 1000 bytes gives 0.5 and a mask 26.5 units wide.
    larguraDaMascara(m_mascara, fracao * LARGURA);
}
