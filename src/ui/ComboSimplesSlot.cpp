/*
 * Fills and culls a one-line pick-list row. Text reaches it either through iniciar, which builds
 * and lays out at once, or through adiar, which leaves it in m_texto until updateState finds the
 * row in the window and calls iniciar itself. A null m_titulo is what marks a row as not yet
 * built.
 */
#include "ui/ComboSimplesSlot.h"

#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"

#include <cmath>

ComboSimplesSlot::ComboSimplesSlot(double _xOriginal, double _yOriginal)
    : SlotBase(_xOriginal, _yOriginal)
{
}

void ComboSimplesSlot::iniciar(const QString &texto)
{
    m_texto = texto;
    const double w = Main::fullW;
    // The pieces are created once with a placeholder width of 1; the lines after this block give
    // them their real size and text, so a repeated call reuses them.
    if (!m_titulo) {
        m_fundo = adicionar(Forma::retangulo(0, 0, 1, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
        m_linha = Forma::retangulo(0, ALTURA - 1.5, 1, 1.5, Tema::CINZA_LINHA, this);
        m_titulo = adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_TEXTO + 2), Tema::AZUL_MARINHO),
                             QStringLiteral("_titulo"));
    }
    ArteUi::redimensionar(m_fundo, w, ALTURA);
    QPainterPath linha;
    linha.addRect(0, ALTURA - 1.5, w, 1.5);
    m_linha->setCaminho(linha);
    m_titulo->setText(texto);
    m_titulo->setLarguraTexto(w * 0.9);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    m_titulo->setPos(std::trunc((w - m_titulo->boundingRect().width()) / 2),
                     (ALTURA - m_titulo->boundingRect().height()) / 2);
    ArteUi::semToque(m_titulo);
    ArteUi::cacheComoBitmap(this);
}

void ComboSimplesSlot::updateState(double yScroll, double tamanhoLista)
{
    const double posicao = y() + yScroll;
    // Both bounds are strict: with yScroll = -1056 a row at y = 960 is at -96 and stays hidden,
    // while at -95 its last unit is in view.
    const bool dentro = -ALTURA < posicao && posicao < tamanhoLista;
    if (dentro && !m_titulo)
        iniciar(m_texto);
    if (isVisible() != dentro)
        setVisible(dentro);
}

QRectF ComboSimplesSlot::limitesLinha() const { return QRectF(0, 0, Main::fullW, ALTURA); }
