/*
 * Carries start-up from resources to scripts in a chain: Awake begins resource initialisation, its
 * callback starts a routine, and the routine starts the script VM after the current frame ends.
 * Later calls adjust the resolution and the frame-rate panel or pass application state to the
 * script callback. Destruction shuts the script manager down.
 */
#include "framework/core/GameManager.h"

#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "framework/core/AppConst.h"
#include "framework/core/NotiConst.h"
#include "framework/core/StatisticsPanel.h"
#include "framework/core/StringFormat.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/resources/ResourceManager.h"
#include "framework/script/LuaManager.h"

namespace TesselFramework {

// Set only after InitStart has returned, so it stays false if the script manager is absent or its
// start throws.
bool GameManager::initialize = false;

void GameManager::Awake() {
    // Facade::AddManager puts the managers it creates on the "GameManager" object, so keeping that
    // one object keeps them all.
    GetEngine().DontDestroyOnLoad(GetSceneObject());
    OnResourceInited();
    GetEngine().GetScreen().SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
}

// Needs the resource manager to be registered already, which is why StartUpCommand adds it before
// this class.
void GameManager::OnResourceInited() {
    ResourceManager* resources = GetResManager();
    if (!resources) throw Engine::NullObjectError("GameManager: there is no ResourceManager");
    // The callback captures this, so the object has to be alive when initialisation completes.
    resources->Initialize(AppConst::AssetDir, [this] {
        Engine::Console::Instance().Log("Initialize OK");
        StartRoutine(StartScripts());
    });
}

Engine::Routine GameManager::StartScripts() {
    co_await Engine::EndOfFrame();
    // Looked up after the wait, so it reflects the managers as they are at the end of the frame.
    LuaManager* lua = GetLuaManager();
    if (!lua) throw Engine::NullObjectError("GameManager: there is no LuaManager to start the scripts");
    lua->InitStart();
    initialize = true;
}

void GameManager::ShowFPS(bool visible) {
    // The panel's presence is the only record of the setting, so showing it twice adds no second
    // panel and hiding it twice does nothing.
    auto* panel = GetSceneObject()->GetComponent<StatisticsPanel>();
    if (visible) {
        if (!panel) GetSceneObject()->AddComponent<StatisticsPanel>();
    } else if (panel) {
        GetEngine().Destroy(panel);
    }
}

void GameManager::SetResolution(int maxWidth) {
    Engine::Screen& screen = GetEngine().GetScreen();
    const auto& list = screen.GetResolutions();
    // The last listed resolution is the reference; with an empty list the current screen size
    // takes its place.
    const float refWidth = static_cast<float>(list.empty() ? screen.GetWidth() : list.back().width);
    const float refHeight = static_cast<float>(list.empty() ? screen.GetHeight() : list.back().height);
    Engine::Console::Instance().Log(
        StringFormat::Format("Resolution {0} ,screen width {1}  max width {2} lenght {3}",
                             {refWidth, screen.GetWidth(), maxWidth, list.size()}));
    // Displays no wider than the limit are left alone, so this never enlarges.
    if (!(refWidth > static_cast<float>(maxWidth))) return;
    const float scale = static_cast<float>(maxWidth) / refWidth;
    // Rounds up: 2000 x 1125 with maxWidth 1000 gives scale 0.5 and height 562.5, so 1000 x 563 is
    // set.
    const int height = static_cast<int>(std::ceil(scale * refHeight));
    const int width = maxWidth;
    screen.SetResolution(width, height, false);
    Engine::Console::Instance().Log(
        StringFormat::Format("set resolution {0} x {1}  scale {2}", {width, height, scale}));
}

void GameManager::OnApplicationPause(bool paused) {
    // The event name goes first so that one script function can tell pause from focus; with no
    // callback set, the event is dropped.
    if (!appStateCallFunc.IsNull()) appStateCallFunc.Call("OnApplicationPause", paused);
}

void GameManager::OnApplicationFocus(bool focused) {
    if (!appStateCallFunc.IsNull()) appStateCallFunc.Call("OnApplicationFocus", focused);
}

void GameManager::OnUpdateFailed(const std::string& file) {
    facade().SendMessageCommand(NotiConst::UPDATE_MESSAGE, std::string("更新失败!>") + file);
}

void GameManager::OnDestroy() {
    // The script manager may already be gone by now, in which case the getter returns null and
    // there is nothing to shut down.
    if (LuaManager* lua = GetLuaManager()) lua->Destroy();
    Engine::Console::Instance().Log("~GameManager was destroyed");
}

}  // namespace TesselFramework
