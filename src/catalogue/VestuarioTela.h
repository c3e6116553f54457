#pragma once

#include "Componentes/ScrollVertical.h"
#include "shell/TelasContrato.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <vector>

class Forma;
class LookTela;
class MolduraExtended;
class SliderFotos;
class TecnologiaThumb;
class Tecnologia;
class Texto;
class VestuarioSlot;
class ZoomTela;
struct EventoToque;

// The page of one apparel item: one vertical scroller (at y 72) over the holder `_holder`,
// which holds the name and the star in its head, the photo slider `_slider` at y 85 and,
// below the photos, a column of bars in a fixed order: looks, price, size, technologies,
// details (inline HTML), video, description and related apparel. A bar without content
// takes no room.
//
// Taps: the stars (page and related rows) toggle the favourite and rewrite the apparel
// favourites file; the looks bar opens the look gallery from the photos' top down; a tap on
// a photo opens the zoom there; the related bar folds the related rows in and out; a
// related row opens that item (ABRIR_VESTUARIO with its index in App::vestuarios); the
// video bar hands the link to the URL opener. Back closes the gallery's hotspot popup, then
// the zoom, then the gallery, then the page. The visit and the analytics event are
// reported once per opening, in `iniciar`.
class VestuarioTela : public VestuarioTelaBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_SCROLL = 72;
    static constexpr double Y_SLIDER = 85;
    static constexpr double Y_INTERNA = 157; // the photos' top on the screen
    static constexpr double ALTURA_BARRA = 64;

    // Technology pictures take taps only once the technology page is part of the app;
    // until then they show, and a tap on one does nothing.
    static inline bool tecnologiasTocaveis = false;

    VestuarioTela(double x = 0, double y = 0);
    ~VestuarioTela() override;

    int quem = -1;
    double tamanhoLista = 0;
    double tamanhoSlider = 450;
    int totalThumbs = 4;
    double tamanhoThumb = 0;
    double espacoThumb = 0;
    int totalDetalhes = 0;
    double acumulado = 0;
    bool isAberto = false;
    double escalaSeta = 1;
    QPointer<ScrollVertical> scroll;
    QPointer<SliderFotos> slider;
    QList<TecnologiaThumb *> tecnologias;
    QList<VestuarioSlot *> vestuariosLista;
    QPointer<ZoomTela> zoomTela;
    QPointer<LookTela> lookTela;

    void iniciar(int id) override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override;

    bool isDetalheVisible() const override { return false; }
    void fecharDetalhe() override { reiniciar(); }
    bool isPopupVisible() const override;
    void onFecharPopup() override;
    bool isZoomVisible() const override;
    void onFecharZoomTela() override;
    bool isLookVisible() const override;
    void onFecharLookTela() override;

    // The index in `vetor` of the first technology with this id, or -1.
    static int indiceTecnologia(const std::vector<Tecnologia> &vetor, std::int32_t id);

    // Pieces, for the controller and the tests.
    MolduraExtended *holder() const { return m_holder; }
    MolduraExtended *estrela() const { return m_estrela; }
    MolduraExtended *seta() const { return m_seta; }
    Forma *over() const { return m_over; }

private:
    Forma *barra(const QString &nomeFaixa, const QString &nomeIcone, const QString &nomeTitulo, const QString &glifo,
                 const QString &legenda, const QString &nomeValor, const QString &valor, double y);
    Forma *botaoSobre(const QString &nome, double y);
    void montarRelacionados();
    void alternarRelacionados();
    void abrirZoom();
    void abrirLook();
    void onPressionar(EventoToque &e);
    void onSoltar(EventoToque &e);
    void armar();
    void desarmar();
    void esconderOver();

    QPointer<MolduraExtended> m_holder;
    MolduraExtended *m_estrela = nullptr;
    MolduraExtended *m_seta = nullptr;
    QPointer<Forma> m_over;
    double m_topoRelacionados = -1;
    double m_baseRelacionados = 0;
    QList<int> m_ouvintes;
};
