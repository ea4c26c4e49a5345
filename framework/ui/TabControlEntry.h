#pragma once
#include "engine/core/Object.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace TesselFramework {

// One tab of a TabControl: its button and the panel it shows.
struct TabControlEntry {
    Engine::Ref<Engine::Button> tab;
    Engine::Ref<Engine::SceneObject> panel;
};

}  // namespace TesselFramework
