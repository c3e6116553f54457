#pragma once

#include "ui/SlotBase.h"

#include <QPixmap>
#include <QPointer>

class SlotGrupo;
class Texto;

// A one-line row of the grouped content lists: background `_fundo` across the usable
// width, the title `_titulo`, the arrow `_seta` and, where the row has one, the "new"
// badge `_novidade`. The pieces are drawn once into a bitmap (the first time the row is
// drawn) and the row shows that bitmap itself: one display object per row, so that long lists move and
// hit-test in a time that does not grow with their pieces. Shown exactly while
// -130 < y + yScroll < tamanhoLista + 130.
class SlotConteudo : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 90;
    static constexpr double MARGEM = 130;

    int id = -1;
    QPointer<SlotGrupo> grupoSlot;
    MolduraExtended *novidadeMC = nullptr;

    ~SlotConteudo() override;

    void updateState(double yScroll, double tamanhoLista) override;
    double altura() const { return ALTURA; }
    QString textoTitulo() const;

    QRectF boundingRect() const override;
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    explicit SlotConteudo(bool comNovidade);
    void preencher(const QString &titulo, bool novo);

private:
    MolduraExtended *m_arte; // the pieces, outside the stage, drawn into m_bitmap
    Texto *m_titulo = nullptr;
    QString m_texto;
    QPixmap m_bitmap;
    bool m_preenchido = false;
    void desenhar();
};

// A trend of App::tendencias: its title as stored; no badge.
class TendenciaSlot : public SlotConteudo {
    Q_OBJECT
public:
    TendenciaSlot();
    void iniciar(int id, SlotGrupo *grupoSlot = nullptr) override;
};

// A video of App::videos: its name and the badge for `novidade` exactly "S".
class VideoSlot : public SlotConteudo {
    Q_OBJECT
public:
    VideoSlot();
    void iniciar(int id, SlotGrupo *grupoSlot = nullptr) override;
};
