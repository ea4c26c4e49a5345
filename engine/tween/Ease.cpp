/*
 * Turns linear progress into an eased fraction: one switch picks a closed-form formula, with small
 * helpers for the bounce and cubic shapes. It keeps no state, so a result depends only on the
 * arguments.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Four parabolas, each reaching 1 where the next takes over, keep the bounce continuous: at t = 2
// / d the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Cube(float x) {
    return x * x * x;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first around (0.5, 0.5): t = 0.25 gives 0.125, and t =
            // 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) / 2.0f;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            return 1.0f + (c1 + 1.0f) * Cube(t - 1.0f) + c1 * (t - 1.0f) * (t - 1.0f);
        }
        case Ease::OutElastic:
            // The formula gives about 1.0005 at t = 1, so the ends are returned exactly.
            if (t == 0.0f || t == 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * pi / 3.0f)) + 1.0f;
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace Engine
