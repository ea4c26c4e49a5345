#pragma once

namespace TesselFramework {

// The direction a carousel's items are laid out and dragged in.
enum class FSlideType { Horizontal = 0, Vertical = 1 };

}  // namespace TesselFramework
