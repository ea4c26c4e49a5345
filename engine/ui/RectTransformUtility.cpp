/*
 * Maps a screen point to a world point through the rect's canvas and then into the rect's local
 * space, and builds the containment test on that mapping.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local) {
    const Canvas* canvas = Canvas::Of(rect);
    if (!canvas) return false;
    const auto world = canvas->ScreenToCanvasWorld(screen);
    if (!world) return false;
    local = rect.WorldToLocal(*world);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) {
    glm::vec2 local;
    // The mapping leaves local unset when it fails, so it must be tested first.
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.ContainsLocalPoint(local);
}

}  // namespace RectTransformUtility
}  // namespace Engine
