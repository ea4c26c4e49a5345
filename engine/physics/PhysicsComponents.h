#pragma once

namespace Engine {

class ComponentRegistry;

// Registers this area's component classes by name.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Engine
