#pragma once
#include <memory>
#include "engine/core/EngineSystem.h"

#include "engine/render/FrameBuffer.h"

namespace Engine {

class Camera;
class Engine;
class RenderTexture;
class SpriteRenderer;

// Draws every frame into a software frame buffer of the screen's size
// (engine.GetSystem<RenderSystem>(); made when the first camera wakes). The buffer starts opaque black; each
// enabled camera, by depth, clears it by its clear flags and draws the
// enabled sprite renderers of active objects on its culling mask, by sorting
// order, then farthest first. Before a sprite is drawn, the components of
// its object that listen (RenderObjectListener) are told, when the sprite is
// in the camera's view. After a camera drew, the image effects on its object
// (ImageEffect) rework the frame. End-of-frame routines see the frame as drawn.
class RenderSystem : public EngineSystem {
public:
    // Starts with a black frame of the screen's size.
    explicit RenderSystem(Engine& engine);

    void Render() override;
    const FrameBuffer& GetFrameBuffer() const { return m_frame; }

private:
    void DrawCamera(const Camera& camera);
    void ClearToScreen();
    void NotifyWillRender(const Camera& camera, const SpriteRenderer& renderer);
    void RunImageEffects(const Camera& camera);

    Engine& m_engine;
    FrameBuffer m_frame;
    // Reused between frames by the image effects (remade when the screen size changes).
    std::shared_ptr<RenderTexture> m_effectSource;
    std::shared_ptr<RenderTexture> m_effectDestination;
};

}  // namespace Engine
