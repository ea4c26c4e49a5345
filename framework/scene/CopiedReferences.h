#pragma once
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ComponentLink.h"

namespace TesselFramework {

// The object references of a component copied with its tree: the copy
// starts with the original's targets and, when it wakes, re-points each one
// into its own tree by the route the original took to it (as the engine's
// widgets do with ComponentLink). A target outside the copied tree stays.
class CopiedReferences {
public:
    // `to` (a field of the copy) gets `from`'s target now and its
    // counterpart in the copy's tree when the copy wakes.
    template <class T>
    void Add(const Engine::Component& original, const Engine::Ref<T>& from, Engine::Ref<T>& to) {
        to = from;
        T* target = from.Get();
        if (!target) return;
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            // Objects are found again through the transform every one has.
            Follow<Engine::Transform>(original, target->GetTransform(),
                                      [&to](Engine::Transform* found) { to = found->GetSceneObject(); });
        } else {
            Follow<T>(original, target, [&to](T* found) { to = found; });
        }
    }
    // Every entry of `from` into `to` (a list of the copy).
    template <class T>
    void AddList(const Engine::Component& original, const std::vector<Engine::Ref<T>>& from,
                 std::vector<Engine::Ref<T>>& to) {
        to.assign(from.size(), Engine::Ref<T>());
        for (size_t i = 0; i < from.size(); ++i) Add(original, from[i], to[i]);
    }

    // Follows the routes from the copy (once; later calls do nothing).
    void Resolve(const Engine::Component& copy) {
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (auto& follow : pending) follow(copy);
    }

private:
    template <class T>
    void Follow(const Engine::Component& original, T* target, std::function<void(T*)> set) {
        Engine::ComponentLink<T> link;
        link.Set(target);
        m_pending.push_back([link = link.CopyFor(original), set](const Engine::Component& copy) mutable {
            link.Resolve(copy);
            if (T* found = link.Get()) set(found);
        });
    }

    std::vector<std::function<void(const Engine::Component&)>> m_pending;
};

}  // namespace TesselFramework
