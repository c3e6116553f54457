/*
 * Runs a shelf game from the shuffled start through dragging and testing to the end, then supplies
 * each game's own tile table and order. Adding a game to the display tree triggers the build,
 * which asks the subclass for its tiles; starting play then shows them and, in the draggable
 * games, hooks up the mouse. A press stores the tile and the grip point, moves use both, and the
 * release picks a target and swaps cells. The tiles' `coluna` and `linha` are the shared truth:
 * the drop rule and the position tests read them, while the glide only catches up on screen.
 */
#include "training/Game.h"

#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "shell/Utilidades.h"
#include "training/ArteTreino.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Height of the band under the shelf that holds the rule's label; with the default tile size it
// runs from y = 560 to 624.
constexpr double ALTURA_ROTULO = 64;
}

// Only the shelf, its intro picture and the label are made here. Tiles must wait, because
// `criarSlots` is pure virtual and the subclass does not exist yet while this constructor runs.
Game::Game(double limiteLargura, double limiteAltura)
    : _limiteLargura(limiteLargura)
    , _limiteAltura(limiteAltura)
{
    // Tile size is read once for the art: with 120 x 112 tiles the shelf is 72 + 4 x 120 = 552
    // wide and 5 x 112 = 560 high. Changing `GameSlot::tamanho` afterwards would move the cells
    // but not this shelf.
    const QSizeF t = GameSlot::tamanho;
    const double w = GameSlot::MARGEM_X + 4 * t.width();
    const double h = 5 * t.height();
    m_prateleira = adicionar(new MolduraExtended(), QStringLiteral("_prateleira"));
    m_prateleira->adicionar(ArteTreino::prateleira(w, h, GameSlot::MARGEM_X));
    m_interna = m_prateleira->adicionar(ArteTreino::introducao(w, h), QStringLiteral("_prateleiraInterna"));
    m_genero = m_prateleira->adicionar(new MolduraExtended(), QStringLiteral("_genero"));
    for (int q = 1; q <= 4; ++q)
        m_genero->noQuadro(q, ArteTreino::rotulo(q, w));
    m_genero->setPos(0, h + (ALTURA_ROTULO - 56) / 2);
    // The label's band belongs to the art from the start, so the fit counts it.
    auto *faixa = m_prateleira->adicionar(Forma::retangulo(0, h, w, ALTURA_ROTULO, Qt::transparent));
    Roteador::setMouseEnabled(faixa, false);
    m_genero->setVisible(false);
}

Game::~Game() { pararDeOuvir(); }

// The change also arrives when the game is taken out of its parent, hence the `parentItem()` test;
// `m_construido` keeps a later move to another parent from creating a second set of tiles.
QVariant Game::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    if (mudanca == ItemParentHasChanged && parentItem() && !m_construido)
        construir();
    return MolduraExtended::itemChange(mudanca, valor);
}

// `bloco` must be a positive divisor of 20, or the last slice would run past the end of the list.
// With 5, entries 0-4 are permuted among themselves, then 5-9 and so on, so a tile stays in the
// column its table number gives it; with 10 it stays in its half of the shelf.
std::vector<int> Game::emBlocos(int bloco)
{
    std::vector<int> lista(20);
    std::iota(lista.begin(), lista.end(), 0);
    for (int i = 0; i < 20; i += bloco) {
        std::vector<int> parte(lista.begin() + i, lista.begin() + i + bloco);
        Utilidades::embaralhar(parte);
        std::copy(parte.begin(), parte.end(), lista.begin() + i);
    }
    return lista;
}

std::vector<int> Game::embaralhar() const { return emBlocos(20); }

