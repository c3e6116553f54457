#pragma once

#include <QDateTime>

#include <cmath>
#include <compare>
#include <limits>

// A moment in time read from a server text (Utilidades::parseDate). A moment that could
// not be read compares like a NaN: it is neither before, nor after, nor equal to any
// moment, itself included, so every <, <=, >, >= and == with it answers false.
class Instante {
public:
    Instante() = default; // not readable
    explicit Instante(const QDateTime &dataHora)
        : m_valido(dataHora.isValid()), m_ms(m_valido ? dataHora.toMSecsSinceEpoch() : 0)
    {
    }

    static Instante agora() { return Instante(QDateTime::currentDateTimeUtc()); }

    bool isValido() const { return m_valido; }
    // Milliseconds since 1970-01-01 UTC; NaN when not readable.
    double msDesdeEpoca() const
    {
        return m_valido ? static_cast<double>(m_ms) : std::numeric_limits<double>::quiet_NaN();
    }
    // An invalid QDateTime when not readable.
    QDateTime dataHora() const { return m_valido ? QDateTime::fromMSecsSinceEpoch(m_ms) : QDateTime(); }

    // The one comparison: unordered when either side is not readable.
    friend std::partial_ordering operator<=>(const Instante &a, const Instante &b)
    {
        if (!a.m_valido || !b.m_valido)
            return std::partial_ordering::unordered;
        return a.m_ms <=> b.m_ms;
    }
    friend bool operator==(const Instante &a, const Instante &b)
    {
        return a.m_valido && b.m_valido && a.m_ms == b.m_ms;
    }

private:
    bool m_valido = false;
    qint64 m_ms = 0;
};
