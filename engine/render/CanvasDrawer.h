#pragma once

namespace Engine {

class Camera;
class Canvas;
class FrameBuffer;

// Draws a root canvas's graphics in hierarchy order (depth-first, later in
// front), nested canvases in place. Without a camera the canvas is drawn in
// screen space (its world units are pixels); with one, through that camera,
// depth-tested against what wrote depth and limited by the canvas layer's
// cull distance. RectMask2D clips to the intersection of its rect and every
// outer one (the object's own graphics included); Mask clips its object's
// children to the pixels its object's first graphic covers with alpha above
// 0, and shows that graphic only with showMaskGraphic. Each pixel is the
// vertex colour (which carries the graphic's colour) times the texel: an
// Image's sprite, a Text's FreeType glyph coverage, white otherwise.
void DrawCanvas(FrameBuffer& target, Canvas& canvas, const Camera* camera);

}  // namespace Engine
