/*
 * Holds at most one picture loader for a page and places its picture when the load ends. lerImagem
 * replaces the loader, and onTerminou positions it and passes the event on with page coordinates
 * and index added.
 */
#include "ui/ImagemSlider.h"

#include "shell/Main.h"

ImagemSlider::ImagemSlider(double alturaPagina, const QString &modo, int nivel)
    : altura(alturaPagina)
    , proporcao(modo)
    , meuNivel(nivel)
{
    // Fully transparent: it is there to take presses anywhere on the page.
    m_fundo = adicionar(Forma::retangulo(0, 0, Main::fullW, altura, Qt::transparent), QStringLiteral("_fundo"));
}

void ImagemSlider::lerImagem(const QString &caminho, std::optional<QRectF> caixa)
{
    removerImagem();
    bounds = caixa;
    m_leitor = adicionar(new LeitorImagem(), QStringLiteral("imagem"));
    connect(m_leitor, &LeitorImagem::terminou, this, &ImagemSlider::onTerminou);
    m_leitor->lerImagem(caminho, altura, altura, proporcao, bounds);
}

void ImagemSlider::removerImagem()
{
    if (!m_leitor)
        return;
    LeitorImagem *leitor = m_leitor;
    // Cleared before the loader is discarded, so onTerminou finds no loader from here on.
    m_leitor = nullptr;
    LeitorImagem::descartar(leitor);
}

void ImagemSlider::onTerminou(const LeitorImagemEvent &evento)
{
    if (!m_leitor)
        return;
    const double x = (Main::fullW - evento.width) / 2;
    // Without a box the picture starts at the page top. With a box at y = 100 that is 400 high, a
    // picture 300 high goes to 100 + 50 = 150.
    const double y = bounds ? bounds->y() + (bounds->height() - evento.height) / 2 : 0;
    m_leitor->setPos(x, y);

    LeitorImagemEvent relato = evento;
    relato.x = x;
    relato.y = y;
    relato.nivel = meuNivel;
    emit terminou(relato);
}
