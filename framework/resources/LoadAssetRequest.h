#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/AssetType.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class AssetBundleCreateRequest;
class AsyncOperation;
}  // namespace Engine

namespace TesselFramework {

class AssetBundleInfo;

// One asynchronous load, queued by the ResourceManager and served one at a
// time. Scripts may keep it to show progress; every field is readable and
// writable from scripts.
class LoadAssetRequest {
public:
    const std::string& AssetName() const { return m_AssetName; }
    // totalSize as a 32-bit integer; Engine::OverflowError when it does not fit.
    int32_t TotalSize() const;
    // The bytes done: while a bundle file is being read, loadedSize plus its
    // read share of that bundle's fileSize (in single precision, rounded
    // half to even); otherwise loadedSize. Engine::OverflowError when the
    // result does not fit 32 bits. Main thread only.
    int32_t GetLoadedSize() const;

    Engine::AssetType m_AssetType = Engine::AssetType::Any;
    std::string m_AssetName;
    // Released and cleared once it has been called.
    TesselLua::ScriptFunction m_LuaFunc;
    std::string m_GroupName;
    std::string m_ABName;
    // fileSize + retainedSize of the requested bundle, set when serving starts.
    int64_t totalSize = 0;
    // Sum of fileSize of the bundles finished while serving.
    int64_t loadedSize = 0;
    // The record whose file is being read.
    std::shared_ptr<AssetBundleInfo> loadBundle;
    std::shared_ptr<Engine::AssetBundleCreateRequest> loadFileRequest;
    // The operation whose progress GetLoadedSize reports (loadFileRequest).
    std::shared_ptr<Engine::AsyncOperation> asyncOp;
};

}  // namespace TesselFramework
