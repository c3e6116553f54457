/*
 * Binds the shared grouped list to two catalogue vectors, trends and videos; each class supplies
 * only the row count, the group text of a row and the area it reports.
 */
#include "content/TendenciaLista.h"

#include "data/Tendencia.h"
#include "data/Video.h"
#include "shell/App.h"
#include "shell/Areas.h"

TendenciaLista::TendenciaLista()
{
    setObjectName(QStringLiteral("tendenciaLista"));
    _instance = this;
}

int TendenciaLista::total() const { return int(App::tendencias.size()); }
// There is no range check: i must be below total().
QString TendenciaLista::grupoDe(int i) const { return App::tendencias[std::size_t(i)].nomeCategoria; }
QString TendenciaLista::area() const { return Areas::TENDENCIA; }

VideosLista::VideosLista()
{
    setObjectName(QStringLiteral("videosLista"));
    _instance = this;
}

int VideosLista::total() const { return int(App::videos.size()); }
QString VideosLista::grupoDe(int i) const { return App::videos[std::size_t(i)].categoria; }
QString VideosLista::area() const { return Areas::VIDEO; }
