/*
 * Checks how objects derived from Engine::Object appear in Lua when C++ owns them and may destroy
 * them while a script still holds them. Objects are handed to script functions as Probe pointers
 * and stored in globals, and the tests then look at identity, at use after destruction and at the
 * class the script sees. The objects live on the C++ side in each test, so their lifetime never
 * depends on Lua's garbage collector.
 */
#include <memory>
#include <new>
#include <string>

#include "LuaFixture.h"
#include "engine/core/Errors.h"
#include "lua/ClassBinder.h"

namespace {

using TesselLua::Bind;

class Probe : public Engine::Object {
public:
    using Object::Object;
    int Poke() { return ++pokes; }
    int pokes = 0;
};

class Sensor : public Probe {
public:
    using Probe::Probe;
    std::string Kind() const { return "sensor"; }
};

// Derives from a bound class without being bound itself.
class Unbound : public Probe {
public:
    using Probe::Probe;
};

class EngineObjectTest : public LuaFixture {
protected:
    void SetUp() override {
        Bind<Probe>(state, "Test.Probe")
            .Method("Poke", &Probe::Poke)
            .Property("name", &Probe::GetName)
            .Static("IsNull", [](Probe* p) { return p == nullptr; });
        Bind<Sensor>(state, "Test.Sensor").Base<Probe>().Method("Kind", &Sensor::Kind);
        // rawequal compares the userdata themselves and ignores any __eq metamethod, so same is
        // true only if both arguments are one and the same userdata.
        Run("function keep(name, o) _G[name] = o end function same(a, b) return rawequal(a, b) end");
    }
    void Keep(const char* name, Probe* p) { state.GetFunction("keep").Call(name, p); }
};

TEST_F(EngineObjectTest, OneUserdataPerObjectSoIdentityHolds) {
    Probe a("a");
    Probe b("b");
    auto same = state.GetFunction("same");
    EXPECT_TRUE(same.CallResult<bool>(&a, &a));
    // A raw pointer and a Ref to the same object must lead to the same userdata.
    EXPECT_TRUE(same.CallResult<bool>(&a, Engine::Ref<Probe>(&a)));
    EXPECT_FALSE(same.CallResult<bool>(&a, &b));
    Keep("x", &a);
    EXPECT_TRUE(Eval<bool>("x == x"));
    // The calls return 1 and 2, which add up to 3.
    EXPECT_EQ(Eval<int>("x:Poke() + x:Poke()"), 3);
    EXPECT_EQ(a.pokes, 2);
    EXPECT_EQ(Eval<std::string>("x.name .. ' ' .. tostring(x)"), "a Test.Probe: a");
}

TEST_F(EngineObjectTest, DestroyedObjectRaisesAndReadsAsNull) {
    auto probe = std::make_unique<Probe>("gone");
    Keep("x", probe.get());
    probe.reset();
    EXPECT_EQ(ErrorOf("x:Poke()"), "test.lua:1: attempt to use a destroyed Test.Probe");
    EXPECT_EQ(ErrorOf("local n = x.name"), "test.lua:1: attempt to use a destroyed Test.Probe");
    // As an argument, a destroyed object arrives as a null pointer just like nil, while using it
    // as self raises an error as above.
    EXPECT_TRUE(Eval<bool>("Test.Probe.IsNull(x) and Test.Probe.IsNull(nil)"));
    EXPECT_EQ(Eval<std::string>("tostring(x)"), "Test.Probe: destroyed");
    try {
        Run("x:Poke()");
        FAIL() << "no error";
    } catch (const Engine::ScriptError& e) {
        EXPECT_STREQ(e.what(), "test.lua:1: attempt to use a destroyed Test.Probe");
    }
}

TEST_F(EngineObjectTest, NewObjectAtAReusedAddressGetsItsOwnUserdata) {
    // Building both objects in one buffer guarantees that the second has the address of the first,
    // which heap allocation would leave to chance.
    alignas(Probe) unsigned char storage[sizeof(Probe)];
    auto* first = new (storage) Probe("first");
    Keep("old", first);
    first->~Probe();
    auto* second = new (storage) Probe("second");
    Keep("new", second);
    EXPECT_FALSE(Eval<bool>("rawequal(old, new)"));
    EXPECT_EQ(Eval<std::string>("tostring(old) .. ' / ' .. tostring(new)"),
              "Test.Probe: destroyed / Test.Probe: second");
    EXPECT_EQ(Eval<int>("new:Poke()"), 1);
    // An object made by placement new isn't destroyed at the end of the scope, so its destructor
    // is called by hand.
    second->~Probe();
}

TEST_F(EngineObjectTest, DynamicClassChoosesTheMetatable) {
    Sensor sensor("s");
    Unbound unbound("u");
    Keep("s", &sensor);  // pushed as Probe*
    Keep("u", &unbound);
    EXPECT_EQ(Eval<std::string>("tostring(s) .. ' ' .. s:Kind() .. ' ' .. s:Poke()"),
              "Test.Sensor: s sensor 1");
    // Unbound has no binding of its own, so the object is shown as its bound base, Test.Probe.
    EXPECT_EQ(Eval<std::string>("tostring(u) .. ' ' .. u:Poke()"), "Test.Probe: u 1");
    EXPECT_EQ(ErrorOf("Test.Sensor.Kind(u)"),
              "test.lua:1: calling 'Sensor:Kind' on bad self (Test.Sensor expected, got Test.Probe)");
}

TEST_F(EngineObjectTest, UnboundClassCannotBePushed) {
    // Unlike Unbound, this class has no bound base that could stand in for it.
    struct Loose : Engine::Object {};
    Loose loose;
    const int height = CallStackHeight();
    EXPECT_THROW(state.GetFunction("keep").Call("l", &loose), Engine::ArgumentError);
    // The failure comes while arguments are being passed, so whatever was already pushed for the
    // call must be gone again.
    EXPECT_EQ(CallStackHeight(), height);
}

}  // namespace
