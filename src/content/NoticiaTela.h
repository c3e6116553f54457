#pragma once

#include "content/VideoTela.h"

// The page of one news item of App::noticias, built as the video page: its picture from
// "arquivos/noticia/", the link bar `_tarjaNoticia`, `_iconeNoticia`, `_tituloNoticia`,
// `_botaoNoticia` (always shown; a tap hands `link` to the URL opener), the related shoes
// and the technology thumbs. It logs no analytics event and reports no visit.
class NoticiaTela : public PaginaVideo<NoticiaTelaBase, Noticia> {
    Q_OBJECT
public:
    NoticiaTela();
    Noticia *noticia() const { return registro(); }

protected:
    std::vector<Noticia> &registros() const override;
    QString pastaImagem() const override { return QStringLiteral("arquivos/noticia/"); }
    QString legendaLink() const override { return QStringLiteral("LEIA A NOTÍCIA COMPLETA"); }
    QString nomeLink() const override { return QStringLiteral("Noticia"); }
};
