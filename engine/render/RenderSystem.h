#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/render/FrameBuffer.h"

namespace Engine {

class Camera;
class Engine;

// Draws every frame into a software frame buffer of the screen's size
// (engine.GetSystem<RenderSystem>(); made when the first camera wakes). The buffer starts opaque black; each
// enabled camera, by depth, clears it by its clear flags and draws the
// enabled sprite renderers of active objects on its culling mask, by sorting
// order, then farthest first. End-of-frame routines see the frame as drawn.
class RenderSystem : public EngineSystem {
public:
    // Starts with a black frame of the screen's size.
    explicit RenderSystem(Engine& engine);

    void Render() override;
    const FrameBuffer& GetFrameBuffer() const { return m_frame; }

private:
    void DrawCamera(const Camera& camera);
    void ClearToScreen();

    Engine& m_engine;
    FrameBuffer m_frame;
};

}  // namespace Engine
