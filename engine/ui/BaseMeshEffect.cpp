/*
 * Finds the Graphic on the effect's own object and marks its vertices dirty; without either,
 * nothing happens.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

Graphic* BaseMeshEffect::GetGraphic() const {
    return GetSceneObject() ? GetSceneObject()->GetComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::SetGraphicDirty() const {
    if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

}  // namespace Engine
