#pragma once
#include <string>

namespace Engine {

class Material;
class RenderTexture;

// Full-image drawing between render textures, the way image effects use it.
namespace Graphics {

// Copies `source` into `destination`, resampled bilinearly when the sizes differ.
void Blit(const RenderTexture& source, RenderTexture& destination);
// Draws `source` into `destination` through the material's image shader
// (see ImageShaders.h); a shader the renderer has no image program for copies.
void Blit(const RenderTexture& source, RenderTexture& destination, const Material& material);

}  // namespace Graphics
}  // namespace Engine
