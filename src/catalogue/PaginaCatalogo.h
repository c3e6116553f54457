#pragma once

#include "Componentes/ScrollVertical.h"
#include "data/ItemBase.h"
#include "data/Look.h"
#include "plataforma/GrupoOuvintes.h"
#include "ui/ListaLinhas.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>

class Forma;
class LookTela;
class MolduraExtended;
class SliderFotos;
class Tela;
class Texto;
class VestuarioSlot;
class ZoomTela;
struct EventoToque;

// What the apparel and backpack pages share, on the screen `tela` that holds it: one
// vertical scroller (at y 72) over the holder `_holder`, the name and the star in its head,
// the photo slider `_slider` at y 85 (a fixed 450 on phones, 500 on tablets) and, below it,
// bars of 64 placed at `acumulado` with a gap of 8; the looks bar opening the look gallery
// from the photos' top (y 157) down; a tap on a photo opening the zoom there; the video
// bar handing the link to the URL opener; the related-apparel fold-out built on its first
// opening; the taps decided by name (a related row's star, the page star, `_botao`,
// `_botaoVideo`, `_botaoLook`, then the page's own pieces, then a related row).
//
// A page class derives from its screen interface and from this, builds its own bars
// between `comecar` and `terminar`, and forwards its life cycle and Back pairs here.
class PaginaCatalogo : public ControleLista {
public:
    static constexpr double Y_SCROLL = 72;
    static constexpr double Y_SLIDER = 85;
    static constexpr double Y_INTERNA = 157; // the photos' top on the screen
    static constexpr double ALTURA_BARRA = 64;

    virtual ~PaginaCatalogo();

    int quem = -1;
    double tamanhoLista = 0;
    double tamanhoSlider = 450;
    double acumulado = 0;
    bool isAberto = false;
    double escalaSeta = 1;
    QPointer<ScrollVertical> scroll;
    QPointer<SliderFotos> slider;
    QList<VestuarioSlot *> vestuariosLista; // the related apparel rows
    QPointer<ZoomTela> zoomTela;
    QPointer<LookTela> lookTela;

    void updateStateLista() override;

    MolduraExtended *holder() const { return m_holder; }
    MolduraExtended *estrela() const { return m_estrela; }
    MolduraExtended *seta() const { return m_seta; }
    Forma *over() const { return m_over; }

protected:
    explicit PaginaCatalogo(Tela *tela);

    // What the page class decides.
    virtual ItemBase *itemPagina() const = 0;
    virtual void alternarFavoritoPagina() = 0; // flips, rewrites the file, redraws the list's row
    virtual QString pastaFotos() const = 0;    // "arquivos/vestuario/"
    virtual QString pastaLooks() const = 0;    // "vestuario"
    virtual const QList<Look> *looksPagina() const = 0;
    virtual QList<std::int32_t> relacionadosPagina() const = 0;
    virtual void abrirRelacionado(int indice) = 0; // the page is paused and hidden already
    // A release on the page's own pieces (after the shared buttons); true when taken.
    virtual bool soltarProprio(const QString &nome, QGraphicsObject *pai)
    {
        Q_UNUSED(nome);
        Q_UNUSED(pai);
        return false;
    }
    virtual void pressionarProprio(EventoToque &e) { Q_UNUSED(e); }

    // Building: the head, the slider and the first bar's place; the bars; the scroller.
    void comecar(const QString &nome);
    Forma *barra(const QString &nomeFaixa, const QString &nomeIcone, const QString &nomeTitulo, const QString &glifo,
                 const QString &legenda, const QString &nomeValor, const QString &valor);
    // A bar with an HTML text 8 under its band, the band stretched to 8 past the text.
    void barraHtml(const QString &nomeFaixa, const QString &nomeIcone, const QString &nomeTitulo, const QString &glifo,
                   const QString &legenda, const QString &nomeTexto, const QString &html);
    void barraLooks();
    // The trimmed link is stored back in `video`.
    void barraVideo(QString &video);
    void barraDescricao(const QString &descricao);
    void barraRelacionados();
    // The highlight, the scroller, the backdrop, the star, the photos.
    void terminar();

    void reiniciarPagina();
    void pausarPagina();
    void limparPagina();
    bool popupAberto() const;
    void fecharPopupLook();
    void fecharZoom();
    void fecharLook();
    void esconderOver();

    Tela *m_tela;
    QPointer<ListaLinhas> m_holder; // its rows are the related rows
    QPointer<Forma> m_over;

private:
    Forma *botaoSobre(const QString &nome, double y);
    void montarRelacionados();
    void alternarRelacionados();
    void abrirZoom();
    void abrirLook();
    void onPressionar(EventoToque &e);
    void onSoltar(EventoToque &e);
    void armar();
    void desarmar();

    MolduraExtended *m_estrela = nullptr;
    MolduraExtended *m_seta = nullptr;
    Forma *m_tarjaPretaInterna = nullptr;
    double m_topoRelacionados = -1;
    double m_baseRelacionados = 0;
    GrupoOuvintes m_ouvintes;
};
