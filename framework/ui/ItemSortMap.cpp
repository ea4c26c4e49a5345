/*
 * Stores one order key per object under its instance id.
 */
#include "framework/ui/ItemSortMap.h"

#include "engine/core/SceneObject.h"

namespace TesselFramework {

int ItemSortMap::Get(const Engine::SceneObject* item) const {
    // Null and unknown objects both give 0; only Contains tells them from a stored 0.
    if (!item) return 0;
    const auto found = m_entries.find(item->GetInstanceID());
    return found == m_entries.end() ? 0 : found->second.key;
}

void ItemSortMap::Set(Engine::SceneObject& item, int key) {
    m_entries[item.GetInstanceID()] = Entry{&item, key};
}

bool ItemSortMap::Contains(const Engine::SceneObject* item) const {
    return item && m_entries.contains(item->GetInstanceID());
}

}  // namespace TesselFramework
