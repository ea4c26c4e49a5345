#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// A loaded scene: a name and its root objects, which it owns.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    const std::string& GetName() const { return m_name; }
    const std::vector<std::unique_ptr<SceneObject>>& GetRootObjects() const { return m_roots; }

private:
    friend class SceneObject;
    friend class Engine;
    void AddRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* object);

    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

}  // namespace Engine
