/*
 * Checks the shader globals that fake lights and wind publish, by changing component fields,
 * running a frame with Step and reading the globals back. Lights are packed into parallel arrays
 * whose length is set by GlobalFakeLight::Init, so one index describes one light across the arrays
 * and unused slots hold fixed filler values. The wind component publishes a direction, a strength,
 * a bending amount and a capped list of obstacle positions. Results are read after a Step because
 * that is when changed fields reach the shader.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/assets/Shader.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/scene/GlobalFakeLight.h"
#include "framework/scene/WindMgr.h"
#include "unit/engine/EngineFixture.h"

namespace {

using DynamicLighting::FakeLightType;
using DynamicLighting::GlobalFakeLight;
using Engine::Shader;

std::vector<glm::vec4> Vectors(const char* name) {
    return Shader::GetGlobalVectorArray(Shader::PropertyToID(name));
}
std::vector<float> Floats(const char* name) {
    return Shader::GetGlobalFloatArray(Shader::PropertyToID(name));
}

class FakeLightTest : public EngineFixture {
protected:
    // The fields are filled in after the component has been added, so a test must call Step before
    // it looks at the arrays. Intensity 3 and angle 45 differ from the filler values 1 and 0,
    // which lets a filled slot be told from an empty one.
    GlobalFakeLight* Light(const std::string& name, FakeLightType type, const glm::vec3& position) {
        Engine::SceneObject* object = engine->CreateSceneObject(name);
        object->GetTransform()->SetLocalPosition(position);
        auto* light = object->AddComponent<GlobalFakeLight>();
        light->type = type;
        light->lightIntensity = 3;
        light->projLightAngle = 45;
        return light;
    }
    // An empty slot is recognised by w: -1 in the position, where a live light has its type number
    // 0, 1 or 2, and 0 in the direction, where a live light has 1. Colour, intensity and spread
    // are filled with 1 instead of 0. Using at() makes an array that is too short fail the test
    // instead of reading past its end.
    void ExpectEmptySlot(size_t i) {
        EXPECT_EQ(Vectors("globalFake_LightDirection").at(i), glm::vec4(0, 0, 0, 0)) << i;
        EXPECT_EQ(Vectors("globalFake_LightPosition").at(i), glm::vec4(0, 0, 0, -1)) << i;
        EXPECT_EQ(Vectors("globalFake_LightColor").at(i), glm::vec4(1, 1, 1, 1)) << i;
        EXPECT_EQ(Floats("globalFake_LightIntensity").at(i), 1.0f) << i;
        EXPECT_EQ(Floats("globalFake_LightSpread").at(i), 1.0f) << i;
        for (const char* zero :
             {"globalFake_PointLightRadius", "globalFake_PointLightFactor", "globalFake_ProjLightAngle",
              "globalFake_ProjLightDistance", "globalFake_ProjLightFactor1", "globalFake_ProjLightFactor2",
              "globalFake_ProjLightFactor3"})
            EXPECT_EQ(Floats(zero).at(i), 0.0f) << zero << " " << i;
    }
};

TEST_F(FakeLightTest, TwoLightsFillTheirSlotsAndTheRestHoldEmptyValues) {
    GlobalFakeLight::Init(4);
    GlobalFakeLight::Ambient().intensity = 0.5f;
    Light("point", FakeLightType::Point, {1, 2, 3});
    GlobalFakeLight* proj = Light("proj", FakeLightType::Proj, {4, 5, 6});
    // Turned to look along -x.
    proj->GetTransform()->SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    Step();

    ASSERT_EQ(Vectors("globalFake_LightPosition").size(), 4u);
    // Slots follow the order in which the lights were created, and w holds the type: 1 for Point,
    // 2 for Proj.
    EXPECT_EQ(Vectors("globalFake_LightPosition")[0], glm::vec4(1, 2, 3, 1));
    EXPECT_EQ(Vectors("globalFake_LightPosition")[1], glm::vec4(4, 5, 6, 2));
    EXPECT_EQ(Vectors("globalFake_LightDirection")[0], glm::vec4(0, 0, 1, 1));
    // Turning +z by -90 degrees about y gives -x. The rotation goes through a quaternion, so x and
    // z are compared with a tolerance, while w is a plain marker and must match exactly.
    const glm::vec4 turned = Vectors("globalFake_LightDirection")[1];
    EXPECT_NEAR(turned.x, -1, 1e-6);
    EXPECT_NEAR(turned.z, 0, 1e-6);
    EXPECT_EQ(turned.w, 1);
    EXPECT_EQ(Floats("globalFake_LightIntensity")[1], 3.0f);
    EXPECT_EQ(Floats("globalFake_ProjLightAngle")[1], 45.0f);
    EXPECT_EQ(Floats("globalFake_PointLightRadius")[0], 1.0f);
    ExpectEmptySlot(2);
    ExpectEmptySlot(3);
    EXPECT_EQ(Shader::GetGlobalFloat("globalFake_AmbientIntensity"), 0.5f);
    EXPECT_EQ(Shader::GetGlobalVector("globalFake_AmbientSkyColor"), glm::vec4(0, 0, 0, 1));
}

TEST_F(FakeLightTest, SwitchingOffMovingAndRetypingRepackTheSlots) {
    GlobalFakeLight::Init(2);
    GlobalFakeLight* first = Light("first", FakeLightType::Point, {1, 0, 0});
    GlobalFakeLight* second = Light("second", FakeLightType::Direction, {2, 0, 0});
    Step();
    first->SetEnabled(false);
    Step();
    // The second light moves down into slot 0 once the first is off, so a light has no fixed
    // index. Its w is 0 because Direction is type 0, which is still different from the -1 of an
    // empty slot.
    EXPECT_EQ(Vectors("globalFake_LightPosition")[0], glm::vec4(2, 0, 0, 0));
    ExpectEmptySlot(1);

    second->GetTransform()->SetLocalPosition({7, 0, 0});
    Step();
    EXPECT_EQ(Vectors("globalFake_LightPosition")[0], glm::vec4(7, 0, 0, 0));
    second->type = FakeLightType::Proj;
    Step();
    EXPECT_EQ(Vectors("globalFake_LightPosition")[0].w, 2.0f);

    // The last light going away empties its slot too.
    second->GetSceneObject()->SetActive(false);
    Step();
    ExpectEmptySlot(0);
    first->SetEnabled(true);
    Step();
    // The second light is still inactive, so the first one gets slot 0 back.
    EXPECT_EQ(Vectors("globalFake_LightPosition")[0], glm::vec4(1, 0, 0, 1));
}

TEST_F(FakeLightTest, MoreLightsThanSlotsAndLightsBeforeInitAreHandled) {
    // This light exists before there are any slots. It must publish nothing yet, but still be
    // picked up once Init has made room.
    Light("early", FakeLightType::Point, {1, 0, 0});
    Step();
    EXPECT_TRUE(Vectors("globalFake_LightPosition").empty());
    EXPECT_EQ(GlobalFakeLight::GetMaxFakeLight(), 0);

    GlobalFakeLight::Init(1);
    Light("late", FakeLightType::Proj, {2, 0, 0});
    Step();
    ASSERT_EQ(Vectors("globalFake_LightPosition").size(), 1u);
    // With a single slot the earlier light wins and the later one is left out, without an error.
    EXPECT_EQ(Vectors("globalFake_LightPosition")[0], glm::vec4(1, 0, 0, 1));
    EXPECT_THROW(GlobalFakeLight::Init(-1), Engine::ArgumentError);
}

TEST_F(FakeLightTest, LightTypeNumbers) {
    GlobalFakeLight* light = Light("l", FakeLightType::Direction, {});
    // Pairs of stored value and reported number. A value outside the enum, such as 7, is reported
    // as 0, the same as Direction.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}};
    for (const auto& [stored, number] : cases) {
        light->type = static_cast<FakeLightType>(stored);
        EXPECT_EQ(light->GetLightType(), number) << stored;
    }
}

class WindMgrTest : public EngineFixture {};

TEST_F(WindMgrTest, PublishesDirectionStrengthAndBending) {
    struct Case {
        float angle, strength, x, z, bending;
    };
    // Direction is the cosine and sine of the angle in degrees, as x and z. Bending is 0.5 + 1.5 *
    // strength with the strength limited to 0..1: 0.5 gives 1.25, 3 gives 2 and -1 gives 0.5. The
    // published strength itself is not limited, so 3 and -1 arrive unchanged.
    const Case cases[] = {
        {90, 0.5f, 0, 1, 1.25f},
        {0, 1, 1, 0, 2},
        {180, 3, -1, 0, 2},
        {-90, -1, 0, -1, 0.5f},
        {45, 0, 0.70710678f, 0.70710678f, 0.5f},
    };
    auto* wind = engine->CreateSceneObject("wind")->AddComponent<TesselFramework::WindMgr>();
    for (const Case& c : cases) {
        wind->windAngle = c.angle;
        wind->windStrength = c.strength;
        Step();
        EXPECT_NEAR(Shader::GetGlobalFloat("_WindDirectionX"), c.x, 1e-6) << c.angle;
        EXPECT_NEAR(Shader::GetGlobalFloat("_WindDirectionZ"), c.z, 1e-6) << c.angle;
        EXPECT_EQ(Shader::GetGlobalFloat("_WindStrength"), c.strength) << c.angle;
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShakeBending"), c.bending) << c.strength;
    }
    EXPECT_EQ(Shader::GetGlobalFloat("_EffectRadius"), 2.0f);
}

TEST_F(WindMgrTest, SendsUpToTwentyLiveObstacles) {
    auto* wind = engine->CreateSceneObject("wind")->AddComponent<TesselFramework::WindMgr>();
    std::vector<Engine::SceneObject*> objects;
    // Five more obstacles than the limit of 20. The x coordinate equals the index, so a position
    // shows which obstacle it came from.
    for (int i = 0; i < 25; ++i) {
        objects.push_back(engine->CreateSceneObject("o" + std::to_string(i)));
        objects.back()->GetTransform()->SetLocalPosition({static_cast<float>(i), 1, 2});
        wind->obstacles.emplace_back(objects.back()->GetTransform());
    }
    Step();
    // Despite its name this global holds the number of obstacles sent, not the positions.
    EXPECT_EQ(Shader::GetGlobalFloat("_PositionArray"), 20.0f);
    auto positions = Shader::GetGlobalVectorArray(Shader::PropertyToID("_ObstaclePositions"));
    ASSERT_EQ(positions.size(), 20u);
    EXPECT_EQ(positions[19], glm::vec4(19, 1, 2, 0));

    wind->obstacles.resize(3);
    // The list still has three entries, but the first now refers to a destroyed object. It must be
    // skipped and the others moved up, so the count is 2 and index 0 holds the obstacle at x = 1.
    engine->DestroyImmediate(objects[0]);
    Step();
    EXPECT_EQ(Shader::GetGlobalFloat("_PositionArray"), 2.0f);
    positions = Shader::GetGlobalVectorArray(Shader::PropertyToID("_ObstaclePositions"));
    EXPECT_EQ(positions[0], glm::vec4(1, 1, 2, 0));
    EXPECT_EQ(positions[1], glm::vec4(2, 1, 2, 0));
}

}  // namespace
