/*
 * Frames a picture that a LeitorImagem loads on request, replacing the previous reader each time.
 */
#include "ui/TecnologiaThumb.h"

#include "plataforma/Tema.h"
#include "shell/Utilidades.h"

#include <QPen>

TecnologiaThumb::TecnologiaThumb()
{
    // The pen, 1 wide, straddles the outline: inset by half a unit, the stroke covers exactly 0 to
    // 136.
    m_fundo = adicionar(Forma::arredondado(0.5, 0.5, LADO - 1, LADO - 1, 10, Tema::BRANCO), QStringLiteral("_fundo"));
    m_fundo->setCaneta(QPen(Tema::CINZA_LINHA, 1));
}

void TecnologiaThumb::iniciar(const QString &caminho)
{
    // Before the test for an empty path, so that an empty path also takes away the earlier
    // picture.
    limpar();
    if (caminho.isEmpty())
        return;
    m_leitor = adicionar(new LeitorImagem(), QStringLiteral("imagem"));
    LeitorImagem *leitor = m_leitor;
    connect(leitor, &LeitorImagem::terminou, this, [leitor] {
        // Drawn once into a cache and reused while the grid scrolls.
        leitor->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    });
    leitor->lerImagem(Utilidades::obterCaminhoLocal(caminho), LADO, LADO, LeitorImagem::NONE);
}

void TecnologiaThumb::limpar()
{
    if (!m_leitor)
        return;
    LeitorImagem *leitor = m_leitor;
    // Cleared first, so leitor() does not hand out a reader being discarded.
    m_leitor = nullptr;
    LeitorImagem::descartar(leitor);
}
