/*
 * Shows one message in a box sized to its text. The constructor builds the pieces hidden, and the
 * first parent item given to the box makes `itemChange` run `diagramar`, which measures and shows
 * them.
 */
#include "ui/Aviso.h"

#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"

#include <QTextFrame>

Aviso::Aviso(const QString &tituloJanela)
{
    m_fundo = adicionar(Forma::arredondado(0, 0, 1, 1, Tema::RAIO_CAIXA, Tema::BRANCO), QStringLiteral("_fundo"));
    m_titulo = adicionar(new Texto(tituloJanela, Tema::fonte(Tema::TAMANHO_TEXTO, true), Tema::AZUL_MARINHO),
                         QStringLiteral("_titulo"));
    ArteUi::semToque(m_titulo);
    m_fundo->setVisible(false);
    m_titulo->setVisible(false);
}

QVariant Aviso::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    // This change is also reported when the parent is removed, hence the test for one.
    if (mudanca == ItemParentHasChanged && parentItem() && !m_diagramado)
        diagramar();
    return MolduraExtended::itemChange(mudanca, valor);
}

void Aviso::diagramar()
{
    m_diagramado = true;
    const double w = Main::fullW * 0.8;
    // The message field is as high as its text plus 30, the text centred in it.
    QTextFrameFormat quadro = m_titulo->document()->rootFrame()->frameFormat();
    quadro.setTopMargin(15);
    quadro.setBottomMargin(15);
    m_titulo->document()->rootFrame()->setFrameFormat(quadro);
    // The width comes before the height is read, because wrapping decides it. With w = 800 the
    // text is 680 wide and starts at x 60.
    m_titulo->setLarguraTexto(w * 0.85);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    m_titulo->setPos((w - w * 0.85) / 2, 30);
    ArteUi::redimensionar(m_fundo, w, 30 + m_titulo->boundingRect().height() + 30, Tema::RAIO_CAIXA);
    m_fundo->setVisible(true);
    m_titulo->setVisible(true);
}
