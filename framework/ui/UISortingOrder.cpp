/*
 * Copies the sorting order to the mesh renderer once, in Start; later changes to the field do not
 * reach it.
 */
#include "framework/ui/UISortingOrder.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace TesselFramework {

void UISortingOrder::Start() {
    if (auto* renderer = GetSceneObject()->GetComponent<Engine::MeshRenderer>())
        renderer->sortingOrder = sortingOrder;
}

}  // namespace TesselFramework
