/*
 * Builds and runs a training screen of four games in a row, with a tip or announcement view before
 * each and a closing view at the end. montar creates the pieces of the views at once and hides
 * them; from then on one button drives the screen through agir, which reads `estado`, checks the
 * current game and shows the next view. Games are created one at a time and share the area
 * `limites`. A mask lies between a view and the game under it, so the drawing order matters
 * throughout. iniciar has to run first, and limpar takes down listeners, animation, games and
 * sounds.
 */
#include "training/PlanogramaTreineTela.h"

#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "plataforma/Som.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/ArteTreino.h"
#include "training/Game.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteUi.h"
#include "ui/BotaoEnciclopedia.h"

#include <cmath>

namespace {

constexpr double ALTURA_TITULO = 64;
constexpr double ALTURA_CINZA = 54;
// setRotulo centres the label with these two sizes, so the button shape in montar has to be built
// from them as well.
constexpr double LARGURA_BOTAO = 320;
constexpr double ALTURA_BOTAO = 70;
// This QColor constructor ignores the alpha byte, so the six-digit value gives an opaque colour.
const QColor AMARELO(0xF2B01E);

// A width of 0 leaves the text at its natural width; a positive one wraps it and centres the lines
// inside that width. The button's label lies over the shape that listens for the tap, hence the
// semToque call.
Texto *texto(MolduraExtended *pai, const QString &nome, const QString &t, double tamanho, bool negrito,
             const QColor &cor, double largura = 0)
{
    auto *x = pai->adicionar(new Texto(t, Tema::fonte(tamanho, negrito), cor), nome);
    if (largura > 0) {
        x->setLarguraTexto(largura);
        x->setAlinhamento(Qt::AlignHCenter);
    }
    ArteUi::semToque(x);
    return x;
}

// A text with no width set reports -1 from textWidth, so its natural width is measured instead.
double larguraDe(const Texto *t) { return t->textWidth() > 0 ? t->textWidth() : ArteUi::larguraNatural(t); }

// Centres a text on a band horizontally, at a share of the band's height.
void centrarEm(Texto *t, const QGraphicsItem *faixa, double fracaoAltura = -1)
{
    // The band's bounds are mapped to its parent's coordinates, so text and band must share a
    // parent. A negative share centres the text vertically; a share of 0.05 on a band 150 high at
    // y 110 gives 117.5, cut to 117.
    const QRectF f = faixa->mapRectToParent(Exibicao::limitesLocais(faixa));
    const double h = t->boundingRect().height();
    const double y = fracaoAltura < 0 ? f.y() + (f.height() - h) / 2 : f.y() + f.height() * fracaoAltura;
    t->setPos(std::trunc(f.x() + (f.width() - larguraDe(t)) / 2), std::trunc(y));
}

// Fits a piece into a box and centres it there.
void encaixarEm(QGraphicsItem *peca, const QRectF &caixa)
{
    // Scaling comes first, as the centring offsets are taken from the size after the fit.
    Utilidades::encaixar(peca, caixa.width(), caixa.height());
    peca->setPos(caixa.x() + (caixa.width() - Exibicao::largura(peca)) / 2,
                 caixa.y() + (caixa.height() - Exibicao::altura(peca)) / 2);
}

// The third shape starts at x -20, left of the origin. montar places the drawing at x 20, so it
// begins at the screen's left edge.
MolduraExtended *mao()
{
    auto *m = new MolduraExtended();
    Forma::arredondado(0, 20, 60, 44, 14, QColor(0xC68B59), m);
    Forma::arredondado(40, 0, 18, 46, 9, QColor(0xC68B59), m);
    Forma::arredondado(-20, 28, 26, 26, 6, Tema::AZUL_MARINHO, m);
    return m;
}

// Draws twelve wedges 30 degrees apart, each about 13 degrees wide (M_PI / 14), from a centre a
// little below the middle of the panel.
MolduraExtended *raios(double largura, double altura)
{
    auto *m = new MolduraExtended();
    Forma::retangulo(0, 0, largura, altura, QColor(0xFFF4D6), m);
    const QPointF c(largura / 2, altura * 0.55);
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
        // The panel's diagonal is longer than the way from the centre to any corner, so each wedge
        // reaches past the edge before it is cut.
        const double r = std::hypot(largura, altura);
        QPainterPath p;
        p.moveTo(c);
        p.lineTo(c + QPointF(std::cos(a0) * r, std::sin(a0) * r));
        p.lineTo(c + QPointF(std::cos(a1) * r, std::sin(a1) * r));
        p.closeSubpath();
        // The 1 by 1 rectangle just carries the colour and the parent; setCaminho replaces its
        // outline with the wedge cut to the panel.
        auto *f = Forma::retangulo(0, 0, 1, 1, QColor(0xFFE39A), m);
        f->setCaminho(p.intersected([&] {
            QPainterPath q;
            q.addRect(0, 0, largura, altura);
            return q;
        }()));
    }
    return m;
}

