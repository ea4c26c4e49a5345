#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "framework/script/FrameworkBindings.h"
#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

// A VM with every framework and engine binding, for tests that drive the
// script surface. Fixtures derive from it beside their engine fixture and
// dispose `state` in TearDown, before the engine goes.
class ScriptProbe {
protected:
    using Case = std::pair<std::string, std::string>;

    ScriptProbe() {
        TesselFramework::AddFrameworkBindings();
        TesselLua::BindingRegistry::RegisterAll(state);
    }

    void RunLua(const std::string& code) { state.DoString(code, "test.lua"); }
    // tostring of a Lua expression.
    std::string Eval(const std::string& expression) {
        RunLua("function __eval() return tostring(" + expression + ") end");
        return state.GetFunction("__eval").CallResult<std::string>();
    }
    // The message of the error `code` raises ("" when none).
    std::string ErrorOf(const std::string& code) {
        return Eval("select(2, pcall(function() " + code + " end)) or ''");
    }
    void ExpectAll(std::initializer_list<Case> cases) {
        for (const auto& [expression, expected] : cases) EXPECT_EQ(Eval(expression), expected) << expression;
    }

    TesselLua::ScriptState state;
};
