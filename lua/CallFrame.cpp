/*
 * Runs Lua code from C++ under lua_pcall, on one thread that nested calls share. Install must come
 * first: it stores the helpers in the registry and parks the traceback handler in slot 1 of that
 * thread. A frame then records its base height, the caller pushes a function and arguments, and
 * Run leaves the results or throws; the destructor drops what remains above the base.
 */
#include "lua/CallFrame.h"

#include <lua.hpp>
#include <string>

#include "engine/core/Errors.h"

namespace TesselLua {

namespace {

// Message handler of every call from C++: turns the error value into
// {message, traceback} while the failing frames still exist.
int Traceback(lua_State* L) {
    if (!lua_isstring(L, 1)) {
        // luaL_callmeta pushes nothing when there is no __tostring, but leaves a result that may
        // not be a string; the settop below drops such a leftover.
        if (!luaL_callmeta(L, 1, "__tostring") || !lua_isstring(L, -1))
            lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        lua_replace(L, 1);
    }
    lua_settop(L, 1);
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, 1);
    lua_rawseti(L, -2, 1);
    // Level 1 leaves this handler itself out of the trace.
    luaL_traceback(L, L, nullptr, 1);
    lua_rawseti(L, -2, 2);
    return 1;
}

// Called through lua_pcall, so an error raised by an __index metamethod is caught there.
int GetField(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

int SetField(lua_State* L) {
    lua_settable(L, 1);
    return 0;
}

int MakeRef(lua_State* L, lua_CFunction fn) {
    lua_pushcfunction(L, fn);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace

// An outermost frame has base 1 and the function in slot 2; a nested one entered at height 5 keeps
// 5 as base, with the handler in 6 and the function in 7.
CallFrame::CallFrame(VmToken& vm) : m_vm(vm), m_L(vm.callThread) {
    if (vm.depth++ == 0) {
        m_base = 1;
        m_handler = 1;
    } else {
        m_base = lua_gettop(m_L);
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, vm.tracebackRef);
        m_handler = m_base + 1;
    }
    m_function = m_handler + 1;
}

void CallFrame::Restore() const {
    lua_settop(m_L, m_base);
}

void CallFrame::PushRef(int ref) const {
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, ref);
}

void CallFrame::PushField(int tableRef, std::string_view key) {
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_vm.getFieldRef);
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, tableRef);
    lua_pushlstring(m_L, key.data(), key.size());
    Run(2, 1);
}

void CallFrame::PrepareSetField(int tableRef, std::string_view key) const {
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_vm.setFieldRef);
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, tableRef);
    lua_pushlstring(m_L, key.data(), key.size());
}

bool CallFrame::TopIsFunction() const {
    return lua_isfunction(m_L, -1);
}

void CallFrame::Run(int nargs, int nresults) {
    if (lua_pcall(m_L, nargs, nresults, m_handler) != 0) ThrowTop(m_L);
    // Nothing left above the height to restore: the destructor has nothing to do.
    m_clean = nresults == 0 && m_handler == m_base;
}

void CallFrame::ThrowTop(lua_State* L) {
    std::string message;
    std::string trace;
    if (lua_istable(L, -1)) {
        lua_rawgeti(L, -1, 1);
        lua_rawgeti(L, -2, 2);
        if (const char* m = lua_tostring(L, -2)) message = m;
        if (const char* t = lua_tostring(L, -1)) trace = t;
    } else if (const char* m = lua_tostring(L, -1)) {
        // Errors that bypass the handler, such as a failed luaL_loadbuffer, arrive as a plain
        // string and carry no trace.
        message = m;
    }
    throw Engine::ScriptError(message, trace);
}

void CallFrame::Install(VmToken& vm) {
    vm.tracebackRef = MakeRef(vm.L, Traceback);
    vm.getFieldRef = MakeRef(vm.L, GetField);
    vm.setFieldRef = MakeRef(vm.L, SetField);
    vm.callThread = lua_newthread(vm.L);
    // The registry reference keeps the thread from being collected.
    vm.callThreadRef = luaL_ref(vm.L, LUA_REGISTRYINDEX);
    lua_rawgeti(vm.callThread, LUA_REGISTRYINDEX, vm.tracebackRef);
}

}  // namespace TesselLua
