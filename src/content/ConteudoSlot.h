#pragma once

#include "ui/SlotBase.h"

#include <QPixmap>
#include <QPointer>

class SlotGrupo;

// A one-line row of the grouped content lists: background `_fundo` across the usable
// width, the title `_titulo`, the arrow `_seta` and, where the row has one, the "new"
// badge `_novidade`. Filling a row only keeps its title and badge flag: the pieces are
// made and drawn into a bitmap the first time the row is drawn (or its badge is asked
// for), and the row shows that bitmap itself: one display object per row, so that a long
// list opens, moves and hit-tests in a time that does not grow with its pieces. Shown
// exactly while -130 < y + yScroll < tamanhoLista + 130.
class SlotConteudo : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 90;
    static constexpr double MARGEM = 130;

    int id = -1;
    QPointer<SlotGrupo> grupoSlot;

    ~SlotConteudo() override;

    void updateState(double yScroll, double tamanhoLista) override;
    double altura() const { return ALTURA; }
    QString textoTitulo() const;
    // The badge (null on rows that have none); asking for it makes the pieces.
    MolduraExtended *novidadeMC();

    QRectF limitesLinha() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    explicit SlotConteudo(bool comNovidade);
    void preencher(const QString &titulo, bool novo);

private:
    void montarArte();
    void desenhar();

    MolduraExtended *m_arte = nullptr; // the pieces, outside the stage, drawn into m_bitmap
    MolduraExtended *m_novidade = nullptr;
    QString m_texto;
    QPixmap m_bitmap;
    bool m_comNovidade;
    bool m_novo = false;
    bool m_preenchido = false;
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
