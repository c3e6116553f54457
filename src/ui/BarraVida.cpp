/*
 * Shows progress by widening a clip over a bar of full size, so the bar's rounded left end is
 * never stretched. `setTamanho` empties the clip, so `setPorcentagem` has to follow it.
 */
#include "ui/BarraVida.h"

#include "plataforma/Exibicao.h"
#include "plataforma/Tema.h"
#include "ui/ArteUi.h"

BarraVida::BarraVida()
{
    m_fundo = adicionar(Forma::arredondado(0, 0, m_largura, ALTURA, ALTURA / 2, Tema::CINZA_LINHA), QStringLiteral("_fundo"));
    m_mascara = adicionar(new Forma(), QStringLiteral("_mascara"));
    m_mascara->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    m_barra = Forma::arredondado(0, 0, m_largura, ALTURA, ALTURA / 2, Tema::SUCESSO, m_mascara);
    m_barra->setObjectName(QStringLiteral("_barra"));
    mascarar(0);
}

double BarraVida::larguraMascara() const { return Exibicao::largura(m_mascara); }

void BarraVida::mascarar(double largura)
{
    QPainterPath c;
    c.addRect(0, 0, qMax(0.0, largura), ALTURA);
    m_mascara->setCaminho(c);
}

void BarraVida::setTamanho(double largura)
{
    m_largura = largura;
    ArteUi::redimensionar(m_fundo, largura, ALTURA, ALTURA / 2);
    ArteUi::redimensionar(m_barra, largura, ALTURA, ALTURA / 2);
    mascarar(0);
}

void BarraVida::setPorcentagem(double porcentagem)
{
    // On a background 300 wide, 40 opens the mask to 120; a negative value ends as an empty mask.
    mascarar(Exibicao::largura(m_fundo) * porcentagem / 100);
}
