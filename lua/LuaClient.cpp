/*
 * Ties the life of one Lua VM to an engine component. SetUp builds the VM and fills it through the
 * virtual hooks, OnLoadFinished relies on the VM and owner that SetUp stored, and Destroy ends
 * both looper and VM. g_instance points to the client set up last and is cleared when that client
 * is torn down or deleted.
 */
#include "lua/LuaClient.h"

#include <lua.hpp>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "lua/BindingRegistry.h"
#include "lua/LuaLooper.h"

namespace TesselLua {

namespace {

LuaClient* g_instance = nullptr;

// print writes to the engine console, so script output goes wherever the
// engine's does (standard output, test captures).
int ConsolePrint(lua_State* L) {
    std::string line;
    const int n = lua_gettop(L);
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i) {
        // lua_call consumes the function, so a copy is called and tostring itself stays on top for
        // the next argument.
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t len = 0;
        const char* text = lua_tolstring(L, -1, &len);
        if (!text) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) line += '\t';
        line.append(text, len);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    Engine::Console::Instance().Log(line);
    return 0;
}

}  // namespace

LuaClient* LuaClient::Instance() {
    return g_instance;
}

LuaClient::~LuaClient() {
    if (g_instance == this) g_instance = nullptr;
}

void LuaClient::SetUp(Engine::Component& owner) {
    g_instance = this;
    m_owner = &owner;
    // Asked for before the VM exists, so a hook that throws here leaves m_state untouched.
    ScriptState::Loader loader = InitLoader();
    m_state = std::make_unique<ScriptState>();
    m_state->SetLoader(std::move(loader));
    // Replaces the standard print, which the ScriptState constructor has already opened.
    lua_register(m_state->L(), "print", ConsolePrint);
    OpenLibs();
    lua_settop(m_state->L(), 0);
    BindingRegistry::RegisterAll(*m_state);
    LoadLuaFiles();
}

void LuaClient::OnLoadFinished() {
    if (!m_state || !m_state->IsAlive()) return;
    m_looper = m_owner->GetSceneObject()->AddComponent<LuaLooper>(*m_state);
    StartMain();
}

void LuaClient::Destroy() {
    if (!m_state) return;
    // Whatever the script's last words do, the looper and the VM go.
    struct Teardown {
        LuaClient* client;
        std::unique_ptr<ScriptState> state;
        ~Teardown() {
            if (LuaLooper* looper = client->m_looper.Get()) looper->GetEngine().Destroy(looper);
            state->Dispose();
            if (g_instance == client) g_instance = nullptr;
        }
    } teardown{this, std::move(m_state)};
    // m_state is already empty here, so a Destroy call made by the script returns at once.
    if (teardown.state->IsAlive()) teardown.state->GetFunction("OnApplicationQuit").Call();
}

}  // namespace TesselLua
