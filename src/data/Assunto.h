#pragma once

#include <QString>

#include <cstdint>

// A subject offered when a support conversation is opened.
class Assunto {
public:
    std::int32_t id = 0;
    QString nome;
};
