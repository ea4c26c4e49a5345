#pragma once
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {
class Renderer;
class RectTransform;
class ScrollRect;
class Shader;
}  // namespace Engine

namespace TesselFramework {

// Clips the particle effects below a scroll view to its rect: every renderer
// below the object draws with the "Particles/UIMaskParticle" shader, which
// discards fragments outside the world rectangle "_ClipRect" (x min, y min,
// x max, y max) in its property block. The rectangle follows every scroll,
// and renderers are collected again when the content's child count changes.
class UIParticleMask : public Engine::Component {
public:
    static constexpr const char* kShaderName = "Particles/UIMaskParticle";
    static constexpr const char* kClipRect = "_ClipRect";

    const char* ClassName() const override { return "UIParticleMask"; }
    void Awake() override;
    void Update() override;

    // The rect's world corners as (x min, y min, x max, y max), given to every renderer.
    void SetClipRect();

    Engine::Ref<Engine::RectTransform> rawMask;
    std::vector<Engine::Ref<Engine::Renderer>> renders;
    int contentChildNum = 0;
    glm::vec4 clipRect{0.0f};
    Engine::MaterialPropertyBlock materialBlock;

private:
    int ContentChildCount() const;
    // Collects the renderers below the object and gives them the mask shader.
    void CollectRenderers();

    Engine::Ref<Engine::ScrollRect> m_scroll;
    std::shared_ptr<Engine::Shader> m_shader;
};

}  // namespace TesselFramework
