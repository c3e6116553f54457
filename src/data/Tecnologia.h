#pragma once

#include <QString>

#include <cstdint>

// A technology of shoes or of apparel.
class Tecnologia {
public:
    std::int32_t id = 0;
    QString nome;
    QString logo;
    QString imagem;
    QString destaque;
    QString descricao;
    QString video;
    QString caminho;   // image folder: "arquivos/tecnologia/" or "arquivos/tecnologia_vestuario/"
    QString novidade;  // "S": new
    QString subtitulo;
};
