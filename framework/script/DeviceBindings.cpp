// Script surface of device services that have no engine class of their
// own in scripts' view: the clipboard, the device language and input.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/device/SystemLanguage.h"
#include "engine/input/Input.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

// An empty type that gives the script table of language constants something to be bound to, since
// an enum has no class of its own.
struct SystemLanguageConstants {};

// Looked up at each call and not kept from binding time, so scripts read the input of whichever
// engine is current when they ask.
const Engine::Input& CurrentInput() {
    return Engine::Engine::Current().GetInput();
}

}  // namespace

TESSEL_LUA_BINDINGS(DeviceBindings) {
    using TesselLua::Bind;
    Bind<Engine::Clipboard>(state, "Engine.Clipboard")
        .StaticProperty("text", &Engine::Clipboard::GetText, &Engine::Clipboard::SetText);

    // The binder is kept in a variable because the constants are added in a loop before the
    // chained calls continue on it.
    auto language = Bind<SystemLanguageConstants>(state, "Engine.SystemLanguage");
    // Relies on the enum running without gaps from 0 and on Hindi being its last value. A language
    // added after Hindi needs this bound and the one in GetName moved together.
    for (int value = 0; value <= static_cast<int>(Engine::SystemLanguage::Hindi); ++value)
        language.Constant(Engine::SystemLanguageName(static_cast<Engine::SystemLanguage>(value)), value);
    language
        .Static(
            "GetName",
            [](int value) {
                // Checked before the cast, so a number from a script that matches no language,
                // such as -1, raises an error instead of reaching the name lookup.
                if (value < 0 || value > static_cast<int>(Engine::SystemLanguage::Hindi))
                    throw Engine::ArgumentError("no system language has the value " + std::to_string(value));
                return std::string(Engine::SystemLanguageName(static_cast<Engine::SystemLanguage>(value)));
            })
        .StaticProperty("current", [] {
            // Uses the pointer form so that a missing engine becomes a script error with a clear
            // message.
            Engine::Engine* engine = Engine::Engine::Instance();
            if (!engine) throw Engine::InvalidOperationError("no engine is running");
            return static_cast<int>(engine->GetApplication().GetSystemLanguage());
        });

    // The lambdas fetch the input first and then forward, because these are instance methods
    // offered to scripts as static ones. Buttons are given by number, keys and axes by name.
    Bind<Engine::Input>(state, "Engine.Input")
        .StaticProperty("mousePosition", [] { return CurrentInput().GetMousePosition(); })
        .StaticProperty("mouseScrollDelta", [] { return CurrentInput().GetMouseScrollDelta(); })
        .Static("GetMouseButton", [](int button) { return CurrentInput().GetMouseButton(button); })
        .Static("GetMouseButtonDown", [](int button) { return CurrentInput().GetMouseButtonDown(button); })
        .Static("GetMouseButtonUp", [](int button) { return CurrentInput().GetMouseButtonUp(button); })
        .Static("GetKey", [](const std::string& key) { return CurrentInput().GetKey(key); })
        .Static("GetKeyDown", [](const std::string& key) { return CurrentInput().GetKeyDown(key); })
        .Static("GetKeyUp", [](const std::string& key) { return CurrentInput().GetKeyUp(key); })
        .Static("GetAxis", [](const std::string& axis) { return CurrentInput().GetAxis(axis); })
        .Static("GetAxisRaw", [](const std::string& axis) { return CurrentInput().GetAxisRaw(axis); });
}
