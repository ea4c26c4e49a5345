/*
 * Checks the vector and colour values that Lua scripts share with C++, first within Lua and then
 * across bound functions. In Lua they are Engine.Vector2, Engine.Vector3 and Engine.Color; C++
 * sees them as glm::vec2, glm::vec3 and glm::vec4. Results are mostly compared through tostring,
 * so its format is part of what is tested.
 */
#include <string>

#include "LuaFixture.h"
#include "lua/ClassBinder.h"

namespace {

struct Mover {};

class ValueTypesTest : public LuaFixture {};

TEST_F(ValueTypesTest, FieldsArithmeticComparisonAndText) {
    // These must be globals, because each Eval runs as a separate chunk and would not see locals.
    Run("V2, V3, C = Engine.Vector2.New, Engine.Vector3.New, Engine.Color.New");
    // Missing vector components default to 0 and a missing alpha to 1. "24" is the y value 2
    // joined to the alpha 4, which also shows that colours are not clamped to 1. The field
    // assignment is wrapped in a function because Eval accepts only an expression.
    const std::pair<const char*, const char*> cases[] = {
        {"tostring(V3(1, 2, 3))", "(1.0, 2.0, 3.0)"},
        {"tostring(V2(1, 2) + V2(3, 4))", "(4.0, 6.0)"},
        {"tostring(V3(1, 2, 3) - V3(1, 1, 1))", "(0.0, 1.0, 2.0)"},
        {"tostring(V3(1, 2, 3) * 2)", "(2.0, 4.0, 6.0)"},
        {"tostring(2 * V2(1, 2))", "(2.0, 4.0)"},
        {"tostring(V2(2, 4) / 2)", "(1.0, 2.0)"},
        {"tostring(-V2(1, 2))", "(-1.0, -2.0)"},
        {"tostring(V3())", "(0.0, 0.0, 0.0)"},
        {"tostring(C(1, 0.5, 0))", "RGBA(1.000, 0.500, 0.000, 1.000)"},
        {"tostring(V3(1, 2, 3) == V3(1, 2, 3)) .. tostring(V3(1, 2, 3) == V3(1, 2, 4))", "truefalse"},
        {"V3(1, 2, 3).y .. C(1, 2, 3, 4).a", "24"},
        {"(function() local v = V2(1, 2) v.x = 5 return tostring(v) end)()", "(5.0, 2.0)"},
    };
    for (const auto& [expression, text] : cases) EXPECT_EQ(Eval<std::string>(expression), text) << expression;
    // The local is needed because a bare expression is not a valid Lua statement.
    EXPECT_EQ(ErrorOf("local v = V3(1, 2, 3) + V2(1, 2)"),
              "test.lua:1: attempt to add Engine.Vector3 and Engine.Vector2");
    EXPECT_EQ(ErrorOf("local w = V3().w"), "test.lua:1: Engine.Vector3 has no member 'w'");
}

TEST_F(ValueTypesTest, CrossToAndFromCpp) {
    // The parameters cover both passing by const reference and passing by value.
    TesselLua::Bind<Mover>(state, "Test.Mover")
        .Static("Double", [](const glm::vec3& v) { return v * 2.0f; })
        .Static("Flat", [](glm::vec2 v) { return glm::vec3(v, 0.0f); })
        .Static("Alpha", [](const glm::vec4& c) { return c.a; });
    EXPECT_EQ(Eval<std::string>("tostring(Test.Mover.Double(Engine.Vector3.New(1, 2, 3)))"),
              "(2.0, 4.0, 6.0)");
    EXPECT_EQ(Eval<std::string>("tostring(Test.Mover.Flat(Engine.Vector2.New(1, 2)))"), "(1.0, 2.0, 0.0)");
    // 0.5 is exact in float and double, so comparing for equality is sound.
    EXPECT_EQ(Eval<double>("Test.Mover.Alpha(Engine.Color.New(1, 1, 1, 0.5))"), 0.5);
    // A Vector2 is not widened to a Vector3; the call is refused before the function runs.
    EXPECT_EQ(ErrorOf("Test.Mover.Double(Engine.Vector2.New())"),
              "test.lua:1: bad argument #1 to 'Mover.Double' (Engine.Vector3 expected, got Engine.Vector2)");
}

}  // namespace
