/*
 * Builds a swipeable photo gallery whose hotspot buttons open a captioned popup. Entering a scene
 * triggers the one-time build, which creates the hidden buttons first and then starts the slider.
 * From then on the slider drives the display: a drawn photo places its buttons, and a movement
 * report decides which of them show. The lists of hotspots, buttons and placed flags run in
 * parallel, so one index k identifies a hotspot in all three. The mask's visibility doubles as the
 * popup's open state, and closing or clearing the gallery goes through the same closing step.
 */
#include "catalogue/LookTela.h"

#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/LeitorImagem.h"
#include "ui/SliderFotos.h"

#include <QPen>

namespace {
constexpr double LADO_FECHAR = 48;
constexpr double LADO_MAIS = 50;

// The close button: a navy disc with a white cross; the button itself takes the hit.
MolduraExtended *botaoFechar()
{
    auto *b = new MolduraExtended();
    b->adicionar(Forma::elipse(0, 0, LADO_FECHAR, LADO_FECHAR, Tema::AZUL_MARINHO), QStringLiteral("_disco"));
    QPainterPath c;
    // The cross is inset by 32% of the side: with 48, its strokes run between 15.36 and 32.64 on
    // both axes.
    const double a = LADO_FECHAR * 0.32, z = LADO_FECHAR - a;
    c.moveTo(a, a);
    c.lineTo(z, z);
    c.moveTo(z, a);
    c.lineTo(a, z);
    b->adicionar(Forma::traco(c, 4, Tema::BRANCO), QStringLiteral("_x"));
    Roteador::setMouseChildren(b, false);
    return b;
}

// The hotspot button "PontoMaisBTN": a white disc ringed in blue with a blue "+".
MolduraExtended *botaoMais()
{
    auto *b = new MolduraExtended();
    b->adicionar(Forma::elipse(0, 0, LADO_MAIS, LADO_MAIS, Tema::AZUL_ACAO), QStringLiteral("_anel"));
    b->adicionar(Forma::elipse(4, 4, LADO_MAIS - 8, LADO_MAIS - 8, Tema::BRANCO), QStringLiteral("_disco"));
    QPainterPath c;
    const double m = LADO_MAIS / 2, r = LADO_MAIS * 0.22;
    c.moveTo(m - r, m);
    c.lineTo(m + r, m);
    c.moveTo(m, m - r);
    c.lineTo(m, m + r);
    b->adicionar(Forma::traco(c, 5, Tema::AZUL_ACAO), QStringLiteral("_mais"));
    Roteador::setMouseChildren(b, false);
    return b;
}
} // namespace

LookTela::LookTela(double altura_, const QList<Look> &looks_, const QString &caminho_)
    : altura(altura_)
    , looks(looks_)
    , caminho(caminho_)
{
}

LookTela::~LookTela()
{
    // Listeners registered with this gallery as context capture it, so they must go with it even
    // when limpar was not called.
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

QVariant LookTela::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Leaving a scene reports the same change with a null scene, hence the scene() test; the flag
    // keeps a second entry from building everything twice.
    if (change == ItemSceneHasChanged && scene() && !m_montada)
        montar();
    return MolduraExtended::itemChange(change, value);
}