// The layout follows the width, apart from the font size and the text's top: at 400 the card is
// 440 high, the text wraps at 360 and the marks stand at y 340.
MolduraExtended *cartaoDica(double largura)
{
    auto *m = new MolduraExtended();
    auto *f = Forma::arredondado(0, 0, largura, largura * 1.1, 20, Tema::BRANCO, m);
    f->setCaneta(QPen(Tema::AZUL_MARINHO, 3));
    auto *t = new Texto(QStringLiteral("DICA: cada etiqueta colorida é uma linha. As linhas ficam juntas, na ordem D, C, B, E, A, F, "
                                       "começando no alto da primeira coluna."),
                        Tema::fonte(26, true), Tema::AZUL_MARINHO, m);
    t->setLarguraTexto(largura - 40);
    t->setAlinhamento(Qt::AlignHCenter);
    t->setPos(20, 24);
    for (int l = 0; l < 6; ++l) {
        auto *marca = ArteTreino::marcaLinha(l);
        marca->setParentItem(m);
        marca->setScale(1.6);
        // Six marks share the width less 60, so on a card of 400 they stand 56.7 apart, from x 30
        // to x 313.3.
        marca->setPos(30 + l * (largura - 60) / 6, largura * 0.85);
    }
    return m;
}

} // namespace

PlanogramaTreineTela::PlanogramaTreineTela(double x, double y)
    : PlanogramaTreineTelaBase(x, y)
{
}

PlanogramaTreineTela::~PlanogramaTreineTela() = default;

void PlanogramaTreineTela::iniciar()
{
    // The state names the step that the next tap on the button acts on; agir starts from this one.
    estado = SEGUNDA_MENSAGEM;
    App::setarEventoAnalytics(EventoAnalytics(QStringLiteral("Planograma"), QStringLiteral("Game")));
    m_somBom = new Som(SOM_BOM, this);
    m_somRuim = new Som(SOM_RUIM, this);
    m_somFinal = new Som(SOM_FINAL, this);
    montar();
}

