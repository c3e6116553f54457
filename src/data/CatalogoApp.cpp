// The catalogue operations of App: use-category lookups and the favourite toggles.
#include "shell/App.h"

#include "data/Favoritos.h"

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
    Favoritos::gravarFavoritosXML();
}

void App::updateFavoritosVestuario(std::int32_t id)
{
    Favoritos::alternar(favoritosVestuario, id);
    Favoritos::gravarFavoritosVestuarioXML();
}

void App::updateFavoritosMochila(std::int32_t id)
{
    Favoritos::alternar(favoritosMochila, id);
    Favoritos::gravarFavoritosMochilaXML();
}
