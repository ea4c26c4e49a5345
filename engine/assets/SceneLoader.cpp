/*
 * Queues scene switches and carries them out in Update. A request finds its scene in a bundle, in
 * the built-in resources or in an asset passed in, and joins the queue as an operation that the
 * caller can watch. Update takes operations from the front once their file is read, and Activate
 * replaces the scenes and records the outcome.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {
const char* kHostName = "[SceneLoader]";
}

SceneLoader& SceneLoader::Of(Engine& engine) {
    for (Component* c : engine.FindObjectsOfClass("SceneLoader"))
        if (auto* loader = dynamic_cast<SceneLoader*>(c)) return *loader;
    SceneObject* host = engine.CreateSceneObject(kHostName);
    // Without this the loader and its queue would go with the scenes it replaces.
    engine.DontDestroyOnLoad(host);
    return *host->AddComponent<SceneLoader>();
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(const std::string& name) {
    std::shared_ptr<SceneLoadOperation> operation;
    const auto bundles = AssetBundle::GetAllLoadedAssetBundles();
    for (auto it = bundles.rbegin(); it != bundles.rend() && !operation; ++it) {
        const std::string key = (*it)->FindScene(name);
        if (!key.empty())
            operation.reset(
                new SceneLoadOperation(name, (*it)->LoadAssetAsync(key, AssetType::SceneAsset), nullptr));
    }
    if (!operation) {
        BuiltinResources& builtin = BuiltinResources::Of(GetEngine());
        if (const AssetRecord* record = builtin.GetIndex().FindScene(name))
            operation.reset(new SceneLoadOperation(
                name, nullptr,
                AssetAs<SceneAsset>(FindAsset(builtin.LoadRecord(*record), AssetType::SceneAsset))));
    }
    if (!operation) {
        Console::Instance().Warning("LoadSceneAsync: no loaded scene is named '" + name + "'");
        return nullptr;
    }
    m_pending.push_back(operation);
    return operation;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(std::shared_ptr<SceneAsset> scene) {
    if (!scene) throw NullObjectError("LoadSceneAsync: scene is null");
    std::shared_ptr<SceneLoadOperation> operation(new SceneLoadOperation(scene->GetName(), nullptr, scene));
    m_pending.push_back(operation);
    return operation;
}

void SceneLoader::Update() {
    while (!m_pending.empty()) {
        const auto operation = m_pending.front();
        // A slow read at the front holds back later operations even if theirs are done, which
        // keeps the order of the calls.
        if (operation->m_request && !operation->m_request->IsDone()) return;
        // Removed before activation, so that requests made while the scene is being built simply
        // join the queue.
        m_pending.pop_front();
        Activate(*operation);
    }
}

void SceneLoader::Activate(SceneLoadOperation& operation) {
    if (operation.m_request) operation.m_scene = AssetAs<SceneAsset>(operation.m_request->GetAsset());
    operation.m_request.reset();
    // Set for failures too, so a caller waiting on the operation is released; Succeeded tells the
    // two apart.
    operation.m_activated = true;
    // The asset may have been destroyed while the operation waited in the queue.
    if (!operation.m_scene || operation.m_scene->IsDestroyed()) {
        Console::Instance().Warning("LoadSceneAsync: the scene '" + operation.m_name +
                                    "' could not be loaded");
        return;
    }
    const auto scene = operation.m_scene;
    GetEngine().LoadScene(scene->GetName(), [&](Scene&) { scene->Build(GetEngine()); });
    // Reached only when LoadScene returns, so an exception from the build leaves it false.
    operation.m_succeeded = true;
}

}  // namespace Engine
