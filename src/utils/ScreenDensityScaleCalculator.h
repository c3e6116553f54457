#pragma once

#include "utils/ScreenDensityBucket.h"

#include <optional>
#include <vector>

// Chooses a scale for a screen density from a set of buckets, by the midpoints between
// neighbouring buckets. Densities are whole dots per inch: a real density is cut to an
// integer (NaN and the infinities count as 0).
//
// Misuse (asking with no bucket, adding a density twice) is a programming error. It never
// throws: the call reports it in its result (an empty scale, false) and writes a warning
// with the reason to the debug log, leaving the buckets as they were.
class ScreenDensityScaleCalculator {
public:
    // Inserts the bucket before the first one of higher density, keeping the ascending
    // order. False (and nothing added) when that density is already there.
    bool addScaleForDensity(double density, double scale);
    // Removes the bucket of that density, if there is one.
    void removeScaleForDensity(double density);
    // The scale for the density; empty when no bucket has been added.
    std::optional<double> getScale(double density) const;

    const std::vector<ScreenDensityBucket> &buckets() const { return m_buckets; }

private:
    std::vector<ScreenDensityBucket> m_buckets; // ascending density, no two equal
};