void PlanogramaTreineTela::montar()
{
    const double w = Main::fullW;
    const double h = Main::fullH;
    m_conteudo = new MolduraExtended();
    noQuadro(1, m_conteudo);
    // Frame 2 stays empty: limpar moves to it to take the content in frame 1 off display.
    noQuadro(2, new MolduraExtended());
    irParaQuadro(1);
    // Without a router the pieces are still built, but no listener is added.
    Roteador *r = Roteador::atual();

    m_fundo = m_conteudo->adicionar(Forma::retangulo(0, TOPO, w, h - TOPO, Tema::BRANCO), QStringLiteral("fundoBrancoMC"));
    m_tituloFundo = m_conteudo->adicionar(Forma::retangulo(0, TOPO, w, ALTURA_TITULO, Tema::AZUL_MARINHO),
                                          QStringLiteral("_tituloFundo"));
    m_titulo = texto(m_conteudo, QStringLiteral("_titulo"), QStringLiteral("TREINE O PLANOGRAMA"), 30, true, Tema::BRANCO);
    centrarEm(m_titulo, m_tituloFundo);
    const double yCinza = TOPO + ALTURA_TITULO + 30;
    m_tarjaCinza = m_conteudo->adicionar(Forma::retangulo(0, yCinza, w, ALTURA_CINZA, Tema::CINZA_FUNDO),
                                         QStringLiteral("_tarjaCinza"));
    m_gameTitulo = texto(m_conteudo, QStringLiteral("_gameTitulo"), QStringLiteral("MONTE A PRATELEIRA"), 26, true,
                         Tema::AZUL_MARINHO);
    centrarEm(m_gameTitulo, m_tarjaCinza);

    // The tip button of game 2, its centre on the game title's right edge.
    m_dicaAnime = m_conteudo->adicionar(new MolduraExtended(), QStringLiteral("_dicaAnime"));
    Forma::elipse(0, 0, 52, 52, AMARELO, m_dicaAnime);
    auto *interrogacao = texto(m_dicaAnime, QString(), QStringLiteral("?"), 30, true, Tema::AZUL_MARINHO);
    interrogacao->setPos((52 - ArteUi::larguraNatural(interrogacao)) / 2, 2);
    // 26 is half the circle's 52, so the centre falls 20 past the title's right end and at the
    // title's mid-height.
    m_dicaAnime->setPos(m_gameTitulo->x() + larguraDe(m_gameTitulo) + 20 - 26,
                        m_gameTitulo->y() + m_gameTitulo->boundingRect().height() / 2 - 26);
    m_dicaAnime->setVisible(false);
    if (r)
        m_ouvintes << r->ouvir(m_dicaAnime, Roteador::CLICK, this, [this](EventoToque &) { abrirDica(); });

    m_tituloAmarelo = texto(m_conteudo, QStringLiteral("_tituloAmarelo"), QStringLiteral("VAMOS COMEÇAR!"), 34, true, AMARELO);
    m_tituloAmarelo->setPos(16, yCinza + ALTURA_CINZA + 15);

    // Puts the button between h - 170 and h - 100. The game area, the tip's footer and the figure
    // of the announcement view are measured from this top edge.
    const double topoBotao = h - 2 * ALTURA_BOTAO - 30;
    m_button = m_conteudo->adicionar(Forma::arredondado(0, 0, LARGURA_BOTAO, ALTURA_BOTAO, Tema::RAIO_BOTAO, Tema::AZUL_ACAO),
                                     QStringLiteral("_button"));
    m_button->setPos(std::trunc((w - LARGURA_BOTAO) / 2), topoBotao);
    m_buttonLabel = texto(m_conteudo, QStringLiteral("_buttonLabel"), QString(), 28, true, Tema::BRANCO);
    // Needs the button already placed, because the label is its sibling and takes its position
    // from the button's coordinates.
    setRotulo(PROXIMO);
    if (r)
        m_ouvintes << r->ouvir(m_button, Roteador::CLICK, this, [this](EventoToque &e) {
            e.stopPropagation(); // the tap that ends game 4 is never a tap on the final view
            agir();
        });

    const double baseAmarelo = m_tituloAmarelo->y() + m_tituloAmarelo->boundingRect().height();
    // Set before the first game is made, since criarGame passes this size to the constructor.
    limites = QRectF(0, m_tituloAmarelo->y(), w, (topoBotao - 15) - (baseAmarelo + 15));

    game1 = criarGame<Game1>();
    // The game was added after this title and would otherwise cover it.
    m_conteudo->trazerParaFrente(m_tituloAmarelo);

    // Added above game 1, but later games are added above the mask, so it has to be raised again
    // each time a view is shown.
    m_mascara = m_conteudo->adicionar(Forma::retangulo(0, TOPO, w, h - TOPO, Tema::MASCARA), QStringLiteral("_mascara"));

    // First tip view.
    const double faixa = 80;
    m_dica1Tarja = m_conteudo->adicionar(Forma::retangulo(0, TOPO + faixa, w, faixa, Tema::AZUL_MARINHO),
                                         QStringLiteral("_dica1Tarja"));
    m_dica1Titulo = texto(m_conteudo, QStringLiteral("_dica1Titulo"), QStringLiteral("DICA: ARRASTE UM TÊNIS SOBRE OUTRO PARA TROCÁ-LOS"),
                          22, true, Tema::BRANCO, w - 20);
    centrarEm(m_dica1Titulo, m_dica1Tarja);
    m_dica1Rodape = texto(m_conteudo, QStringLiteral("_dica1Rodape"), QStringLiteral("Quando terminar, toque em VERIFICAR."), 22,
                          true, Tema::BRANCO);
    m_dica1Rodape->setPos(w - ArteUi::larguraNatural(m_dica1Rodape) - 10,
                          topoBotao - ALTURA_BOTAO - 15 - m_dica1Rodape->boundingRect().height());
    m_menino2 = m_conteudo->adicionar(ArteTreino::menino(400, 1), QStringLiteral("_menino2"));
    const double baseTarja = TOPO + 2 * faixa;
    // The figure gets the space between the band's lower edge and the footer, whatever height the
    // footer text has.
    encaixarEm(m_menino2, QRectF(0, baseTarja, w, m_dica1Rodape->y() - baseTarja));

    // View between games.
    const double yEntre = 110, alturaEntre = 150;
    m_tarjaAzulAmarela = m_conteudo->adicionar(Forma::retangulo(0, yEntre, w, alturaEntre, Tema::AZUL_ACAO),
                                               QStringLiteral("_tarjaAzulAmarela"));
    Forma::retangulo(0, alturaEntre - 10, w, 10, AMARELO, m_tarjaAzulAmarela);
    m_parabens = texto(m_conteudo, QStringLiteral("_parabens"), QStringLiteral("PARABÉNS!"), 34, true, AMARELO);
    centrarEm(m_parabens, m_tarjaAzulAmarela, 0.05);
    m_textosProximo = m_conteudo->adicionar(new MolduraExtended(), QStringLiteral("_textosProximo"));
    const QString anuncios[] = {QStringLiteral("Agora agrupe os tênis por linha!"),
                                QStringLiteral("Agora ordene cada coluna pelo preço!"),
                                QStringLiteral("Agora deixe cada tênis do jeito certo!")};
    // Frames count from 1 and the array from 0: frame 1 announces game 2, frame 2 game 3 and frame
    // 3 game 4. mostrarEntreJogos uses the same number for the figure below, whose fourth frame is
    // for the final view.
    for (int q = 1; q <= 3; ++q) {
        auto *t = new Texto(anuncios[q - 1], Tema::fonte(26, true), Tema::BRANCO);
        ArteUi::semToque(t);
        m_textosProximo->noQuadro(q, t);
        t->setPos(std::trunc((w - ArteUi::larguraNatural(t)) / 2), yEntre + alturaEntre * 0.5);
    }
    m_gameMao = m_conteudo->adicionar(mao(), QStringLiteral("_gameMao"));
    m_gameMao->setPos(20, yEntre + alturaEntre * 0.55);
    m_menino3 = m_conteudo->adicionar(new MolduraExtended(), QStringLiteral("_menino3"));
    for (int q = 1; q <= 4; ++q)
        m_menino3->noQuadro(q, ArteTreino::menino(400, q));
    m_tenisLoop = m_menino3->adicionar(ArteTreino::tenis(5, false, QSizeF(160, 140)), QStringLiteral("_tenisLoop"));
    m_tenisLoop->setPos(230, 200);
    // Halfway along the shoe's 160 and 120 down its 140, so the swing set up in agir pivots near
    // the bottom.
    m_tenisLoop->setTransformOriginPoint(80, 120);
    encaixarEm(m_menino3, QRectF(0, yEntre + alturaEntre, w, (topoBotao - 60) - (yEntre + alturaEntre)));

    // The tip picture of game 2, over the mask.
    m_menino3Dica = m_conteudo->adicionar(cartaoDica(400), QStringLiteral("_menino3Dica"));
    encaixarEm(m_menino3Dica, QRectF(w * 0.15, TOPO + (h - TOPO) * 0.15, w * 0.7, (h - TOPO) * 0.7));

    // Final view.
    const double yFinal = 100, alturaFinal = 110;
    m_parabensFinalFundo = m_conteudo->adicionar(Forma::retangulo(0, yFinal, w, alturaFinal, Tema::AZUL_MARINHO),
                                                 QStringLiteral("_parabensFinalFundo"));
    m_parabensFinal = texto(m_conteudo, QStringLiteral("_parabensFinal"),
                            QStringLiteral("PARABÉNS!\nVOCÊ CONCLUIU O TREINAMENTO"), 28, true, AMARELO, w - 20);
    centrarEm(m_parabensFinal, m_parabensFinalFundo);
    m_botaoFinal = m_conteudo->adicionar(new BotaoGameFinal(), QStringLiteral("_botaoFinal"));
    m_botaoFinal->setPos(0, h - 15 - Exibicao::altura(m_botaoFinal));
    const double alturaTextoFinal = 90;
    // The final view is stacked from the bottom: button, text band, then rays filling the gap up
    // to the heading band, which ends at 210. The value is kept because mostrarFinal stands the
    // figure on the text band.
    m_yTextoFinal = m_botaoFinal->y() - alturaTextoFinal;
    m_textoFinalFundo = m_conteudo->adicionar(Forma::retangulo(0, 0, w, alturaTextoFinal, Tema::AZUL_ACAO),
                                              QStringLiteral("_textoFinalFundo"));
    m_textoFinalFundo->setPos(0, m_yTextoFinal);
    m_textoFinal = texto(m_conteudo, QStringLiteral("_textoFinal"), QStringLiteral("Agora você sabe montar as prateleiras da loja!"),
                         24, true, Tema::BRANCO, w - 20);
    centrarEm(m_textoFinal, m_textoFinalFundo);
    m_raio = m_conteudo->adicionar(raios(w, m_yTextoFinal - (yFinal + alturaFinal)), QStringLiteral("_raio"));
    m_raio->setPos(0, yFinal + alturaFinal);
    if (r)
        m_ouvintes << r->ouvir(m_botaoFinal, Roteador::CLICK, this, [](EventoToque &e) {
            e.stopPropagation(); // no Back step of its own
            if (App *app = App::_instance)
                app->abrirTela(Areas::VOCE_TREVANTA);
        });

    // The screen opens with the title bars, game 1 and the button; the pieces hidden from here on
    // come back when agir or abrirDica needs them.
    esconderVista(vistaDica1());
    esconderVista(vistaEntre());
    esconderVista(vistaFinal());
    m_mascara->setVisible(false);
    m_tenisLoop->setVisible(false);
    m_menino3Dica->setVisible(false);
    m_tituloAmarelo->setVisible(false);
}

