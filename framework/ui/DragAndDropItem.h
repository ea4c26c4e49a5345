#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Image;
}

namespace TesselFramework {

class DragAndDropCell;
class DragAndDropSession;

// A draggable image living under a DragAndDropCell. While it is dragged a
// floating copy of its sprite (the icon) follows the pointer on the shared
// overlay canvas; the cell it is dropped on decides what happens. The
// shared state of the drag is the engine's DragAndDropSession.
class DragAndDropItem : public Engine::Component,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
public:
    static constexpr const char* canvasName = "DragAndDropCanvas";
    static constexpr int canvasSortOrder = 100;

    DragAndDropItem() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "DragAndDropItem"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void Awake() override;
    void OnDisable() override;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    // Whether the item's image receives pointer hits.
    void MakeRaycast(bool on);
    // The nearest cell above the item, or null.
    DragAndDropCell* GetCell() const;

private:
    DragAndDropSession& Session() const;
    // Ends a drag of this item: the icon goes and the end event is raised.
    void ResetConditions();
};

}  // namespace TesselFramework
