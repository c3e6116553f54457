#pragma once

#include <QString>

// One entry of a content-version table: a data file and its opaque version token.
class Modulo {
public:
    QString nome;
    QString updateId;
};
