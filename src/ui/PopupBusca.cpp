/*
 * Lays out a search bar and turns typing and taps into two reports, a search or a cancel. The
 * input's events drive the rest: a change redraws the icon's opacity, its completion runs the same
 * buscar as the search button, and its arrival on the display creates the suggestions. Connections
 * and listener ids made in the constructor are undone by limpar, which owners may call early and
 * the destructor calls again.
 */
#include "ui/PopupBusca.h"

#include "plataforma/Arte.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/ArteMenu.h"
#include "ui/AutoComplete.h"
#include "ui/TextfieldPrompt.h"

namespace {
constexpr double BOTAO = 72;
constexpr double ICONE = 40;

Forma *areaToque(double w, double h)
{
    auto *f = Forma::retangulo(0, 0, w, h, QColor(0, 0, 0, 1)); // invisible but hit
    return f;
}
} // namespace

PopupBusca::PopupBusca(const QString &modo_, bool isMascaraVisivel)
    : modo(modo_)
{
    setObjectName(QStringLiteral("popupBusca"));
    const double w = Main::fullW;
    // 1. The backdrop, behind everything.
    m_mascara = adicionar(Forma::retangulo(0, 0, w, Main::fullH, Tema::MASCARA), QStringLiteral("_mascara"));
    m_mascara->setVisible(isMascaraVisivel);

    // 2. The bar's background and the back button, its icon at the second frame (the arrow).
    m_fundo = adicionar(Forma::retangulo(0, 0, w, BOTAO, Tema::AZUL_MARINHO), QStringLiteral("_fundo"));
    m_voltarBTN = adicionar(areaToque(BOTAO, BOTAO), QStringLiteral("_voltarBTN"));
    m_voltarMC = adicionar(new MolduraExtended(), QStringLiteral("_voltarMC"));
    // The icon lies over the button's touch area, so it and its children must be deaf for a tap to
    // reach the button.
    Roteador::setMouseEnabled(m_voltarMC, false);
    Roteador::setMouseChildren(m_voltarMC, false);
    m_voltarMC->noQuadro(1, m_voltarMC->adicionar(ArteMenu::lupa(ICONE, Tema::BRANCO)));
    m_voltarMC->noQuadro(2, m_voltarMC->adicionar(ArteMenu::voltar(ICONE, Tema::BRANCO)));
    m_voltarMC->irParaQuadro(2);
    m_voltarMC->setPos((BOTAO - ICONE) / 2, (BOTAO - ICONE) / 2);

    m_buscarBTN = adicionar(areaToque(BOTAO, BOTAO), QStringLiteral("_buscarBTN"));
    m_buscarMC = adicionar(ArteMenu::lupa(ICONE, Tema::BRANCO), QStringLiteral("_buscarMC"));

    // 3. By mode.
    double largura = 0;
    double x = 0;
    // Both modes end the input 10 short of the search button. On a screen 640 wide the button
    // starts at 568: here the input runs from 10 for 548, in the other mode from 72 for 486, and
    // both end at 558.
    if (modo == MODO_TELA_BUSCA) {
        m_voltarBTN->setVisible(false);
        m_voltarMC->setVisible(false);
        largura = w - 20 - BOTAO;
        x = 10;
    } else {
        largura = w - BOTAO - 10 - BOTAO;
        x = BOTAO;
    }
    // 4. The search button at the right edge, its icon centred on it.
    m_buscarBTN->setPos(w - BOTAO, 0);
    m_buscarMC->setPos(w - BOTAO + (BOTAO - ICONE) / 2, (BOTAO - ICONE) / 2);

    // 5. The input: no shift, left-aligned, focus and keyboard once on the display.
    campo = adicionar(new TextfieldPrompt(PROMPT, largura, false, false, true), QStringLiteral("campo"));
    campo->setPos(x, (BOTAO - (TextfieldPrompt::ALTURA + 4)) / 2);
    campo->getTextField()->setCor(Tema::BRANCO);
    if (auto *prompt = campo->filho<Texto>(QStringLiteral("_labelPrompt")))
        prompt->setCor(Tema::AZUL_CLARO);
    // The handle is kept so that limpar can cut this one connection while the input itself lives
    // on.
    m_conexaoCampo = connect(campo, &TextfieldPrompt::evento, this, [this](const EventoGenerico &e) {
        if (e.type == EventoGenerico::CHANGE)
            atualizarIcone();
        else if (e.type == EventoGenerico::COMPLETE)
            buscar();
        else if (e.type == TextfieldPrompt::NA_TELA)
            criarAutoComplete();
    });

    // 6. The two buttons.
    if (Roteador *r = Roteador::atual()) {
        // Without a router both ids stay 0 and the buttons do nothing, yet the input's own
        // completion still searches.
        m_idVoltar = r->ouvir(m_voltarBTN, Roteador::CLICK, this, [this](EventoToque &) {
            if (m_voltarBTN && m_voltarBTN->isVisible())
                emit evento(EventoGenerico(EventoGenerico::CANCEL));
        });
        m_idBuscar = r->ouvir(m_buscarBTN, Roteador::CLICK, this, [this](EventoToque &) { buscar(); });
    }
}

PopupBusca::~PopupBusca() { limpar(); }

void PopupBusca::criarAutoComplete()
{
    // The input may report its arrival more than once; this keeps a single suggestion list per
    // bar.
    if (autoComplete || !campo)
        return;
    // Keyed to the set current now: a later reload leaves this bar's set as it is.
    autoComplete = campo->adicionar(new AutoComplete(), QStringLiteral("autoComplete"));
    autoComplete->setPos(0, 0);
    autoComplete->addAutoComplete(campo->getTextField(), App::tags);
}

void PopupBusca::setText(const QString &texto)
{
    if (!campo)
        return;
    campo->setText(texto);
    // Refreshed here directly, so the icon is right whether or not the input reports a text set by
    // code.
    atualizarIcone();
}

double PopupBusca::alphaBuscar() const { return m_buscarMC ? m_buscarMC->opacity() : 0; }

void PopupBusca::atualizarIcone()
{
    if (!m_buscarMC || !campo)
        return;
    // Spaces alone count as empty, matching the test in buscar: the icon is dim exactly when a
    // search would be ignored.
    m_buscarMC->setOpacity(Utilidades::trim(campo->getText()).isEmpty() ? 0.3 : 1.0);
}

void PopupBusca::buscar()
{
    if (!campo)
        return;
    // Trimming serves the blank test alone. The text \" bola \" passes it and is stored with both
    // spaces, while \"   \" ends the call with the previous search's text still in place.
    const QString texto = campo->getText();
    if (Utilidades::trim(texto).isEmpty())
        return;
    if (autoComplete)
        autoComplete->fecharCombo();
    // Stored before the signal, because the event carries just its type and a directly connected
    // listener reads the text from here. The field is static, so it outlives this bar and is
    // shared by all of them.
    textoDigitado = texto;
    emit evento(EventoGenerico(EventoGenerico::COMPLETE));
}

void PopupBusca::limpar()
{
    if (campo)
        campo->limpar();
    disconnect(m_conexaoCampo);
    if (Roteador *r = Roteador::atual()) {
        if (m_idVoltar)
            r->remover(m_idVoltar);
        if (m_idBuscar)
            r->remover(m_idBuscar);
    }
    // Zeroed so that a second call, such as the destructor's after an owner's, does not remove the
    // same ids twice.
    m_idVoltar = m_idBuscar = 0;
}
