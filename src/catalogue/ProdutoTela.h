#pragma once

#include "Componentes/ScrollVertical.h"
#include "plataforma/GrupoOuvintes.h"
#include "shell/TelasContrato.h"
#include "plataforma/Animacao.h"
#include "ui/LeitorImagem.h"
#include "ui/SliderFotos.h"
#include "ui/ZoomTela.h"
#include "Componentes/TouchSheet.h"
#include "ui/ListaLinhas.h"

#include <QList>
#include <QPointer>

class DetalhesSlot;
class Forma;
class LeitorImagem;
class ProdutoSlot;
class SliderFotos;
class TecnologiaThumb;
class Texto;
class ZoomTela;
struct EventoToque;

// The page of one shoe: one vertical scroller (at y 72) over the holder `_holder`, which
// holds the name and the star in its head, the photo slider `_slider` at y 85 and below it
// a column of bars: price, title band (use category and occasion), sizes, weight, gait,
// technologies, details, video, description and related shoes. A tap on a photo opens the
// zoom; a detail row opens its text over a mask; the related bar folds the related shoes
// in and out; a related row opens that shoe (ABRIR_TENIS with its index in App::produtos).
// A technology thumb ("tecnologia" + its index in App::tecnologias) pauses and hides the
// page and sends ABRIR_TECNOLOGIA with that index.
// The visit and the analytics event are reported once per opening, in `iniciar`. The
// controller builds it through its maker (shell/AppTelas.cpp) and stacks it on App::telas;
// Back closes the detail text first, then the zoom, then the screen.
class ProdutoTela : public ProdutoTelaBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_SCROLL = 72;
    static constexpr double Y_SLIDER = 85;
    static constexpr double ALTURA_BARRA = 64;

    ProdutoTela();
    ~ProdutoTela() override;

    int quem = -1;
    int totalThumbs = 4;
    double tamanhoThumb = 0;
    double espacoThumb = 0;
    double detalhesH = 110;
    int totalDetalhes = 0;
    double acumulado = 0;
    bool isAberto = false;
    double escalaSeta = 1;
    QList<ProdutoSlot *> produtosLista;
    QList<TecnologiaThumb *> tecnologias;
    QList<DetalhesSlot *> detalhes;
    QPointer<SliderFotos> slider;
    QPointer<ZoomTela> zoomTela;
    QPointer<LeitorImagem> imagemBom;
    QPointer<ScrollVertical> scroll;
    double tamanhoLista = 0;

    void iniciar(int id) override;
    void pausar() override;
    void limpar() override;
    void reiniciar() override;
    void updateStateLista() override;

    bool isZoomVisible() const override { return zoomTela != nullptr; }
    void fecharZoom() override { onFecharZoomTela(); }
    void onFecharZoomTela();
    bool isDetalheVisible() const override;
    void fecharDetalhe() override;

    // Pieces, for the controller and the tests.
    MolduraExtended *holder() const { return m_holder; }
    MolduraExtended *seta() const { return m_seta; }
    double topoRelacionados() const { return m_topoRelacionados; }
    Texto *detalheTexto() const { return m_detalheTexto; }

private:
    double barra(const QString &sufixo, const QString &nomeIcone, const QString &nomeTitulo, const QString &glifo,
                 const QString &legenda, const QString &nomeValor, const QString &valor, double y);
    void montarRelacionados();
    void alternarRelacionados();
    void abrirZoom();
    void abrirDetalhe(int i);
    void onPressionar(EventoToque &e);
    void onSoltar(EventoToque &e);
    void armar();
    void desarmar();

    QPointer<ListaLinhas> m_holder; // its rows are the related rows
    MolduraExtended *m_estrela = nullptr;
    MolduraExtended *m_seta = nullptr;
    Forma *m_tarjaPretaInterna = nullptr;
    Forma *m_mascara = nullptr;
    Forma *m_detalheFundo = nullptr;
    Texto *m_detalheTexto = nullptr;
    QPointer<Forma> m_over;
    double m_topoRelacionados = -1;
    double m_baseRelacionados = 0;
    GrupoOuvintes m_ouvintes;
};
