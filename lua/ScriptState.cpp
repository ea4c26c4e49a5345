/*
 * Owns a Lua VM from creation to close and runs code in it through CallFrame. The shared token
 * carries the VM pointer, the alive flag and the call depth, and held references test that flag to
 * learn whether they are still valid. DoString and DoFile compile a chunk and run it. GetFunction
 * and GetTable run WalkPath as a call of its own and turn the result into a registry reference.
 */
#include "lua/ScriptState.h"

#include <lua.hpp>

#include "engine/core/Errors.h"
#include "lua/ScriptLoader.h"
#include "lua/StateData.h"
#include "lua/ValueTypes.h"

namespace TesselLua {

namespace {

// (path): the value at a dotted path of global tables, or nil. Runs
// protected, so metamethods on the way may fail without harm.
int WalkPath(lua_State* L) {
    size_t size = 0;
    const char* path = lua_tolstring(L, 1, &size);
    const char* end = path + size;
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    // For "a.b" the steps read "a" at 0 and "b" at 2, then start becomes 4, past the end at 3. An
    // empty path still reads one key, the empty string.
    for (const char* start = path; start <= end;) {
        const char* dot = start;
        while (dot < end && *dot != '.') ++dot;
        // Tested before each step, so a path through a number or a missing table gives nil rather
        // than an error.
        if (!lua_istable(L, -1)) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushlstring(L, start, static_cast<size_t>(dot - start));
        lua_gettable(L, -2);
        lua_remove(L, -2);
        start = dot + 1;
    }
    return 1;
}

}  // namespace

ScriptState::ScriptState() : m_token(std::make_shared<VmToken>()) {
    lua_State* L = luaL_newstate();
    if (!L) throw Engine::InvalidOperationError("cannot create a Lua VM");
    m_token->L = L;
    try {
        // The order matters: ScriptLoader::Install edits the package table opened here, and
        // ValueTypes::Register needs the StateData.
        luaL_openlibs(L);
        CallFrame::Install(*m_token);
        m_data = std::make_unique<StateData>(m_token);
        ValueTypes::Register(L, *m_data);
        ScriptLoader::Install(L);
        lua_settop(L, 0);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the VM is closed here.
        m_token->alive = false;
        lua_close(L);
        throw;
    }
}

ScriptState::~ScriptState() {
    Dispose();
}

void ScriptState::Dispose() {
    if (!m_token->alive) return;
    // Closing the VM during a call would free the stack that the call is still using.
    if (m_token->depth > 0)
        throw Engine::InvalidOperationError("the Lua VM cannot be disposed while it runs a script");
    // Dead first: finalizers that run while closing may release references.
    m_token->alive = false;
    lua_close(m_token->L);
    m_token->L = nullptr;
    // m_data outlives the VM, so the loader and whatever it captured are dropped now.
    m_data->loader = nullptr;
}

void ScriptState::RequireAlive() const {
    if (!IsAlive()) throw Engine::InvalidOperationError("the Lua VM has been disposed");
}

void ScriptState::SetLoader(Loader loader) {
    RequireAlive();
    m_data->loader = std::move(loader);
}

void ScriptState::DoString(std::string_view code, const std::string& chunkName) {
    RequireAlive();
    CallFrame frame(*m_token);
    ScriptLoader::Compile(frame.L(), code, chunkName);
    frame.Run(0, 0);
}

void ScriptState::DoFile(const std::string& name) {
    RequireAlive();
    // Load returns false both without a loader and for a missing script; this test tells the two
    // apart.
    if (!m_data->loader)
        throw Engine::ScriptError("cannot run script '" + name + "': no script loader installed");
    CallFrame frame(*m_token);
    if (!ScriptLoader::Load(frame.L(), name)) throw Engine::ScriptError("cannot open script '" + name + "'");
    frame.Run(0, 0);
}

void ScriptState::PushPath(CallFrame& frame, std::string_view path) const {
    lua_pushcfunction(frame.L(), WalkPath);
    lua_pushlstring(frame.L(), path.data(), path.size());
    frame.Run(1, 1);
}

ScriptFunction ScriptState::GetFunction(std::string_view path) const {
    if (!IsAlive()) return {};
    CallFrame frame(*m_token);
    PushPath(frame, path);
    if (!frame.TopIsFunction()) return {};
    // The registry takes its own copy, so the value outlives the frame.
    return ScriptFunction(RegistryRef::FromStack(frame.L(), frame.ResultIndex()));
}

ScriptTable ScriptState::GetTable(std::string_view path) const {
    if (!IsAlive()) return {};
    CallFrame frame(*m_token);
    PushPath(frame, path);
    if (!lua_istable(frame.L(), -1)) return {};
    return ScriptTable(RegistryRef::FromStack(frame.L(), frame.ResultIndex()));
}

void ScriptState::FullGC() {
    if (IsAlive()) lua_gc(L(), LUA_GCCOLLECT, 0);
}

}  // namespace TesselLua
