/*
 * Draws a full-width row whose height follows its HTML title. The constructor creates the pieces
 * at placeholder sizes; `setText` gives them their real ones, so a row needs it before it is
 * shown. `setIcon` only switches the icon's frame and leaves the layout alone.
 */
#include "ui/Botao.h"

#include "plataforma/Exibicao.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"

namespace {
constexpr double LADO_ICONE = 44;
}

Botao::Botao()
{
    m_fundo = adicionar(Forma::retangulo(0, 0, 1, 1, Tema::BRANCO), QStringLiteral("_fundo"));
    m_linha = Forma::retangulo(0, 0, 1, 1.5, Tema::CINZA_LINHA, this);
    m_titulo = adicionar(new TextoHtml(Tema::fonte(Tema::TAMANHO_TEXTO, true), Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    m_titulo->setPos(TITULO_X, TITULO_Y);
    ArteUi::semToque(m_titulo);
    m_icone = adicionar(new MolduraExtended(), QStringLiteral("_icone"));
    m_icone->noQuadro(SETA, Icones::seta(LADO_ICONE));
    m_icone->noQuadro(CORRETO_CINZA, Icones::certo(LADO_ICONE, Tema::CINZA_ICONE));
    m_icone->noQuadro(CORRETO_VERDE, Icones::certo(LADO_ICONE, Tema::SUCESSO));
    m_icone->noQuadro(INCORRETO, Icones::errado(LADO_ICONE));
    m_icone->irParaQuadro(SETA);
    ArteUi::semToque(m_icone);
    // Added after the other pieces so that it lies above them and receives the taps.
    m_botao = adicionar(Forma::retangulo(0, 0, 1, 1, Qt::transparent), QStringLiteral("_botao"));
}

void Botao::configurar(const QString &texto, int icone)
{
    setText(texto);
    setIcon(icone);
}

void Botao::setText(const QString &texto)
{
    const double w = Main::fullW;
    m_icone->setX(w - LADO_ICONE - 10);
    // On a screen 640 wide the icon sits at x 586, leaving the title 586 - 24 - 20 = 542.
    m_titulo->setLarguraTexto(m_icone->x() - m_titulo->x() - 20);
    m_titulo->setHtmlText(texto);
    // The top offset is repeated below: a title 40 high gives a row of 40 + 2 * 22 = 84, with the
    // icon at y 20.
    const double h = m_titulo->boundingRect().height() + 2 * m_titulo->y();
    ArteUi::redimensionar(m_fundo, w, h);
    ArteUi::redimensionar(m_botao, w, h);
    ArteUi::redimensionar(m_linha, w, 1.5);
    m_linha->setY(h - 1.5);
    m_icone->setY((h - LADO_ICONE) / 2);
}

void Botao::setIcon(int quem)
{
    // Every code has a drawing of its own; an unknown code keeps the icon as it is.
    if (quem >= SETA && quem <= INCORRETO)
        m_icone->irParaQuadro(quem);
}

int Botao::icone() const { return m_icone->quadroAtual(); }
