#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Component;
class Transform;
class Scene;
class Engine;

// A node of the scene: name, tag, layer, active state, children and components.
// It owns its components and children; its scene owns it when it is a root.
class SceneObject : public Object {
public:
    ~SceneObject() override;

    Engine& GetEngine() const { return *m_engine; }
    Scene* GetScene() const { return m_scene; }

    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    // Marked as not moving, so baked data (lightmaps) may be kept for it.
    bool IsStatic() const { return m_isStatic; }
    void SetStatic(bool isStatic) { m_isStatic = isStatic; }

    // Own active flag, and the effective state (own flag and every ancestor's).
    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    SceneObject* GetParent() const { return m_parent; }
    // Moves this object under `parent` (null: a root of its scene).
    void SetParent(SceneObject* parent);
    const std::vector<std::unique_ptr<SceneObject>>& GetChildren() const { return m_children; }
    // The place among the parent's children (drawing and layout order);
    // roots of a scene have none (0) and are not moved.
    int GetSiblingIndex() const;
    // Moves to that place, clamped to the children; no hooks run.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    SceneObject* FindChild(std::string_view name) const;  // "a/b/c" paths allowed

    Transform* GetTransform() const { return m_transform; }

    // Adds a component of class T; its Awake (and OnEnable when active) run at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    // The component of class T, added first when the object has none.
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_children)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByClassName(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_components; }

    // Sends a message to every component of this object; true when one had the method.
    bool SendMessage(std::string_view method, const std::string& argument = {});
    // The same, then to the parent's components and so on up to the root;
    // true when any of them had the method.
    bool SendMessageUpwards(std::string_view method, const std::string& argument = {});

    bool IsDontDestroyOnLoad() const;

private:
    friend class Engine;
    friend class Scene;
    SceneObject(Engine& engine, std::string name);
    void Attach(std::unique_ptr<Component> component);
    static bool IsGone(const Component* c);
    void UpdateActiveInHierarchy(bool parentActive);
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
    void SetSceneRecursive(Scene* scene);

    Engine* m_engine;
    Scene* m_scene = nullptr;
    SceneObject* m_parent = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_isStatic = false;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<SceneObject>> m_children;
};

}  // namespace Engine
