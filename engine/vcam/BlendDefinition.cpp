/*
 * Turns a fraction of blend time into a weight, clamping it first so that overshoot cannot leave
 * 0..1.
 */
#include "engine/vcam/BlendDefinition.h"

#include <algorithm>

namespace Engine {

float BlendDefinition::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    switch (m_Style) {
        case Style::Cut:
            return 1.0f;
        case Style::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case Style::EaseIn:
            return t * t;
        case Style::EaseOut:
            // Mirrors EaseIn through the time left: t = 0.5 gives 1 - 0.25 = 0.75.
            return 1.0f - u * u;
        case Style::HardIn:
            return t * t * t;
        case Style::HardOut:
            return 1.0f - u * u * u;
        case Style::Linear:
            return t;
    }
    return t;
}

}  // namespace Engine
