#pragma once

#include <QString>

#include <cstdint>

// The login record of the one user known on this device.
class LoginObject {
public:
    QString nome;
    std::int32_t id = 0;
    std::int32_t contador = 0;
    QString foto;
    std::int32_t updateCadastro = 0;
    QString tipo;
};
