#pragma once
#include <memory>

#include "framework/core/TesselManager.h"
#include "lua/LuaClient.h"

namespace TesselFramework {

class TesselLuaFileUtils;

// Owns the script VM: created with the framework's loader and the JSON
// module when start-up adds the manager; the scripts start with InitStart.
class LuaManager : public TesselManager, public TesselLua::LuaClient {
public:
    LuaManager();
    ~LuaManager() override;
    const char* ClassName() const override { return "LuaManager"; }

    void Awake() override;
    void OnDestroy() override { Destroy(); }
    void OnApplicationQuit() override { Destroy(); }

    TesselLua::ScriptState* GetLuaState() const { return GetState(); }
    // Sets the script search paths and runs "Main.lua"; raises when it is
    // missing or fails.
    void InitStart();
    // A full collection cycle of the VM.
    void LuaGC();

protected:
    TesselLua::ScriptState::Loader InitLoader() override;
    void OpenLibs() override;
    void LoadLuaFiles() override {}
    void StartMain() override;

private:
    std::unique_ptr<TesselLuaFileUtils> m_loader;
};

}  // namespace TesselFramework
