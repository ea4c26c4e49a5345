#pragma once

namespace Engine {

class RenderTexture;

// A component on a camera's object that reworks the image the camera has
// just drawn. Effects run in component order, each reading the previous
// one's output; `destination` starts as a copy of `source`, so an effect
// that draws nothing passes the image through.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(const RenderTexture& source, RenderTexture& destination) = 0;
};

}  // namespace Engine
