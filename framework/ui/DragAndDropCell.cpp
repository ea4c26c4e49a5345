/*
 * Handles the receiving end of a drag: a cell tracks the item below it, turns that item's pointer
 * hits off while a drag runs, and decides whether a drop places, copies, replaces or swaps. OnDrop
 * reads the dragged item, its source cell and the icon from the engine's DragAndDropSession, so a
 * drop has to arrive before the item's ResetConditions clears them. The field myDadItem is a cache
 * of the hierarchy, and the methods that move or destroy items look it up again first. Reports
 * pass through SendNotification, which tells native receivers, then message handlers, then Lua.
 */
#include "framework/ui/DragAndDropCell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/ui/DragAndDropItem.h"
#include "framework/ui/DragAndDropSession.h"

namespace TesselFramework {

namespace {

constexpr const char* kMessage = "OnSimpleDragAndDropEvent";

// The first item below `object`, skipping objects on their way out (a
// replaced item stays a child until the end of the frame).
DragAndDropItem* FindItemBelow(const Engine::SceneObject& object) {
    // Depth first: a child's whole branch is searched before its next sibling, and a child pending
    // destruction hides everything below it.
    for (const auto& child : object.GetChildren()) {
        if (child->IsDestroyPending()) continue;
        if (auto* item = child->GetComponent<DragAndDropItem>()) return item;
        if (DragAndDropItem* found = FindItemBelow(*child)) return found;
    }
    return nullptr;
}

// Puts `item` under `cell` at its origin, receiving pointer hits again.
void Settle(DragAndDropItem& item, DragAndDropCell& cell) {
    item.GetSceneObject()->SetParent(cell.GetSceneObject());
    item.GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    item.MakeRaycast(true);
}

// Gives the descriptor to every receiver from `start` up to the root.
void DeliverUpwards(Engine::SceneObject& start, DropEventDescriptor& desc) {
    for (Engine::Ref<Engine::SceneObject> at = &start; at; at = at->GetParent()) {
        // Collected before the first call, since a handler may add or remove components; the Ref
        // check below skips one that is gone by its turn.
        std::vector<Engine::Ref<Engine::Component>> receivers;
        for (const auto& c : at->GetAllComponents())
            if (dynamic_cast<IDropEventReceiver*>(c.get()) && !c->IsDestroyPending())
                receivers.emplace_back(c.get());
        for (const auto& receiver : receivers)
            if (Engine::Component* c = receiver.Get())
                c->GetEngine().Guard(c, kMessage, [&] {
                    // The descriptor is shared by reference, so a permission cleared here is seen
                    // by later receivers and by the sender.
                    dynamic_cast<IDropEventReceiver&>(*c).OnSimpleDragAndDropEvent(desc);
                });
    }
}

}  // namespace

// The held item, the listener ids and the Lua handler are not copied: a copy finds its own item
// and registers its own listeners in OnEnable.
std::unique_ptr<Engine::Component> DragAndDropCell::Clone() const {
    auto copy = std::make_unique<DragAndDropCell>();
    copy->cellType = cellType;
    copy->empty = empty;
    copy->full = full;
    copy->unlimitedSource = unlimitedSource;
    copy->permission = permission;
    return copy;
}

void DragAndDropCell::ReadFields(const Engine::ComponentFields& fields) {
    const int type = fields.Get("cellType", static_cast<int>(cellType));
    // Checked before anything is assigned, so a bad value leaves the cell's fields as they were.
    if (type < 0 || type > 2)
        throw Engine::FormatError("field 'cellType': " + std::to_string(type) + " is not 0, 1 or 2");
    cellType = static_cast<CellType>(type);
    empty = fields.GetVector4("empty", empty);
    full = fields.GetVector4("full", full);
    unlimitedSource = fields.Get("unlimitedSource", unlimitedSource);
}

void DragAndDropCell::OnEnable() {
    DragAndDropSession& session = DragAndDropSession::Of(GetEngine());
    // The listeners hold a Ref, not a bare pointer: Invoke runs over a copy of the list, so a cell
    // removed during the event can still be called.
    const Engine::Ref<DragAndDropCell> self = this;
    m_startListener = session.OnItemDragStartEvent.Add([self](DragAndDropItem& item) {
        if (DragAndDropCell* cell = self.Get()) cell->OnAnyItemDragStart(item);
    });
    m_endListener = session.OnItemDragEndEvent.Add([self](DragAndDropItem& item) {
        if (DragAndDropCell* cell = self.Get()) cell->OnAnyItemDragEnd(item);
    });
    UpdateMyItem();
    UpdateBackgroundState();
}

// The engine stops the cell's routines itself when it is disabled.
void DragAndDropCell::OnDisable() {
    DragAndDropSession& session = DragAndDropSession::Of(GetEngine());
    session.OnItemDragStartEvent.Remove(m_startListener);
    session.OnItemDragEndEvent.Remove(m_endListener);
}

void DragAndDropCell::UpdateMyItem() {
    myDadItem = FindItemBelow(*GetSceneObject());
}

DragAndDropItem* DragAndDropCell::GetItem() {
    UpdateMyItem();
    return myDadItem.Get();
}

void DragAndDropCell::UpdateBackgroundState() {
    // Reads the cached myDadItem without a new lookup, so callers refresh it first.
    if (auto* image = GetSceneObject()->GetComponent<Engine::Image>())
        image->color = myDadItem ? full : empty;
}

void DragAndDropCell::OnAnyItemDragStart(DragAndDropItem& item) {
    UpdateMyItem();
    DragAndDropItem* mine = myDadItem.Get();
    if (!mine) return;
    // Drops must reach the cells, not the items lying in them.
    mine->MakeRaycast(false);
    // Hiding the icon is what blocks the drag: OnDrop moves nothing while the icon is inactive.
    // This relies on the session's icon being set before the start event is raised.
    if (mine == &item && cellType == CellType::DropOnly)
        if (Engine::SceneObject* icon = DragAndDropSession::Of(GetEngine()).icon.Get())
            icon->SetActive(false);
}

void DragAndDropCell::OnAnyItemDragEnd(DragAndDropItem&) {
    // Drops may have changed the held item since the drag began, so the one found now gets its
    // hits back.
    UpdateMyItem();
    if (DragAndDropItem* mine = myDadItem.Get()) mine->MakeRaycast(true);
    UpdateBackgroundState();
}

void DragAndDropCell::SendNotification(DropEventDescriptor& desc) {
    // Taken before a receiver can alter the descriptor, so all three channels report the same
    // trigger.
    const char* trigger = TriggerTypeName(desc.triggerType);
    DeliverUpwards(*GetSceneObject(), desc);
    GetSceneObject()->SendMessageUpwards(kMessage, trigger);
    luaDragHandlerFunc.Call(trigger, desc.sourceCell.Get(), desc.destinationCell.Get());
}

bool DragAndDropCell::Request(const DropEventDescriptor& request) {
    // A working copy that receivers may change; its permission afterwards is the answer, and the
    // end notification carries that answer too.
    DropEventDescriptor desc = request;
    SendNotification(desc);
    StartRoutine(NotifyOnDragEnd(desc));
    return desc.permission;
}

// Takes the descriptor by value because the routine outlives Request; a reference would dangle
// after the first wait.
Engine::Routine DragAndDropCell::NotifyOnDragEnd(DropEventDescriptor desc) {
    while (DragAndDropSession::Of(GetEngine()).draggedItem) co_await Engine::EndOfFrame{};
    desc.triggerType = TriggerType::DropEventEnd;
    SendNotification(desc);
}

void DragAndDropCell::OnDrop(Engine::PointerEventData&) {
    DragAndDropSession& session = DragAndDropSession::Of(GetEngine());
    const Engine::SceneObject* icon = session.icon.Get();
    if (!icon) return;
    // Kept as Refs of its own, because the scripts told by Request may end the drag or destroy
    // either object before the code below uses them.
    const Engine::Ref<DragAndDropItem> item = session.draggedItem;
    const Engine::Ref<DragAndDropCell> source = session.sourceCell;
    if (icon->IsActiveSelf() && item && source.Get() != this) {
        // The cell's flag is copied into the descriptor here, so a receiver refuses this drop
        // through the descriptor; changing the cell's flag affects descriptors built later.
        const DropEventDescriptor request{TriggerType::DropRequest, source, this, item, permission};
        switch (cellType) {
            case CellType::DragOnly:
                break;
            case CellType::DropOnly:
                if (Request(request)) PlaceItem(item.Get());
                break;
            case CellType::Swap: {
                UpdateMyItem();
                const Engine::Ref<DragAndDropItem> mine = myDadItem;
                const bool permitted = Request(request);
                // An item dragged from outside any cell counts as from a non-swapping one.
                const bool fromSwap = source && source->cellType == CellType::Swap;
                // With Swap cells A holding a and B holding b, dropping a on B first requests A to
                // B for a, then B to A for b. Two yeses swap them; a no to the second destroys b
                // and places a. An empty B, or a source that is not a Swap cell, needs the first
                // request alone.
                if (!fromSwap || !mine) {
                    if (permitted) PlaceItem(item.Get());
                } else if (permitted) {
                    const DropEventDescriptor back{TriggerType::DropRequest, this, source, mine, permission};
                    if (Request(back))
                        SwapItems(this, source.Get());
                    else
                        PlaceItem(item.Get());
                }
                break;
            }
        }
    }
    // An item that still has no cell is destroyed, such as one dragged from outside any cell and
    // refused here.
    if (DragAndDropItem* dropped = item.Get(); dropped && !dropped->GetCell())
        GetEngine().Destroy(dropped->GetSceneObject());
    UpdateMyItem();
    UpdateBackgroundState();
    if (DragAndDropCell* from = source.Get()) {
        from->UpdateMyItem();
        from->UpdateBackgroundState();
    }
}

void DragAndDropCell::PlaceItem(DragAndDropItem* item) {
    if (!item) return;
    UpdateMyItem();
    if (myDadItem.Get() == item) return;  // already here
    // Clears the slot before the new item is parented; afterwards the lookup could find either of
    // the two.
    DestroyItem();
    DragAndDropItem* placed = item;
    // The original stays in its unlimited source and a copy is placed. Settle turns the copy's
    // hits on, which the drag had switched off on the original.
    if (const DragAndDropCell* from = item->GetCell(); from && from->unlimitedSource) {
        const Engine::SceneObject& original = *item->GetSceneObject();
        Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(original);
        copy->SetName(original.GetName());
        placed = copy->GetComponent<DragAndDropItem>();
    }
    Settle(*placed, *this);
    myDadItem = placed;
    UpdateBackgroundState();
}

void DragAndDropCell::DestroyItem() {
    UpdateMyItem();
    if (DragAndDropItem* mine = myDadItem.Get()) {
        DropEventDescriptor desc{TriggerType::ItemWillBeDestroyed, this, this, mine, permission};
        // Sent while the item is still in place so receivers can inspect it. The permission is not
        // read afterwards, so they cannot keep the item.
        SendNotification(desc);
        GetEngine().Destroy(mine->GetSceneObject());
        // Cleared by hand because UpdateBackgroundState reads this field directly and would
        // otherwise paint the cell as full.
        myDadItem = nullptr;
    }
    UpdateBackgroundState();
}

void DragAndDropCell::RemoveItem() {
    DestroyItem();
}

void DragAndDropCell::AddItem(DragAndDropItem* item) {
    if (!item) return;
    PlaceItem(item);
    // Reports myDadItem, not the argument: the two differ when a copy was placed. The report also
    // goes out when the item was already here.
    DropEventDescriptor desc{TriggerType::ItemAdded, this, this, myDadItem, permission};
    SendNotification(desc);
}

void DragAndDropCell::SwapItems(DragAndDropCell* firstCell, DragAndDropCell* secondCell) {
    if (!firstCell || !secondCell) return;
    // Both items are read before either moves; after the first move, a lookup in the second cell
    // could return the item just put there. If one cell is empty, this becomes a plain move.
    DragAndDropItem* first = firstCell->GetItem();
    DragAndDropItem* second = secondCell->GetItem();
    if (first) Settle(*first, *secondCell);
    if (second) Settle(*second, *firstCell);
    for (DragAndDropCell* cell : {firstCell, secondCell}) {
        cell->UpdateMyItem();
        cell->UpdateBackgroundState();
    }
}

}  // namespace TesselFramework
