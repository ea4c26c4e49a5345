#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

#include "engine/render/FrameBuffer.h"

namespace Engine {

class Camera;
class Canvas;
class Engine;
class Renderer;
class RenderTexture;

// Draws every frame into a software frame buffer of the screen's size
// (engine.GetSystem<RenderSystem>(); made when the first camera wakes). The buffer starts opaque black; each
// enabled camera, by depth, clears it by its clear flags and draws, of
// active objects on its culling mask: the enabled mesh renderers (depth
// tested), then the sprite renderers, each by sorting order, then farthest
// first; then the world-space canvases it sees and the screen-space-camera
// canvases that name it, by sorting order. Before a renderer is drawn, the
// components of its object that listen (RenderObjectListener) are told, when
// it is in the camera's view. After a camera drew, the image effects on its
// object (ImageEffect) rework the frame. Overlay canvases (and camera
// canvases without a drawing camera) go on top of everything, by sorting
// order. End-of-frame routines see the frame as drawn.
class RenderSystem : public EngineSystem {
public:
    // Starts with a black frame of the screen's size.
    explicit RenderSystem(Engine& engine);

    void Render() override;
    const FrameBuffer& GetFrameBuffer() const { return m_frame; }

private:
    // `cameras`: every camera drawing this frame.
    void DrawCamera(const Camera& camera, const std::vector<Canvas*>& canvases,
                    const std::vector<Camera*>& cameras);
    void DrawRenderers(const Camera& camera);
    void ClearToScreen();
    // Tells the listeners beside `renderer` when the box of its local corners is in view.
    void NotifyWillRender(const Camera& camera, const Renderer& renderer, glm::vec3 min, glm::vec3 max);
    void RunImageEffects(const Camera& camera);

    Engine& m_engine;
    FrameBuffer m_frame;
    // Reused between frames by the image effects (remade when the screen size changes).
    std::shared_ptr<RenderTexture> m_effectSource;
    std::shared_ptr<RenderTexture> m_effectDestination;
};

}  // namespace Engine
