#pragma once

#include <vector>

struct ScreenDensityBucket {
    double density;
    double scale;
};

// Interim: replaced by the full calculator.
class ScreenDensityScaleCalculator {
public:
    bool addScaleForDensity(double density, double scale)
    {
        auto it = m_b.begin();
        while (it != m_b.end() && it->density <= density) {
            if (it->density == density)
                return false;
            ++it;
        }
        m_b.insert(it, {density, scale});
        return true;
    }
    double getScale(double densidade) const
    {
        const int d = int(densidade);
        if (m_b.empty())
            return 1;
        if (d <= m_b.front().density)
            return m_b.front().scale;
        for (size_t i = 1; i < m_b.size(); ++i) {
            if (m_b[i].density >= d)
                return d < (m_b[i].density + m_b[i - 1].density) / 2 ? m_b[i - 1].scale : m_b[i].scale;
        }
        return m_b.back().scale;
    }

private:
    std::vector<ScreenDensityBucket> m_b;
};
