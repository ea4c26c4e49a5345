#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class GraphicRaycaster;

// One element under a screen point, as raycasters report it.
struct RaycastResult {
    Ref<SceneObject> sceneObject;
    Ref<GraphicRaycaster> module;
    float distance = 0.0f;
    int sortingOrder = 0;  // of the element's canvas
    int depth = 0;         // drawing order within the canvas; higher is in front
    int index = 0;         // position in the sorted list
    glm::vec2 screenPosition{0.0f};
    glm::vec3 worldPosition{0.0f};

    bool IsValid() const { return sceneObject.Get() != nullptr; }
};

}  // namespace Engine
