/*
 * Holds keys sorted by time and samples a cubic Hermite spline through them. The constructor and
 * both factories feed keys through AddKey, which keeps the order and lets one key stand per time.
 * Evaluate depends on both for its binary search and for a span it can divide by.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With equal times the slope is 0 and the second key replaces the first, leaving a constant
    // v1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != m_keys.end() && at->time == key.time) {
        *at = key;
        return static_cast<int>(at - m_keys.begin());
    }
    const auto inserted = m_keys.insert(at, key);  // may reallocate: take begin() only afterwards
    return static_cast<int>(inserted - m_keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // NaN falls to the first key rather than poisoning whoever reads the value.
    if (!(time > m_keys.front().time)) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    // An infinite tangent holds a.value until b's time and would otherwise turn the sum into NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are per unit of time, so span scales them. Linear(0, 0, 2, 4) at time 1 gives 0.5 +
    // 2 - 0.5 = 2.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Engine
