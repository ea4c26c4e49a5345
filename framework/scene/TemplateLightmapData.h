#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "framework/scene/CopiedReferences.h"

namespace TesselFramework {

// The baked lightmap place of one renderer.
struct RendererInfo {
    Engine::Ref<Engine::Renderer> renderer;
    int lightmapIndex = -1;
    // Scale x, scale y, offset x, offset y.
    glm::vec4 lightmapOffsetScale{1, 1, 0, 0};
};

// Keeps the lightmaps baked for a template object so that they can be put
// back when the object is instantiated in another scene. Entries follow
// the hierarchy's renderers (inactive ones included) one for one: a
// renderer whose object is not static is saved with no lightmap, so the
// entries of a copy line up with its renderers.
class TemplateLightmapData : public Engine::Component {
public:
    TemplateLightmapData() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "TemplateLightmapData"; }
    std::unique_ptr<Component> Clone() const override;
    void Awake() override { m_copies.Resolve(*this); }

    // Records the renderers' lightmap places and the engine's lightmaps.
    void SaveLightmap();
    // Gives the renderers their saved places and makes the saved maps the
    // engine's (non-directional) lightmaps. Renderers past the saved
    // entries are left as they are.
    void LoadLightmap();
    // Leaves the engine with no lightmaps.
    void UnloadLightmap();

    std::vector<std::shared_ptr<Engine::Texture2D>> lightmapTexs;
    std::vector<RendererInfo> rendererList;
    bool Load = false;

private:
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
