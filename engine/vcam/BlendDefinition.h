#pragma once

namespace Engine {

// How the brain moves from one live virtual camera to the next, and for
// how long (seconds of game time).
struct BlendDefinition {
    enum class Style { Cut = 0, EaseInOut = 1, EaseIn = 2, EaseOut = 3, HardIn = 4, HardOut = 5, Linear = 6 };

    Style m_Style = Style::EaseInOut;
    float m_Time = 2.0f;

    // The blend weight at fraction t (0..1) of the blend time: EaseInOut is
    // smoothstep, EaseIn/EaseOut quadratic, HardIn/HardOut cubic, Cut is 1.
    float Evaluate(float t) const;
    // Cut, or no time to blend in.
    bool IsCut() const { return m_Style == Style::Cut || !(m_Time > 0.0f); }
};

}  // namespace Engine
