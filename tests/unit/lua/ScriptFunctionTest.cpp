/*
 * Checks calls from C++ into Lua through function and table handles: how arguments arrive in the
 * VM, how results are converted back, when a handle becomes null and how a Lua error surfaces as a
 * C++ exception. Tests define Lua globals with Run, fetch handles to them by name from the
 * fixture's state, then call through those handles. The setup binds two C++ types and defines the
 * Lua function that describes arguments, so it has to run before a test passes either type.
 */
#include <cstdint>
#include <memory>
#include <string>

#include "LuaFixture.h"
#include "engine/core/Errors.h"
#include "lua/ClassBinder.h"

namespace {

using TesselLua::ScriptFunction;
using TesselLua::ScriptTable;

// The inherited constructors take the object name, which Lua's tostring later shows, as in
// "Test.Probe: hero".
class Probe : public Engine::Object {
public:
    using Object::Object;
};

// Does not derive from Engine::Object, so it covers bound values that are handed to Lua in a
// shared_ptr.
struct Note {
    std::string text;
};

class ScriptFunctionTest : public LuaFixture {
protected:
    // The describe function loops up to select('#', ...), so nil arguments keep their place.
    // Strings are shown as length:content with NUL bytes turned into '0', functions by their
    // result and tables by their name field. Userdata loses a trailing address, which would differ
    // between runs.
    void SetUp() override {
        TesselLua::Bind<Probe>(state, "Test.Probe");
        TesselLua::Bind<Note>(state, "Test.Note").Property("text", &Note::text);
        // Describes each argument as "type:value".
        Run(R"(
            function describe(...)
                local out = {}
                for i = 1, select('#', ...) do
                    local v = select(i, ...)
                    local t = type(v)
                    if t == 'string' then v = #v .. ':' .. v:gsub('%z', '0')
                    elseif t == 'function' then v = v()
                    elseif t == 'table' then v = v.name
                    elseif t == 'userdata' then v = tostring(v):gsub(': 0x%x+$', '') end
                    out[#out + 1] = t .. '=' .. tostring(v)
                end
                return table.concat(out, ' ')
            end)");
    }
};

TEST_F(ScriptFunctionTest, PushesEachArgumentKind) {
    Run("function give() return 'fn' end named = { name = 'tbl' }");
    Probe probe("hero");
    Engine::Ref<Probe> ref(&probe);
    auto note = std::make_shared<Note>(Note{"hi"});
    // The explicit length keeps the bytes after the NUL. Built from the literal alone, the string
    // would end after "a" and be described as 1:a instead of 3:a0b.
    const std::string binary("a\0b", 3);
    // 1 << 40 is 1099511627776, too large for 32 bits, so a narrowed integer would show up in the
    // text. The char 'A' is expected as the number 65, not as a string.
    const auto text = state.GetFunction("describe")
                          .CallResult<std::string>(1, 2.5, int64_t{1} << 40, 'A', "lit", binary,
                                                   std::string_view("view"), true, nullptr, &probe, ref, note,
                                                   glm::vec2(1, 2), glm::vec3(1, 2, 3), glm::vec4(1, 0, 0, 1),
                                                   state.GetFunction("give"), state.GetTable("named"));
    EXPECT_EQ(text,
              "number=1 number=2.5 number=1099511627776 number=65 string=3:lit string=3:a0b string=4:view "
              "boolean=true nil=nil userdata=Test.Probe: hero userdata=Test.Probe: hero userdata=Test.Note "
              "userdata=(1.0, 2.0) userdata=(1.0, 2.0, 3.0) userdata=RGBA(1.000, 0.000, 0.000, 1.000) "
              "function=fn table=tbl");
}

TEST_F(ScriptFunctionTest, ReadsOneResult) {
    Run("function id(x) return x end function none() end");
    ScriptFunction id = state.GetFunction("id");
    EXPECT_TRUE(id.CallResult<bool>(true));
    // The fraction is dropped, not rounded: 41.9 gives 41.
    EXPECT_EQ(id.CallResult<int>(41.9), 41);
    EXPECT_EQ(id.CallResult<double>(0.25), 0.25);
    EXPECT_EQ(id.CallResult<std::string>(std::string("x\0y", 3)), std::string("x\0y", 3));
    // A function that returns nothing yields the zero value for a plain type; std::optional tells
    // that case apart from a real 0.
    EXPECT_EQ(state.GetFunction("none").CallResult<int>(), 0);
    EXPECT_EQ(state.GetFunction("none").CallResult<std::optional<int>>(), std::nullopt);
    // A wrong type and a number out of range fail differently: "text" is no number at all, while
    // 1e12 is one but exceeds the int maximum of 2147483647.
    EXPECT_THROW(id.CallResult<int>("text"), Engine::ScriptError);
    EXPECT_THROW(id.CallResult<int>(1e12), Engine::OverflowError);
}

TEST_F(ScriptFunctionTest, CopiesShareOneReferenceThatReleaseDrops) {
    Run("calls = 0 function f() calls = calls + 1 end");
    ScriptFunction a = state.GetFunction("f");
    ScriptFunction b = a;
    b.Call();
    // Releasing through one copy makes the other null too. The next call on b does nothing and
    // does not throw, so the counter stays at 1.
    a.Release();
    EXPECT_TRUE(a.IsNull());
    EXPECT_TRUE(b.IsNull());
    b.Call();
    EXPECT_EQ(Eval<int>("calls"), 1);
    EXPECT_TRUE(ScriptFunction().IsNull());
}

TEST_F(ScriptFunctionTest, LuaErrorPropagatesWithTraceback) {
    Run("local function fail(x) error('bad ' .. x) end\nfunction run(x) fail(x) end");
    const int height = CallStackHeight();
    try {
        state.GetFunction("run").Call("input");
        FAIL() << "no error";
    } catch (const Engine::ScriptError& e) {
        EXPECT_STREQ(e.what(), "test.lua:1: bad input");
        EXPECT_NE(e.StackTrace().find("test.lua:2: in function <test.lua:2>"), std::string::npos)
            << e.StackTrace();
    }
    // The VM stays usable and its stack clean after the error.
    EXPECT_EQ(CallStackHeight(), height);
    EXPECT_EQ(Eval<int>("1 + 1"), 2);
}

TEST_F(ScriptFunctionTest, ErrorValuesThatAreNotStringsAreDescribed) {
    // A table without __tostring gets a placeholder text and one with it supplies its own. Lua's
    // error treats a number like a string and puts the position in front, hence "test.lua:1: 42".
    const std::pair<const char*, const char*> cases[] = {
        {"error({})", "(error object is a table value)"},
        {"error(setmetatable({}, { __tostring = function() return 'described' end }))", "described"},
        {"error(42)", "test.lua:1: 42"},
    };
    for (const auto& [code, message] : cases) {
        Run(std::string("function fail() ") + code + " end");
        try {
            state.GetFunction("fail").Call();
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << code;
        } catch (const Engine::ScriptError& e) {
            EXPECT_STREQ(e.what(), message) << code;
        }
    }
}

TEST_F(ScriptFunctionTest, TableCallsLookUpByNameAndReadWriteFields) {
    // Plain takes no self and Method does, which separates Call, passing only the given arguments,
    // from CallMethod, passing the table first. Greet exists only in Base and is reached through
    // __index.
    Run(R"(
        Base = { Greet = function(self, who) return (self.prefix or '?') .. who end }
        obj = setmetatable({ prefix = 'hi ' }, { __index = Base })
        function obj.Plain(who) last = who end
        function obj:Method(who) last = self.prefix .. who end)");
    ScriptTable obj = state.GetTable("obj");
    EXPECT_TRUE(obj.Call("Plain", "a"));
    EXPECT_EQ(Eval<std::string>("last"), "a");
    EXPECT_TRUE(obj.CallMethod("Method", "b"));
    EXPECT_EQ(Eval<std::string>("last"), "hi b");
    // A missing function is reported by the return value, not by an exception.
    EXPECT_FALSE(obj.Call("Absent"));
    // The handle does not remember the table it came from, so obj is passed explicitly as self.
    EXPECT_EQ(obj.GetFunction("Greet").CallResult<std::string>(obj, "c"), "hi c");
    EXPECT_TRUE(obj.GetFunction("prefix").IsNull());

    obj.Set("count", 3);
    obj.Set("name", std::string("n"));
    EXPECT_EQ(obj.Get<int>("count"), 3);
    EXPECT_EQ(obj.Get<std::string>("name"), "n");
    // An absent field reads as the empty value of the type, while a present field of the wrong
    // type throws.
    EXPECT_EQ(obj.Get<std::string>("absent"), "");
    EXPECT_THROW(obj.Get<int>("name"), Engine::ScriptError);
}

}  // namespace
