#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"
#include "training/GameSlot.h"
#include "utils/AnimeCompletedEvent.h"

#include <QPointer>
#include <QPointF>

#include <vector>

// The four shelf games. Each shows 20 shoe tiles on a 4 x 5 shelf, shuffled; a test marks
// every wrong tile and answers whether all are right. Games 1 to 3: drag a tile onto
// another to swap them (game 3 only within its column); game 4: tap tiles to turn them
// the right way.
//
// Life: made with its fit box; on being added to the display tree it fits its art into the
// box (before any tile), creates the tiles in table order, shuffles them into cells, adds
// them hidden in position order and emits `completo`. `iniciarGame` starts play,
// `isVerificarOk` tests, `terminarGame` ends it (the tiles stay until the game is removed).
//
// Children: `_prateleira` holding `_prateleiraInterna` (the intro picture, until play) and
// `_genero` (the rule's label, from play on; frames 1-3); Game1 also `_menino` with `_balao`.
class Game : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr int DESLIZE_MS = 500;
    static constexpr double RAIO_SOLTURA = 0.4; // of the selected tile's width

    Game(double limiteLargura, double limiteAltura);
    ~Game() override;

    double _limiteLargura;
    double _limiteAltura;
    // The tiles in table order (the scan order of the drop rule); empty once ended.
    // (`slots` is a Qt keyword.)
    std::vector<GameSlot *> slots_;
    QPointer<GameSlot> ultimoSelecionado;

    virtual void iniciarGame();
    bool isVerificarOk();
    void terminarGame();

    bool isConstruido() const { return m_construido; }
    bool isIniciado() const { return m_iniciado; }
    MolduraExtended *genero() const { return m_genero; }
    MolduraExtended *prateleiraInterna() const { return m_interna; }

    // The tile numbers (table order) in position order, for the shuffle of this game.
    virtual std::vector<int> embaralhar() const;

    // Drag and swap, as the router drives them (public for tests and the walk): a press
    // on a tile at a stage point, a move and a release anywhere.
    void pressionar(GameSlot *slot, const QPointF &palco);
    void mover(const QPointF &palco);
    void soltar();
    // The drop target of a tile at its current position, or none.
    GameSlot *alvo(const GameSlot *selecionado) const;

signals:
    void completo(const AnimeCompletedEvent &evento);

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;
    virtual std::vector<GameSlot *> criarSlots() = 0;
    virtual bool testar(GameSlot *slot) = 0;
    virtual bool isArrastavel() const { return true; }
    virtual bool isSoNaColuna() const { return false; }
    virtual void aoConstruir() {}
    // Shuffles tile numbers in blocks of `bloco` (20: the whole list).
    static std::vector<int> emBlocos(int bloco);

    MolduraExtended *m_prateleira = nullptr;
    MolduraExtended *m_interna = nullptr;
    MolduraExtended *m_genero = nullptr;

private:
    void construir();
    void deslizar(GameSlot *slot, double x, double y);
    void ouvir();
    void pararDeOuvir();

    bool m_construido = false;
    bool m_iniciado = false;
    QPointF m_pega;
    GrupoOuvintes m_ouvintes;
};

// Men's shoes in columns 0-1, women's in 2-3; the boy and his balloon over the shelf.
class Game1 : public Game {
    Q_OBJECT
public:
    Game1(double limiteLargura, double limiteAltura);
    void sumirMenino();
    MolduraExtended *menino() const { return m_menino; }
    MolduraExtended *balao() const { return m_balao; }

protected:
    std::vector<GameSlot *> criarSlots() override;
    bool testar(GameSlot *slot) override { return slot->verificarGenero(); }
    void aoConstruir() override;

private:
    MolduraExtended *m_menino = nullptr;
    MolduraExtended *m_balao = nullptr;
};

// Each tile in one of its line's cells (lines in the order 3, 2, 1, 4, 0, 5).
class Game2 : public Game {
    Q_OBJECT
public:
    Game2(double limiteLargura, double limiteAltura);

protected:
    std::vector<GameSlot *> criarSlots() override;
    bool testar(GameSlot *slot) override { return slot->verificarPosicao(); }
};

// In each column the price bands descend from the top; tiles move only within their column.
class Game3 : public Game {
    Q_OBJECT
public:
    Game3(double limiteLargura, double limiteAltura);
    std::vector<int> embaralhar() const override { return emBlocos(5); }

protected:
    std::vector<GameSlot *> criarSlots() override;
    bool testar(GameSlot *slot) override { return slot->verificarValor(); }
    bool isSoNaColuna() const override { return true; }
};

// Every tile the right way up; tiles 0, 5, 6, 7, 10, 14 and 19 always start wrong.
class Game4 : public Game {
    Q_OBJECT
public:
    Game4(double limiteLargura, double limiteAltura);
    std::vector<int> embaralhar() const override { return emBlocos(10); }
    void iniciarGame() override;

protected:
    std::vector<GameSlot *> criarSlots() override;
    bool testar(GameSlot *slot) override { return slot->verificarFrame(); }
    bool isArrastavel() const override { return false; }
};
