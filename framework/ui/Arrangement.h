#pragma once
#include <cstdint>

namespace TesselFramework {

// Layout direction of the table views. Values other than these two make
// their geometry do nothing (positions at the origin, scroll position 0).
enum class Arrangement : int32_t { Horizontal = 0, Vertical = 1 };

}  // namespace TesselFramework
