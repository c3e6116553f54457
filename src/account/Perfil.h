#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The level record of the profile hub, read from the object `usuario` of a level reply.
class Perfil {
public:
    int id = 0;
    QString nome;
    int pontos = 0;
    int nivelId = 0;
    QString nivelNome;
    int nivelPontosDe = 0;
    int nivelPontosAte = 0;

    // Integers from numbers or numeric texts (absent 0), texts absent or null empty. An
    // object without an object `usuario` gives no record.
    static std::optional<Perfil> deResposta(const QJsonObject &resposta);

    // The bar's fill in percent, 0 to 100; full when the level's bounds leave no room.
    double porcentagem() const;
};
