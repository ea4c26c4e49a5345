#pragma once

namespace Engine {

class ComponentRegistry;

// Registers this area's component classes by name.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Engine
