/*
 * Draws the main menu's top strip and turns taps on its one button into BUSCAR or VOLTAR events.
 * The constructor builds the parts; iniciar fits them to Main::fullW and starts listening.
 * m_isBuscarIcon decides both the icon frame and the event sent, and setBuscarIcon changes the two
 * together.
 */
#include "shell/BarraMenuInicial.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteMenu.h"

namespace {
constexpr double BOTAO = 72;
constexpr double ICONE = 40;
} // namespace

BarraMenuInicial::BarraMenuInicial()
{
    _instance = this;
    m_tarja = adicionar(Forma::retangulo(0, 0, 1000, ALTURA, Tema::AZUL_MARINHO), QStringLiteral("_tarja"));
    m_logo = adicionar(ArteMenu::logo(44), QStringLiteral("_logo"));
    // Alpha 1 of 255 cannot be seen, yet the square still counts as filled for taps.
    m_botao = adicionar(Forma::retangulo(0, 0, BOTAO, BOTAO, QColor(0, 0, 0, 1)), QStringLiteral("_buscarBTN"));
    m_icone = adicionar(new MolduraExtended(), QStringLiteral("_icone"));
    m_icone->noQuadro(1, m_icone->adicionar(ArteMenu::lupa(ICONE, Tema::BRANCO)));
    m_icone->noQuadro(2, m_icone->adicionar(ArteMenu::voltar(ICONE, Tema::BRANCO)));
    m_icone->irParaQuadro(1);
    // Centres the icon in the button: (72 - 40) / 2 = 16 on both axes.
    m_icone->setPos((BOTAO - ICONE) / 2, (BOTAO - ICONE) / 2);
    // Taps on the icon must fall through to the button beneath it.
    Roteador::setMouseEnabled(m_icone, false);
    Roteador::setMouseChildren(m_icone, false);
}

BarraMenuInicial::~BarraMenuInicial()
{
    if (Roteador *r = Roteador::atual(); r && m_idBotao)
        r->remover(m_idBotao);
}

void BarraMenuInicial::iniciar()
{
    QPainterPath c;
    c.addRect(0, 0, Main::fullW, ALTURA);
    m_tarja->setCaminho(c);
    m_tarja->setPos(0, 0);
    const QRectF l = m_logo->childrenBoundingRect();
    // Integer halves keep the logo on whole pixels: a remainder of 509 gives 254.
    m_logo->setPos(int(Main::fullW - l.width()) / 2, int(ALTURA - l.height()) / 2);

    Roteador *r = Roteador::atual();
    // A repeated call lays the bar out again but does not listen twice, which would send each
    // event double.
    if (!r || m_idBotao)
        return;
    m_idBotao = r->ouvir(m_botao, Roteador::CLICK, this, [this](EventoToque &) {
        emit evento(BarraNavegacaoEvent(m_isBuscarIcon ? BarraNavegacaoEvent::BUSCAR : BarraNavegacaoEvent::VOLTAR));
    });
}

void BarraMenuInicial::setBuscarIcon(bool valor)
{
    m_isBuscarIcon = valor;
    m_icone->irParaQuadro(valor ? 1 : 2);
}
