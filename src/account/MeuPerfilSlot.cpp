/*
 * Builds one tappable row from a full-width background, a bottom line, an arrow and two texts
 * stacked around the row's middle. The constructor sets just the position. iniciar creates the
 * children, and until it has run textoTitulo and textoSubtitulo return empty text.
 */
#include "account/MeuPerfilSlot.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteMenu.h"

namespace {
constexpr double MARGEM = 40;
constexpr double LADO_SETA = 40;

// Switches off touches for the item and for its children. It is applied to everything in the row
// except the background.
void surdo(QGraphicsObject *o)
{
    Roteador::setMouseEnabled(o, false);
    Roteador::setMouseChildren(o, false);
}
} // namespace

MeuPerfilSlot::MeuPerfilSlot(double x, double y)
    : MolduraExtended(x, y)
{
}

void MeuPerfilSlot::iniciar(const QString &titulo_, const QString &subtitutlo_)
{
    const double w = Main::fullW;
    m_fundo = adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    surdo(adicionar(Forma::retangulo(0, ALTURA - 2, w, 2, Tema::CINZA_LINHA), QStringLiteral("_linha")));

    m_seta = adicionar(ArteMenu::setaDireita(LADO_SETA, Tema::AZUL_ACAO), QStringLiteral("_seta"));
    m_seta->setPos(w - 20 - LADO_SETA, (ALTURA - LADO_SETA) / 2);
    surdo(m_seta);

    // The text runs from the left margin to 10 units before the arrow. On a width of 640 the arrow
    // stands at 580, which leaves 580 - 10 - 40 = 530.
    const double larguraTexto = m_seta->x() - 10 - MARGEM;
    titulo = adicionar(new Texto(titulo_, Tema::fonte(32, true), Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    titulo->setLarguraTexto(larguraTexto);
    // The width is set before the height is read, so the height is that of the text as laid out.
    // The title is placed by its bottom edge, at 60 + 6 = 66, and so grows upwards.
    titulo->setPos(MARGEM, ALTURA / 2 - titulo->boundingRect().height() + 6);
    m_subtitulo = adicionar(new Texto(subtitutlo_, Tema::fonte(21), Tema::CINZA_TEXTO), QStringLiteral("_subtitulo"));
    m_subtitulo->setLarguraTexto(larguraTexto);
    m_subtitulo->setPos(MARGEM, ALTURA / 2 + 2);
    surdo(titulo);
    surdo(m_subtitulo);
}

QString MeuPerfilSlot::textoTitulo() const { return titulo ? titulo->text() : QString(); }
QString MeuPerfilSlot::textoSubtitulo() const { return m_subtitulo ? m_subtitulo->text() : QString(); }
