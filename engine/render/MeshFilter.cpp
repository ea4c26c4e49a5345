/*
 * Clones share the same mesh object, and reading fields replaces the mesh only when an asset is
 * found.
 */
#include "engine/render/MeshFilter.h"

#include "engine/assets/ComponentFields.h"

namespace Engine {

std::unique_ptr<Component> MeshFilter::Clone() const {
    auto copy = std::make_unique<MeshFilter>();
    copy->mesh = mesh;
    return copy;
}

void MeshFilter::ReadFields(const ComponentFields& fields) {
    if (auto m = fields.GetAsset<Mesh>("mesh")) mesh = std::move(m);
}

}  // namespace Engine
