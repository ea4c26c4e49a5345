#pragma once
#include "engine/core/Object.h"

namespace TesselFramework {

class DragAndDropCell;
class DragAndDropItem;

// The steps of a drop that cells report; the value names are what scripts
// receive.
enum class TriggerType { DropRequest = 0, DropEventEnd = 1, ItemAdded = 2, ItemWillBeDestroyed = 3 };

const char* TriggerTypeName(TriggerType type);

// One notification of a drop step.
struct DropEventDescriptor {
    TriggerType triggerType = TriggerType::DropRequest;
    Engine::Ref<DragAndDropCell> sourceCell;
    Engine::Ref<DragAndDropCell> destinationCell;
    Engine::Ref<DragAndDropItem> item;
    // For a request: whether the drop may happen. A receiver may clear it.
    bool permission = true;
};

// What a component above a cell implements to receive the cell's
// "OnSimpleDragAndDropEvent" message with its descriptor. Components that
// only take text messages get the trigger name instead.
class IDropEventReceiver {
public:
    virtual ~IDropEventReceiver() = default;
    virtual void OnSimpleDragAndDropEvent(DropEventDescriptor& desc) = 0;
};

}  // namespace TesselFramework