// Returns the game with its own type, so the caller can store it in the matching member. It is
// placed when it emits `completo`, with the size it has at that point.
template <class G>
G *PlanogramaTreineTela::criarGame()
{
    auto *g = new G(limites.width(), limites.height());
    connect(g, &Game::completo, this, [this, g] { posicionarGame(g); });
    m_conteudo->adicionar(g, QStringLiteral("game"));
    return g;
}

void PlanogramaTreineTela::posicionarGame(Game *g)
{
    g->setPos(std::trunc((Main::fullW - Exibicao::largura(g)) / 2),
              std::trunc(limites.y() + (limites.height() - Exibicao::altura(g)) / 2));
}

// Accepts null, so limpar can pass all four members. Stopping and disconnecting come first, so
// that a late `completo` cannot call posicionarGame for a game already taken off the screen.
void PlanogramaTreineTela::removerGame(Game *g)
{
    if (!g)
        return;
    g->terminarGame();
    disconnect(g, nullptr, this, nullptr);
    // deleteLater leaves the object alive until control returns to the event loop, so the member
    // is cleared by hand; otherwise gameAtual would still find the finished game.
    if (g == game1)
        game1.clear();
    if (g == game2)
        game2.clear();
    if (g == game3)
        game3.clear();
    if (g == game4)
        game4.clear();
    m_conteudo->remover(g);
    g->deleteLater();
}

