#pragma once

#include "content/ListaAgrupada.h"
#include "shell/TelasContrato.h"

// The trends list: App::tendencias in file order, grouped by runs of `nomeCategoria`;
// reports TENDENCIA at every showing. It lives for the run (Home only hides it).
class TendenciaLista : public ListaAgrupada<TendenciaListaBase, TendenciaSlot> {
    Q_OBJECT
public:
    static inline QPointer<TendenciaLista> _instance;
    TendenciaLista();

protected:
    int total() const override;
    QString grupoDe(int i) const override;
    QString area() const override;
};

// The videos list: App::videos in file order, grouped by runs of `categoria`; reports
// VIDEO at every showing. It lives for the run (Home only hides it).
class VideosLista : public ListaAgrupada<VideosListaBase, VideoSlot> {
    Q_OBJECT
public:
    static inline QPointer<VideosLista> _instance;
    VideosLista();

protected:
    int total() const override;
    QString grupoDe(int i) const override;
    QString area() const override;
};
