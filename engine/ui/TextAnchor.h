#pragma once

namespace Engine {

// Where content sits in a box: row (upper, middle, lower) times column
// (left, center, right).
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along an axis: horizontal from the left, vertical from the top.
inline float AnchorFraction(TextAnchor anchor, int axis) {
    const int value = static_cast<int>(anchor);
    return (axis == 0 ? value % 3 : value / 3) * 0.5f;
}

}  // namespace Engine