// At most one member is set at a time, because agir removes a game before it creates the next.
// Gives null once game 4 has been removed.
Game *PlanogramaTreineTela::gameAtual() const
{
    if (game1)
        return game1;
    if (game2)
        return game2;
    if (game3)
        return game3;
    return game4;
}

// Reads as empty while the button is hidden, even though the label keeps its text.
QString PlanogramaTreineTela::rotulo() const { return m_button && m_button->isVisible() ? m_buttonLabel->text() : QString(); }

void PlanogramaTreineTela::setRotulo(const QString &t)
{
    m_buttonLabel->setText(t);
    m_buttonLabel->setPos(m_button->x() + std::trunc((LARGURA_BOTAO - ArteUi::larguraNatural(m_buttonLabel)) / 2),
                          m_button->y() + std::trunc((ALTURA_BOTAO - m_buttonLabel->boundingRect().height()) / 2));
}

QList<QGraphicsItem *> PlanogramaTreineTela::vistaDica1() const
{
    return {m_dica1Tarja, m_dica1Titulo, m_menino2, m_dica1Rodape};
}
// The list runs from back to front, since mostrarVista raises the pieces in turn. m_menino3
// belongs to the final view as well, which moves it.
QList<QGraphicsItem *> PlanogramaTreineTela::vistaEntre() const
{
    return {m_tarjaAzulAmarela, m_parabens, m_textosProximo, m_gameMao, m_menino3};
}
// The rays come before the figure and the figure before the text band, so each is drawn over the
// one behind it.
QList<QGraphicsItem *> PlanogramaTreineTela::vistaFinal() const
{
    return {m_parabensFinalFundo, m_parabensFinal, m_raio, m_menino3, m_textoFinalFundo, m_textoFinal, m_botaoFinal};
}

