/*
 * Drives the lighting, wind, decal and lightmap components from Lua and checks the outcome both
 * through script expressions and through the engine's own state. Component types are registered by
 * name before a script runs, since the scripts add components by that name. Variables that later
 * chunks or ExpectAll expressions need are left global in Lua, while the rest are local to their
 * chunk.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Mesh.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/MeshFilter.h"
#include "framework/scene/GlobalFakeLight.h"
#include "framework/scene/MeshDecal.h"
#include "framework/scene/TemplateLightmapData.h"
#include "framework/scene/WindMgr.h"
#include "unit/engine/EngineFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace {

class LightingBindingsTest : public EngineFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& registry = Engine::ComponentRegistry::Instance();
        registry.Register<DynamicLighting::GlobalFakeLight>("GlobalFakeLight");
        registry.Register<TesselFramework::MeshDecal>("MeshDecal");
        registry.Register<TesselFramework::WindMgr>("WindMgr");
        registry.Register<TesselFramework::TemplateLightmapData>("TemplateLightmapData");
    }
    void TearDown() override {
        // The script state goes first, while the engine objects that its variables refer to still
        // exist.
        state.Dispose();
        EngineFixture::TearDown();
    }
};

TEST_F(LightingBindingsTest, ScriptsDriveFakeLightsAndWind) {
    RunLua(R"(
        local L = DynamicLighting.GlobalFakeLight
        L.Init(3)
        L.s_AmbientIntensity = 0.25
        local o = Engine.SceneObject.New('lamp')
        lamp = o:AddComponent('GlobalFakeLight')
        lamp.type = DynamicLighting.FakeLightType.Point
        lamp.lightColor = Engine.Color.New(1, 0, 0, 1)
        wind = Engine.SceneObject.New('wind'):AddComponent('WindMgr')
        wind.windAngle = 90
        wind.windStrength = 0.5
        wind.obstacles = { o.transform }
    )");
    // The script has only set fields so far; this frame publishes them to the shader globals that
    // are read below.
    Step();
    // Strength 0.5 gives a bending of 0.5 + 1.5 * 0.5 = 1.25. The wind direction is rounded with
    // floor(y + 0.5) because the sine of 90 degrees may come out slightly off 1 in floating point.
    ExpectAll({
        {"DynamicLighting.GlobalFakeLight.MAX_FAKE_LIGHT", "3"},
        {"lamp:GetLightType()", "1"},
        {"Engine.Shader.GetGlobalFloat('globalFake_AmbientIntensity')", "0.25"},
        {"Engine.Shader.GetGlobalFloat('_ShakeBending')", "1.25"},
        {"Engine.Shader.GetGlobalFloat('_PositionArray')", "1"},
        {"#wind.obstacles", "1"},
        {"math.floor(wind.windDir.y + 0.5)", "1"},
    });
    const auto colors =
        Engine::Shader::GetGlobalVectorArray(Engine::Shader::PropertyToID("globalFake_LightColor"));
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0], glm::vec4(1, 0, 0, 1));
    // A number outside the enum has to raise a script error when it is assigned.
    EXPECT_NE(ErrorOf("lamp.type = 5"), "");
}

TEST_F(LightingBindingsTest, ScriptsBuildDecalsRestoreLightmapsAndJoinClips) {
    Engine::SceneObject* ground = engine->CreateSceneObject("ground");
    auto mesh = std::make_shared<Engine::Mesh>("Floor");
    // The triangle lies wholly inside the decal's box and its normal of -z faces the projector, so
    // it is neither cut nor dropped and the decal ends up with exactly three vertices.
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}});
    mesh->SetNormals(std::vector<glm::vec3>(3, glm::vec3(0, 0, -1)));
    mesh->SetTriangles({0, 1, 2});
    ground->AddComponent<Engine::MeshFilter>()->mesh = mesh;
    engine->GetSystem<Engine::LightmapSettings>().lightmaps = {
        {std::make_shared<Engine::Texture2D>("lm", 2, 2), nullptr}};
    // The decal is parented to the ground before Recalculate because it takes its source mesh from
    // there. SaveLightmap has to come before UnloadLightmap, or there would be nothing to load
    // back later.
    RunLua(R"(
        local ground = Engine.SceneObject.Find('ground')
        local o = Engine.SceneObject.New('mark')
        o:SetParent(ground)
        decal = o:AddComponent('MeshDecal')
        decal.offset = 0
        decal:Recalculate()
        data = ground:AddComponent('TemplateLightmapData')
        data:SaveLightmap()
        data:UnloadLightmap()
    )");
    ExpectAll({
        {"decal.sourceMesh == decal.sourceTransform.sceneObject:GetComponent('MeshFilter').mesh", "true"},
        {"decal.vertexCount", "3"},
        {"decal.meshRenderer.enabled", "true"},
        {"decal.mesh == decal.meshFilter.mesh", "true"},
        {"decal.removeBackfaces", "true"},
        {"data.rendererCount", "1"},
        {"#data.lightmapTexs", "1"},
        {"TesselFramework.AudioClipCombine.Combine({})", "nil"},
    });
    // Unloading cleared the engine's list, so the single entry found after LoadLightmap can only
    // come from what the component saved.
    EXPECT_TRUE(engine->GetSystem<Engine::LightmapSettings>().lightmaps.empty());
    RunLua("data:LoadLightmap()");
    EXPECT_EQ(engine->GetSystem<Engine::LightmapSettings>().lightmaps.size(), 1u);
}

}  // namespace
