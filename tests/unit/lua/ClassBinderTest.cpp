/*
 * Binds small C++ classes to Lua and checks, from script code, how calls, conversions and errors
 * cross the border between the two languages. The fixture binds Tally and its subclass Counter
 * before each test, and the tests then run Lua snippets and compare results or exact error texts.
 * Two tests bind further members or classes on top of that. Where errors or nested calls are
 * involved, the call stack height is taken before and after, so that values left behind on the Lua
 * stack would show.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LuaFixture.h"
#include "engine/core/Errors.h"
#include "lua/ClassBinder.h"

namespace {

using TesselLua::Bind;
using TesselLua::ScriptFunction;
using TesselLua::ScriptTable;

struct Tally {
    // The virtual destructor makes the type polymorphic, which C++ needs to find the real class of
    // an object held through a Tally pointer.
    virtual ~Tally() = default;
    int total = 0;
    int Total() const { return total; }
    void Reset() { total = 0; }
};

struct Counter : Tally {
    Counter() = default;
    explicit Counter(int start) { total = start; }
    Counter(int start, int step) : step(step) { total = start; }
    // Scales by step and returns the new total: with total 5 and step 2, Add(3) gives 5 + 3 * 2 =
    // 11.
    int Add(int n) { return total += n * step; }
    // Shares its name with the overload above but leaves total alone, so a script's result shows
    // which of the two ran.
    std::string Add(const std::string& s) { return s + std::to_string(total); }
    int Step() const { return step; }
    void SetStep(int s) { step = s; }
    int step = 1;
    std::string label = "c";
    ScriptFunction onChange;
    static int instances;
};
// No constructor counts here. The value changes only when a script assigns the static property.
int Counter::instances = 0;

struct Other {};

// Which overload ran, by the Lua type of its argument.
std::string Kind(double) {
    return "number";
}
std::string Kind(const std::string&) {
    return "string";
}
std::string Kind(bool) {
    return "boolean";
}
std::string Kind(Counter*) {
    return "counter";
}
std::string Kind(ScriptTable) {
    return "table";
}
std::string Kind(ScriptFunction) {
    return "function";
}
std::string KindTwo(double, double) {
    return "two numbers";
}

int destructions = 0;
// Counts its destructions, to show that C++ locals are unwound when a bound method throws.
struct Witness {
    ~Witness() { ++destructions; }
};

class ClassBinderTest : public LuaFixture {
protected:
    void SetUp() override {
        Bind<Tally>(state, "Game.Tally")
            .Constructor<>()
            .Method("Total", &Tally::Total)
            .Method("Reset", &Tally::Reset);
        Bind<Counter>(state, "Game.Counter")
            .Base<Tally>()
            .Constructor<>()
            .Constructor<int>()
            .Constructor<int, int>()
            .Method("Add", static_cast<int (Counter::*)(int)>(&Counter::Add))
            .Method("Add", static_cast<std::string (Counter::*)(const std::string&)>(&Counter::Add))
            .Method("Sum",
                    [](Counter& c, const std::vector<int>& values) {
                        // Goes through Add, so step applies to each value. The result holds the
                        // final total and then the number of values, which tests a list passed in
                        // both directions.
                        for (int v : values) c.Add(v);
                        return std::vector<int>{c.total, static_cast<int>(values.size())};
                    })
            .Method("Watch", [](Counter& c, ScriptFunction f) { c.onChange = f; })
            .Method("Fail",
                    [](Counter&, const std::string& why) {
                        Witness w;
                        throw Engine::ArgumentError(why);
                    })
            .Static("Kind", static_cast<std::string (*)(double)>(&Kind))
            .Static("Kind", static_cast<std::string (*)(const std::string&)>(&Kind))
            .Static("Kind", static_cast<std::string (*)(bool)>(&Kind))
            .Static("Kind", static_cast<std::string (*)(Counter*)>(&Kind))
            .Static("Kind", static_cast<std::string (*)(ScriptTable)>(&Kind))
            .Static("Kind", static_cast<std::string (*)(ScriptFunction)>(&Kind))
            .Static("Kind", &KindTwo)
            .Static("Twice", [](std::shared_ptr<Counter> c) { return c ? c->total * 2 : -1; })
            .Property("Step", &Counter::Step, &Counter::SetStep)
            .Property("label", &Counter::label, &Counter::label)
            .Property("Doubled", [](const Counter& c) { return c.total * 2; })
            .StaticProperty("Instances", &Counter::instances, &Counter::instances)
            .Constant("MAX", 100)
            .Constant("NAME", "counter");
    }
};

TEST_F(ClassBinderTest, ConstructorsMethodsStaticsPropertiesAndConstants) {
    Run(R"(
        local c = Game.Counter.New(5, 2)
        added = c:Add(3)
        text = c:Add('t')
        c.Step = 10
        c.label = 'renamed'
        afterStep = c:Add(1)
        sum = c:Sum({1, 2}, 'extra arguments are ignored')
        Game.Counter.Instances = 7
        kept = c)");
    // The counter starts at 5 with step 2, so adding 3 gives 11. The string overload then appends
    // that total without changing it.
    EXPECT_EQ(Eval<int>("added"), 11);
    EXPECT_EQ(Eval<std::string>("text"), "t11");
    // Step was set to 10 in between, so Add(1) takes 11 to 21, which shows that the property write
    // reached the C++ object.
    EXPECT_EQ(Eval<int>("afterStep"), 21);
    // With step 10, the values 1 and 2 take 21 to 31 and then to 51. The 2 is the length of the
    // list.
    EXPECT_EQ(Eval<std::string>("table.concat(sum, ',')"), "51,2");
    // Three values are joined here without a separator: "renamed", the step 10 and the doubled
    // total 102.
    EXPECT_EQ(Eval<std::string>("kept.label .. kept.Step .. kept.Doubled"), "renamed10102");
    EXPECT_EQ(Counter::instances, 7);
    EXPECT_EQ(Eval<int>("Game.Counter.Instances"), 7);
    EXPECT_EQ(Eval<int>("Game.Counter.MAX"), 100);
    EXPECT_EQ(Eval<std::string>("Game.Counter.NAME"), "counter");
    EXPECT_EQ(Eval<int>("Game.Counter.New():Total() + Game.Counter.New(4):Total()"), 4);
    EXPECT_EQ(Eval<int>("Game.Counter.Twice(Game.Counter.New(4))"), 8);
    // Nil arrives as an empty pointer, for which the bound function returns -1.
    EXPECT_EQ(Eval<int>("Game.Counter.Twice(nil)"), -1);
}

TEST_F(ClassBinderTest, OverloadsAreChosenByCountAndLuaType) {
    // Nil goes to the overload taking a Counter pointer, not to the string, table or function one.
    // Only the last case is decided by the number of arguments.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "number"},    {"'a'", "string"}, {"false", "boolean"},  {"Game.Counter.New()", "counter"},
        {"nil", "counter"}, {"{}", "table"},   {"print", "function"}, {"1, 2", "two numbers"},
    };
    for (const auto& [args, kind] : cases)
        EXPECT_EQ(Eval<std::string>(std::string("Game.Counter.Kind(") + args + ")"), kind) << args;
    // KindTwo fits the count but not the second type, so no overload is left, and the message
    // lists the types that were passed.
    EXPECT_NE(
        ErrorOf("Game.Counter.Kind(1, 'a')").find("no overload of 'Counter.Kind' takes (number, string)"),
        std::string::npos);
}

TEST_F(ClassBinderTest, InheritanceReachesBaseMembersAndUsesTheDynamicClass) {
    Run("c = Game.Counter.New(3) c:Add(1)");
    EXPECT_EQ(Eval<int>("c:Total()"), 4);
    Run("c:Reset()");
    // Total is reached through both class tables. Reset is a base method called on a Counter, so
    // both reads give 0.
    EXPECT_EQ(Eval<int>("Game.Tally.Total(c) + Game.Counter.Total(c)"), 0);

    // A Counter handed over as a Tally still shows, and works, as a Counter.
    std::shared_ptr<Tally> asBase = std::make_shared<Counter>(9);
    // The pattern cuts the class name off the front of the tostring result. Add is bound on
    // Counter alone, so the call works only if the object is seen as its real class.
    Run("function take(t) return tostring(t):match('^[%w.]+') .. ' ' .. t:Add(1) end");
    EXPECT_EQ(state.GetFunction("take").CallResult<std::string>(asBase), "Game.Counter 10");
    // The change made by the script shows through the C++ pointer, so both sides work on one
    // object and not on a copy.
    EXPECT_EQ(asBase->total, 10);
    // A Tally is not a Counter.
    EXPECT_EQ(ErrorOf("Game.Counter.Twice(Game.Tally.New())"),
              "test.lua:1: bad argument #1 to 'Counter.Twice' (Game.Counter expected, got Game.Tally)");
}

TEST_F(ClassBinderTest, MisuseRaisesClearErrors) {
    Run("c = Game.Counter.New()");
    // Each message must match in full, with the script position in front. A dot call such as
    // c.Sum({}) passes the table as self, so the error names self and not argument 1. When a name
    // has several overloads and none fits, as with c:Add(1, 2), the message lists all the argument
    // types. 1e20 is a number and so picks the integer overload, but then fails the range check.
    const std::pair<const char*, const char*> cases[] = {
        {"c.Doubled = 3", "test.lua:1: property 'Doubled' of Game.Counter is read-only"},
        {"local x = c.Nope", "test.lua:1: Game.Counter has no member 'Nope'"},
        {"c.Nope = 1", "test.lua:1: Game.Counter has no member 'Nope'"},
        {"c:Sum('x')", "test.lua:1: bad argument #1 to 'Counter:Sum' (table expected, got string)"},
        {"c:Sum({1, 'x'})", "test.lua:1: element 2: number expected, got string"},
        {"c.Sum({})", "test.lua:1: calling 'Counter:Sum' on bad self (Game.Counter expected, got table)"},
        {"c:Sum()", "test.lua:1: bad argument #1 to 'Counter:Sum' (table expected, got no value)"},
        {"c:Add(1, 2)", "test.lua:1: no overload of 'Counter:Add' takes (number, number)"},
        {"c.Step = 'x'", "test.lua:1: bad value for property 'Counter.Step' (number expected, got string)"},
        {"c:Add(1e20)", "test.lua:1: number 1e+20 is out of range for a 32-bit integer"},
        {"Game.Counter.Instances = 'x'",
         "test.lua:1: bad value for property 'Counter.Instances' (number expected, got string)"},
    };
    for (const auto& [code, message] : cases) EXPECT_EQ(ErrorOf(code), message) << code;
}

TEST_F(ClassBinderTest, ExceptionBecomesLuaErrorAfterDestructorsRan) {
    // The counter is a global, so it is reset for the check below to count this call alone.
    destructions = 0;
    const int height = CallStackHeight();
    // pcall returns false and then the message; select(2, ...) drops the false.
    EXPECT_EQ(Eval<std::string>("select(2, pcall(function() Game.Counter.New():Fail('no way') end))"),
              "test.lua:1: no way");
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(CallStackHeight(), height);
}

TEST_F(ClassBinderTest, ScriptErrorsCrossNestedCallsUnchanged) {
    // Binding a class again adds to it.
    Bind<Counter>(state, "Game.Counter")
        .Method("Fire", [](Counter& c, int v) { c.onChange.Call(v); })
        .Method("Ask", [](Counter& c, int v) { return c.onChange.CallResult<int>(v); });
    // The Lua function is stored in the C++ object, so Ask goes from Lua into C++ and back into
    // Lua.
    Run("c = Game.Counter.New() c:Watch(function(v) return v * 2 end)");
    const int height = CallStackHeight();
    // The two calls give 8 and 10.
    EXPECT_EQ(Eval<int>("c:Ask(4) + c:Ask(5)"), 18);
    // From inside a coroutine too, while the calling thread waits in resume.
    EXPECT_EQ(Eval<int>("coroutine.wrap(function() local a = c:Ask(1) coroutine.yield(a + c:Ask(2)) end)()"),
              6);
    Run("c:Watch(function(v) error('inner ' .. v) end)");
    // The error passes through the C++ frame of Fire and must keep its text, with the position
    // added once and not again on the way out.
    EXPECT_EQ(ErrorOf("c:Fire(3)"), "test.lua:1: inner 3");
    // Caught as a C++ exception this time, to check that the Lua traceback comes along with the
    // message.
    try {
        Run("c:Fire(4)");
        FAIL() << "no error";
    } catch (const Engine::ScriptError& e) {
        EXPECT_STREQ(e.what(), "test.lua:1: inner 4");
        EXPECT_NE(e.StackTrace().find("stack traceback:"), std::string::npos);
    }
    EXPECT_EQ(CallStackHeight(), height);
}

TEST_F(ClassBinderTest, NamespacesAreCreatedAndMerged) {
    // This creates Network as a plain namespace on the way to Request. Tally is then bound at that
    // same path, and both the nested class and the new constant must be reachable.
    Bind<Other>(state, "TesselFramework.Network.Cluster.Request").Constructor<>();
    Bind<Tally>(state, "TesselFramework.Network").Constant("PORT", 8);
    EXPECT_EQ(Eval<std::string>("type(TesselFramework.Network.Cluster.Request.New())"), "userdata");
    EXPECT_EQ(Eval<int>("TesselFramework.Network.PORT"), 8);
    // Adding to a bound name works only for the same C++ type. Here the name already belongs to
    // Counter.
    EXPECT_THROW(Bind<Other>(state, "Game.Counter"), Engine::InvalidOperationError);
}

}  // namespace
