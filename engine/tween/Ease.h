#pragma once

namespace Engine {

// Easing curves in the usual Penner shapes. Each maps progress t in [0, 1]
// to an eased fraction that is 0 at t = 0 and 1 at t = 1; Back and Elastic
// overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    OutElastic,
    OutBounce,
};

// The eased fraction of `ease` at t (clamped to [0, 1]).
float EvaluateEase(Ease ease, float t);

}  // namespace Engine
