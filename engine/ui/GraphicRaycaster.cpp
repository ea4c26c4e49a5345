/*
 * Collects the graphics under a screen point by walking a canvas's object tree. Raycast turns the
 * point into one world position on the canvas, packs the query into a Probe and hands it to Visit,
 * which recurses through the children and appends a hit for a graphic that passes its tests. The
 * Probe goes by reference, so its running depth carries on from one branch of the tree to the
 * next.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

struct Probe {
    GraphicRaycaster* module;
    const Canvas* canvas;
    glm::vec2 screen;
    glm::vec3 world;
    float distance;
    std::vector<RaycastResult>* results;
    // Graphics counted so far in this query; it is raised before use, so the first graphic gets 1.
    int depth = 0;
};

// Walks from the object itself up to the root canvas's object, both included, so a filter between
// a nested canvas and the root still counts. Disabled filters are ignored.
bool PassesFilters(const SceneObject& object, const Canvas& root, const Probe& probe) {
    for (const SceneObject* o = &object; o; o = o->GetParent()) {
        for (const auto& c : o->GetAllComponents()) {
            const auto* filter = dynamic_cast<const IRaycastFilter*>(c.get());
            if (filter && c->IsEnabled() && !filter->IsRaycastLocationValid(probe.screen, probe.world))
                return false;
        }
        if (o == root.GetSceneObject()) break;
    }
    return true;
}

// Depth-first in child order, which is drawing order.
void Visit(SceneObject& object, Probe& probe) {
    if (!object.IsActiveInHierarchy()) return;
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas && canvas != probe.canvas && canvas->IsEnabled() && object.GetComponent<GraphicRaycaster>())
        return;  // a nested canvas with its own raycaster answers for itself
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        // Counted before the tests, so skipped graphics still take a number: if the first of three
        // is disabled, the others get 2 and 3.
        ++probe.depth;
        if (!graphic->IsEnabled() || !graphic->raycastTarget) continue;
        const RectTransform* rect = graphic->GetRectTransform();
        if (!rect || !rect->ContainsLocalPoint(rect->WorldToLocal(probe.world))) continue;
        if (!PassesFilters(object, *probe.canvas->GetRootCanvas(), probe)) continue;
        RaycastResult hit;
        hit.sceneObject = &object;
        hit.module = probe.module;
        hit.distance = probe.distance;
        hit.sortingOrder = probe.canvas->GetRootCanvas()->sortingOrder;
        hit.depth = probe.depth;
        hit.screenPosition = probe.screen;
        hit.worldPosition = probe.world;
        probe.results->push_back(hit);
    }
    for (const auto& child : object.GetChildren()) Visit(*child, probe);
}

}  // namespace

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetSceneObject()->GetComponent<Canvas>();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    const auto world = canvas->ScreenToCanvasWorld(eventData.position);
    if (!world) return;
    // Stays 0 when the canvas has no event camera.
    float distance = 0.0f;
    if (const Camera* camera = canvas->GetEventCamera())
        distance = glm::distance(camera->GetTransform()->GetPosition(), *world);
    Probe probe{this, canvas, eventData.position, *world, distance, &results};
    Visit(*GetSceneObject(), probe);
}

}  // namespace Engine
