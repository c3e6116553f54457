#pragma once

#include "plataforma/MolduraExtended.h"

#include <vector>

class Forma;
class SlotBase;

// The holder of a long list's rows (the catalogue lists, the search results, the
// technologies, the related rows of the pages, the content lists: videos, trends, news,
// sponsored athletes, the encyclopedia): a screen creates one as the holder it
// gives its scroll container and puts its rows into it. Rows are built once per item when
// the list opens and never recycled; what makes that cheap is the rows' side of the
// contract: a row makes its pieces, its drawing and its photo only in the `updateState`
// that first shows it, so a row far from the window costs little more than its object.
// Rows whose height is known only once they are made (the bubbles of a conversation) are
// made by their screen instead, in their stacking order, before it asks for the culling;
// until then such a row has no box and lies where the screen's estimate puts it.
// Its children of class SlotBase are its rows, in the order they were added, which is
// the order the list stacks them (growing y); any other child (a press highlight) lies
// above the rows.
//
// - `atualizar(yScroll, tamanhoLista)` is the screen's culling (its updateStateLista): it
//   asks `updateState` of the active rows whose box (`limitesLinha`) comes within reach of
//   the window and of the rows on show before, and hides the inactive rows, so a move
//   costs the rows near the window, not all rows. The first call after rows were added,
//   removed, moved or switched in or out goes over every row, as the list-row protocol does;
//   rows handed over with `tomar` are not such a change: they wait hidden and are culled
//   once they come within reach, as on a move.
//   A row on show is one the culling did not hide, whether or not its screen is hidden at
//   the time (a screen may cull its list just before it shows itself again).
// - The input router asks it which rows lie under a point: a binary search on their y
//   instead of a visit of every row.
// - A list may instead hand a row over with `tomar`: such a row waits hidden outside the
//   stage, joins the holder as its child when culling shows it and leaves the stage
//   again when culling hides it, so that painting and moving the content visit only the
//   rows on show, not every row of a long list. It is a row like the others (culled,
//   hit-tested, in `linhas()` in the order it was handed over); the holder owns it, on
//   the stage or not. On the stage such rows stack in the order they were handed over,
//   whenever each joined (their z-values lie between 0 and 1, so a press highlight of z
//   3 stays above them).
//   A row off the stage is not in the holder's bounds: a list whose scroller measures
//   its content from them keeps the extent with `estender`. A list that makes
//   its rows in another order than it handed them over (the bubbles of a conversation,
//   made from the bottom up) calls `elevar` on each as it makes it: the row then stacks
//   above every row handed over or raised before it.
// Rows switched with `ativar`/`desativar` or moved are noticed by themselves; a screen
// that writes `ativo` directly, or whose row changed its box in place, calls `invalidar()`
// afterwards.
class ListaLinhas : public MolduraExtended {
    Q_OBJECT
public:
    // How far around a row's box the culling looks for the window: beyond every row margin
    // in use that does not grow with the row.
    static constexpr double ALCANCE = 400;

    ListaLinhas();
    ~ListaLinhas() override;

    void atualizar(double yScroll, double tamanhoLista);
    // Takes `linha` (outside any stage; it is hidden here) as a row that is on the stage
    // only while it shows, and names it `nome`.
    template<class T>
    T *tomar(T *linha, const QString &nome)
    {
        receber(linha, nome);
        return linha;
    }
    void invalidar() { m_sujo = true; }
    // The content's extent while rows wait off the stage: a child of the holder spanning
    // y in [topo, fim) (nothing when fim <= topo), which paints nothing and takes no touch;
    // called again, it spans the new range.
    void estender(double topo, double fim);
    // A row handed over by `tomar` stacks above all the others so far.
    void elevar(SlotBase *linha);

    const std::vector<SlotBase *> &linhas() const { return m_linhas; }
    // The rows on show after the last culling (for tests).
    int totalMostradas() const { return int(m_mostradas.size()); }

    bool filhosEm(const QPointF &local, Candidatos &filhos) const override;

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    friend class SlotBase;
    // A row being destroyed leaves the list while it is still whole.
    void esquecer(SlotBase *linha);
    void receber(SlotBase *linha, const QString &nome);
    void reindexar();
    // Adds to the index the rows after the ones it has.
    void indexar();
    void passagemCompleta(double yScroll, double tamanhoLista);
    SlotBase *ativa(std::size_t k) const { return m_linhas[std::size_t(m_ativas[k])]; }
    // After culling decided a row's visibility: a row handed over by `tomar` joins or
    // leaves the stage with it.
    void acomodar(SlotBase *linha);

    std::vector<SlotBase *> m_linhas;
    std::vector<QGraphicsItem *> m_outrosAntes; // other children added before the first row
    std::vector<QGraphicsItem *> m_outrosDepois;
    // The active rows by stacking order, with their y (growing when `m_ordenado`).
    std::vector<int> m_ativas;
    std::vector<double> m_ys;
    double m_acima = 0;  // how far a row's pieces reach above its y
    double m_abaixo = 0; // and below it
    bool m_ordenado = true;
    bool m_sujo = false;
    std::size_t m_indexadas = 0; // the first rows, in the index (rows handed over since follow)
    bool m_acomodando = false; // a row handed over joins or leaves: it stays a row
    int m_entregues = 0;       // rows handed over or raised so far, for their stacking order
    Forma *m_extensao = nullptr; // its child, made by the first `estender`
    std::vector<std::size_t> m_mostradas; // indexes into m_ativas
};
