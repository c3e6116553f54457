/*
 * Builds the answer buttons of a dialog and turns a tap on one into an evento signal. The
 * constructor only settles the mode and the labels; criarBotoes creates, places and arms the
 * buttons, and m_ouvintes holds their listeners until desarmarBotoes or the destructor drops them.
 */
#include "ui/DialogoResposta.h"

#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"

DialogoResposta::DialogoResposta(const QString &modo, const QString &modoSimNao, const QStringList &textoBotoes)
    : m_modo(modo)
    , m_simNao(modo == modoSimNao)
    , m_textoBotoes(textoBotoes)
{
}

// Runs before the base class is torn down, so the listeners go first.
DialogoResposta::~DialogoResposta() { desarmarBotoes(); }

void DialogoResposta::criarBotoes(double caixaX, double caixaLargura, double larguraSimples, double topo)
{
    // value() gives an empty string for a missing label instead of failing. The first label serves
    // both the single button and the yes button, the second only the no button.
    const QString primeiro = m_textoBotoes.value(0);
    const QString segundo = m_textoBotoes.value(1);
    // For a box 500 wide the pair is 200 wide each with gaps of 33: no starts at 33, yes at 33 +
    // 200 + 33 = 266 and ends at 466, which leaves 34 on the right.
    const double larguraPar = caixaLargura * 0.4;
    const double espaco = caixaLargura * 0.066;

    const auto ok = ArteUi::criarBotao(this, QStringLiteral("_okBTN"), QStringLiteral("_ok"), primeiro, larguraSimples,
                                       ArteUi::EstiloBotao::Principal);
    const auto nao = ArteUi::criarBotao(this, QStringLiteral("_naoBTN"), QStringLiteral("_nao"), segundo, larguraPar,
                                        ArteUi::EstiloBotao::Secundario);
    const auto sim = ArteUi::criarBotao(this, QStringLiteral("_simBTN"), QStringLiteral("_sim"), primeiro, larguraPar,
                                        ArteUi::EstiloBotao::Principal);
    m_topoBotoes = topo;
    ArteUi::posicionarBotao(ok, caixaX + (caixaLargura - larguraSimples) / 2, topo);
    const double xNao = caixaX + espaco;
    ArteUi::posicionarBotao(nao, xNao, topo);
    ArteUi::posicionarBotao(sim, xNao + larguraPar + espaco, topo);

    auto mostrar = [](const ArteUi::BotaoDialogo &b, bool visivel) {
        b.area->setVisible(visivel);
        b.rotulo->setVisible(visivel);
    };
    mostrar(ok, !m_simNao);
    mostrar(nao, m_simNao);
    mostrar(sim, m_simNao);

    // The hidden buttons are armed as well; the mode decides only what is visible.
    armar(ok.area, TermoUsoEvent::OK);
    armar(sim.area, TermoUsoEvent::ACEITOU);
    armar(nao.area, TermoUsoEvent::NEGOU);
}

void DialogoResposta::armar(Forma *area, const QString &tipo)
{
    Roteador *r = Roteador::atual();
    if (!r) {
        qCWarning(logUi) << "diálogo criado sem palco: botões sem toque";
        return;
    }
    m_ouvintes << r->ouvir(area, Roteador::CLICK, this, [this, tipo](EventoToque &) {
        // The owner may remove and destroy the dialog while it hears the answer:
        // nothing of this object is touched after the signal.
        emit evento(TermoUsoEvent(tipo));
    });
}

void DialogoResposta::desarmarBotoes()
{
    m_ouvintes.limpar();
}
