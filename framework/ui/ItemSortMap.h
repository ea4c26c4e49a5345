#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Object.h"

namespace Engine {
class SceneObject;
}

namespace TesselFramework {

// Order keys of a ScrollViewCtrl's items, shared live with scripts: keys
// written here take effect at the next refresh. Entries of removed items
// stay; their object reads as null once destroyed.
class ItemSortMap {
public:
    // The key of an object; 0 when it has none.
    int Get(const Engine::SceneObject* item) const;
    void Set(Engine::SceneObject& item, int key);
    bool Contains(const Engine::SceneObject* item) const;
    int Count() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        Engine::Ref<Engine::SceneObject> item;
        int key = 0;
    };
    // By instance id, so a destroyed object's entry never aliases a new one.
    std::map<int64_t, Entry> m_entries;
};

}  // namespace TesselFramework
