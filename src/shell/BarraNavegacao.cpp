/*
 * Builds the title bar's parts at provisional sizes, then fits them to the screen width in
 * iniciar, which also starts listening for taps. Taps leave as VOLTAR or HOME events through the
 * `evento` signal. The two listener ids double as the armed state: zero means not listening, and
 * limpar sets them back to zero.
 */
#include "shell/BarraNavegacao.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteMenu.h"

namespace {
constexpr double BOTAO = 72;       // the square hit areas
constexpr double ICONE = 40;
constexpr double LARGURA_TITULO = 560;
} // namespace

BarraNavegacao::BarraNavegacao(double x, double y)
    : BarraNavegacaoBase(x, y)
{
    setPos(x, y);
    m_tarja = adicionar(Forma::retangulo(0, 0, 1000, ALTURA, Tema::AZUL_MARINHO), QStringLiteral("_tarja"));
    // The strip, like the title, takes no taps, so that the hit areas are the only targets.
    Roteador::setMouseEnabled(m_tarja, false);

    m_voltarBTN = adicionar(Forma::retangulo(0, 0, BOTAO, BOTAO, Qt::transparent), QStringLiteral("_voltarBTN"));
    m_voltarBTN->setPincel(QColor(0, 0, 0, 1)); // invisible but hit
    m_voltarMC = adicionar(ArteMenu::voltar(ICONE, Tema::BRANCO), QStringLiteral("_voltarMC"));
    // Centred in the 72 px square: 16 from the left and 16 from the top.
    m_voltarMC->setPos((BOTAO - ICONE) / 2, (ALTURA - ICONE) / 2);

    m_homeBTN = adicionar(Forma::retangulo(0, 0, BOTAO, BOTAO, Qt::transparent), QStringLiteral("_homeBTN"));
    m_homeBTN->setPincel(QColor(0, 0, 0, 1));
    m_homeMC = adicionar(ArteMenu::home(ICONE, Tema::BRANCO), QStringLiteral("_homeMC"));
    m_homeMC->setY((ALTURA - ICONE) / 2);

    m_titulo = adicionar(new Texto(QString(), Tema::fonte(30, true), Tema::BRANCO), QStringLiteral("_titulo"));
    m_titulo->setLarguraTexto(LARGURA_TITULO);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    // The single space gives the field the height of one line, so it can be centred vertically
    // before any title is known; the text is then emptied again.
    m_titulo->setText(QStringLiteral(" "));
    m_titulo->setY((ALTURA - m_titulo->boundingRect().height()) / 2);
    m_titulo->setText(QString());
    Roteador::setMouseEnabled(m_titulo, false);
}

BarraNavegacao::~BarraNavegacao() { limpar(); }

void BarraNavegacao::iniciar()
{
    const double w = Main::fullW;
    // Clears the title, so updateTitulo has to be called after iniciar.
    m_titulo->setText(QString());
    m_tarja->setPos(0, 0);
    QPainterPath c;
    c.addRect(0, 0, w, ALTURA);
    m_tarja->setCaminho(c);
    m_homeBTN->setX(w - BOTAO);
    // Puts the icon at w - 50, leaving 10 px to its right, inside the hit area that starts at w -
    // 72.
    m_homeMC->setX(w - 1.25 * ICONE);
    m_titulo->setX((w - LARGURA_TITULO) / 2);

    Roteador *r = Roteador::atual();
    // Already armed, or no router to arm with: only the layout is redone.
    if (!r || m_idVoltar)
        return;
    m_idVoltar = r->ouvir(m_voltarBTN, Roteador::CLICK, this,
                          [this](EventoToque &) { emit evento(BarraNavegacaoEvent(BarraNavegacaoEvent::VOLTAR)); });
    m_idHome = r->ouvir(m_homeBTN, Roteador::CLICK, this, [this](EventoToque &) {
        // A hidden Home button must not report a tap.
        if (m_homeBTN && m_homeBTN->isVisible())
            emit evento(BarraNavegacaoEvent(BarraNavegacaoEvent::HOME));
    });
}

void BarraNavegacao::updateTitulo(const QString &titulo_)
{
    if (m_titulo)
        m_titulo->setText(titulo_.toUpper());
}

QString BarraNavegacao::titulo() const { return m_titulo ? m_titulo->text() : QString(); }

// Hides both the hit area and the icon; iniciar does not bring them back.
void BarraNavegacao::esconderHome()
{
    m_homeBTN->setVisible(false);
    m_homeMC->setVisible(false);
}

// Can be called more than once, as the destructor does after an owner's call: zero ids are
// skipped.
void BarraNavegacao::limpar()
{
    if (Roteador *r = Roteador::atual()) {
        if (m_idVoltar)
            r->remover(m_idVoltar);
        if (m_idHome)
            r->remover(m_idHome);
    }
    m_idVoltar = m_idHome = 0;
}
