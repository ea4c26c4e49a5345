#pragma once
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class Camera;
class Engine;
}  // namespace Engine

namespace TesselFramework::LuaHelperSupport {

// The main camera; NullObjectError when there is none.
Engine::Camera& MainCamera();

// The object's component of class T (called `className` in the error),
// which the operation expects there.
template <class T>
T& Require(const Engine::SceneObject& object, const char* className) {
    T* component = object.GetComponent<T>();
    if (!component)
        throw Engine::NullObjectError("'" + object.GetName() + "' has no " + className + " component");
    return *component;
}

}  // namespace TesselFramework::LuaHelperSupport
