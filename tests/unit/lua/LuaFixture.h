#pragma once
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "lua/ScriptState.h"

// A fresh Lua VM per test.
class LuaFixture : public ::testing::Test {
protected:
    void Run(const std::string& code) { state.DoString(code, "test.lua"); }

    // The value of a Lua expression.
    template <class R>
    R Eval(const std::string& expression) {
        Run("function __eval() return " + expression + " end");
        return state.GetFunction("__eval").CallResult<R>();
    }

    // The message of the error `code` raises, caught by pcall inside Lua ("" when none).
    std::string ErrorOf(const std::string& code) {
        return Eval<std::string>("select(2, pcall(function() " + code + " end)) or ''");
    }

    // Height of the stack that calls from C++ run on; unchanged after any call.
    int CallStackHeight() const { return lua_gettop(state.Token()->callThread); }

    TesselLua::ScriptState state;
};
