#pragma once
#include <vector>

#include <glm/vec4.hpp>

namespace Engine {

// A colour at a point of a gradient, time from 0 to 1.
struct GradientColorKey {
    glm::vec4 color{1.0f};
    float time = 0.0f;
};

// Colours along 0..1: linear between neighbouring keys, the first key's
// colour before it and the last one's after it. Keys are kept sorted by
// time (equal times in the order given); white without keys.
class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientColorKey> keys) { SetKeys(std::move(keys)); }

    const std::vector<GradientColorKey>& GetColorKeys() const { return m_keys; }
    // Times are clamped to 0..1.
    void SetKeys(std::vector<GradientColorKey> keys);
    glm::vec4 Evaluate(float time) const;

private:
    std::vector<GradientColorKey> m_keys;
};

}  // namespace Engine
