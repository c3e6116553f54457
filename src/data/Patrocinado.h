#pragma once

#include <QString>

#include <cstdint>

// A sponsored athlete. No data file fills these, so their list stays empty.
class Patrocinado {
public:
    std::int32_t id = 0;
    QString nome;
    QString logo;
    QString imagem;
    QString descricao;
    QString video;
    bool ativo = true;
};