// Raises the mask, then the pieces, then the button and its label. The game ends up under the
// mask, while the button stays on top to take the tap that leaves the view.
void PlanogramaTreineTela::mostrarVista(const QList<QGraphicsItem *> &pecas)
{
    m_mascara->setVisible(true);
    m_conteudo->trazerParaFrente(m_mascara);
    for (QGraphicsItem *p : pecas) {
        p->setVisible(true);
        m_conteudo->trazerParaFrente(p);
    }
    m_conteudo->trazerParaFrente(m_button);
    m_conteudo->trazerParaFrente(m_buttonLabel);
}

// Hides the mask too, which uncovers the game for the player.
void PlanogramaTreineTela::esconderVista(const QList<QGraphicsItem *> &pecas)
{
    for (QGraphicsItem *p : pecas)
        p->setVisible(false);
    m_mascara->setVisible(false);
}

void PlanogramaTreineTela::mostrarEntreJogos(int quadro)
{
    setRotulo(INICIAR);
    m_textosProximo->irParaQuadro(quadro);
    m_menino3->irParaQuadro(quadro);
    mostrarVista(vistaEntre());
}

// Handles one tap on the button. The first game takes four states, from SEGUNDA_MENSAGEM to
// ESTADO_GAME1_VERIFICAR; each later one takes an announcement state and a game state.
// ESTADO_GAME1 is still part of the introduction, with INICIAR on the button, whereas ESTADO_GAME2
// to ESTADO_GAME4 mean that the game is being played.
void PlanogramaTreineTela::agir()
{
    if (estado == SEGUNDA_MENSAGEM) {
        if (game1 && game1->balao())
            game1->balao()->irParaQuadro(2);
        m_tituloAmarelo->setVisible(true);
        setRotulo(INICIAR);
        estado = ESTADO_GAME1;
    } else if (estado == ESTADO_GAME1) {
        mostrarVista(vistaDica1());
        if (game1)
            game1->sumirMenino();
        m_tituloAmarelo->setVisible(false);
        setRotulo(OK);
        estado = ESTADO_DICA1;
    } else if (estado == ESTADO_DICA1) {
        esconderVista(vistaDica1());
        if (game1)
            game1->iniciarGame();
        setRotulo(VERIFICAR);
        estado = ESTADO_GAME1_VERIFICAR;
    } else if (estado == ESTADO_GAME1_VERIFICAR || estado == ESTADO_GAME2 || estado == ESTADO_GAME3
               || estado == ESTADO_GAME4) {
        Game *g = gameAtual();
        // A missing game counts as a wrong answer. State and label stay as they are, so the player
        // can go on and check again.
        if (!g || !g->isVerificarOk()) {
            m_somRuim->tocar();
            return;
        }
        // `estado` still names the game just solved and picks the branch below. In each branch the
        // new game is created before the view is shown, so that the mask and the view are raised
        // above it.
        removerGame(g);
        if (estado == ESTADO_GAME1_VERIFICAR) {
            game2 = criarGame<Game2>();
            mostrarEntreJogos(1);
            estado = ESTADO_DICA2;
        } else if (estado == ESTADO_GAME2) {
            game3 = criarGame<Game3>();
            mostrarEntreJogos(2);
            m_dicaAnime->setVisible(false);
            estado = ESTADO_DICA3;
        } else if (estado == ESTADO_GAME3) {
            game4 = criarGame<Game4>();
            mostrarEntreJogos(3);
            m_tenisLoop->setVisible(true);
            // The looping shoe: it rocks on its sole while the view shows.
            m_loop = Animacao::porQuadro(this, [this] {
                // One swing takes 1200 ms: 300 ms in, t is 0.25 and the angle 8 degrees; at 900 ms
                // it is -8.
                const double t = double(Animacao::agoraMs() % 1200) / 1200.0;
                m_tenisLoop->setRotation(8 * std::sin(2 * M_PI * t));
            });
            estado = ESTADO_DICA4;
        } else {
            // Returns before m_somBom is played, as mostrarFinal plays a sound of its own.
            mostrarFinal();
            return;
        }
        m_somBom->tocar();
    } else if (estado == ESTADO_DICA2 || estado == ESTADO_DICA3 || estado == ESTADO_DICA4) {
        if (estado == ESTADO_DICA4) {
            // The animation was started for this one view, so it stops here instead of turning a
            // hidden shoe.
            Animacao::parar(m_loop);
            m_tenisLoop->setVisible(false);
        }
        esconderVista(vistaEntre());
        // This game was created at the last successful check and has waited under the view; it
        // starts once uncovered.
        if (Game *g = gameAtual())
            g->iniciarGame();
        setRotulo(VERIFICAR);
        if (estado == ESTADO_DICA2) {
            m_dicaAnime->setVisible(true);
            // Game 2 was added after the tip button and would otherwise lie over it.
            m_conteudo->trazerParaFrente(m_dicaAnime);
            estado = ESTADO_GAME2;
        } else {
            estado = estado == ESTADO_DICA3 ? ESTADO_GAME3 : ESTADO_GAME4;
        }
    }
}

