#pragma once
#include "engine/ui/Graphic.h"

namespace TesselFramework {

// An invisible pointer target: a graphic that draws nothing but is hit
// like any other.
class Empty4Raycast : public Engine::Graphic {
public:
    const char* ClassName() const override { return "Empty4Raycast"; }
};

}  // namespace TesselFramework
