/*
 * Keeps a list of scales sorted by density and picks the nearest one, cutting each incoming
 * density with the same helper, so that 160.9 adds, removes and finds what 160 does.
 */
#include "utils/ScreenDensityScaleCalculator.h"

#include "plataforma/Log.h"

#include <algorithm>
#include <cmath>

namespace {
double cortar(double density)
{
    return std::isfinite(density) ? std::trunc(density) : 0.0;
}
} // namespace

bool ScreenDensityScaleCalculator::addScaleForDensity(double density, double scale)
{
    const double d = cortar(density);
    // The first bucket not below d is both the only possible duplicate and the place to insert;
    // when there is none, pos is the end and the bucket goes last.
    const auto pos = std::find_if(m_buckets.begin(), m_buckets.end(),
                                  [d](const ScreenDensityBucket &b) { return b.density >= d; });
    if (pos != m_buckets.end() && pos->density == d) {
        qCWarning(logShell, "Screen density cannot be added more than once: %g", d);
        return false;
    }
    m_buckets.insert(pos, ScreenDensityBucket{d, scale});
    return true;
}

void ScreenDensityScaleCalculator::removeScaleForDensity(double density)
{
    const double d = cortar(density);
    std::erase_if(m_buckets, [d](const ScreenDensityBucket &b) { return b.density == d; });
}

std::optional<double> ScreenDensityScaleCalculator::getScale(double density) const
{
    if (m_buckets.empty()) {
        qCWarning(logShell, "Cannot choose scale because none have been added");
        return std::nullopt;
    }
    const double d = cortar(density);
    if (d <= m_buckets.front().density)
        return m_buckets.front().scale;
    for (std::size_t i = 1; i < m_buckets.size(); ++i) {
        const ScreenDensityBucket &atual = m_buckets[i];
        if (atual.density >= d) {
            const ScreenDensityBucket &anterior = m_buckets[i - 1];
            // Buckets 160 and 240 meet at 200: 199.9 is cut to 199 and takes the scale of 160,
            // while 200, the tie, takes that of 240.
            const double meio = (anterior.density + atual.density) / 2;
            return d < meio ? anterior.scale : atual.scale;
        }
    }
    return m_buckets.back().scale;
}
