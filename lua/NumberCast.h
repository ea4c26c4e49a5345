#pragma once
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/Errors.h"

namespace TesselLua {

// Lua numbers are doubles. Integer targets take the value truncated toward
// zero; a value outside the target's range (or NaN) is an OverflowError
// rather than a silently wrapped number.
template <class T>
T NumberTo(double value) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else {
        using Limits = std::numeric_limits<T>;
        const double upper = std::ldexp(1.0, Limits::digits);
        const double lower = Limits::is_signed ? -upper : 0.0;
        const double truncated = std::trunc(value);
        if (!(truncated >= lower && truncated < upper)) {
            char text[128];
            std::snprintf(text, sizeof(text), "number %.14g is out of range for a %d-bit integer", value,
                          static_cast<int>(sizeof(T) * 8));
            throw Engine::OverflowError(text);
        }
        return static_cast<T>(truncated);
    }
}

}  // namespace TesselLua
