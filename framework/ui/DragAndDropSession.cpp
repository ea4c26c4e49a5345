/*
 * Gives access to an engine's drag session and builds its overlay canvas on first use.
 */
#include "framework/ui/DragAndDropSession.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/DragAndDropItem.h"

namespace TesselFramework {

DragAndDropSession& DragAndDropSession::Of(Engine::Engine& engine) {
    return engine.GetSystem<DragAndDropSession>();
}

Engine::Canvas& DragAndDropSession::GetCanvas() {
    if (Engine::Canvas* canvas = m_canvas.Get()) return *canvas;
    Engine::SceneObject* object = m_engine.CreateSceneObject(DragAndDropItem::canvasName);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->sortingOrder = DragAndDropItem::canvasSortOrder;
    // Held as a Ref, which reads null once the canvas is destroyed, so the next call builds
    // another.
    m_canvas = canvas;
    return *canvas;
}

}  // namespace TesselFramework
