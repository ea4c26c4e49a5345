// Script surface of the script VM manager and of the VM it hands out.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "framework/script/LuaManager.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"

namespace {

using TesselFramework::LuaManager;
using TesselLua::Bind;
using TesselLua::ScriptState;

// What scripts get from GetLuaState: the VM, through a handle that notices
// when the VM has been torn down rather than pointing at a gone state.
class ScriptStateHandle {
public:
    explicit ScriptStateHandle(ScriptState& state) : m_state(&state), m_token(state.Token()) {}

    ScriptState& Get() const {
        const auto token = m_token.lock();
        if (!token || !token->alive) throw Engine::NullObjectError("the script VM was torn down");
        return *m_state;
    }

private:
    ScriptState* m_state;
    std::weak_ptr<TesselLua::VmToken> m_token;
};

void BindScriptState(ScriptState& state) {
    Bind<ScriptStateHandle>(state, "TesselLua.ScriptState")
        .Method("DoFile", [](const ScriptStateHandle& h, const std::string& name) { h.Get().DoFile(name); })
        .Method("GetFunction",
                [](const ScriptStateHandle& h, const std::string& path) { return h.Get().GetFunction(path); })
        .Method("GetTable",
                [](const ScriptStateHandle& h, const std::string& path) { return h.Get().GetTable(path); })
        .Method("FullGC", [](const ScriptStateHandle& h) { h.Get().FullGC(); });
}

void BindLuaManager(ScriptState& state) {
    Bind<LuaManager>(state, "TesselFramework.LuaManager")
        .Base<Engine::Component>()
        .Method("GetLuaState",
                [](LuaManager& m) -> std::shared_ptr<ScriptStateHandle> {
                    ScriptState* vm = m.GetLuaState();
                    return vm ? std::make_shared<ScriptStateHandle>(*vm) : nullptr;
                })
        .Method("InitStart", &LuaManager::InitStart)
        .Method("LuaGC", &LuaManager::LuaGC);
}

}  // namespace

TESSEL_LUA_BINDINGS(ScriptBindings) {
    BindScriptState(state);
    BindLuaManager(state);
}
