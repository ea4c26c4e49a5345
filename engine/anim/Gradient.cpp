/*
 * Blends linearly between colour keys sorted by time, holding the end colours outside them and
 * giving white when there are no keys.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>

#include <glm/common.hpp>

namespace Engine {

void Gradient::SetKeys(std::vector<GradientColorKey> keys) {
    for (GradientColorKey& key : keys) key.time = std::clamp(key.time, 0.0f, 1.0f);
    // Stability matters for keys sharing a time, which make a hard step: at that time the first
    // one's colour shows, just after it the last one's.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    m_keys = std::move(keys);
}

glm::vec4 Gradient::Evaluate(float time) const {
    if (m_keys.empty()) return glm::vec4(1.0f);
    if (time <= m_keys.front().time) return m_keys.front().color;
    for (size_t i = 1; i < m_keys.size(); ++i) {
        const GradientColorKey& next = m_keys[i];
        if (time > next.time) continue;
        const GradientColorKey& previous = m_keys[i - 1];
        const float span = next.time - previous.time;
        return span > 0.0f ? glm::mix(previous.color, next.color, (time - previous.time) / span) : next.color;
    }
    return m_keys.back().color;
}

}  // namespace Engine
