#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// A video. `categoria` is the category's name.
class Video {
public:
    std::int32_t id = 0;
    QString nome;
    QString categoria;
    QString imagem;
    QString descricao;
    QString link;
    QString novidade;  // "S": new
    bool ativo = true;
    QList<std::int32_t> tecnologias;
    QList<std::int32_t> produtos;
};
