#include "framework/core/Util.h"

#include "engine/assets/AssetStore.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/script/LuaManager.h"

namespace TesselFramework {

void Util::ClearMemory() {
    // Native memory is freed as it goes; there is no collector to run first.
    Engine::AssetStore::Instance().UnloadUnusedAssets();
    if (auto* lua = TesselAppFacade::Instance().GetManager<LuaManager>(ManagerName::Lua)) lua->LuaGC();
}

}  // namespace TesselFramework
