/*
 * Each frame Process refreshes one shared PointerEventData from the input, raycasts all canvases
 * and takes the first hit as the current element. That element then drives hover, press, drag,
 * release and scroll, in that order. Press stores the pressed object and drag target in the shared
 * data, and the later steps read and finally clear them. Handlers receive this same data object,
 * so what they change in it affects the steps that follow.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Overlays in front of camera canvases, then higher sorting order, then
// later drawn, then nearer.
bool InFront(const RaycastResult& a, const RaycastResult& b) {
    // A hit counts as overlay when its raycaster's canvas has no event camera; a hit whose
    // raycaster or canvas is gone does not.
    const auto overlay = [](const RaycastResult& r) {
        const GraphicRaycaster* module = r.module.Get();
        const Canvas* canvas = module ? module->GetCanvas() : nullptr;
        return canvas && !canvas->GetEventCamera();
    };
    if (overlay(a) != overlay(b)) return overlay(a);
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth is compared only between hits of one raycaster; hits from different ones go straight
    // on to distance.
    if (a.module.Get() == b.module.Get() && a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}

// The objects themselves count as their own ancestors, so for a panel and a button inside it the
// result is the panel. Null when either is null or they sit in separate trees.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->GetParent())
        for (SceneObject* y = b; y; y = y->GetParent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() : m_pointer(std::make_shared<PointerEventData>(this)) {}

std::unique_ptr<Component> EventSystem::Clone() const {
    // Only the threshold is copied: the constructor gives the copy its own pointer data, and
    // selection, hover and press start empty.
    auto copy = std::make_unique<EventSystem>();
    copy->pixelDragThreshold = pixelDragThreshold;
    return copy;
}

void EventSystem::OnEnable() {
    UiSystem& ui = GetEngine().GetSystem<UiSystem>();
    // The first system enabled stays current; a later one does not replace it. Passing false asks
    // without creating one.
    if (!ui.GetEventSystem(false)) ui.SetEventSystem(this);
}

void EventSystem::OnDisable() {
    UiSystem& ui = GetEngine().GetSystem<UiSystem>();
    // Disabling a system that is not the current one must leave the current one in place.
    if (ui.GetEventSystem(false) == this) ui.SetEventSystem(nullptr);
}

EventSystem* EventSystem::GetCurrent(Engine& engine) {
    return engine.GetSystem<UiSystem>().GetEventSystem(true);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    for (Canvas* canvas : GetEngine().GetSystem<UiSystem>().GetCanvases())
        for (GraphicRaycaster* raycaster : canvas->GetSceneObject()->GetComponents<GraphicRaycaster>())
            if (raycaster->IsActiveAndEnabled()) raycaster->Raycast(eventData, results);
    // The stable sort keeps hits that tie on every criterion in the order the raycasters reported
    // them.
    std::stable_sort(results.begin(), results.end(), InFront);
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

bool EventSystem::IsPointerOverGameObject() const {
    const Input& input = GetEngine().GetInput();
    if (!input.HasPointer()) return false;
    // A separate probe keeps this query from disturbing the shared pointer data, whose position
    // and hits belong to the last Process pass.
    PointerEventData probe(const_cast<EventSystem*>(this));
    probe.position = input.GetMousePosition();
    std::vector<RaycastResult> hits;
    RaycastAll(probe, hits);
    return !hits.empty();
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* previous = m_selected.Get();
    if (previous == object) return;
    BaseEventData data(this);
    // Stored before any handler runs, so OnDeselect already sees the new selection.
    m_selected = object;
    if (previous)
        ExecuteEvents::Execute<IDeselectHandler>(previous, "OnDeselect",
                                                 [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // An OnDeselect handler may itself have selected something else, or the object may be gone;
    // OnSelect is then skipped, as it would announce a selection that no longer holds.
    if (object && m_selected.Get() == object)
        ExecuteEvents::Execute<ISelectHandler>(object, "OnSelect",
                                               [&](ISelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::Process() {
    const Input& input = GetEngine().GetInput();
    if (!input.HasPointer()) return;
    PointerEventData& data = *m_pointer;
    const glm::vec2 position = input.GetMousePosition();
    // The first pass has no earlier position to compare with, so it reports no movement rather
    // than a jump from the origin.
    data.delta = m_hasLastPosition ? position - m_lastPosition : glm::vec2(0.0f);
    m_lastPosition = position;
    m_hasLastPosition = true;
    data.position = position;
    data.button = PointerEventData::InputButton::Left;

    std::vector<RaycastResult> hits;
    RaycastAll(data, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* current = data.pointerCurrentRaycast.sceneObject.Get();

    // Hover is settled before the press, and drag is handled before release, so movement in the
    // release frame still reaches the drag target. A press and release within one frame both get
    // through; a release with no press before it is ignored.
    HandleEnterExit(current);
    if (input.GetMouseButtonDown()) ProcessPress(current);
    ProcessDrag();
    if (input.GetMouseButtonUp() && m_pressActive) ProcessRelease(current);
    ProcessScroll(current, input.GetMouseScrollDelta());
}

void EventSystem::ProcessScroll(SceneObject* current, glm::vec2 delta) {
    PointerEventData& data = *m_pointer;
    // Stored even when zero, so an old turn does not linger in the data after the wheel stops.
    data.scrollDelta = delta;
    if (delta == glm::vec2(0.0f)) return;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(current, "OnScroll",
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::HandleEnterExit(SceneObject* target) {
    PointerEventData& data = *m_pointer;
    SceneObject* previous = data.pointerEnter.Get();
    if (previous == target && target) return;
    // Runs even if the previous object is already null: it may have been destroyed while its
    // ancestors in the hovered list still await their exit.
    if (!target) {
        // Iterates over a copy so that a handler that changes the hovered list cannot invalidate
        // the loop.
        for (const Ref<SceneObject>& hovered : std::vector<Ref<SceneObject>>(data.hovered))
            ExecuteEvents::Execute<IPointerExitHandler>(
                hovered.Get(), "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        data.hovered.clear();
        data.pointerEnter = nullptr;
        return;
    }
    // Objects from the shared ancestor up stay hovered and get neither event. Moving from a button
    // to its parent panel makes the panel the root: the button exits and nothing enters.
    SceneObject* root = CommonRoot(previous, target);
    for (SceneObject* o = previous; o && o != root; o = o->GetParent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(o, "OnPointerExit",
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        std::erase_if(data.hovered, [o](const Ref<SceneObject>& h) { return h.Get() == o || !h.Get(); });
    }
    // Changed between the two loops, so exit handlers still see the old element and enter handlers
    // the new one.
    data.pointerEnter = target;
    std::vector<Ref<SceneObject>> entered;
    for (SceneObject* o = target; o && o != root; o = o->GetParent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            o, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        entered.emplace_back(o);
    }
    // Inserting in front keeps the list innermost first: [panel, canvas] becomes [button, panel,
    // canvas] when the pointer moves from the panel onto a button in it.
    data.hovered.insert(data.hovered.begin(), entered.begin(), entered.end());
}

void EventSystem::ProcessPress(SceneObject* current) {
    PointerEventData& data = *m_pointer;
    m_pressActive = true;
    data.eligibleForClick = true;
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    // Reset on each press before any handler is called, so OnPointerDown or
    // OnInitializePotentialDrag can switch the threshold off for this press alone.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Pressing where nothing handles selection yields null here, which clears the current
    // selection.
    SceneObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
    if (selectable != m_selected.Get()) SetSelectedGameObject(selectable);

    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);

    const double now = GetEngine().GetTime().unscaledTime;
    // The interval runs from the previous press, not the first of the series: presses on one
    // object at 1.0, 1.2 and 1.4 s count 1, 2, 3, and one at 1.8 s starts again at 1. Unscaled
    // time keeps this independent of the game's time scale.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kMultiClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.lastPress = pressed;
    data.pointerPress = pressed;
    data.rawPointerPress = current;

    SceneObject* dragTarget = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    data.pointerDrag = dragTarget;
    if (dragTarget)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            dragTarget, "OnInitializePotentialDrag",
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessDrag() {
    PointerEventData& data = *m_pointer;
    SceneObject* dragTarget = data.pointerDrag.Get();
    if (!m_pressActive || !dragTarget) return;
    if (!data.dragging) {
        const float moved = glm::distance(data.position, data.pressPosition);
        // With a threshold of 10, a press at (100, 100) and a pointer at (106, 108) are exactly 10
        // apart, which is enough to begin.
        if (data.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
        if (!data.IsPointerMoving() && moved == 0.0f) return;
        ExecuteEvents::Execute<IBeginDragHandler>(dragTarget, "OnBeginDrag",
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after OnBeginDrag, so handlers of that event still read dragging as false.
        data.dragging = true;
    }
    SceneObject* pressed = data.pointerPress.Get();
    // The press is handed over to the drag target: clearing pointerPress means the release finds
    // no pressed object, so it sends no second up and no click. When both are the same object, the
    // press stays and can still end in a click.
    if (pressed && pressed != dragTarget) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // The target is read again because the handlers above may have destroyed or replaced it. The
    // frame that begins a drag can also deliver its first OnDrag.
    if (data.IsPointerMoving() && data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), "OnDrag",
                                             [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessRelease(SceneObject* current) {
    PointerEventData& data = *m_pointer;
    m_pressActive = false;
    SceneObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The pressed object must itself be the nearest click handler under the pointer, so releasing
    // elsewhere, or pressing an object that handles only down, gives no click.
    SceneObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    if (pressed && pressed == clickTarget && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Decided before drop handlers run, so what they do to the flag does not cost the drag target
    // its OnEndDrag.
    const bool dragged = data.dragging && data.pointerDrag.Get();
    if (dragged)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, "OnDrop",
                                                      [&](IDropHandler& h) { h.OnDrop(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (dragged)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), "OnEndDrag",
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    // Cleared last, since drop and end-drag handlers can read the dragged object from the data.
    data.pointerDrag = nullptr;
}

}  // namespace Engine
