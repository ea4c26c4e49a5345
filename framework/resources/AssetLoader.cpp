/*
 * Resolves a bundle's file name to a path and has the engine open it, either at once or in a
 * routine that publishes its operation through the request.
 */
#include "framework/resources/AssetLoader.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "framework/io/FileUtils.h"
#include "framework/resources/LoadAssetRequest.h"

namespace TesselFramework {

std::shared_ptr<Engine::AssetBundle> AssetLoader::LoadAsset(const std::string& fileName) const {
    const auto path = FileUtils::GetFilePath(fileName, false);
    return path ? Engine::AssetBundle::LoadFromFile(*path) : nullptr;
}

// Both arguments are taken by value, so they stay alive while the routine is suspended.
Engine::Routine AssetLoader::LoadAssetAsync(std::string fileName,
                                            std::shared_ptr<LoadAssetRequest> loadingRequest) const {
    const auto path = FileUtils::GetFilePath(fileName, false);
    if (!path) {
        loadingRequest->loadFileRequest = nullptr;
        co_await Engine::NextFrame();
        co_return;
    }
    auto operation = Engine::AssetBundle::LoadFromFileAsync(*path);
    // Stored before the wait, so progress can be read during it.
    loadingRequest->loadFileRequest = operation;
    loadingRequest->asyncOp = operation;
    co_await *operation;
}

}  // namespace TesselFramework
