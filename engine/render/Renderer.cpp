/*
 * Manages a renderer's material list, whose first entry is either shared with others or the
 * renderer's own. The m_ownsMaterial flag records which, and GetMaterial copies a shared entry
 * only when it is first asked for. The shared setters clear the flag, so a later GetMaterial
 * copies again.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/ComponentFields.h"

namespace Engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_sharedMaterials = std::move(materials);
    m_ownsMaterial = false;
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return m_sharedMaterials.empty() ? nullptr : m_sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_ownsMaterial = false;
    if (!material) {
        // Later entries move up: removing from [A, B] leaves B as the first material.
        if (!m_sharedMaterials.empty()) m_sharedMaterials.erase(m_sharedMaterials.begin());
    } else if (m_sharedMaterials.empty()) {
        m_sharedMaterials.push_back(std::move(material));
    } else {
        m_sharedMaterials.front() = std::move(material);
    }
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (m_sharedMaterials.empty()) {
        m_sharedMaterials.push_back(std::make_shared<Material>("Default-Material", "Sprites/Default"));
        m_ownsMaterial = true;
    } else if (!m_ownsMaterial) {
        // Only the first entry is replaced by the clone; the shared asset and the other entries
        // stay as they are, and later calls return this same clone.
        const Material& shared = *m_sharedMaterials.front();
        m_sharedMaterials.front() = shared.Clone(shared.GetName() + " (Instance)");
        m_ownsMaterial = true;
    }
    return m_sharedMaterials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which clears the flag.
    m_ownsMaterial = !m_sharedMaterials.empty();
}

void Renderer::CopyRendererTo(Renderer& copy) const {
    copy.sortingOrder = sortingOrder;
    // The ownership flag is not copied, so the clone's first GetMaterial makes a separate
    // material.
    copy.m_sharedMaterials = m_sharedMaterials;
    copy.m_propertyBlock = m_propertyBlock;
    copy.lightmapIndex = lightmapIndex;
    copy.lightmapScaleOffset = lightmapScaleOffset;
}

void Renderer::ReadRendererFields(const ComponentFields& fields) {
    sortingOrder = fields.Get("sortingOrder", sortingOrder);
    lightmapIndex = fields.Get("lightmapIndex", lightmapIndex);
    if (auto material = fields.GetAsset<Material>("material")) m_sharedMaterials = {std::move(material)};
}

}  // namespace Engine
