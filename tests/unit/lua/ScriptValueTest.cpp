/*
 * Checks Lua values that C++ receives without a fixed type, and bound functions that take a
 * variable number of arguments. The setup binds static functions that echo, describe, store, count
 * or sum what they are given, and the tests call them from Lua expressions and compare the
 * outcome. One function stores its argument in the fixture, so that a test can use the value after
 * the call has returned.
 */
#include <string>
#include <utility>

#include "LuaFixture.h"
#include "engine/core/Errors.h"
#include "lua/ClassBinder.h"
#include "lua/VarArgs.h"

namespace {

using TesselLua::Bind;
using TesselLua::ScriptValue;
using TesselLua::VarArgs;

// Empty on purpose: it only gives the static functions a class to be bound to.
struct Any {};

class ScriptValueTest : public LuaFixture {
protected:
    void SetUp() override {
        // In Count the leading string parameter takes the first argument, so the rest starts at
        // the second.
        Bind<Any>(state, "Test.Any")
            .Static("Echo", [](const ScriptValue& v) { return v; })
            .Static("Describe",
                    [](const ScriptValue& v) { return std::string(v.TypeName()) + " " + v.Text(); })
            .Static("Keep", [this](const ScriptValue& v) { kept = v; })
            .Static("Count", [](const std::string&, VarArgs rest) { return rest.Size(); })
            .Static("Sum",
                    [](VarArgs rest) {
                        double sum = 0;
                        // Indices start at 0. Arguments that are not numbers are skipped by the
                        // type check before Get is called.
                        for (int k = 0; k < rest.Size(); ++k)
                            if (rest.Is<double>(k)) sum += rest.Get<double>(k);
                        return sum;
                    })
            .Static("Tail", [](VarArgs rest) { return rest.Skip(1).Values(); });
    }
    // As a member of the derived fixture, it is destroyed before the VM, which belongs to the base
    // class.
    ScriptValue kept;
};

TEST_F(ScriptValueTest, EveryKindCrossesBothWays) {
    // Globals, so that later chunks see the same objects and rawequal can prove that the identical
    // table or function came back, not a copy.
    Run("t = {} f = function() end v = Engine.Vector3.New(1, 2, 3)");
    const std::pair<const char*, const char*> cases[] = {
        {"Test.Any.Echo(nil) == nil", "true"},
        {"Test.Any.Echo() == nil", "true"},
        {"Test.Any.Echo(false) == false", "true"},
        {"Test.Any.Echo(2.5) == 2.5", "true"},
        {"Test.Any.Echo('a\\0b') == 'a\\0b'", "true"},
        {"rawequal(Test.Any.Echo(t), t)", "true"},
        {"rawequal(Test.Any.Echo(f), f)", "true"},
        {"Test.Any.Echo(v) == v", "true"},
        {"Test.Any.Describe(nil)", "nil nil"},
        {"Test.Any.Describe(true)", "boolean true"},
        {"Test.Any.Describe(3)", "number 3"},
        {"Test.Any.Describe(0.5)", "number 0.5"},
        {"Test.Any.Describe('s')", "string s"},
        {"Test.Any.Describe(v)", "userdata (1.0, 2.0, 3.0)"},
        {"Test.Any.Describe(setmetatable({}, {__tostring = function() return 'custom' end}))",
         "table custom"},
        {"Test.Any.Describe(t) == 'table ' .. tostring(t)", "true"},
    };
    // The outer tostring turns boolean results into text, so one string comparison serves all
    // cases.
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Eval<std::string>("tostring(" + std::string(expression) + ")"), expected) << expression;
}

TEST_F(ScriptValueTest, FailingToStringIsALuaErrorAndTheStackStaysBalanced) {
    const int height = CallStackHeight();
    // The error starts in a Lua metamethod, passes through the C++ function that asked for the
    // text and is caught by pcall in Lua with its message unchanged.
    EXPECT_EQ(ErrorOf("Test.Any.Describe(setmetatable({}, {__tostring = function() error('no text') end}))"),
              "test.lua:1: no text");
    EXPECT_EQ(CallStackHeight(), height);
}

TEST_F(ScriptValueTest, HeldValueOutlivesTheCallAndDiesWithTheVm) {
    Run("Test.Any.Keep({answer = 42})");
    // No Lua variable refers to the table, so only the value held in C++ keeps it from being
    // collected here.
    Run("collectgarbage('collect')");
    Run("function read(t) return t.answer end");
    EXPECT_EQ(state.GetFunction("read").CallResult<int>(kept), 42);
    state.Dispose();
    EXPECT_EQ(kept.GetKind(), ScriptValue::Kind::Other);  // still held, but its VM is gone
}

TEST_F(ScriptValueTest, VarArgsTakeTheRestOfTheArguments) {
    EXPECT_EQ(Eval<int>("Test.Any.Count('fmt')"), 0);
    // Nil arguments count, even the last one: after 'fmt' there are three.
    EXPECT_EQ(Eval<int>("Test.Any.Count('fmt', nil, 2, nil)"), 3);
    // The string and the table are left out: 1 + 2.5 + 3 = 6.5.
    EXPECT_EQ(Eval<double>("Test.Any.Sum(1, 'x', 2.5, {}, 3)"), 6.5);
    // Skip(1) drops the 1, and the remaining values reach Lua as a table that table.concat can
    // join.
    EXPECT_EQ(Eval<std::string>("table.concat(Test.Any.Tail(1, 'b', 'c'), ',')"), "b,c");
    EXPECT_NE(
        ErrorOf("Test.Any.Count(1)").find("bad argument #1 to 'Any.Count' (string expected, got number)"),
        std::string::npos);
}

}  // namespace
