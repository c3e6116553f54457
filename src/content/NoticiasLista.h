#pragma once

#include "content/ListaConteudo.h"
#include "shell/TelasContrato.h"
#include "ui/SlotBase.h"

#include <QList>
#include <QPointer>

class CategoriaSlot;
class Texto;

// A row of the news list: the headline `_titulo` (untouchable, wrapping), the arrow `_seta`
// at fullW - its width - 15, over the full-width background `_fundo`; no badge. The pieces
// are made the first time the row shows (or a piece is asked for) and drawn from a cached
// bitmap from then on. Shown exactly while -130 < y + yScroll < tamanhoLista + 130.
class NoticiaSlot : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 112;
    static constexpr double MARGEM = 130;
    static constexpr double X_TITULO = 24;

    int id = -1;

    NoticiaSlot();
    void iniciar(int id_, SlotGrupo *grupoSlot = nullptr) override;
    void updateState(double yScroll, double tamanhoLista) override;
    // Whether the item's `ativo` holds (read when the list culls its rows first).
    bool isAtivo() const override;
    QRectF limitesLinha() const override;
    double altura() const { return ALTURA; }
    Texto *titulo();
    MolduraExtended *seta();

private:
    void montarPecas();

    Texto *m_titulo = nullptr;
    MolduraExtended *m_seta = nullptr;
};

// The news list: App::noticias in vector order under a plain scroller, grouped by runs of
// `categoria` (compared as stored) with a CategoriaSlot header showing it upper-cased
// wherever it changes; the first group name is the empty text, so leading items without a
// category get no header. Headers are rows of the content: they scroll away with the rows,
// are culled like them (only where nothing of them could show), highlight on a press and
// open nothing. A header stands at (headers before it) x 60 + (rows before it) x 110, a
// row at (headers so far) x 60 + index x 110; an item whose `ativo` is false keeps its
// place hidden. No visit is reported. It lives for the run (Home only hides it).
class NoticiasLista : public ListaConteudo<NoticiasListaBase, NoticiaSlot> {
    Q_OBJECT
public:
    static inline QPointer<NoticiasLista> _instance;
    NoticiasLista();

    QList<CategoriaSlot *> cabecalhos;

protected:
    void montar() override;
    void aoLimpar() override;
    double alturaDestaque(QGraphicsObject *peca) const override;
    void abrir(int indice) override;
};
