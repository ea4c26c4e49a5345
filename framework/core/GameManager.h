#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "framework/core/TesselManager.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

// The last manager start-up adds: keeps the managers across scene loads,
// has the resource manager initialise, starts the scripts at the end of the
// first frame, and forwards pause and focus changes to one script callback.
class GameManager : public TesselManager {
public:
    // True once the script VM has been started; never goes back.
    static bool initialize;

    const char* ClassName() const override { return "GameManager"; }
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // Starts resource initialisation; its callback schedules the scripts.
    void OnResourceInited();
    // Adds or removes the frame-rate counter.
    void ShowFPS(bool visible);
    // Limits the rendering width to maxWidth, keeping the display's aspect.
    void SetResolution(int maxWidth);
    // Replaces the application-state callback (null clears it); the earlier
    // one is not released here.
    void SetAppStateCallFunc(TesselLua::ScriptFunction func) { appStateCallFunc = std::move(func); }
    TesselLua::ScriptFunction GetAppStateCallFunc() const { return appStateCallFunc; }
    // Sends "UpdateMessage" with the body "更新失败!>" + file.
    void OnUpdateFailed(const std::string& file);

private:
    Engine::Routine StartScripts();

    TesselLua::ScriptFunction appStateCallFunc;
};

}  // namespace TesselFramework
