// Script surface of device services that have no engine class of their
// own in scripts' view: the clipboard and the device language.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/device/SystemLanguage.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

struct SystemLanguageConstants {};

}  // namespace

TESSEL_LUA_BINDINGS(DeviceBindings) {
    using TesselLua::Bind;
    Bind<Engine::Clipboard>(state, "Engine.Clipboard")
        .StaticProperty("text", &Engine::Clipboard::GetText, &Engine::Clipboard::SetText);

    auto language = Bind<SystemLanguageConstants>(state, "Engine.SystemLanguage");
    for (int value = 0; value <= static_cast<int>(Engine::SystemLanguage::Hindi); ++value)
        language.Constant(Engine::SystemLanguageName(static_cast<Engine::SystemLanguage>(value)), value);
    language
        .Static(
            "GetName",
            [](int value) {
                if (value < 0 || value > static_cast<int>(Engine::SystemLanguage::Hindi))
                    throw Engine::ArgumentError("no system language has the value " + std::to_string(value));
                return std::string(Engine::SystemLanguageName(static_cast<Engine::SystemLanguage>(value)));
            })
        .StaticProperty("current", [] {
            Engine::Engine* engine = Engine::Engine::Instance();
            if (!engine) throw Engine::InvalidOperationError("no engine is running");
            return static_cast<int>(engine->GetApplication().GetSystemLanguage());
        });
}
