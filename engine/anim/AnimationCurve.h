#pragma once
#include <vector>

namespace Engine {

// One point of a curve with its slopes on either side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keys, cubic Hermite between neighbours. Before the first key
// and after the last it holds their values; an empty curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // `value` over [t0, t1].
    static AnimationCurve Constant(float t0, float t1, float value);

    // Inserts a key keeping time order; a key at the same time replaces it. Returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    const std::vector<Keyframe>& GetKeys() const { return m_keys; }
    int GetLength() const { return static_cast<int>(m_keys.size()); }

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace Engine
