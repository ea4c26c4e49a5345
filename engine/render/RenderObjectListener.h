#pragma once

namespace Engine {

class Camera;

// A component told, once per camera, that its object's renderer is in that
// camera's view and is about to be drawn this frame.
class RenderObjectListener {
public:
    virtual ~RenderObjectListener() = default;
    virtual void OnWillRenderObject(const Camera& camera) = 0;
};

}  // namespace Engine
