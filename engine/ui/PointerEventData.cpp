/*
 * Constructs event data and gives handlers shared ownership of it.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/EventSystem.h"

namespace Engine {

BaseEventData::BaseEventData(EventSystem* system) : m_system(system) {}

std::shared_ptr<PointerEventData> PointerEventData::Share() {
    // The lock fails when no shared_ptr owns this object; the copy then misses later changes.
    if (auto shared = weak_from_this().lock()) return shared;
    return std::make_shared<PointerEventData>(*this);
}

}  // namespace Engine
