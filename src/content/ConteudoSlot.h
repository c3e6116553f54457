#pragma once

#include "ui/SlotBase.h"

#include <QPointer>

class SlotGrupo;
class Texto;

// A one-line row of the grouped content lists: background `_fundo` across the usable
// width, the title `_titulo`, the arrow `_seta` and, where the row has one, the "new"
// badge `_novidade`. Drawn from a cached bitmap from its creation; shown exactly while
// -130 < y + yScroll < tamanhoLista + 130.
class SlotConteudo : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 90;
    static constexpr double MARGEM = 130;

    int id = -1;
    QPointer<SlotGrupo> grupoSlot;
    MolduraExtended *novidadeMC = nullptr;

    void updateState(double yScroll, double tamanhoLista) override;
    double altura() const { return ALTURA; }
    QString textoTitulo() const;

protected:
    explicit SlotConteudo(bool comNovidade);
    void preencher(const QString &titulo, bool novo);

private:
    Texto *m_titulo = nullptr;
    QString m_texto;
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
