/*
 * Turns a trigger type into the text sent to scripts and message handlers; a value outside the
 * enum yields "DropRequest".
 */
#include "framework/ui/DropEventDescriptor.h"

namespace TesselFramework {

const char* TriggerTypeName(TriggerType type) {
    switch (type) {
        case TriggerType::DropRequest:
            return "DropRequest";
        case TriggerType::DropEventEnd:
            return "DropEventEnd";
        case TriggerType::ItemAdded:
            return "ItemAdded";
        case TriggerType::ItemWillBeDestroyed:
            return "ItemWillBeDestroyed";
    }
    return "DropRequest";
}

}  // namespace TesselFramework
