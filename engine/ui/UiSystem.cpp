/*
 * Tracks canvases and the current event system through Ref handles, so each use checks whether the
 * object still exists. Layout works on a filtered copy of the canvas list, taken anew for each
 * rebuild.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void UiSystem::RebuildLayouts() {
    for (Canvas* canvas : GetCanvases()) {
        if (!canvas->IsRootCanvas()) continue;
        // Fitting comes first, so the layout starts from the fitted root.
        canvas->FitToScreen();
        if (RectTransform* rect = canvas->GetRectTransform())
            LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas twice keeps its first place in the order.
    if (std::find(m_canvases.begin(), m_canvases.end(), Ref<Canvas>(canvas)) == m_canvases.end())
        m_canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // Entries whose canvas is gone are swept out too.
    std::erase_if(m_canvases, [canvas](const Ref<Canvas>& c) { return !c.Get() || c.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::GetCanvases() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : m_canvases)
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled()) out.push_back(canvas);
    return out;
}

// A created system is returned without being stored here; m_current changes only through
// SetEventSystem.
EventSystem* UiSystem::GetEventSystem(bool create) {
    EventSystem* current = m_current.Get();
    if (current || !create) return current;
    SceneObject* object = m_engine.CreateSceneObject("EventSystem");
    return object->AddComponent<EventSystem>();
}

void UiSystem::SetEventSystem(EventSystem* system) {
    m_current = system;
}

}  // namespace Engine
