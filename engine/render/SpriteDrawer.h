#pragma once

namespace Engine {

class Camera;
class FrameBuffer;
class SpriteRenderer;

// Draws one sprite renderer as seen by `camera`: every pixel whose centre's
// view ray meets the sprite's quad takes the nearest texel, tinted and
// alpha-blended, unless a nearer surface wrote depth there. Works for orthographic and perspective cameras
// alike and for rotated or scaled sprites; sprites are two-sided.
void DrawSprite(FrameBuffer& target, const Camera& camera, const SpriteRenderer& renderer);

}  // namespace Engine
