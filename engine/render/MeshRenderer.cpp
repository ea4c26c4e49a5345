/*
 * Clones through CopyRendererTo alone, as this class has no fields of its own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/ComponentFields.h"

namespace Engine {

std::unique_ptr<Component> MeshRenderer::Clone() const {
    auto copy = std::make_unique<MeshRenderer>();
    CopyRendererTo(*copy);
    return copy;
}

}  // namespace Engine
