/*
 * Builds one shoe tile and judges whether it is right where it stands. The constructor's optional
 * arguments decide which markers, label or tap button it shows and which data its tests use. The
 * tests compare the current cell or display with that data and pass the answer through `marcar`,
 * which plays the error mark when it is wrong. Changing the cell does not move the tile: it takes
 * its place when it gets a parent, and later moves are the game's work.
 */
#include "training/GameSlot.h"

#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Utilidades.h"
#include "training/ArteTreino.h"

#include <algorithm>
#include <random>

// Negative `linhaMarca` and `dinheiro` mean no marker, and absent lists mean no right place of
// that kind. The cell given here is provisional, as the shuffle assigns another before the tile is
// added.
GameSlot::GameSlot(int coluna_, int linha_, int idTenis, bool isMasculino, int linhaMarca, int dinheiro,
                   std::optional<std::vector<Celula>> posicoesCelulas, std::optional<std::vector<int>> posicoesLinhas,
                   bool isRandom, bool isIniciarErrado)
    : coluna(coluna_)
    , linha(linha_)
    , m_idTenis(idTenis)
    , m_isMasculino(isMasculino)
    , m_linhaMarca(linhaMarca)
    , m_dinheiro(dinheiro)
    , m_celulas(std::move(posicoesCelulas))
    , m_linhas(std::move(posicoesLinhas))
    , m_isRandom(isRandom)
{
    const QSizeF t = tamanho;
    auto *fundo = adicionar(Forma::arredondado(4, 4, t.width() - 8, t.height() - 12, 10, Tema::BRANCO), QStringLiteral("_fundo"));
    fundo->setCaneta(QPen(Tema::CINZA_LINHA, 1.5));

    // One frame per shoe; only the tile's own shoe is drawn.
    m_tenis = adicionar(new MolduraExtended(), QStringLiteral("_tenis"));
    // Shoe art is made for the one matching frame, so `m_conjunto` stays null if `idTenis` is
    // outside 1 to 42; later uses check for that.
    for (int q = 1; q <= QUADROS_TENIS; ++q) {
        auto *quadro = new MolduraExtended();
        m_tenis->noQuadro(q, quadro);
        if (q == idTenis) {
            m_conjunto = quadro->adicionar(new MolduraExtended(), QStringLiteral("_conjunto"));
            m_conjunto->noQuadro(1, ArteTreino::tenis(q, false, t));
            m_conjunto->noQuadro(2, ArteTreino::tenis(q, true, t));
        }
    }
    m_tenis->irParaQuadro(idTenis);

    m_marcaLinha = adicionar(new MolduraExtended(), QStringLiteral("_linhas"));
    for (int q = 1; q <= 6; ++q)
        m_marcaLinha->noQuadro(q, ArteTreino::marcaLinha(q - 1));
    m_marcaLinha->setPos(10, 10);
    m_cifrao = adicionar(new MolduraExtended(), QStringLiteral("_cifrao"));
    for (int q = 1; q <= 3; ++q)
        m_cifrao->noQuadro(q, ArteTreino::cifrao(q - 1));
    m_cifrao->setPos(t.width() - 70, 10);

    m_erro = adicionar(new MolduraExtended(), QStringLiteral("_erro"));
    // Frame 1 is empty, the resting state of the error mark; the art fills frames 2 to 10.
    m_erro->noQuadro(1, new MolduraExtended());
    for (int q = 2; q <= QUADROS_ERRO; ++q)
        m_erro->noQuadro(q, ArteTreino::erro(q, QUADROS_ERRO, t));
    m_botao = adicionar(Forma::retangulo(0, 0, t.width(), t.height(), Qt::transparent), QStringLiteral("_botao"));
    // These marks lie on the tile's face, so they are switched off for the mouse and do not take
    // presses meant for the tile.
    for (QGraphicsObject *o : {static_cast<QGraphicsObject *>(m_erro), static_cast<QGraphicsObject *>(m_marcaLinha),
                               static_cast<QGraphicsObject *>(m_cifrao)})
        Roteador::setMouseEnabled(o, false);

    m_botao->setVisible(false);
    m_erro->setVisible(false);
    m_erro->irParaQuadro(1);
    m_marcaLinha->setVisible(false);
    m_cifrao->setVisible(false);
    if (m_isRandom && m_conjunto) {
        // A number is drawn even when `isIniciarErrado` makes it irrelevant, so each toggle tile
        // uses up exactly one value of the source. A fixed test sequence must count those tiles
        // too.
        double r = 0;
        if (aleatorio) {
            r = aleatorio();
        } else {
            std::uniform_real_distribution<double> d(0.0, 1.0);
            r = d(Utilidades::motorAleatorio());
        }
        m_conjunto->irParaQuadro(isIniciarErrado ? 2 : quadroInicial(r));
        // The tap listener is tied to the router that exists at this moment; a tile created
        // without one never reacts to taps. The id is kept for `limpar`.
        if (Roteador *rot = Roteador::atual())
            m_ouvinte = rot->ouvir(m_botao, Roteador::CLICK, this, [this](EventoToque &) { alternar(); });
        m_botao->setVisible(true);
    }
    // The shoes of the gender game say whose they are (part of the tile's art).
    if (!m_isRandom && m_linhaMarca < 0 && m_dinheiro < 0 && !m_celulas && !m_linhas) {
        auto *etiqueta = adicionar(Forma::arredondado(10, 10, 58, 22, 6, m_isMasculino ? Tema::AZUL_MARINHO : QColor(0xD93A8A)));
        auto *t = new Texto(m_isMasculino ? QStringLiteral("MASC.") : QStringLiteral("FEM."), Tema::fonte(14, true),
                            Tema::BRANCO, etiqueta);
        t->setPos(14, 9);
        Roteador::setMouseEnabled(etiqueta, false);
    }
    if (m_dinheiro >= 0) {
        m_cifrao->setVisible(true);
        m_cifrao->irParaQuadro(m_dinheiro + 1);
    }
    if (m_linhaMarca >= 0) {
        m_marcaLinha->setVisible(true);
        m_marcaLinha->irParaQuadro(m_linhaMarca + 1);
    }
}

