#pragma once

#include "plataforma/MolduraExtended.h"

#include <QPointer>
#include <QSizeF>
#include <QVariantAnimation>

#include <functional>
#include <optional>
#include <vector>

class Forma;

// One shoe tile of the shelf games: a cell of the 4 x 5 grid (column 0-3, row 0-4), the
// shoe it shows (frame `idTenis` of `_tenis`), its gender, its line and price markers and
// the places where it is right. A toggle tile (game 4) switches `_conjunto` between its
// right display (frame 1) and its wrong one (frame 2) at each tap on `_botao`.
//
// Children: `_fundo`, `_tenis` (holding `_conjunto`), `_linhas` (frames 1-6), `_cifrao`
// (frames 1-3), `_erro` (the error mark: hidden and still on frame 1; a wrong test shows it
// and plays it from frame 2; after its last frame it wraps to frame 1 and hides), `_botao`.
class GameSlot : public MolduraExtended {
    Q_OBJECT
public:
    struct Celula {
        int coluna = 0;
        int linha = 0;
        bool operator==(const Celula &o) const { return coluna == o.coluna && linha == o.linha; }
    };

    // The size of a tile's art: the grid's cell (tests may change it before creating tiles).
    static inline QSizeF tamanho = QSizeF(120, 112);
    // The left margin of the shelf before column 0.
    static constexpr double MARGEM_X = 72;
    static constexpr int QUADROS_TENIS = 42;
    static constexpr int QUADROS_ERRO = 10;
    static constexpr int MS_POR_QUADRO_ERRO = 60;

    // The uniform random source in [0, 1) of a toggle tile's start display; empty: the app's
    // own engine. Tests fix it.
    static inline std::function<double()> aleatorio;

    // `posicoesCelulas`: game 2's right cells; `posicoesLinhas`: game 3's right rows.
    GameSlot(int coluna, int linha, int idTenis, bool isMasculino, int linhaMarca = -1, int dinheiro = -1,
             std::optional<std::vector<Celula>> posicoesCelulas = std::nullopt,
             std::optional<std::vector<int>> posicoesLinhas = std::nullopt, bool isRandom = false,
             bool isIniciarErrado = false);
    ~GameSlot() override;

    int coluna = 0;
    int linha = 0;

    int idTenis() const { return m_idTenis; }
    bool isMasculino() const { return m_isMasculino; }
    int linhaMarca() const { return m_linhaMarca; }
    int dinheiro() const { return m_dinheiro; }
    bool isRandom() const { return m_isRandom; }
    // The position index of the current cell: column x 5 + row.
    int indice() const { return coluna * 5 + linha; }

    void setColunaLinha(int c, int l);
    double getXCorrente() const;
    double getYCorrente() const;

    bool verificarGenero();
    bool verificarPosicao();
    bool verificarValor();
    bool verificarFrame();

    // Game 4: the display shown (1 right, 2 wrong) and a tap on the tile's button.
    int quadroConjunto() const;
    void alternar();
    // Whether the error mark is playing.
    bool isErroTocando() const { return !m_animacaoErro.isNull(); }

    // A toggle tile's start display for a random number r in [0, 1): frame 1 below 0.5,
    // else frame 2 (never 0).
    static int quadroInicial(double r);

    void limpar();

    // The glide of a drop (game units), stopped by a new press.
    QPointer<QVariantAnimation> deslize;

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    bool marcar(bool certo);

    int m_idTenis;
    bool m_isMasculino;
    int m_linhaMarca;
    int m_dinheiro;
    std::optional<std::vector<Celula>> m_celulas;
    std::optional<std::vector<int>> m_linhas;
    bool m_isRandom;
    MolduraExtended *m_tenis = nullptr;
    MolduraExtended *m_conjunto = nullptr;
    MolduraExtended *m_marcaLinha = nullptr;
    MolduraExtended *m_cifrao = nullptr;
    MolduraExtended *m_erro = nullptr;
    Forma *m_botao = nullptr;
    QPointer<QVariantAnimation> m_animacaoErro;
    int m_ouvinte = -1;
};
