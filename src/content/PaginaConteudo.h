#pragma once

#include "Componentes/ScrollVertical.h"
#include "catalogue/ProdutoSlot.h"
#include "content/ConteudoComum.h"
#include "plataforma/Arte.h"
#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"
#include "ui/ListaLinhas.h"

#include <QList>
#include <QPointer>

struct EventoToque;

// The engine shared by the technology, trend and video pages: one column `_holder` under a
// scroller at y 72 (made once the page is laid out), the dark band `_tarjaPreta` behind the
// content, the press highlight `_over`, the link bar (`_tarjaVideo`, `_iconeVideo`,
// `_tituloVideo`, `_botaoVideo`) and the fold bar (`_tarja`, `_seta`, `_tituloBotao`,
// `_botao`) that folds the related rows ("link" + the item's index) out under it and in.
// Related rows are built on the first fold-out, then only shown, hidden and placed.
//
// Releases are routed by the name of the touched piece: a related row's star toggles the
// favourite of its kind; `_botao` folds; `_botaoVideo` hands the link to the URL opener
// (http, https, tel, mailto only); a related row opens its item. A release counts only on
// the piece the same finger pressed.
class PaginaConteudo : public ControleLista {
public:
    virtual ~PaginaConteudo();

    int quem = -1;
    bool isAberto = false;
    double escalaSeta = 1;
    double tamanhoLista = 0;
    QList<SlotItem *> produtosLista;
    QPointer<ScrollVertical> scroll;

    void updateStateLista() override;

    MolduraExtended *holder() const { return m_holder; }
    const ConteudoComum::Barra &barraDobra() const { return m_dobra; }
    const ConteudoComum::Barra &barraLink() const { return m_link; }
    Forma *tarjaPreta() const { return m_tarjaPreta; }
    Forma *over() const { return m_over; }
    bool isLayoutFeito() const { return m_layoutFeito; }

protected:
    explicit PaginaConteudo(MolduraExtended *tela);

    // The frame: the page's background, the holder at y 72, the bars (hidden), the dark
    // band and the highlight. `legendaLink` captions the link bar, `legendaDobra` the fold bar.
    void criarMoldura(const QString &legendaLink, const QString &legendaDobra);
    // Puts the holder in its scroller (any touch may drag unless `impedir` is false) and arms it.
    void criarScroll(bool impedir);
    void armar();
    void desarmar();
    void redesenharEstrelas();
    void liberar();

    // Folds the related rows out or in (step 1 to 3 of every page), then `aposDobrar`.
    void dobrar();
    // The scroll jump that puts the bar at `y` 200 below the view's top, within the content.
    void saltar(double y);

    virtual void construirRelacionados() = 0;
    virtual QString enderecoLink() const = 0;
    // Whether a press on the fold bar or a related row shows the highlight.
    virtual bool isDestaque() const { return true; }
    virtual bool isSalto() const { return false; }
    virtual bool isVestuario() const { return false; }
    virtual void aposDobrar() {}
    // Page-specific releases; true when handled.
    virtual bool soltarOutro(QGraphicsObject *peca) { Q_UNUSED(peca); return false; }
    // Page-specific presses; true when handled.
    virtual bool pressionarOutro(QGraphicsObject *peca) { Q_UNUSED(peca); return false; }
    virtual void abrirItem(int indice) = 0;

    MolduraExtended *m_tela;
    QPointer<ListaLinhas> m_holder; // its rows are the related rows
    ConteudoComum::Barra m_dobra;
    ConteudoComum::Barra m_link;
    Forma *m_tarjaPreta = nullptr;
    QPointer<Forma> m_over;
    bool m_layoutFeito = false;

private:
    void onPressionar(EventoToque &e);
    void onSoltar(EventoToque &e);

    QPointer<QGraphicsObject> m_pressionado;
    GrupoOuvintes m_ouvintes;
};
