#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "framework/core/TesselManager.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

// Switches the engine scene for scripts. Objects kept across loads (the
// managers among them) stay; the main camera of the new scene gets a
// CameraScale when it has none. Main thread only.
class SceneManager : public TesselManager {
public:
    const char* ClassName() const override { return "SceneManager"; }

    // Starts the switch and returns at once; once the new scene is active
    // func(scene) is called. A scene packed in a bundle must have been
    // loaded first (ResourceManager.LoadSceneAsync). A name that finds no
    // scene, or a scene file that fails to load, is logged and func is not
    // called.
    void LoadSceneAsync(const std::string& sceneName, TesselLua::ScriptFunction func);
    Engine::Scene& GetActiveScene();

private:
    Engine::Routine SwitchScene(std::string sceneName, TesselLua::ScriptFunction func);
};

}  // namespace TesselFramework
