#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class Canvas;
class PointerEventData;

// Finds the graphics of its canvas under a screen point: graphics with
// raycastTarget, active and enabled, whose rect contains the point and
// which no filter above them (a mask) rejects. Nested canvases without a
// raycaster of their own are searched as part of this one.
class GraphicRaycaster : public Component {
public:
    GraphicRaycaster() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "GraphicRaycaster"; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GraphicRaycaster>(); }

    // Appends the hits, unsorted; depth is the drawing order in the root canvas.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    Canvas* GetCanvas() const;
};

}  // namespace Engine