GameSlot::~GameSlot() { limpar(); }

int GameSlot::quadroInicial(double r) { return r < 0.5 ? 1 : 2; }

// Snaps the tile to its cell on getting a parent, so `coluna` and `linha` must be set beforehand.
// Removal from a parent leaves the position alone.
QVariant GameSlot::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    if (mudanca == ItemParentHasChanged && parentItem())
        setPos(getXCorrente(), getYCorrente());
    return MolduraExtended::itemChange(mudanca, valor);
}

// Updates the cell only; the caller has to move the tile, by adding it to the game or by a glide.
void GameSlot::setColunaLinha(int c, int l)
{
    coluna = c;
    linha = l;
    if (m_linhaMarca >= 0)
        m_marcaLinha->irParaQuadro(m_linhaMarca + 1);
}

// Position of the cell, which differs from `pos()` during a drag or a glide. Column 2, row 3 gives
// x = 2 x 120 + 72 = 312 and y = 3 x 112 = 336.
double GameSlot::getXCorrente() const { return coluna * tamanho.width() + MARGEM_X; }
double GameSlot::getYCorrente() const { return linha * tamanho.height(); }

// Hands `certo` back unchanged so the tests can return it directly. A right answer does not cut
// off a mark still playing from an earlier wrong one.
bool GameSlot::marcar(bool certo)
{
    if (certo)
        return true;
    // The mark plays once from frame 2 and hides itself after its last frame; a new wrong
    // test starts it again.
    Animacao::parar(m_animacaoErro);
    m_erro->setVisible(true);
    m_erro->irParaQuadro(2);
    const int quadros = QUADROS_ERRO - 1;
    // Nine frames of 60 ms make 540 ms. The value runs from 2 to 11 and is cut to a whole number,
    // so 4.7 shows frame 4 and the last frame gets its full 60 ms; the `min` catches the end value
    // 11, which has no frame.
    m_animacaoErro = Animacao::tween(
        this, 2, QUADROS_ERRO + 1, quadros * MS_POR_QUADRO_ERRO, Animacao::linear(),
        [this](qreal v) { m_erro->irParaQuadro(std::min(QUADROS_ERRO, int(v))); },
        [this] {
            m_erro->irParaQuadro(1);
            m_erro->setVisible(false);
        });
    return false;
}

// Positions 0-9 are columns 0 and 1: column 1, row 4 is 9 and right for men's shoes, column 2, row
// 0 is 10 and right for women's.
bool GameSlot::verificarGenero() { return marcar(m_isMasculino ? indice() < 10 : indice() >= 10); }

// A tile without a cell list counts as wrong.
bool GameSlot::verificarPosicao()
{
    const bool certo = m_celulas && std::any_of(m_celulas->begin(), m_celulas->end(), [this](const Celula &c) {
                           return c.coluna == coluna && c.linha == linha;
                       });
    return marcar(certo);
}

// Only the row is compared. That is enough because game 3 neither shuffles nor drops a tile
// outside its column.
bool GameSlot::verificarValor()
{
    const bool certo = m_linhas && std::find(m_linhas->begin(), m_linhas->end(), linha) != m_linhas->end();
    return marcar(certo);
}

bool GameSlot::verificarFrame() { return marcar(quadroConjunto() == 1); }

// Without a shoe display this answers 1, so `verificarFrame` takes such a tile as right.
int GameSlot::quadroConjunto() const { return m_conjunto ? m_conjunto->quadroAtual() : 1; }

void GameSlot::alternar()
{
    if (m_conjunto)
        m_conjunto->irParaQuadro(m_conjunto->quadroAtual() == 1 ? 2 : 1);
}

// Runs at the end of the game and again from the destructor; resetting the id to -1 makes the
// second call do nothing. The listener captures `this`, so it must not outlive the tile.
void GameSlot::limpar()
{
    if (m_ouvinte >= 0) {
        if (Roteador *r = Roteador::atual())
            r->remover(m_ouvinte);
        m_ouvinte = -1;
    }
}