// Needs exactly 20 tiles from `criarSlots`, since the shuffled numbers index straight into that
// vector. `completo` is emitted before the call that set the parent returns, so a listener has to
// connect before adding the game.
void Game::construir()
{
    m_construido = true;
    Utilidades::encaixar(this, _limiteLargura, _limiteAltura);
    slots_ = criarSlots();
    const std::vector<int> ordem = embaralhar();
    for (int i = 0; i < 20; ++i) {
        // `ordem[i]` is the tile that goes to position i, counted down the columns: i = 7 gives
        // column 1, row 2. The cell is set before `adicionar` because the tile places itself from
        // it when it gets its parent.
        GameSlot *s = slots_[size_t(ordem[size_t(i)])];
        s->setColunaLinha(i / 5, i % 5);
        s->setVisible(false);
        adicionar(s);
    }
    aoConstruir();
    emit completo(AnimeCompletedEvent());
}

void Game::iniciarGame()
{
    m_iniciado = true;
    m_interna->setVisible(false);
    m_genero->setVisible(true);
    for (GameSlot *s : slots_)
        s->setVisible(true);
    // Game 4 skips this: its tiles registered their own tap listeners when they were created.
    if (isArrastavel())
        ouvir();
}

// Presses are heard per tile, but moves and releases on the whole stage, so a drag goes on when
// the pointer leaves the tile. Without a router nothing is registered and the game cannot be
// dragged.
void Game::ouvir()
{
    Roteador *r = Roteador::atual();
    if (!r)
        return;
    for (GameSlot *s : slots_) {
        QPointer<GameSlot> alvo = s;
        m_ouvintes << r->ouvir(s, Roteador::MOUSE_DOWN, this, [this, alvo](EventoToque &e) {
            if (alvo)
                pressionar(alvo, e.palco);
        });
    }
    m_ouvintes << r->ouvirPalco(Roteador::MOUSE_MOVE, this, [this](EventoToque &e) { mover(e.palco); });
    m_ouvintes << r->ouvirPalco(Roteador::MOUSE_UP, this, [this](EventoToque &) { soltar(); });
}

void Game::pararDeOuvir()
{
    m_ouvintes.limpar();
}

// Once `terminarGame` has emptied the table this answers true, so the result has to be taken
// before ending the game.
bool Game::isVerificarOk()
{
    bool ok = true;
    for (GameSlot *s : slots_)
        ok = testar(s) && ok; // every tile is tested, so every wrong one is marked
    return ok;
}

// Drops the listeners and the pointers but deletes no tile; they remain children of the game and
// go with it.
void Game::terminarGame()
{
    pararDeOuvir();
    for (GameSlot *s : slots_)
        s->limpar();
    slots_.clear();
    ultimoSelecionado.clear();
}

void Game::pressionar(GameSlot *slot, const QPointF &palco)
{
    if (!slot)
        return;
    // A tile still gliding is picked up where it is; its cell has already changed.
    Animacao::parar(slot->deslize);
    ultimoSelecionado = slot;
    trazerParaFrente(slot);
    // The grip is the pointer's offset from the tile's origin in game units, which keeps the tile
    // from jumping to the pointer. Pressed at (200, 130) on a tile at (192, 112) it is (8, 18); a
    // move to (300, 130) puts the tile at (292, 112).
    m_pega = mapFromScene(palco) - slot->pos();
    if (isSoNaColuna())
        for (GameSlot *s : slots_)
            s->setOpacity(s->coluna == slot->coluna ? 1.0 : 0.2);
}

void Game::mover(const QPointF &palco)
{
    if (ultimoSelecionado)
        ultimoSelecionado->setPos(mapFromScene(palco) - m_pega);
}

// Compares the dragged tile's position with the other tiles' cells, not with where they are drawn,
// so one still gliding counts at its destination. The radius is 0.4 x 120 = 48; neighbouring cells
// are at least 112 apart, so at the default size two cannot both match.
GameSlot *Game::alvo(const GameSlot *selecionado) const
{
    const double raio = RAIO_SOLTURA * GameSlot::tamanho.width();
    for (GameSlot *s : slots_) {
        if (s == selecionado || (isSoNaColuna() && s->coluna != selecionado->coluna))
            continue;
        if (QLineF(selecionado->pos(), QPointF(s->getXCorrente(), s->getYCorrente())).length() < raio)
            return s; // the first in table order, not the nearest
    }
    return nullptr;
}

