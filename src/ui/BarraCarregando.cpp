#include "ui/BarraCarregando.h"

#include "plataforma/Exibicao.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"

BarraCarregando::BarraCarregando()
    : m_largura(Main::fullW * 0.75)
{
    m_texto = new Texto(QStringLiteral("0%"), Tema::fonte(Tema::TAMANHO_TEXTO - 2, true), Tema::AZUL_MARINHO);
    const double yBarra = m_texto->boundingRect().height() + 6;
    m_fundo = adicionar(Forma::retangulo(0, yBarra, m_largura, ALTURA_BARRA, Tema::AZUL_SUAVE), QStringLiteral("_fundo"));
    m_barra = adicionar(Forma::retangulo(0, 0, m_largura, ALTURA_BARRA, Tema::AZUL_ACAO), QStringLiteral("_barra"));
    m_barra->setY(yBarra); // scaled from its left edge
    m_borda = adicionar(new Forma(), QStringLiteral("_borda"));
    QPainterPath borda;
    borda.addRect(0, yBarra, m_largura, ALTURA_BARRA);
    m_borda->setCaminho(borda);
    m_borda->setCaneta(QPen(Tema::AZUL_MARINHO, 2));
    adicionar(m_texto, QStringLiteral("_texto"));
    ArteUi::semToque(m_texto);
    escrever(QStringLiteral("0%"));
}

double BarraCarregando::fracao() const
{
    return m_largura > 0 ? Exibicao::largura(m_barra) / m_largura : 0;
}

void BarraCarregando::escrever(const QString &texto)
{
    // A long run repeats each percentage many times; laying the same text out again
    // would cost the screen's thread for nothing.
    if (texto != m_texto->text())
        m_texto->setText(texto);
    m_texto->setX(m_largura - m_texto->boundingRect().width());
}

void BarraCarregando::zerar()
{
    Exibicao::definirEscala(m_barra, 0, 1);
    escrever(QStringLiteral("0%"));
}

void BarraCarregando::update(int corrente, int total)
{
    if (total == 0)
        return;
    // Whole-number arithmetic: (28 + 1) / 100 * 100 in floating point is 28.999..., which
    // would read 28%. The product is taken in 64 bits, since byte counts reach this bar.
    const qint64 passo = qint64(corrente) + 1;
    const qint64 porcento = passo * 100 / total;
    Exibicao::definirEscala(m_barra, double(passo) / double(total), 1);
    escrever(QString::number(porcento) + QLatin1Char('%'));
}
