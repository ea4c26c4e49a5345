/*
 * Checks the VM as a whole: running code, loading scripts through a callback, looking up globals
 * by dotted path, collecting garbage and shutting down. Tests that load scripts install a loader
 * that answers from an in-memory map and logs the requested names, so no real files are needed.
 * The map is read at each request, so entries may be added after the loader is installed, as long
 * as they are there before the script is asked for.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LuaFixture.h"
#include "engine/core/Errors.h"

namespace {

using Engine::ScriptError;

class ScriptStateTest : public LuaFixture {
protected:
    // Serves scripts from `files` and records what was asked for.
    void UseFiles() {
        // The name is logged before the lookup, so misses are recorded too. An empty optional
        // tells the VM that there is no such script. The lambda holds this, so it may run only
        // while the fixture is alive.
        state.SetLoader([this](const std::string& name) -> std::optional<std::string> {
            asked.push_back(name);
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    }

    // Keyed by the name the loader receives, such as "game/util.lua", not by the dotted module
    // name.
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
};

TEST_F(ScriptStateTest, SyntaxAndRuntimeErrorsNameChunkAndLine) {
    try {
        state.DoString("local a = 1\nlocal b = = 2", "Main.lua");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        // rfind with position 0 can match only at the start, so this is a prefix test. The rest of
        // the message is Lua's own wording and is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Main.lua:2:", 0), 0u) << e.what();
    }
    try {
        state.DoString(
            "local function inner() error('boom') end\n\nlocal function outer() inner() end\nouter()",
            "Main.lua");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Main.lua:1: boom");
        EXPECT_NE(e.StackTrace().find("stack traceback:"), std::string::npos);
        EXPECT_NE(e.StackTrace().find("Main.lua:3: in function 'outer'"), std::string::npos)
            << e.StackTrace();
    }
}

TEST_F(ScriptStateTest, DoFileRunsWhatTheLoaderReturns) {
    EXPECT_THROW(state.DoFile("Main.lua"), ScriptError);  // no loader yet
    UseFiles();
    files["Main.lua"] = "started = true";
    state.DoFile("Main.lua");
    EXPECT_TRUE(Eval<bool>("started"));
    try {
        state.DoFile("Missing.lua");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "cannot open script 'Missing.lua'");
    }
}

TEST_F(ScriptStateTest, RequireAsksTheLoaderOnceByFileName) {
    UseFiles();
    files["game/util.lua"] = "return { answer = 42 }";
    files["game/broken.lua"] = "return {";
    // Both calls give 42, hence 84, but the loader is asked once because require caches the loaded
    // module. Dots become slashes and ".lua" is appended.
    EXPECT_EQ(Eval<int>("require('game.util').answer + require('game.util').answer"), 84);
    // Has to come before the requires below, which add further names to the log.
    EXPECT_EQ(asked, std::vector<std::string>{"game/util.lua"});

    const std::string missing = ErrorOf("require 'no.such'");
    EXPECT_NE(missing.find("module 'no.such' not found"), std::string::npos) << missing;
    EXPECT_NE(missing.find("no script 'no/such.lua'"), std::string::npos) << missing;

    // Here the source is found but does not compile, so the message must give both the module and
    // the position of the syntax error.
    const std::string broken = ErrorOf("require 'game.broken'");
    EXPECT_NE(broken.find("error loading module 'game.broken' from script 'game/broken.lua'"),
              std::string::npos)
        << broken;
    EXPECT_NE(broken.find("game/broken.lua:1:"), std::string::npos) << broken;
}

TEST_F(ScriptStateTest, DofileAndLoadfileReadThroughTheLoader) {
    UseFiles();
    files["a.lua"] = "return 7";
    EXPECT_EQ(Eval<int>("dofile('a.lua')"), 7);
    EXPECT_EQ(Eval<int>("loadfile('a.lua')()"), 7);
    // loadfile returns nil and a message, which select picks out, whereas dofile raises the error.
    EXPECT_EQ(Eval<std::string>("select(2, loadfile('b.lua'))"), "cannot open script 'b.lua'");
    EXPECT_NE(ErrorOf("dofile('b.lua')").find("cannot open script 'b.lua'"), std::string::npos);
}

TEST_F(ScriptStateTest, LooksUpFunctionsAndTablesByDottedPath) {
    Run("a = { b = { c = function() return 'abc' end, n = 1 } } top = function() return 'top' end "
        "Base = { Hello = function() return 'inherited' end } Derived = setmetatable({}, { __index = Base "
        "})");
    struct Case {
        const char* path;
        const char* result;  // null: no function there
    };
    // The null cases cover a value that is no function (a.b.n, a.b), a gap in the path (a.x.c), a
    // step through a number (a.b.n.c) and an unknown global. Each must give a null handle, not an
    // error.
    const Case cases[] = {{"top", "top"},       {"a.b.c", "abc"},   {"Derived.Hello", "inherited"},
                          {"a.b.n", nullptr},   {"a.x.c", nullptr}, {"a.b.n.c", nullptr},
                          {"nothing", nullptr}, {"a.b", nullptr}};
    for (const Case& c : cases) {
        TesselLua::ScriptFunction f = state.GetFunction(c.path);
        EXPECT_EQ(f.IsNull(), c.result == nullptr) << c.path;
        if (c.result) {
            EXPECT_EQ(f.CallResult<std::string>(), c.result) << c.path;
        }
    }
    EXPECT_FALSE(state.GetTable("a.b").IsNull());
    EXPECT_TRUE(state.GetTable("a.b.n").IsNull());
    EXPECT_TRUE(state.GetTable("top").IsNull());
}

TEST_F(ScriptStateTest, FullGCCollectsUnreachableValues) {
    // The weak table holds the only reference to the inner table. With a normal table the entry
    // would survive the collection.
    Run("weak = setmetatable({}, { __mode = 'v' }) weak[1] = {}");
    state.FullGC();
    EXPECT_TRUE(Eval<bool>("weak[1] == nil"));
}

TEST_F(ScriptStateTest, DisposeTurnsHeldReferencesNull) {
    Run("function f() return 1 end t = {}");
    TesselLua::ScriptFunction f = state.GetFunction("f");
    TesselLua::ScriptTable t = state.GetTable("t");
    state.Dispose();
    // Disposing a second time must be harmless.
    state.Dispose();
    EXPECT_TRUE(f.IsNull());
    EXPECT_TRUE(t.IsNull());
    // Calls through handles of a disposed VM do nothing and give 0 or false. Running new code is
    // different and throws.
    f.Call(1, "x");
    EXPECT_EQ(f.CallResult<int>(), 0);
    EXPECT_FALSE(t.Call("g"));
    EXPECT_TRUE(state.GetFunction("f").IsNull());
    EXPECT_THROW(state.DoString("x = 1", "late.lua"), Engine::InvalidOperationError);
}

}  // namespace
