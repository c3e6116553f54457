// The catalogue operations of App: use-category lookups and the favourite toggles.
#include "shell/App.h"

#include "data/Assunto.h"
#include "data/Banner.h"
#include "data/Bom.h"
#include "data/Categoria.h"
#include "data/Favoritos.h"
#include "data/Historias.h"
#include "data/Linha.h"
#include "data/Mochila.h"
#include "data/Noticia.h"
#include "data/Parte.h"
#include "data/Patrocinado.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "data/Tendencia.h"
#include "data/Vestuario.h"
#include "data/Video.h"

std::vector<Produto> App::produtos;
std::vector<Vestuario> App::vestuarios;
std::vector<Mochila> App::mochilas;
std::vector<Tecnologia> App::tecnologias;
std::vector<Tecnologia> App::tecnologiasVestuario;
std::vector<Linha> App::linhas;
std::vector<Bom> App::bons;
std::vector<Categoria> App::categorias;
std::vector<Banner> App::banners;
std::vector<Video> App::videos;
std::vector<Tendencia> App::tendencias;
std::vector<Parte> App::partes;
std::vector<Historias> App::historias;
std::vector<Assunto> App::assuntos;
std::vector<Noticia> App::noticias;
std::vector<Patrocinado> App::patrocinados;

QString App::getBomLogo(std::int32_t id)
{
    for (const Bom &b : bons)
        if (b.id == id)
            return b.logo;
    return QStringLiteral("vazio.png");
}

QString App::getBomNome(std::int32_t id)
{
    for (const Bom &b : bons)
        if (b.id == id)
            return b.nome;
    return QStringLiteral("");
}

void App::updateFavoritos(std::int32_t id)
{
    Favoritos::alternar(favoritos, id);
    // A failed write is not reported (the writer logs it): the list in memory keeps the
    // toggle and the next toggle of this kind writes the whole list again.
    (void)Favoritos::gravarFavoritosXML();
}

void App::updateFavoritosVestuario(std::int32_t id)
{
    Favoritos::alternar(favoritosVestuario, id);
    (void)Favoritos::gravarFavoritosVestuarioXML(); // not reported: see updateFavoritos
}

void App::updateFavoritosMochila(std::int32_t id)
{
    Favoritos::alternar(favoritosMochila, id);
    (void)Favoritos::gravarFavoritosMochilaXML(); // not reported: see updateFavoritos
}
