#pragma once
#include <functional>
#include <glm/vec4.hpp>
#include <string>

namespace Engine {

class Material;
class RenderTexture;

// The software renderer's full-image programs, by shader name:
// - "Hidden/CrossFade": the image mixed with the texture "_LastTexture",
//   whose weight is the float "_Duration" clamped to 0..1 (1 shows only the
//   old image, 0 only the new one).
// - "Hidden/GaussianBlur": a 7-tap blur along the vector "_offsets" (x, y in
//   texels of the source; weights 0.4, 0.15, 0.10, 0.05 each side).
using ImageShader =
    std::function<void(const RenderTexture& source, RenderTexture& destination, const Material& material)>;

// Null when the renderer has no program of that name.
const ImageShader* FindImageShader(const std::string& shaderName);

// The texel at (u, v) (0..1 from the top left), bilinear, clamped at the edges; 0..255 per channel.
glm::vec4 SampleBilinear(const RenderTexture& texture, float u, float v);
// Writes every pixel of `destination` from its centre's (u, v).
void FillPixels(RenderTexture& destination, const std::function<glm::vec4(float u, float v)>& shade);

}  // namespace Engine
