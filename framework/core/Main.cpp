/*
 * Registers the component names and launches the facade when created, then logs the resolutions
 * once the component starts.
 */
#include "framework/core/Main.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "framework/core/FrameworkComponents.h"
#include "framework/core/TesselAppFacade.h"

namespace TesselFramework {

void Main::Awake() {
    // Comes before StartUp because the scripts that start-up leads to may add components by name.
    RegisterFrameworkComponents(Engine::ComponentRegistry::Instance());
    Engine::Console::Instance().Log("Game Started");
    TesselAppFacade::Instance().StartUp();
}

void Main::Start() {
    const Engine::Screen& screen = GetEngine().GetScreen();
    const Engine::Resolution& display = screen.GetCurrentResolution();
    // Logs the screen's own size first and the display's current resolution after it.
    Engine::Console::Instance().Log("当前分辨率" + std::to_string(screen.GetWidth()) + " x " +
                                    std::to_string(screen.GetHeight()) + "   " +
                                    std::to_string(display.width) + " x " + std::to_string(display.height));
}

}  // namespace TesselFramework
