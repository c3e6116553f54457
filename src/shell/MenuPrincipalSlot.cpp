/*
 * Builds a menu row from shapes and texts laid across the full stage width, then lets its owner
 * switch the sign and read back what the row shows. The constructor only places an empty frame, so
 * iniciar has to run before there is anything to see. Until then the getters return empty, zero or
 * false, because they test their pointers first. Every child except the background is made deaf to
 * the mouse, which leaves presses to the background and the row.
 */
#include "shell/MenuPrincipalSlot.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteMenu.h"

namespace {
constexpr int QUADROS = 15;
constexpr double LADO_ICONE = 68;
constexpr double MARGEM = 20;
constexpr double LADO_SETA = 40;
constexpr double LADO_SINAL = 26;

void surdo(QGraphicsObject *o)
{
    Roteador::setMouseEnabled(o, false);
    Roteador::setMouseChildren(o, false);
}
} // namespace

MenuPrincipalSlot::MenuPrincipalSlot(double x, double y)
    : MolduraExtended(x, y)
{
}

void MenuPrincipalSlot::iniciar(const QString &titulo, const QString &subtitulo, int frame)
{
    const double w = Main::fullW;
    m_fundo = adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *linha = adicionar(Forma::retangulo(0, ALTURA - 2, w, 2, Tema::CINZA_LINHA), QStringLiteral("_linha"));
    surdo(linha);

    // The icon clip: one frame per row icon; the row shows its own.
    m_icone = adicionar(new MolduraExtended(), QStringLiteral("_icone"));
    for (int q = 1; q <= QUADROS; ++q)
        m_icone->noQuadro(q, m_icone->adicionar(ArteMenu::iconeLinha(q, LADO_ICONE)));
    // A frame outside 1 to 15 is clamped: 0 shows icon 1 and 40 shows icon 15.
    m_icone->irParaQuadro(qBound(1, frame, QUADROS));
    m_icone->setPos(MARGEM, (ALTURA - LADO_ICONE) / 2);
    surdo(m_icone);

    m_seta = adicionar(ArteMenu::setaDireita(LADO_SETA, Tema::AZUL_ACAO), QStringLiteral("_seta"));
    m_seta->setPos(w - 20 - LADO_SETA, (ALTURA - LADO_SETA) / 2);

    m_sinal = adicionar(new MolduraExtended(), QStringLiteral("_sinal"));
    Forma::elipse(0, 0, LADO_SINAL, LADO_SINAL, Tema::ALERTA, m_sinal);
    m_sinal->setPos(w - 2 * LADO_SINAL - LADO_SINAL, (ALTURA - LADO_SINAL) / 2);
    m_sinal->setVisible(false);
    surdo(m_sinal);

    const double xTexto = MARGEM + LADO_ICONE + 18;
    // The texts fill the gap between icon and arrow, so the arrow must be placed first. With a
    // stage width of 640, the arrow starts at 580 and the text at 106, leaving 464.
    const double larguraTexto = m_seta->x() - 10 - xTexto;
    m_titulo = adicionar(new Texto(titulo, Tema::fonte(32, true), Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    m_titulo->setLarguraTexto(larguraTexto);
    // The title's bottom edge stays at 72 whatever its height, so a taller title grows upwards,
    // away from the subtitle.
    m_titulo->setPos(xTexto, ALTURA / 2 - m_titulo->boundingRect().height() + 6);
    m_subtitulo = adicionar(new Texto(subtitulo, Tema::fonte(21), Tema::CINZA_TEXTO), QStringLiteral("_subtitulo"));
    m_subtitulo->setLarguraTexto(larguraTexto);
    m_subtitulo->setPos(xTexto, ALTURA / 2 + 2);
    surdo(m_titulo);
    surdo(m_subtitulo);
    surdo(m_seta);
}

void MenuPrincipalSlot::mostrarSinal(bool estado)
{
    if (m_sinal)
        m_sinal->setVisible(estado);
}

bool MenuPrincipalSlot::isSinalVisivel() const { return m_sinal && m_sinal->isVisibleTo(this); }
QString MenuPrincipalSlot::titulo() const { return m_titulo ? m_titulo->text() : QString(); }
QString MenuPrincipalSlot::subtitulo() const { return m_subtitulo ? m_subtitulo->text() : QString(); }
int MenuPrincipalSlot::frame() const { return m_icone ? m_icone->quadroAtual() : 0; }
