#include "engine/render/SceneComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace Engine {

void RegisterSceneComponents(ComponentRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace Engine
