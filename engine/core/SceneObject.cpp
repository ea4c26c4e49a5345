/*
 * Maintains the object tree and keeps ownership, scene and active state in step with it. A parent
 * or a scene owns each object, so moving one means detaching it and handing it on. An object is
 * active in the hierarchy when its own flag and its parent's state are both set, and a change of
 * that runs component hooks down the tree. Components marked for destruction stay listed for a
 * while, but hooks, lookups and messages pass them over.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Engine {

SceneObject::SceneObject(Engine& engine, std::string name) : Object(std::move(name)), m_engine(&engine) {
    m_transform = AddComponent<Transform>();
}

SceneObject::~SceneObject() {
    // Children first, then components, so nothing outlives what it points at.
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
}

bool SceneObject::IsGone(const Component* c) {
    return c->IsDestroyPending();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner and the list entry are in place before any hook runs, so a hook can already find
    // the component on its object.
    c->m_owner = this;
    m_components.push_back(std::move(component));
    m_engine->RegisterComponent(c);
    // On an inactive object both hooks wait for UpdateActiveInHierarchy, which calls RunAwake at
    // every activation, with no first-time check of its own.
    if (m_activeInHierarchy) {
        m_engine->RunAwake(c);
        if (c->m_enabled) m_engine->RunEnable(c);
    }
}

Component* SceneObject::GetComponentByClassName(std::string_view className) const {
    for (auto& c : m_components)
        if (!IsGone(c.get()) && className == c->ClassName()) return c.get();
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    // No change here means none below, so the subtree is left alone. A child whose own flag is off
    // thus gets no hooks when its parent is switched on.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    // Index walk: a hook may add components to this object.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (IsGone(c)) continue;
        if (now) {
            m_engine->RunAwake(c);
            if (c->m_enabled) m_engine->RunEnable(c);
        } else {
            m_engine->RunDisable(c);
        }
    }
    // Children follow after this object's own components, for disabling as well as for enabling.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->UpdateActiveInHierarchy(now);
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](auto& c) { return c.get() == child; });
    if (it == m_children.end()) return nullptr;
    auto owned = std::move(*it);
    m_children.erase(it);
    return owned;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& c : m_children) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == m_parent) return;
    for (SceneObject* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // Owns the object between the two lists; without it, leaving the first would destroy the
    // object. An object with no parent must have its scene set.
    std::unique_ptr<SceneObject> self = m_parent ? m_parent->DetachChild(this) : m_scene->DetachRoot(this);
    m_parent = parent;
    if (parent) {
        // The new parent may belong to another scene, so the whole subtree takes over that scene.
        SetSceneRecursive(parent->m_scene);
        parent->m_children.push_back(std::move(self));
    } else {
        m_scene->AddRoot(std::move(self));
    }
    // Comes last, so hooks see the new parent; they run only if the move changes the active state.
    UpdateActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
}

int SceneObject::GetSiblingIndex() const {
    // A root answers 0 whatever its place in the scene's list.
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    const auto from = siblings.begin() + GetSiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    // Out-of-range indexes are pulled in: -5 becomes 0 and 99 the last place.
    const auto to = siblings.begin() + std::clamp(index, 0, last);
    // Rotating shifts only the siblings in between and keeps their order. With A B C D, moving A
    // to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else if (to < from) {
        std::rotate(to, from, from + 1);
    }
}

void SceneObject::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()) - 1);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* node = this;
    // Each part is matched against direct children only: "Arm/Hand" picks the first live "Arm",
    // then looks for "Hand" below it. There is no going back to a second "Arm" if that fails. A
    // trailing slash is ignored, and an empty path gives null.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : node->m_children)
            if (c->GetName() == part && !c->IsDestroyPending()) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<SceneObject*>(node);
}

bool SceneObject::SendMessage(std::string_view method, const std::string& argument) {
    bool handled = false;
    // Every live component gets the message, even after one has handled it. The index walk allows
    // a receiver to add components.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (IsGone(c)) continue;
        bool took = false;
        m_engine->Guard(c, "SendMessage", [&] { took = c->ReceiveMessage(method, argument); });
        handled |= took;
    }
    return handled;
}

bool SceneObject::SendMessageUpwards(std::string_view method, const std::string& argument) {
    // Each step re-reads the parent: a receiver may have moved or destroyed things.
    bool handled = false;
    for (Ref<SceneObject> at = this; at; at = at->m_parent) handled |= at->SendMessage(method, argument);
    return handled;
}

bool SceneObject::IsDontDestroyOnLoad() const {
    return m_engine->IsInPersistentScene(this);
}

}  // namespace Engine
