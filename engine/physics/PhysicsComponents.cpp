#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace Engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace Engine
