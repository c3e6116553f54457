/*
 * Builds an option row completely in its constructor: the label is wrapped to the given width
 * first, and its height then sets that of the background and hit area.
 */
#include "ui/BotaoOpcoes.h"

#include "plataforma/Tema.h"
#include "ui/ArteUi.h"

BotaoOpcoes::BotaoOpcoes(const QString &_titulo, double largura)
{
    auto *fundo = adicionar(Forma::retangulo(0, 0, largura, 1, Tema::AZUL_SUAVE), QStringLiteral("_fundo"));
    auto *linha = Forma::retangulo(0, 0, largura, 1.5, Tema::CINZA_LINHA, this);
    m_titulo = adicionar(new Texto(_titulo, Tema::fonte(Tema::TAMANHO_BOTAO, true), Tema::AZUL_ACAO),
                         QStringLiteral("_titulo"));
    m_titulo->setLarguraTexto(largura - 20);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    m_titulo->setPos(10, MARGEM);
    ArteUi::semToque(m_titulo);
    // A label 30 high gives a row of 30 + 2 * 18 = 66.
    const double altura = m_titulo->boundingRect().height() + 2 * MARGEM;
    ArteUi::redimensionar(fundo, largura, altura);
    Q_UNUSED(linha);
    auto *botao = adicionar(Forma::retangulo(0, 0, largura, altura, Qt::transparent), QStringLiteral("_botao"));
    Q_UNUSED(botao);
}
