#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lua/ScriptFunction.h"
#include "lua/ScriptTable.h"
#include "lua/VmToken.h"

namespace TesselLua {

class StateData;

// Owns one LuaJIT VM with the standard libraries, the value types
// (Engine.Vector2, Engine.Vector3, Engine.Color) and the script loader hook.
// Main thread only.
class ScriptState {
public:
    // Returns a script's bytes (source or LuaJIT bytecode) by file name, or
    // nothing when there is no such script.
    using Loader = std::function<std::optional<std::string>(const std::string& name)>;

    ScriptState();
    ~ScriptState();
    ScriptState(const ScriptState&) = delete;
    ScriptState& operator=(const ScriptState&) = delete;

    // The raw VM for binding code; null after Dispose().
    lua_State* L() const { return m_token->L; }
    bool IsAlive() const { return m_token->alive; }

    // The only source of script bytes: DoFile, require, dofile and loadfile ask it.
    void SetLoader(Loader loader);

    // Runs a chunk; errors name the chunk and line ("Main.lua:3: ...") and
    // are thrown as Engine::ScriptError with the Lua traceback.
    void DoString(std::string_view code, const std::string& chunkName);
    // Runs the script the loader returns for `name`; a missing one is a ScriptError.
    void DoFile(const std::string& name);

    // A global function or table by name or dotted path ("a.b.c"); null when
    // absent or of another type.
    ScriptFunction GetFunction(std::string_view path) const;
    ScriptTable GetTable(std::string_view path) const;

    // A full collection cycle.
    void FullGC();
    // Tears the VM down; held functions and tables turn null. Safe to repeat;
    // not allowed from inside a call into the VM.
    void Dispose();

    StateData& Data() const { return *m_data; }
    const std::shared_ptr<VmToken>& Token() const { return m_token; }

private:
    void RequireAlive() const;
    // Pushes the value at `path` (nil when absent) above a frame's handler.
    void PushPath(CallFrame& frame, std::string_view path) const;

    std::shared_ptr<VmToken> m_token;
    std::unique_ptr<StateData> m_data;
};

}  // namespace TesselLua
