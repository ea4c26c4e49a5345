#pragma once
#include <glm/vec2.hpp>

namespace Engine {

class RectTransform;

// Screen points and rect transforms, through the rect's canvas (see Canvas).
namespace RectTransformUtility {

// The point of `rect`'s plane under a screen point, in its local space;
// false when the rect is in no canvas or the ray misses its canvas.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen);

}  // namespace RectTransformUtility
}  // namespace Engine
