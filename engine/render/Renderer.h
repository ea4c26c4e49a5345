#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

class ComponentFields;

// Base of the components that draw something: their materials and sorting
// order. Shared materials are assets other renderers may use too;
// `GetMaterial` gives the renderer a copy of its first one the first time it
// is asked (or a default material when there is none), so changing it
// changes this renderer only.
class Renderer : public Component {
public:
    Renderer() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "Renderer"; }

    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return m_sharedMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material; null when there is none.
    std::shared_ptr<Material> GetSharedMaterial() const;
    // Replaces the first material (null removes it).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Material> GetMaterial();
    // Makes `material` this renderer's own first material.
    void SetMaterial(std::shared_ptr<Material> material);

    // The block is copied in; an empty block removes the renderer's values.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_propertyBlock = block; }
    // Fills `block` with the renderer's values (empty when none were set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_propertyBlock; }
    bool HasPropertyBlock() const { return !m_propertyBlock.IsEmpty(); }

    // Lower orders draw first, so higher ones end up on top.
    int sortingOrder = 0;
    // Baked lighting: which of the scene's lightmaps the renderer uses (-1:
    // none) and where in it, as (scale x, scale y, offset x, offset y).
    int lightmapIndex = -1;
    glm::vec4 lightmapScaleOffset{1, 1, 0, 0};

protected:
    // Copies what every renderer has into a clone; reads "sortingOrder" and "material".
    void CopyRendererTo(Renderer& copy) const;
    void ReadRendererFields(const ComponentFields& fields);

private:
    std::vector<std::shared_ptr<Material>> m_sharedMaterials;
    MaterialPropertyBlock m_propertyBlock;
    bool m_ownsMaterial = false;  // the first material is this renderer's copy
};

}  // namespace Engine
