#pragma once

#include "catalogue/PaginaCatalogo.h"
#include "shell/TelasContrato.h"

#include <QList>

#include <cstdint>
#include <vector>

class TecnologiaThumb;
class Tecnologia;

// The page of one apparel item, on the pages' shared part (PaginaCatalogo): below the
// photos the bars looks, price, size (both always), technologies (a grid of pictures),
// details (inline HTML), video, description and related apparel. The page star goes
// through the apparel favourites and redraws the apparel list's row; a related row opens
// that item (ABRIR_VESTUARIO with its index in App::vestuarios). Back closes the gallery's
// hotspot popup, then the zoom, then the gallery, then the page. The visit and the
// analytics event are reported once per opening, in `iniciar`.
class VestuarioTela : public VestuarioTelaBase, public PaginaCatalogo {
    Q_OBJECT
public:
    // Technology pictures take taps (the technology page is part of the app); a build
    // without it turns this off, and the pictures then only show.
    static inline bool tecnologiasTocaveis = true;

    // The page scroller, not QGraphicsItem::scroll.
    using PaginaCatalogo::scroll;

    VestuarioTela(double x = 0, double y = 0);
    ~VestuarioTela() override;

    int totalThumbs = 4;
    double tamanhoThumb = 0;
    double espacoThumb = 0;
    int totalDetalhes = 0;
    QList<TecnologiaThumb *> tecnologias;

    void iniciar(int id) override;
    void reiniciar() override { reiniciarPagina(); }
    void pausar() override { pausarPagina(); }
    void limpar() override;
    void updateStateLista() override { PaginaCatalogo::updateStateLista(); }

    bool isDetalheVisible() const override { return false; }
    void fecharDetalhe() override { reiniciar(); }
    bool isPopupVisible() const override { return popupAberto(); }
    void onFecharPopup() override { fecharPopupLook(); }
    bool isZoomVisible() const override;
    void onFecharZoomTela() override { fecharZoom(); }
    bool isLookVisible() const override;
    void onFecharLookTela() override { fecharLook(); }

    // The index in `vetor` of the first technology with this id, or -1.
    static int indiceTecnologia(const std::vector<Tecnologia> &vetor, std::int32_t id);

protected:
    ItemBase *itemPagina() const override;
    void alternarFavoritoPagina() override;
    QString pastaFotos() const override { return QStringLiteral("arquivos/vestuario/"); }
    QString pastaLooks() const override { return QStringLiteral("vestuario"); }
    const QList<Look> *looksPagina() const override;
    QList<std::int32_t> relacionadosPagina() const override;
    void abrirRelacionado(int indice) override;
    bool soltarProprio(const QString &nome, QGraphicsObject *pai) override;
    void pressionarProprio(EventoToque &e) override;
};