// Raises the pieces itself instead of calling mostrarVista, which would also bring forward the
// button and label that are hidden here.
void PlanogramaTreineTela::mostrarFinal()
{
    m_final = true;
    m_button->setVisible(false);
    m_buttonLabel->setVisible(false);
    // The frame changes before the height is read, so that it is the fourth picture that gets its
    // lower edge on the text band.
    m_menino3->irParaQuadro(4);
    m_menino3->setPos(m_menino3->x(), m_yTextoFinal - Exibicao::altura(m_menino3));
    for (QGraphicsItem *p : std::initializer_list<QGraphicsItem *>{m_titulo, m_tituloFundo, m_gameTitulo, m_tarjaCinza})
        p->setVisible(false);
    m_mascara->setVisible(true);
    m_conteudo->trazerParaFrente(m_mascara);
    for (QGraphicsItem *p : vistaFinal()) {
        p->setVisible(true);
        m_conteudo->trazerParaFrente(p);
    }
    m_conteudo->trazerParaFrente(m_botaoFinal);
    m_somFinal->tocar();
    // verificar compares area and value exactly, so this completes an open objective for this area
    // whose value is "3". With nobody logged in it leaves its trace line and returns.
    ObjetivosControle::verificar(Areas::PLANOGRAMA, QStringLiteral("3"));
    if (Roteador *r = Roteador::atual()) {
        // A tap elsewhere on the stage works as Back, once. The listener is removed and its handle
        // set to -1 before onBarraVoltar, so a second tap does not go back again and limpar has
        // nothing left to remove.
        m_ouvinteFinal = r->ouvirPalco(Roteador::CLICK, this, [this](EventoToque &e) {
            const QString alvo = e.alvo ? e.alvo->objectName() : QString();
            // The bar's buttons do only what they do.
            if (alvo == QLatin1String("_voltarBTN") || alvo == QLatin1String("_homeBTN"))
                return;
            if (Roteador *rr = Roteador::atual())
                rr->remover(m_ouvinteFinal);
            m_ouvinteFinal = -1;
            if (App *app = App::_instance)
                app->onBarraVoltar();
        });
    }
}

