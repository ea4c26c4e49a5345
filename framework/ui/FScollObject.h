#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace TesselFramework {

// One item of a carousel: its rect, its id, and the end and start points
// of the slide that is running (both equal when it rests).
struct FScollObject {
    Engine::Ref<Engine::RectTransform> rectTransform;
    int countID = 0;
    glm::vec2 postion{0.0f};
    glm::vec2 lastpostion{0.0f};
};

}  // namespace TesselFramework
