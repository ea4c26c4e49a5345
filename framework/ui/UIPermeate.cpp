/*
 * Passes a click through an overlay in two steps. OnPointerUp remembers the pointer data and calls
 * the script; PressEvent then casts a ray with that data and presses the first button it meets
 * behind the overlay.
 */
#include "framework/ui/UIPermeate.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace TesselFramework {

void UIPermeate::OnDestroy() {
    clickCallBackAction.Release();
}

void UIPermeate::OnPointerDown(Engine::PointerEventData& /*eventData*/) {}

void UIPermeate::OnPointerUp(Engine::PointerEventData& eventData) {
    if (clickCallBackAction.IsNull()) return;
    // A copy: the event system's own data goes on changing with the pointer.
    curData = std::make_shared<Engine::PointerEventData>(eventData);
    // Called after curData is stored, so the script can call PressEvent from inside the callback.
    clickCallBackAction.Call(eventData.position);
}

void UIPermeate::PressEvent() {
    if (!curData) return;
    Engine::EventSystem* system = Engine::EventSystem::GetCurrent(GetEngine());
    std::vector<Engine::RaycastResult> hits;
    system->RaycastAll(*curData, hits);
    const Engine::SceneObject* overlay = curData->pointerCurrentRaycast.sceneObject.Get();
    for (const Engine::RaycastResult& hit : hits) {
        Engine::SceneObject* object = hit.sceneObject.Get();
        // Both the object under the pointer and this component's own object are skipped, since
        // they may differ. Hits without a button do not stop the search.
        if (!object || object == overlay || object == GetSceneObject()) continue;
        if (auto* button = object->GetComponent<Engine::Button>()) {
            button->Press();
            return;
        }
    }
}

}  // namespace TesselFramework