// Runs on each release on the stage, even when no tile was pressed, so the opacity is restored
// before the early return.
void Game::soltar()
{
    if (isSoNaColuna())
        for (GameSlot *s : slots_)
            s->setOpacity(1.0);
    GameSlot *selecionado = ultimoSelecionado.data();
    if (!selecionado)
        return;
    ultimoSelecionado.clear();
    GameSlot *outro = alvo(selecionado);
    if (!outro) {
        // With no target the tile glides back to its own cell, and the table of cells is
        // unchanged.
        deslizar(selecionado, selecionado->getXCorrente(), selecionado->getYCorrente());
        return;
    }
    trazerParaFrente(outro);
    trazerParaFrente(selecionado);
    // Both cell positions are taken before the swap below, because `getXCorrente` and
    // `getYCorrente` follow `coluna` and `linha`. The cells change at once while the glide lasts
    // 500 ms, so a test in between already judges the new order.
    const QPointF casaSelecionado(selecionado->getXCorrente(), selecionado->getYCorrente());
    const QPointF casaOutro(outro->getXCorrente(), outro->getYCorrente());
    deslizar(selecionado, casaOutro.x(), casaOutro.y());
    deslizar(outro, casaSelecionado.x(), casaSelecionado.y());
    const int c = selecionado->coluna, l = selecionado->linha;
    selecionado->setColunaLinha(outro->coluna, outro->linha);
    outro->setColunaLinha(c, l);
}

// Starts from wherever the tile is now, so a glide can replace one cut short halfway. The tween
// runs v from 0 to 1: at v = 0.5 the tile is midway between the two points.
void Game::deslizar(GameSlot *slot, double x, double y)
{
    Animacao::parar(slot->deslize);
    const QPointF de = slot->pos();
    const QPointF para(x, y);
    QPointer<GameSlot> s = slot;
    slot->deslize = Animacao::tween(slot, 0, 1, DESLIZE_MS, Animacao::quadOut(), [s, de, para](qreal v) {
        if (s)
            s->setPos(de + (para - de) * v);
    });
}

// ---- the four games -------------------------------------------------------------------------

Game1::Game1(double limiteLargura, double limiteAltura)
    : Game(limiteLargura, limiteAltura)
{
    m_genero->irParaQuadro(4); // game 1's own label, as placed
    const QSizeF t = GameSlot::tamanho;
    const double w = GameSlot::MARGEM_X + 4 * t.width();
    const double h = 5 * t.height();
    m_menino = adicionar(ArteTreino::menino(h * 0.55), QStringLiteral("_menino"));
    m_menino->setPos(w * 0.58, h * 0.42);
    m_balao = m_menino->adicionar(new MolduraExtended(), QStringLiteral("_balao"));
    m_balao->noQuadro(1, ArteTreino::balao(QStringLiteral("Olá! Vamos treinar como montar as prateleiras da loja?"), w * 0.6));
    m_balao->noQuadro(2, ArteTreino::balao(QStringLiteral("Na primeira, separe os tênis masculinos dos femininos."), w * 0.6));
    m_balao->irParaQuadro(1);
    // The balloon is a child of the boy, so this offset is relative to him: at the default size it
    // lands at about (33, 34) in the game and hides along with him.
    m_balao->setPos(-w * 0.52, -h * 0.36);
}

// The boy was added in the constructor, before the tiles, and would otherwise lie beneath them.
void Game1::aoConstruir() { trazerParaFrente(m_menino); }

void Game1::sumirMenino() { m_menino->setVisible(false); }

std::vector<GameSlot *> Game1::criarSlots()
{
    std::vector<GameSlot *> s;
    for (int k = 0; k < 20; ++k)
        s.push_back(new GameSlot(k / 5, k % 5, k + 1, k < 10));
    return s;
}

Game2::Game2(double limiteLargura, double limiteAltura)
    : Game(limiteLargura, limiteAltura)
{
    m_genero->irParaQuadro(2);
    m_interna->setVisible(true);
}

