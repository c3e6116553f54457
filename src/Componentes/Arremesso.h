#pragma once

#include "plataforma/Animacao.h"

#include <QPointer>

#include <functional>

// A throw with inertia between two limits, on the animation clock.
//
// The value leaves `inicio` with the initial velocity given and slows down on a
// fifth-power ease-out until it rests, always between `minimo` and `maximo`. The natural
// duration is |velocity| / resistance (a larger resistance stops sooner), kept between the
// shortest and the longest duration allowed. A throw whose natural end lies past a limit
// is shortened to the time it takes to reach that limit plus the overshoot allowance, and
// ends on the limit; on its way it may glide past the limit and ease back.
//
// Shape: value(p) = inicio + c1 * e + c2 * e², e = ease(p), p the linear progress. c1 is the
// distance the initial velocity carries over the duration, c2 corrects the end onto the
// limit; the squared term has no slope at the start, so the start velocity stays v.
class Arremesso {
public:
    struct Parametros {
        double inicio = 0;
        double velocidade = 0;       // units per second
        double minimo = 0;
        double maximo = 0;
        double resistencia = 10;     // units per second, per second
        int duracaoMinimaMs = 300;
        int duracaoMaximaMs = 5000;
        int excessoMs = 1000;        // overshoot allowance past a limit
    };

    static Arremesso calcular(const Parametros &p);

    double inicio() const { return m_inicio; }
    double fim() const { return m_fim; }
    int duracaoMs() const { return m_duracaoMs; }
    // The value at linear progress p in [0, 1].
    double valorEm(double p) const;

    // Runs the throw: `aplicar` gets the value on every frame, `aoTerminar` runs once at
    // the end. Stop it with Animacao::parar; the animation dies with `contexto`.
    QPointer<Tween> iniciar(QObject *contexto, std::function<void(double)> aplicar,
                            std::function<void()> aoTerminar = {}) const;

private:
    double m_inicio = 0;
    double m_fim = 0;
    double m_c1 = 0;
    double m_c2 = 0;
    int m_duracaoMs = 0;
};