void LookTela::montar()
{
    // limpar does not reset this, so a cleared gallery put back on a scene stays empty.
    m_montada = true;
    const double w = Main::fullW;
    Roteador *r = Roteador::atual();

    // 1. Background and mask over the whole panel; the box every photo is fitted into.
    m_fundo = adicionar(Forma::retangulo(0, 0, w, altura, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    m_mascara = adicionar(Forma::retangulo(0, 0, w, altura, Tema::MASCARA), QStringLiteral("_mascara"));
    // Leaves 5% of the height free above and below and uses 90% of the width: a panel 800 wide and
    // 1000 high gives a box 720 by 900 starting at y 50.
    bounds = QRectF(0, 0.05 * altura, 0.9 * w, 0.9 * altura);

    // 2. The close button.
    m_fechar = adicionar(botaoFechar(), QStringLiteral("_fechar"));
    m_fechar->setPos(w - m_fechar->width() - MARGEM_FECHAR, Y_FECHAR);
    if (r)
        m_idFechar = r->ouvir(m_fechar, Roteador::CLICK, this, [this](EventoToque &) { emit fechou(); });

    // 3. One hidden "+" per hotspot.
    criarBotoes();

    // 4 and 5. The slider, followed by the buttons.
    QStringList fotos;
    for (const Look &l : std::as_const(looks))
        fotos << l.fotoUrl;
    slider = adicionar(new SliderFotos(altura, LeitorImagem::VERTICAL), QStringLiteral("_slider"));
    slider->setPos(0, 0);
    connect(slider, &SliderFotos::movimentoCompleto, this, &LookTela::onMovimento);
    connect(slider, &SliderFotos::terminou, this, &LookTela::onFotoDesenhada);
    // Started last, so that a report sent during this call would already find its slots connected
    // and its buttons created.
    slider->iniciar(QStringLiteral("arquivos/") + caminho + QLatin1Char('/'), fotos, bounds);

    // The popup's pieces; the photo comes with each opening.
    m_fundoPopup = adicionar(Forma::retangulo(0, 0, 10, 10, Tema::BRANCO), QStringLiteral("_fundoPopup"));
    Roteador::setMouseEnabled(m_fundoPopup, false);
    m_texto = adicionar(ArteCatalogo::texto(QString(), 22, false, Tema::TEXTO), QStringLiteral("_texto"));

    // 6.
    trazerParaFrente(m_fechar);
    m_mascara->setVisible(false);
    m_fundoPopup->setVisible(false);
    m_texto->setVisible(false);
}

void LookTela::criarBotoes()
{
    Roteador *r = Roteador::atual();
    for (const Look &l : std::as_const(looks)) {
        for (const Ponto &p : l.pontos) {
            // The index runs on across looks: if the first look has 2 hotspots and the second 3,
            // the second gets link2 to link4. The lambda copies k, so the lists must keep their
            // order while the buttons live.
            const int k = int(pontos.size());
            pontos << p;
            MolduraExtended *b = adicionar(botaoMais(), QStringLiteral("link%1").arg(k));
            b->setVisible(false);
            botoes << b;
            m_colocado << false;
            if (r)
                r->ouvir(b, Roteador::CLICK, this, [this, k](EventoToque &) { montarPopup(k); });
        }
    }
}

void LookTela::onMovimento(const SliderFotosEvent &e)
{
    nivel = e.nivel;
    updateBotoes();
}

void LookTela::onFotoDesenhada(const LeitorImagemEvent &e)
{
    for (int i = 0; i < pontos.size(); ++i) {
        // Hotspots are matched to the photo by their own nivel, not by their position in looks.
        if (pontos[i].nivel != e.nivel)
            continue;
        // Hotspot coordinates are percentages of the drawn photo, and the button is centred on
        // them: a photo at x 100, 600 wide, with a hotspot at 50 and a button 50 wide puts the
        // button at 100 + 300 - 25 = 375.
        MolduraExtended *b = botoes[i];
        // The drawn (fitted) photo decides, not the panel.
        b->setPos(e.x + e.width * pontos[i].x / 100 - b->width() / 2,
                  e.y + e.height * pontos[i].y / 100 - b->height() / 2);
        trazerParaFrente(b);
        m_colocado[i] = true;
    }
    updateBotoes();
}

void LookTela::updateBotoes()
{
    // A button whose photo was never drawn has no place: it stays hidden.
    for (int i = 0; i < botoes.size(); ++i)
        botoes[i]->setVisible(m_colocado[i] && pontos[i].nivel == nivel);
}

bool LookTela::isPopupVisible() const { return m_mascara && m_mascara->isVisible(); }

void LookTela::montarPopup(int k)
{
    // Refuses taps before the build, when the pieces are still null, and after limpar, when pontos
    // is empty. Refusing while open keeps a single photo and a single mask listener alive.
    if (!m_montada || k < 0 || k >= pontos.size() || isPopupVisible())
        return;
    m_mascara->setVisible(true);
    // Raised from bottom to top: mask, backdrop, caption. The photo joins above them.
    trazerParaFrente(m_mascara);
    trazerParaFrente(m_fundoPopup);
    trazerParaFrente(m_texto);
    if (Roteador *r = Roteador::atual())
        m_idMascara = r->ouvir(m_mascara, Roteador::MOUSE_DOWN, this, [this](EventoToque &) { onClickTela(); });

    imagem = adicionar(new LeitorImagem(), QStringLiteral("_imagemPopup"));
    Roteador::setMouseEnabled(imagem, false);
    Roteador::setMouseChildren(imagem, false);
    connect(imagem, &LeitorImagem::terminou, this, &LookTela::onImagemPopup);
    // A photo that cannot be read leaves the mask up alone; a press still closes it.
    imagem->lerImagem(Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/") + caminho + QLatin1Char('/') + pontos[k].fotoUrl),
                      -1, -1, LeitorImagem::NONE, bounds);

    m_texto->setText(pontos[k].texto);
}

void LookTela::onImagemPopup(const LeitorImagemEvent &e)
{
    // A report that arrives after the popup was closed must not show the backdrop again.
    if (!imagem || !isPopupVisible())
        return;
    // Fitted into the box by LeitorImagem (wide: the box's width; tall: its height; square:
    // its width on both sides), centred on the whole screen.
    const double w = e.width, h = e.height;
    const double x = (Main::fullW - w) / 2;
    // Subtracting the panel's own y turns a screen position into a panel one: screen height 1000,
    // photo height 600 and panel at y 100 give 200 - 100 = 100.
    const double y = (Main::fullH - h) / 2 - this->y();
    imagem->setPos(x, y);
    trazerParaFrente(imagem);

    // The backdrop reaches 8 beyond the photo on each side and the caption keeps 10 inside it: a
    // photo 400 wide gives a backdrop of 416 and a caption of 396.
    const double larguraFundo = w + 16;
    m_texto->setLarguraTexto(larguraFundo - 20);
    m_texto->setAlinhamento(Qt::AlignHCenter);
    m_texto->setPos(x - 8 + 10, y + h + 8);
    // Measured only after the width is set, since wrapping decides the height.
    const double alturaTexto = m_texto->boundingRect().height();
    QPainterPath fundo;
    // The extra 24 is 8 above the photo, 8 between photo and caption and 8 below the caption: a
    // photo 300 high with a caption of 40 needs 364.
    fundo.addRect(0, 0, larguraFundo, h + 24 + alturaTexto);
    m_fundoPopup->setCaminho(fundo);
    m_fundoPopup->setPos(x - 8, y - 8);
    m_fundoPopup->setVisible(true);
    m_texto->setVisible(true);
}

void LookTela::onClickTela()
{
    // The id is zero when no popup is open, so limpar can call this unconditionally.
    if (Roteador *r = Roteador::atual(); r && m_idMascara)
        r->remover(m_idMascara);
    m_idMascara = 0;
    if (m_mascara)
        m_mascara->setVisible(false);
    if (m_fundoPopup)
        m_fundoPopup->setVisible(false);
    if (m_texto)
        m_texto->setVisible(false);
    if (imagem) {
        LeitorImagem *l = imagem;
        // Cleared before the reader is discarded, so onImagemPopup finds no photo if a report
        // still comes in.
        imagem = nullptr;
        LeitorImagem::descartar(l); // may be the one reporting right now
    }
}

void LookTela::isFecharPopup()
{
    if (isPopupVisible())
        onClickTela();
}

void LookTela::limpar()
{
    onClickTela();
    if (Roteador *r = Roteador::atual()) {
        if (m_idFechar)
            r->remover(m_idFechar);
        // criarBotoes keeps no listener ids, so these are removed by target.
        for (MolduraExtended *b : std::as_const(botoes))
            r->removerDoAlvo(b);
    }
    m_idFechar = 0;
    if (slider) {
        // Cut off first, so that nothing the slider reports while being cleared reaches the button
        // lists.
        disconnect(slider, nullptr, this, nullptr);
        slider->limpar();
        remover(slider);
        slider->deleteLater(); // limpar may run from one of its reports
        slider = nullptr;
    }
    for (MolduraExtended *b : std::as_const(botoes)) {
        remover(b);
        b->deleteLater();
    }
    // The parallel lists are emptied together; one left filled would be indexed past the end of
    // another.
    botoes.clear();
    m_colocado.clear();
    pontos.clear();
    looks.clear();
    Utilidades::limparMemoria();
}
