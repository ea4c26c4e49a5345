#pragma once

namespace Engine {

class SceneObject;

// Copies scene object trees, as template objects are instantiated: names,
// tags, layers, active flags, transforms, and every component whose class
// gives a Clone hook (components without one are not copied).
class ObjectCloner {
public:
    // The copy of `original` under `parent` (null: a root of the active
    // scene), named as the original with "(Clone)" after it. Creation hooks
    // run once the whole copy is built, as when an object is activated.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
};

}  // namespace Engine
