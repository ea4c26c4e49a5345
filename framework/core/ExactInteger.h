#pragma once
#include <cmath>
#include <limits>
#include <optional>

namespace TesselFramework {

// `value` as an Int when it is a whole number that Int holds exactly; how
// script numbers that stand for integers (counts, ids) are recognised.
template <class Int>
std::optional<Int> ExactInteger(double value) {
    using Limits = std::numeric_limits<Int>;
    const double upper = std::ldexp(1.0, Limits::digits);
    const double lower = Limits::is_signed ? -upper : 0.0;
    if (std::trunc(value) != value || !(value >= lower && value < upper)) return std::nullopt;
    return static_cast<Int>(value);
}

}  // namespace TesselFramework
