#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// A widget's reference to a component elsewhere in its object tree (a
// slider's handle, a scroll view's content). When the widget is copied
// with its tree, the copy keeps the route from its own object (up so many
// parents, then down by child index) and follows it when it wakes, so it
// points into the copied tree; when the route leads nowhere it keeps the
// original target.
template <class T>
class ComponentLink {
public:
    T* Get() const { return m_target.Get(); }
    void Set(T* target) {
        m_target = target;
        m_hasRoute = false;
    }

    // The link for a copy of `owner`.
    ComponentLink CopyFor(const Component& owner) const {
        ComponentLink copy;
        copy.m_target = m_target;
        const T* target = m_target.Get();
        if (!target || !owner.GetSceneObject()) return copy;
        const SceneObject* from = owner.GetSceneObject();
        for (const SceneObject* base = from; base; base = base->GetParent(), ++copy.m_up) {
            std::vector<int> down;
            if (RouteDown(*base, *target->GetSceneObject(), down)) {
                copy.m_down = std::move(down);
                copy.m_hasRoute = true;
                return copy;
            }
        }
        return copy;
    }

    // Follows a copied route from `owner` (done once).
    void Resolve(const Component& owner) {
        if (!m_hasRoute) return;
        m_hasRoute = false;
        const SceneObject* at = owner.GetSceneObject();
        for (int i = 0; i < m_up && at; ++i) at = at->GetParent();
        for (int index : m_down) {
            if (!at || index >= static_cast<int>(at->GetChildren().size())) return;
            at = at->GetChildren()[static_cast<size_t>(index)].get();
        }
        if (at)
            if (T* found = at->GetComponent<T>()) m_target = found;
    }

private:
    static bool RouteDown(const SceneObject& base, const SceneObject& target, std::vector<int>& down) {
        std::vector<int> reversed;
        for (const SceneObject* o = &target; o; o = o->GetParent()) {
            if (o == &base) {
                down.assign(reversed.rbegin(), reversed.rend());
                return true;
            }
            const SceneObject* parent = o->GetParent();
            if (!parent) return false;
            const auto& siblings = parent->GetChildren();
            for (size_t i = 0; i < siblings.size(); ++i)
                if (siblings[i].get() == o) reversed.push_back(static_cast<int>(i));
        }
        return false;
    }

    Ref<T> m_target;
    std::vector<int> m_down;
    int m_up = 0;
    bool m_hasRoute = false;
};

}  // namespace Engine
