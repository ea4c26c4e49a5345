#pragma once

namespace TesselFramework {

// The axis a list lays its items along.
enum class Orentation { Vertical = 0, Horizontal = 1 };

}  // namespace TesselFramework
