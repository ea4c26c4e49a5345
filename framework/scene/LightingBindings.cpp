// Script surface of scene lighting and effects: mesh decals, fake lights
// and wind, lightmap restore and clip joining.
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "framework/scene/AudioClipCombine.h"
#include "framework/scene/AudioClipExtension.h"
#include "framework/scene/GlobalFakeLight.h"
#include "framework/scene/MeshDecal.h"
#include "framework/scene/TemplateLightmapData.h"
#include "framework/scene/WindMgr.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using TesselLua::Bind;
using TesselLua::ScriptState;

// An empty tag that gives the binder a C++ type to attach the FakeLightType constants to; scripts
// see the enum's values as plain numbers.
struct FakeLightTypeConstants {};

// Properties given the same member twice are read and written directly, with no further effect:
// after changing offset, removeBackfaces or targetMesh, the old cut stays until Recalculate runs.
// Writing material or mesh goes through a setter that reaches the renderer or the mesh filter at
// once. Entries with a getter alone offer nothing to write through.
void BindMeshDecal(ScriptState& state) {
    using TesselFramework::MeshDecal;
    // Reading meshFilter, meshRenderer or mesh can add a component to the object, as those getters
    // create what is missing. vertexCount looks at the decal's own list, which RefreshMesh empties
    // after the upload unless serialized is set, so it then reads 0.
    Bind<MeshDecal>(state, "TesselFramework.MeshDecal")
        .Base<Engine::Component>()
        .Property("targetMesh", &MeshDecal::targetMesh, &MeshDecal::targetMesh)
        .Property("material", &MeshDecal::GetMaterial, &MeshDecal::SetMaterial)
        .Property("offset", &MeshDecal::offset, &MeshDecal::offset)
        .Property("removeBackfaces", &MeshDecal::removeBackfaces, &MeshDecal::removeBackfaces)
        .Property("serialized", &MeshDecal::serialized, &MeshDecal::serialized)
        .Property("hideComponents", &MeshDecal::hideComponents, &MeshDecal::hideComponents)
        .Property("sourceTransform", &MeshDecal::GetSourceTransform)
        .Property("sourceMesh", &MeshDecal::GetSourceMesh)
        .Property("meshFilter", &MeshDecal::GetMeshFilter)
        .Property("meshRenderer", &MeshDecal::GetMeshRenderer)
        .Property("mesh", &MeshDecal::GetMesh, &MeshDecal::SetMesh)
        .Property("vertexCount", [](const MeshDecal& d) { return static_cast<int>(d.vertices.size()); })
        .Method("Recalculate", &MeshDecal::Recalculate);
}

