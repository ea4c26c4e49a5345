/*
 * Holds the root objects of a scene. DetachRoot passes ownership to the caller without destroying
 * the object, or returns null when it is not a root here.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace Engine {

Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<SceneObject> object) { m_roots.push_back(std::move(object)); }

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* object) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](auto& r) { return r.get() == object; });
    if (it == m_roots.end()) return nullptr;
    auto owned = std::move(*it);
    m_roots.erase(it);
    return owned;
}

}  // namespace Engine
