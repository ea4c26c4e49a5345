#include "engine/ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace Engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace Engine
