#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// A news item. No data file fills these, so the news list stays empty.
class Noticia {
public:
    std::int32_t id = 0;
    QString nome;
    QString categoria;
    QString imagem;
    QString descricao;
    QString link;
    bool ativo = true;
    QList<std::int32_t> tecnologias;
    QList<std::int32_t> produtos;
};
