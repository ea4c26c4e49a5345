#pragma once
#include "engine/ui/GUI.h"

namespace Engine {
class Engine;
}

namespace TesselFramework {

// The part of the screen to keep content in: the whole screen, since the
// devices served have no cut-outs to avoid.
class SafeAreaUtils {
public:
    static Engine::Rect Get(Engine::Engine& engine);
};

}  // namespace TesselFramework