void PlanogramaTreineTela::abrirDica()
{
    // Opening twice would overwrite m_ouvinteDica and lose the handle of the first listener, which
    // could then no longer be removed.
    if (estado != ESTADO_GAME2 || isDicaAberta())
        return;
    m_mascara->setVisible(true);
    m_conteudo->trazerParaFrente(m_mascara);
    m_menino3Dica->setVisible(true);
    m_conteudo->trazerParaFrente(m_menino3Dica);
    Roteador *r = Roteador::atual();
    if (!r)
        return;
    // The next press, unless on the bar's Back button, closes the tip; the mask under it
    // takes that press, so it reaches no tile and no button.
    m_ouvinteDica = r->ouvirPalco(Roteador::MOUSE_DOWN, this, [this](EventoToque &e) {
        if (e.alvo && e.alvo->objectName() == QLatin1String("_voltarBTN"))
            return;
        fecharDica();
    }, true);
}

bool PlanogramaTreineTela::isDicaAberta() const { return m_menino3Dica && m_menino3Dica->isVisible(); }

// Can be called with no listener registered, which a handle of -1 stands for. The mask it hides is
// the one the other views use.
void PlanogramaTreineTela::fecharDica()
{
    if (m_ouvinteDica >= 0) {
        if (Roteador *r = Roteador::atual())
            r->remover(m_ouvinteDica);
        m_ouvinteDica = -1;
    }
    if (m_menino3Dica)
        m_menino3Dica->setVisible(false);
    if (m_mascara)
        m_mascara->setVisible(false);
}

void PlanogramaTreineTela::limpar()
{
    // Listeners go first, so that no tap reaches a screen being taken apart.
    m_ouvintes.limpar();
    Roteador *r = Roteador::atual();
    if (r) {
        if (m_ouvinteDica >= 0)
            r->remover(m_ouvinteDica);
        if (m_ouvinteFinal >= 0)
            r->remover(m_ouvinteFinal);
    }
    m_ouvinteDica = m_ouvinteFinal = -1;
    // Needed when the screen is left during ESTADO_DICA4, while the animation still turns
    // m_tenisLoop.
    Animacao::parar(m_loop);
    // The list holds copies of the four pointers, so removerGame can clear the members while the
    // loop runs.
    for (Game *g : {static_cast<Game *>(game1), static_cast<Game *>(game2), static_cast<Game *>(game3),
                    static_cast<Game *>(game4)})
        removerGame(g);
    // The sounds have this screen as their parent; deleting them here ends them at cleanup and not
    // at the screen's destruction.
    delete m_somBom.data();
    delete m_somRuim.data();
    delete m_somFinal.data();
    Utilidades::limparMemoria();
    irParaQuadro(2);
    Utilidades::limparMemoria();
}
