/*
 * Checks that global shader values can be reached by name or by id, read as zero or empty until
 * set, and last only as long as the engine.
 */
#include <gtest/gtest.h>

#include "engine/assets/Shader.h"
#include "engine/core/Errors.h"
#include "tests/unit/engine/EngineFixture.h"

namespace {

using Engine::Shader;

class ShaderGlobalsTest : public EngineFixture {};

TEST_F(ShaderGlobalsTest, NamesAndIdsReachTheSameValueAndUnsetValuesReadZero) {
    const int id = Shader::PropertyToID("_GlobalTestDist");
    EXPECT_EQ(Shader::PropertyToID("_GlobalTestDist"), id);
    EXPECT_NE(Shader::PropertyToID("_GlobalTestOther"), id);
    EXPECT_EQ(Shader::GetGlobalFloat(id), 0.0f);
    Shader::SetGlobalFloat("_GlobalTestDist", 2.5f);
    EXPECT_EQ(Shader::GetGlobalFloat(id), 2.5f);
    Shader::SetGlobalColor("_GlobalTestColor", {1, 0.5f, 0, 1});
    EXPECT_EQ(Shader::GetGlobalVector("_GlobalTestColor"), glm::vec4(1, 0.5f, 0, 1));
    // A float was already stored under this id, yet the array is empty: values of different kinds
    // do not share a slot.
    EXPECT_TRUE(Shader::GetGlobalVectorArray(id).empty());
    Shader::SetGlobalVectorArray(id, {{1, 2, 3, 4}, {0, 0, 0, -1}});
    ASSERT_EQ(Shader::GetGlobalVectorArray(id).size(), 2u);
    EXPECT_EQ(Shader::GetGlobalVectorArray(id)[1].w, -1.0f);
}

TEST_F(ShaderGlobalsTest, ANewEngineStartsCleanAndNoEngineRaises) {
    Shader::SetGlobalFloatArray(Shader::PropertyToID("_GlobalTestArray"), {1, 2});
    // The values live with the engine, so even a read throws without one, unlike the read of an
    // unset value, which gives zero.
    engine.reset();
    EXPECT_THROW(Shader::GetGlobalFloat("_GlobalTestDist"), Engine::InvalidOperationError);
    engine =
        std::make_unique<Engine::Engine>(Engine::EngineConfig{}, std::make_unique<Engine::ManualClock>());
    // The name is looked up again under the new engine, and the array set under the old one is
    // gone.
    EXPECT_TRUE(Shader::GetGlobalFloatArray(Shader::PropertyToID("_GlobalTestArray")).empty());
}

}  // namespace
