/*
 * Checks that a named binding module is accepted once, and that modules run in the order they were
 * added, so a later one can extend a class bound earlier.
 */
#include <string>

#include "LuaFixture.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

struct Widget {
    int Size() const { return 3; }
};

}  // namespace

TESSEL_LUA_BINDINGS(RegistryTestWidgets) {
    TesselLua::Bind<Widget>(state, "Test.Widget").Constructor<>();
}

TESSEL_LUA_DECLARE_BINDINGS(RegistryTestWidgets)

namespace {

class BindingRegistryTest : public LuaFixture {};

TEST_F(BindingRegistryTest, RegistersEachModuleOnceInOrder) {
    EXPECT_TRUE(TESSEL_LUA_USE_BINDINGS(RegistryTestWidgets));
    EXPECT_FALSE(TESSEL_LUA_USE_BINDINGS(RegistryTestWidgets));
    // A later module extends a class an earlier one bound.
    TesselLua::BindingRegistry::Add("RegistryTestExtras", [](TesselLua::ScriptState& s) {
        // New comes from the first module and Size from this one, so the script line below needs
        // both on the same class.
        TesselLua::Bind<Widget>(s, "Test.Widget").Method("Size", &Widget::Size);
    });
    TesselLua::BindingRegistry::RegisterAll(state);
    EXPECT_EQ(Eval<int>("Test.Widget.New():Size()"), 3);
}

}  // namespace