// The light settings are written straight into the fields and leave the dirty flag as it is;
// SetDirty is bound beside them for scripts that need to raise it.
void BindFakeLight(ScriptState& state) {
    using DynamicLighting::FakeLightType;
    using DynamicLighting::GlobalFakeLight;
    // Returns a pointer because a lambda with a deduced return type would turn the reference into
    // a copy, and the setters below would then write to a temporary. The accessors capture this
    // lambda by value, since they are called long after this function has returned and a reference
    // to it would dangle.
    const auto ambient = [] { return &GlobalFakeLight::Ambient(); };
    // The s_Ambient setters only store the new value; none of them calls UpdateLight or
    // UpdateShaderProperty.
    Bind<GlobalFakeLight>(state, "DynamicLighting.GlobalFakeLight")
        .Base<Engine::Component>()
        .Static("Init", &GlobalFakeLight::Init)
        .Static("UpdateLight", &GlobalFakeLight::UpdateLight)
        .Static("UpdateShaderProperty", &GlobalFakeLight::UpdateShaderProperty)
        .Static("InitArray", &GlobalFakeLight::InitArray)
        .Static("InitShaderPropertyID", &GlobalFakeLight::InitShaderPropertyID)
        .StaticProperty("MAX_FAKE_LIGHT", &GlobalFakeLight::GetMaxFakeLight)
        .StaticProperty(
            "s_AmbientIntensity", [=] { return ambient()->intensity; },
            [=](float v) { ambient()->intensity = v; })
        .StaticProperty(
            "s_AmbientSkyColor", [=] { return ambient()->skyColor; },
            [=](const glm::vec4& c) { ambient()->skyColor = c; })
        .StaticProperty(
            "s_AmbientEquatorColor", [=] { return ambient()->equatorColor; },
            [=](const glm::vec4& c) { ambient()->equatorColor = c; })
        .StaticProperty(
            "s_AmbientGroundColor", [=] { return ambient()->groundColor; },
            [=](const glm::vec4& c) { ambient()->groundColor = c; })
        .Method("GetLightType", &GlobalFakeLight::GetLightType)
        .Method("SetDirty", &GlobalFakeLight::SetDirty)
        .Property(
            "type", [](const GlobalFakeLight& l) { return static_cast<int>(l.type); },
            [](GlobalFakeLight& l, int type) {
                // The range is checked before the cast, because static_cast would accept a number
                // such as 3 without complaint. 0, 1 and 2 pass; -1 and 3 throw, and the light
                // keeps its old type. A new enumerator needs this bound raised and a constant
                // added below.
                if (type < 0 || type > 2) throw Engine::ArgumentError("type must be a FakeLightType");
                l.type = static_cast<FakeLightType>(type);
            })
        .Property("lightColor", &GlobalFakeLight::lightColor, &GlobalFakeLight::lightColor)
        .Property("lightIntensity", &GlobalFakeLight::lightIntensity, &GlobalFakeLight::lightIntensity)
        .Property("lightSpread", &GlobalFakeLight::lightSpread, &GlobalFakeLight::lightSpread)
        .Property("pointLightRadius", &GlobalFakeLight::pointLightRadius, &GlobalFakeLight::pointLightRadius)
        .Property("pointLightFactor", &GlobalFakeLight::pointLightFactor, &GlobalFakeLight::pointLightFactor)
        .Property("projLightAngle", &GlobalFakeLight::projLightAngle, &GlobalFakeLight::projLightAngle)
        .Property("projLightDistance", &GlobalFakeLight::projLightDistance,
                  &GlobalFakeLight::projLightDistance)
        .Property("projLightFactor1", &GlobalFakeLight::projLightFactor1, &GlobalFakeLight::projLightFactor1)
        .Property("projLightFactor2", &GlobalFakeLight::projLightFactor2, &GlobalFakeLight::projLightFactor2)
        .Property("projLightFactor3", &GlobalFakeLight::projLightFactor3, &GlobalFakeLight::projLightFactor3)
        .Property("debugLine", &GlobalFakeLight::debugLine, &GlobalFakeLight::debugLine);

    // These numbers must match the enum, since scripts hand them to the type property, which casts
    // them back: Proj is 2 in both places.
    Bind<FakeLightTypeConstants>(state, "DynamicLighting.FakeLightType")
        .Constant("Direction", 0)
        .Constant("Point", 1)
        .Constant("Proj", 2);
}

// windDir has no setter here, so it is for reading only. The other fields take what a script
// assigns, with no range check in this binding.
void BindWind(ScriptState& state) {
    using TesselFramework::WindMgr;
    Bind<WindMgr>(state, "TesselFramework.WindMgr")
        .Base<Engine::Component>()
        .Property("effectRadius", &WindMgr::effectRadius, &WindMgr::effectRadius)
        .Property("windAngle", &WindMgr::windAngle, &WindMgr::windAngle)
        .Property("windStrength", &WindMgr::windStrength, &WindMgr::windStrength)
        .Property("windDir", &WindMgr::windDir)
        .Property("obstacles", &WindMgr::obstacles, &WindMgr::obstacles);
}

void BindSceneTools(ScriptState& state) {
    using TesselFramework::TemplateLightmapData;
    // Load is a data member despite its name, separate from the LoadLightmap method. rendererCount
    // exposes the size of rendererList but not the list itself.
    Bind<TemplateLightmapData>(state, "TesselFramework.TemplateLightmapData")
        .Base<Engine::Component>()
        .Method("SaveLightmap", &TemplateLightmapData::SaveLightmap)
        .Method("LoadLightmap", &TemplateLightmapData::LoadLightmap)
        .Method("UnloadLightmap", &TemplateLightmapData::UnloadLightmap)
        .Property("Load", &TemplateLightmapData::Load, &TemplateLightmapData::Load)
        .Property("lightmapTexs", &TemplateLightmapData::lightmapTexs, &TemplateLightmapData::lightmapTexs)
        .Property("rendererCount",
                  [](const TemplateLightmapData& d) { return static_cast<int>(d.rendererList.size()); });

    // The two audio classes have only static functions bound, so they name no component base.
    Bind<TesselFramework::AudioClipCombine>(state, "TesselFramework.AudioClipCombine")
        .Static("Combine", &TesselFramework::AudioClipCombine::Combine);
    Bind<TesselFramework::AudioClipExtension>(state, "TesselFramework.AudioClipExtension")
        .Static("GetData", &TesselFramework::AudioClipExtension::GetData)
        .Static("SetData", &TesselFramework::AudioClipExtension::SetData);
}

}  // namespace

// None of the four groups uses a class bound by another group as its base. A new group needs its
// own call here to be registered.
TESSEL_LUA_BINDINGS(LightingBindings) {
    BindMeshDecal(state);
    BindFakeLight(state);
    BindWind(state);
    BindSceneTools(state);
}
