#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace TesselFramework {

// Registers the framework's components by class name, so that scene files,
// templates and scripts (SceneObject:AddComponent("TouchBehaviour")) can
// add them. Main does it when the game starts.
void RegisterFrameworkComponents(Engine::ComponentRegistry& registry);

}  // namespace TesselFramework
