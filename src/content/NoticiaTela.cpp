/*
 * Hands the app-wide news vector to the page template as its records.
 */
#include "content/NoticiaTela.h"

#include "shell/App.h"

NoticiaTela::NoticiaTela()
{
    setObjectName(QStringLiteral("noticiaTela"));
}

std::vector<Noticia> &NoticiaTela::registros() const { return App::noticias; }
