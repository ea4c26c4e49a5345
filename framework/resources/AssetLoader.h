#pragma once
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace Engine {
class AssetBundle;
}

namespace TesselFramework {

class LoadAssetRequest;

// Finds bundle files along the file search paths under the hashed name of
// the bundle and opens them through the engine.
class AssetLoader {
public:
    // The bundle, or null when no file is found or it cannot be opened
    // (the engine warns on the console about a damaged file).
    std::shared_ptr<Engine::AssetBundle> LoadAsset(const std::string& fileName) const;
    // A routine: starts the background read of the bundle file, stores the
    // operation in loadingRequest's loadFileRequest and asyncOp, and waits
    // until it finishes. Without a file it clears loadFileRequest and waits
    // one frame.
    Engine::Routine LoadAssetAsync(std::string fileName,
                                   std::shared_ptr<LoadAssetRequest> loadingRequest) const;
};

}  // namespace TesselFramework
