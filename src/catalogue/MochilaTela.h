#pragma once

#include "catalogue/PaginaCatalogo.h"
#include "shell/TelasContrato.h"

// The page of one backpack, on the pages' shared part (PaginaCatalogo): below the photos
// the bars looks, price ("R$ " only with a price), size, capacity, material (inline HTML),
// origin, video, description and related apparel, each only when it has something to
// show. The page star goes through the backpack favourites and redraws the backpack list's
// row; the related rows are apparel rows (their stars through the apparel favourites) and
// open an apparel page (ABRIR_VESTUARIO with the item's index in App::vestuarios). Back
// closes the gallery's hotspot popup, then the gallery, then the zoom, then the page.
class MochilaTela : public MochilaTelaBase, public PaginaCatalogo {
    Q_OBJECT
public:
    // The page scroller, not QGraphicsItem::scroll.
    using PaginaCatalogo::scroll;

    MochilaTela(double x = 0, double y = 0);
    ~MochilaTela() override;

    void iniciar(int id) override;
    void reiniciar() override { reiniciarPagina(); }
    void pausar() override { pausarPagina(); }
    void limpar() override { limparPagina(); }
    void updateStateLista() override { PaginaCatalogo::updateStateLista(); }

    bool isPopupVisible() const override { return popupAberto(); }
    void onFecharPopup() override { fecharPopupLook(); }
    bool isLookVisible() const override;
    void onFecharLookTela() override { fecharLook(); }
    bool isZoomVisible() const override;
    void onFecharZoomTela() override { fecharZoom(); }

protected:
    ItemBase *itemPagina() const override;
    void alternarFavoritoPagina() override;
    QString pastaFotos() const override { return QStringLiteral("arquivos/mochila/"); }
    QString pastaLooks() const override { return QStringLiteral("mochila"); }
    const QList<Look> *looksPagina() const override;
    QList<std::int32_t> relacionadosPagina() const override;
    void abrirRelacionado(int indice) override;
};
