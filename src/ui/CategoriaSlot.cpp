/*
 * Builds a heading row's background and title on demand. Both the culling pass in updateState and
 * the scene notifications in itemChange can lead to montarPecas, and m_montado turns every call
 * after the first into a no-op.
 */
#include "ui/CategoriaSlot.h"

#include "plataforma/Arte.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"

CategoriaSlot::CategoriaSlot(const QString &texto)
    : m_texto(texto)
{
}

void CategoriaSlot::montarPecas()
{
    if (m_montado)
        return;
    m_montado = true;
    adicionar(Forma::retangulo(0, 0, Main::fullW, ALTURA, Tema::AZUL_ESCURO), QStringLiteral("_fundo"));
    auto *titulo = adicionar(new Texto(m_texto, Tema::fonte(Tema::TAMANHO_TEXTO, true), Tema::BRANCO), QStringLiteral("_titulo"));
    // Centred from the measured text height: a title 30 units high in the 60-unit row sits at y =
    // 15.
    titulo->setPos(24, (ALTURA - titulo->boundingRect().height()) / 2);
    ArteUi::semToque(titulo);
    ArteUi::cacheComoBitmap(this);
}

void CategoriaSlot::updateState(double yScroll, double tamanhoLista)
{
    if (mostrarNaMargem(yScroll, tamanhoLista, MARGEM))
        montarPecas();
}

QRectF CategoriaSlot::limitesLinha() const { return QRectF(0, 0, Main::fullW, ALTURA); }

QVariant CategoriaSlot::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    // Catches a row that becomes visible on a scene without a culling pass.
    if ((mudanca == ItemSceneHasChanged || mudanca == ItemVisibleHasChanged) && !m_montado && scene() && isVisible())
        montarPecas();
    return SlotBase::itemChange(mudanca, valor);
}
