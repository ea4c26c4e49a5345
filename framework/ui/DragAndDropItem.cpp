/*
 * Handles the dragged end of a drag: beginning one records the item and its cell in the shared
 * session, builds the icon and raises the start event, and ending it undoes this through
 * ResetConditions. OnDrag, OnEndDrag and OnDisable act only if the session names this item, so an
 * ignored second drag cannot disturb the running one.
 */
#include "framework/ui/DragAndDropItem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/DragAndDropCell.h"
#include "framework/ui/DragAndDropSession.h"

namespace TesselFramework {

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};

void FollowPointer(Engine::SceneObject& icon, glm::vec2 screen) {
    // World units of an overlay canvas are screen pixels.
    icon.GetTransform()->SetPosition({screen.x, screen.y, 0.0f});
}

}  // namespace

std::unique_ptr<Engine::Component> DragAndDropItem::Clone() const {
    return std::make_unique<DragAndDropItem>();
}

DragAndDropSession& DragAndDropItem::Session() const {
    return DragAndDropSession::Of(GetEngine());
}

void DragAndDropItem::Awake() {
    // Called for its side effect: the canvas exists before the first drag needs it.
    Session().GetCanvas();
}

DragAndDropCell* DragAndDropItem::GetCell() const {
    // Starts at the parent, so a cell on the item's own object does not count.
    for (Engine::SceneObject* o = GetSceneObject()->GetParent(); o; o = o->GetParent())
        if (auto* cell = o->GetComponent<DragAndDropCell>()) return cell;
    return nullptr;
}

void DragAndDropItem::MakeRaycast(bool on) {
    if (auto* image = GetSceneObject()->GetComponent<Engine::Image>()) image->raycastTarget = on;
}

void DragAndDropItem::OnBeginDrag(Engine::PointerEventData& eventData) {
    DragAndDropSession& session = Session();
    // One drag at a time: a second pointer's drag is ignored.
    if (session.dragDisabled || session.draggedItem) return;
    session.sourceCell = GetCell();
    session.draggedItem = this;

    Engine::SceneObject* icon = GetEngine().CreateSceneObject("Icon", session.GetCanvas().GetSceneObject());
    auto* iconRect = icon->AddComponent<Engine::RectTransform>();
    auto* iconImage = icon->AddComponent<Engine::Image>();
    if (const auto* image = GetSceneObject()->GetComponent<Engine::Image>())
        iconImage->SetSprite(image->GetSprite());
    // Neither the icon under the pointer nor the item itself may take hits, or they would catch
    // the drop meant for a cell.
    iconImage->raycastTarget = false;
    MakeRaycast(false);
    // With both anchors on one point, the size delta is the icon's full size, and the centred
    // pivot puts its middle on the pointer.
    iconRect->SetPivot(kCentre);
    iconRect->SetAnchorMin(kCentre);
    iconRect->SetAnchorMax(kCentre);
    if (const auto* rect = GetSceneObject()->GetComponent<Engine::RectTransform>())
        iconRect->SetSizeDelta(rect->GetSize());
    FollowPointer(*icon, eventData.position);
    // Set before the event, because a DropOnly cell hides the icon from its start listener.
    session.icon = icon;
    session.OnItemDragStartEvent.Invoke(*this);
}

void DragAndDropItem::OnDrag(Engine::PointerEventData& eventData) {
    DragAndDropSession& session = Session();
    if (session.draggedItem.Get() != this) return;
    if (Engine::SceneObject* icon = session.icon.Get()) FollowPointer(*icon, eventData.position);
}

void DragAndDropItem::OnEndDrag(Engine::PointerEventData&) {
    if (Session().draggedItem.Get() == this) ResetConditions();
}

// Only the dragged item ends the drag: an item replaced during a drop is
// disabled while the drag is still being finished.
void DragAndDropItem::OnDisable() {
    if (Session().draggedItem.Get() == this) ResetConditions();
}

void DragAndDropItem::ResetConditions() {
    DragAndDropSession& session = Session();
    if (Engine::SceneObject* icon = session.icon.Get()) GetEngine().Destroy(icon);
    // Raised before the session is cleared, so listeners can still read the drag's state. Clearing
    // draggedItem afterwards releases the cells' routines that wait to report DropEventEnd.
    session.OnItemDragEndEvent.Invoke(*this);
    session.draggedItem = nullptr;
    session.icon = nullptr;
    session.sourceCell = nullptr;
}

}  // namespace TesselFramework
