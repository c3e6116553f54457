/*
 * Plans a throw once, as a few coefficients and a duration, and then evaluates that plan on a
 * linear 0 to 1 tween. The easing lives in the plan, not in the tween, because the end correction
 * needs the eased progress squared.
 */
#include "Componentes/Arremesso.h"

#include <algorithm>
#include <cmath>

namespace {
// Slope of the fifth-power ease-out at its start: 1 - (1 - p)^5 has derivative 5 at 0.
constexpr double INCLINACAO = 5.0;

double suavizar(double p)
{
    const double q = 1.0 - std::clamp(p, 0.0, 1.0);
    return 1.0 - q * q * q * q * q;
}
} // namespace

Arremesso Arremesso::calcular(const Parametros &p)
{
    // A start or velocity that is NaN or infinite counts as 0, and swapped limits are put in
    // order, since std::clamp needs lo <= hi.
    const double s = std::isfinite(p.inicio) ? p.inicio : 0.0;
    const double v = std::isfinite(p.velocidade) ? p.velocidade : 0.0;
    const double lo = std::min(p.minimo, p.maximo);
    const double hi = std::max(p.minimo, p.maximo);
    const double excesso = std::max(0, p.excessoMs) / 1000.0;

    // Natural duration: the time the resistance takes to absorb the velocity.
    double t = p.resistencia > 0 ? std::abs(v) / p.resistencia : p.duracaoMaximaMs / 1000.0;
    const double fimLivre = s + v * t / INCLINACAO;
    if (fimLivre > hi) {
        // Time to reach the limit at the initial slope. From -100 at 1000 per second towards 0 it
        // is 100 * 5 / 1000 = 0.5 s, so with a 1 s allowance t = 1.5, c1 = 300, the end is 0 and
        // c2 = -200.
        const double ateLimite = (v > 0 && s < hi) ? (hi - s) * INCLINACAO / v : 0.0;
        t = std::min(t, ateLimite + excesso);
    } else if (fimLivre < lo) {
        const double ateLimite = (v < 0 && s > lo) ? (lo - s) * INCLINACAO / v : 0.0;
        t = std::min(t, ateLimite + excesso);
    }
    const double tMin = std::max(0, p.duracaoMinimaMs) / 1000.0;
    const double tMax = std::max(tMin, p.duracaoMaximaMs / 1000.0);
    t = std::clamp(t, tMin, tMax);

    Arremesso a;
    a.m_inicio = s;
    a.m_duracaoMs = int(std::lround(t * 1000.0));
    a.m_c1 = v * t / INCLINACAO;
    a.m_fim = std::clamp(s + a.m_c1, lo, hi);
    a.m_c2 = a.m_fim - s - a.m_c1;
    return a;
}

double Arremesso::valorEm(double p) const
{
    if (p >= 1.0)
        return m_fim; // exactly on the end, whatever rounding the curve carries
    const double e = suavizar(p);
    return m_inicio + m_c1 * e + m_c2 * e * e;
}

QPointer<Tween> Arremesso::iniciar(QObject *contexto, std::function<void(double)> aplicar,
                                   std::function<void()> aoTerminar) const
{
    // The tween keeps its own copy of the plan, so a throw may be started from a temporary.
    const Arremesso plano = *this;
    return Animacao::tween(
        contexto, 0.0, 1.0, m_duracaoMs, Animacao::linear(),
        [plano, aplicar = std::move(aplicar)](qreal p) {
            if (aplicar)
                aplicar(plano.valorEm(p));
        },
        std::move(aoTerminar));
}