// Every tile of a line shares the same cell list, so any order within the run is right. `indice`
// carries on from line to line: the first takes positions 0-3 (column 0, rows 0-3), the second
// 4-7, which is column 0, row 4 and then column 1, rows 0-2. The list lengths must add up to 20.
std::vector<GameSlot *> Game2::criarSlots()
{
    struct Linha {
        std::vector<int> tenis;
        int linha;
    };
    // Each line's cells are a run of position indices, lines in the order 3, 2, 1, 4, 0, 5.
    const Linha linhas[] = {{{20, 40, 41, 12}, 3}, {{37, 14, 38, 13}, 2}, {{35, 16, 18}, 1},
                            {{11, 19, 33}, 4},     {{17, 34, 36}, 0},     {{15, 39, 42}, 5}};
    std::vector<GameSlot *> s;
    int indice = 0;
    for (const Linha &l : linhas) {
        std::vector<GameSlot::Celula> celulas;
        for (size_t k = 0; k < l.tenis.size(); ++k)
            celulas.push_back({(indice + int(k)) / 5, (indice + int(k)) % 5});
        for (size_t k = 0; k < l.tenis.size(); ++k) {
            const int i = indice + int(k);
            s.push_back(new GameSlot(i / 5, i % 5, l.tenis[k], false, l.linha, -1, celulas));
        }
        indice += int(l.tenis.size());
    }
    return s;
}

Game3::Game3(double limiteLargura, double limiteAltura)
    : Game(limiteLargura, limiteAltura)
{
    m_genero->irParaQuadro(3);
    m_interna->setVisible(true);
}

// The arrays of a column run in parallel: in the second one, shoe 4 has band 1 and is right in row
// 1 or 2. Tiles are pushed column by column because the shuffle in blocks of 5 relies on it, and
// the test looks at the row alone.
std::vector<GameSlot *> Game3::criarSlots()
{
    struct Coluna {
        int linha;
        int tenis[5];
        int faixas[5];
        std::vector<int> linhas[5];
    };
    const Coluna colunas[] = {
        {3, {1, 30, 31, 32, 7}, {2, 2, 1, 1, 0}, {{0, 1}, {0, 1}, {2, 3}, {2, 3}, {4}}},
        {2, {27, 4, 28, 10, 29}, {2, 1, 1, 0, 0}, {{0}, {1, 2}, {1, 2}, {3, 4}, {3, 4}}},
        {1, {24, 25, 26, 6, 2}, {2, 2, 1, 1, 0}, {{0, 1}, {0, 1}, {2, 3}, {2, 3}, {4}}},
        {0, {9, 21, 22, 8, 23}, {2, 2, 1, 1, 0}, {{0, 1}, {0, 1}, {2, 3}, {2, 3}, {4}}},
    };
    std::vector<GameSlot *> s;
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 5; ++k)
            s.push_back(new GameSlot(c, k, colunas[c].tenis[k], false, colunas[c].linha, colunas[c].faixas[k],
                                     std::nullopt, colunas[c].linhas[k]));
    return s;
}

Game4::Game4(double limiteLargura, double limiteAltura)
    : Game(limiteLargura, limiteAltura)
{
    m_genero->irParaQuadro(1);
    m_interna->setVisible(true);
}

void Game4::iniciarGame() { Game::iniciarGame(); }

// The listed tiles start on the wrong display; the others start on either one by chance, so more
// than seven may need turning.
std::vector<GameSlot *> Game4::criarSlots()
{
    static const int errados[] = {0, 5, 6, 7, 10, 14, 19};
    std::vector<GameSlot *> s;
    for (int k = 0; k < 20; ++k) {
        const bool errado = std::find(std::begin(errados), std::end(errados), k) != std::end(errados);
        s.push_back(new GameSlot(k / 5, k % 5, k + 1, k < 10, -1, -1, std::nullopt, std::nullopt, true, errado));
    }
    return s;
}
