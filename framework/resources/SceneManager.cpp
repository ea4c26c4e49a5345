/*
 * Runs a scene switch as a routine that waits for the engine's load, makes sure the main camera
 * has a CameraScale, and only then calls the script back.
 */
#include "framework/resources/SceneManager.h"

#include <memory>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/log/Log.h"
#include "framework/resources/SceneInfo.h"
#include "framework/scene/CameraScale.h"

namespace TesselFramework {

void SceneManager::LoadSceneAsync(const std::string& sceneName, TesselLua::ScriptFunction func) {
    StartRoutine(SwitchScene(sceneName, std::move(func)));
}

Engine::Scene& SceneManager::GetActiveScene() {
    return GetEngine().GetActiveScene();
}

// Both parameters are held by value, since the routine goes on after LoadSceneAsync has returned
// and its caller's name may be gone.
Engine::Routine SceneManager::SwitchScene(std::string sceneName, TesselLua::ScriptFunction func) {
    const std::shared_ptr<Engine::SceneLoadOperation> operation =
        Engine::SceneLoader::Of(GetEngine()).LoadSceneAsync(sceneName);
    if (operation) co_await *operation;
    // Calling back with the old scene would tell the script the switch worked.
    if (!operation || !operation->Succeeded()) {
        Log::Instance().errorFormat("LoadSceneAsync error, sceneName:{0}", sceneName);
        co_return;
    }
    Engine::SceneObject* mainCamera = GetEngine().FindWithTag("MainCamera");
    // Added before the callback, so a script that looks for the component there finds it.
    if (mainCamera && !mainCamera->GetComponent<CameraScale>()) mainCamera->AddComponent<CameraScale>();
    if (!func.IsNull()) func.Call(SceneInfo::Of(GetActiveScene()));
}

}  // namespace TesselFramework
