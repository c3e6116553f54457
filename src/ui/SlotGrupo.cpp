/*
 * Makes a group header's background and title the first time the row is visible on a scene, and
 * fits both to the screen width. itemChange is the only trigger: it calls montarPecas, which
 * builds once, and then esticar.
 */
#include "ui/SlotGrupo.h"

#include "plataforma/Arte.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"

#include <QGraphicsScene>

namespace {
constexpr double LARGURA_DESENHO = 1000; // the art's width before it is stretched
constexpr double TAMANHO_TITULO = 19;
} // namespace

SlotGrupo::SlotGrupo(const QString &tituloText, double yOriginal, QRgb cor)
    : MolduraExtended(0, yOriginal)
    , m_tituloText(tituloText)
    , m_cor(cor)
{
}

void SlotGrupo::montarPecas()
{
    if (fundo)
        return;
    fundo = adicionar(Forma::retangulo(0, 0, LARGURA_DESENHO, grupoHeight, Tema::AZUL_MARINHO),
                      QStringLiteral("_fundo"));
    fundo->setCor(QColor::fromRgb(m_cor));
    m_titulo = adicionar(new Texto(m_tituloText, Tema::fonte(TAMANHO_TITULO, true), Tema::BRANCO),
                         QStringLiteral("_titulo"));
}

SlotGrupo::~SlotGrupo() = default;

void SlotGrupo::esticar(double largura)
{
    if (largura <= 0 || !fundo || !m_titulo)
        return;
    QPainterPath c;
    c.addRect(0, 0, largura, grupoHeight);
    fundo->setCaminho(c);
    m_titulo->setLarguraTexto(largura);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    // Measured after the width is set, since wrapping can change the height; a title 20 high in
    // the 36 of the row sits at y 8.
    m_titulo->setPos(0, (grupoHeight - m_titulo->boundingRect().height()) / 2);
}

QVariant SlotGrupo::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Becoming visible counts only while there are no pieces, for headers added hidden; later only
    // a change of scene fits them again.
    const bool mostrar = change == ItemSceneHasChanged || (change == ItemVisibleHasChanged && !fundo);
    if (mostrar && scene() && isVisible()) {
        montarPecas();
        esticar(Main::fullW);
    }
    return MolduraExtended::itemChange(change, value);
}
