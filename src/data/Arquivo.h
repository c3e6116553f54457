#pragma once

#include <QString>

// One image of the content update, to fetch or to delete: its folder under "arquivos/"
// and its bare file name.
class Arquivo {
public:
    QString pasta;
    QString nome;
    bool isLocal = false;

    bool operator==(const Arquivo &outro) const { return pasta == outro.pasta && nome == outro.nome; }
};
