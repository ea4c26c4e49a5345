#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class Engine;
class SceneObject;

// Turns the engine's pointer input into user-interface events, once per
// frame in its Update. The rules:
// - the front-most hit of all canvases' raycasters is the element under the
//   pointer; enter and exit go to every object from it up to (not
//   including) the first ancestor it shares with the previous one;
// - a press sends down to the element or its nearest ancestor handling it
//   (that object is "pressed"; when none handles down, the nearest click
//   handler is), selects the nearest selectable, and notes the nearest drag
//   handler;
// - once the pointer is pixelDragThreshold pixels from where it was pressed,
//   the drag begins, then every move drags; a drag that begins on another
//   object than the pressed one sends up to the pressed one and cancels its
//   click;
// - a release sends up to the pressed object, then click when the element
//   under the pointer has the pressed object as its click handler, then drop
//   and end of drag. Presses on one object within 0.3 s count up clickCount;
// - a turn of the scroll wheel goes to the element under the pointer or its
//   nearest ancestor handling scrolls, with the turn in scrollDelta.
// The pointer behaves as a mouse: hover stays after a release.
class EventSystem : public Component {
public:
    static constexpr double kMultiClickSeconds = 0.3;

    EventSystem();
    const char* ClassName() const override { return "EventSystem"; }
    std::unique_ptr<Component> Clone() const override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }

    // The engine's current event system; made on a new object when there is none.
    static EventSystem* GetCurrent(Engine& engine);

    int pixelDragThreshold = 10;

    // Every hit under eventData.position, front-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // True when the pointer is over an element of the user interface now.
    bool IsPointerOverGameObject() const;

    SceneObject* GetCurrentSelectedGameObject() const { return m_selected.Get(); }
    // Deselects the previous selection and selects `object` (null: none).
    void SetSelectedGameObject(SceneObject* object);

    // The pointer's event data, shared with handlers.
    const std::shared_ptr<PointerEventData>& GetPointerEventData() const { return m_pointer; }

    // One pass over the frame's input (the per-frame hook calls it).
    void Process();

private:
    void HandleEnterExit(SceneObject* target);
    void ProcessPress(SceneObject* current);
    void ProcessDrag();
    void ProcessRelease(SceneObject* current);
    void ProcessScroll(SceneObject* current, glm::vec2 delta);

    std::shared_ptr<PointerEventData> m_pointer;
    Ref<SceneObject> m_selected;
    glm::vec2 m_lastPosition{0.0f};
    bool m_hasLastPosition = false;
    bool m_pressActive = false;
};

}  // namespace Engine
