#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "framework/ui/DropEventDescriptor.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

class DragAndDropItem;

// A slot for one DragAndDropItem. Dropping a dragged item on it moves,
// swaps, copies (from an unlimited source) or replaces items by the two
// cells' kinds and the permission flag scripts control. Every step is
// reported to `luaDragHandlerFunc` (trigger name, source cell, destination
// cell) and sent up the cell's hierarchy as "OnSimpleDragAndDropEvent".
class DragAndDropCell : public Engine::Component, public Engine::IDropHandler {
public:
    enum class CellType {
        Swap = 0,      // items are dragged out and dropped in; a drop on an occupied cell swaps
        DropOnly = 1,  // takes drops; its own item cannot be dragged away
        DragOnly = 2,  // items are dragged out; drops are ignored
    };

    DragAndDropCell() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "DragAndDropCell"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // Fields: "cellType" (0, 1, 2), "empty", "full" ([r, g, b, a]), "unlimitedSource".
    void ReadFields(const Engine::ComponentFields& fields);
    void OnEnable() override;
    void OnDisable() override;

    void SetLuaDragHandlerFunc(TesselLua::ScriptFunction function) {
        luaDragHandlerFunc = std::move(function);
    }
    void SetPermission(bool allowed) { permission = allowed; }
    // The item held, null when empty.
    DragAndDropItem* GetItem();
    // Places `item` here (replacing the held one) and reports ItemAdded.
    void AddItem(DragAndDropItem* item);
    // Destroys the held item, reporting ItemWillBeDestroyed first.
    void RemoveItem();
    // Exchanges the two cells' items.
    static void SwapItems(DragAndDropCell* firstCell, DragAndDropCell* secondCell);
    void UpdateMyItem();
    void UpdateBackgroundState();
    void OnDrop(Engine::PointerEventData& eventData) override;

    CellType cellType = CellType::Swap;
    glm::vec4 empty{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 full{1.0f, 1.0f, 1.0f, 1.0f};
    bool unlimitedSource = false;
    Engine::Ref<DragAndDropItem> myDadItem;
    bool permission = true;
    TesselLua::ScriptFunction luaDragHandlerFunc;

private:
    void OnAnyItemDragStart(DragAndDropItem& item);
    void OnAnyItemDragEnd(DragAndDropItem& item);
    void PlaceItem(DragAndDropItem* item);
    void DestroyItem();
    void SendNotification(DropEventDescriptor& desc);
    // Sends `request`, then its end once the drag is over; true when permitted.
    bool Request(const DropEventDescriptor& request);
    Engine::Routine NotifyOnDragEnd(DropEventDescriptor desc);

    int m_startListener = 0;
    int m_endListener = 0;
};

}  // namespace TesselFramework
