/*
 * Turns the usuario object of a level reply into a Perfil and computes how far the points have
 * moved through the level's range.
 */
#include "account/Perfil.h"

#include "shell/Resposta.h"

#include <algorithm>

std::optional<Perfil> Perfil::deResposta(const QJsonObject &resposta)
{
    const QJsonValue u = resposta.value(QStringLiteral("usuario"));
    if (!u.isObject())
        return std::nullopt;
    const QJsonObject o = u.toObject();
    Perfil p;
    p.id = Resposta::inteiro(o, QStringLiteral("Id"));
    p.nome = Resposta::texto(o, QStringLiteral("Nome"));
    p.pontos = Resposta::inteiro(o, QStringLiteral("Pontos"));
    p.nivelId = Resposta::inteiro(o, QStringLiteral("NivelId"));
    p.nivelNome = Resposta::texto(o, QStringLiteral("NivelNome"));
    p.nivelPontosDe = Resposta::inteiro(o, QStringLiteral("NivelPontosDe"));
    p.nivelPontosAte = Resposta::inteiro(o, QStringLiteral("NivelPontosAte"));
    return p;
}

double Perfil::porcentagem() const
{
    // This also keeps the division below from having a zero or negative divisor, as for a record
    // whose two bounds are both absent and read as 0.
    if (nivelPontosAte <= nivelPontosDe)
        return 100;
    // With bounds 100 and 300, 150 points give 50 / 200 * 100 = 25. The operands become double
    // before the subtraction, so large values cannot overflow int.
    const double v = (double(pontos) - nivelPontosDe) / (double(nivelPontosAte) - nivelPontosDe) * 100;
    return std::clamp(v, 0.0, 100.0);
}
