#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class EventSystem;

// What every event carries: the event system that sent it.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr);
    virtual ~BaseEventData() = default;
    EventSystem* GetEventSystem() const { return m_system.Get(); }
    // A handler that uses the event stops nothing else; the flag is for scripts.
    bool used = false;

private:
    Ref<EventSystem> m_system;
};

// The state of the pointer during one gesture. The event system keeps one
// per pointer and hands the same object to every handler, so handlers (and
// scripts, which receive it shared) see the gesture as it goes on. Objects
// are held weakly: a destroyed one reads as null.
class PointerEventData : public BaseEventData, public std::enable_shared_from_this<PointerEventData> {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    using BaseEventData::BaseEventData;

    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The wheel's turn this frame: y positive away from the player (up), x to the right.
    glm::vec2 scrollDelta{0.0f};
    InputButton button = InputButton::Left;
    int clickCount = 0;
    double clickTime = 0.0;  // unscaled time of the last click
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> lastPress;
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The objects the pointer is inside, innermost first.
    std::vector<Ref<SceneObject>> hovered;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }

    // This object shared: the same one when it is already shared, otherwise a copy.
    std::shared_ptr<PointerEventData> Share();
};

}  // namespace Engine
