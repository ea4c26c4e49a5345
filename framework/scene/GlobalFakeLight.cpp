/*
 * Packs the active lights into fixed-size arrays and publishes them as global shader parameters.
 * Init sizes the arrays and looks up the parameter ids; while the slot count is 0, UpdateLight
 * does nothing. After that, a light that moves, turns, changes type or is switched becomes dirty,
 * and its Update calls UpdateLight, which refills the slots and uploads the lot. Switching also
 * sets repackPending in the per-engine FakeLightTable, whose Render repacks if no light's Update
 * has done so first.
 */
#include "framework/scene/GlobalFakeLight.h"

#include <array>
#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Shader.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldPose.h"

namespace DynamicLighting {

namespace {

// Parameter order: the three vector arrays, the nine float arrays, then
// the four single ambient values.
enum Param {
    // The first three values also index FakeLightTable::vectors, so they must stay 0, 1 and 2.
    kDirection,
    kPosition,
    kColor,
    kSpread,
    kIntensity,
    kPointRadius,
    kPointFactor,
    kProjAngle,
    kProjDistance,
    kProjFactor1,
    kProjFactor2,
    kProjFactor3,
    kAmbientIntensity,
    kAmbientSky,
    kAmbientEquator,
    kAmbientGround,
    kParamCount
};

// Matched to Param by position alone: reordering one without the other sends values to the wrong
// shader parameter, and a missing name leaves a null pointer at the end.
constexpr std::array<const char*, kParamCount> kParamNames{
    "globalFake_LightDirection",    "globalFake_LightPosition",    "globalFake_LightColor",
    "globalFake_LightSpread",       "globalFake_LightIntensity",   "globalFake_PointLightRadius",
    "globalFake_PointLightFactor",  "globalFake_ProjLightAngle",   "globalFake_ProjLightDistance",
    "globalFake_ProjLightFactor1",  "globalFake_ProjLightFactor2", "globalFake_ProjLightFactor3",
    "globalFake_AmbientIntensity",  "globalFake_AmbientSkyColor",  "globalFake_AmbientEquatorColor",
    "globalFake_AmbientGroundColor"};

constexpr int kFirstFloatArray = kSpread;
// 12 - 3 = 9 lists, which holds only while the float arrays sit together between kSpread and
// kAmbientIntensity.
constexpr int kFloatArrayCount = kAmbientIntensity - kSpread;

// The slots and ambient values of one engine, so a second engine starts
// without slots. A light switched off repacks at the end of the frame's
// updates, so the last light going away clears its slot too.
class FakeLightTable : public Engine::EngineSystem {
public:
    explicit FakeLightTable(Engine::Engine&) {}
    void Render() override {
        if (!repackPending) return;
        repackPending = false;
        GlobalFakeLight::UpdateLight();
    }

    int maxLights = 0;
    std::array<std::vector<glm::vec4>, 3> vectors;
    std::array<std::vector<float>, kFloatArrayCount> floats;
    std::array<int, kParamCount> ids{};
    FakeAmbient ambient;
    bool repackPending = false;
};

FakeLightTable& Table() {
    return Engine::Engine::Current().GetSystem<FakeLightTable>();
}

glm::vec3 Forward(const Engine::Transform& t) {
    return Engine::GetWorldRotation(t) * glm::vec3(0, 0, 1);
}

// Writes every array at index i, with a null light meaning an empty slot. The index is not
// checked, so it must be below maxLights.
void FillSlot(FakeLightTable& table, size_t i, const GlobalFakeLight* light) {
    auto& f = table.floats;
    const auto put = [&](int param, float value) {
        // Float lists are numbered from kSpread: kIntensity is 4 and lands in list 1. Vector and
        // ambient parameters must not be passed.
        f[static_cast<size_t>(param - kFirstFloatArray)][i] = value;
    };
    if (!light) {
        table.vectors[kDirection][i] = glm::vec4(0, 0, 0, 0);
        // Live lights carry their type, 0 to 2, in w; -1 is none of these, so an empty slot
        // differs from a light of type 0.
        table.vectors[kPosition][i] = glm::vec4(0, 0, 0, -1);
        table.vectors[kColor][i] = glm::vec4(1, 1, 1, 1);
        // Zeroing comes first, since intensity and spread are then raised to 1.
        for (auto& list : f) list[i] = 0.0f;
        put(kIntensity, 1.0f);
        put(kSpread, 1.0f);
        return;
    }
    const Engine::Transform& t = *light->GetTransform();
    table.vectors[kDirection][i] = glm::vec4(Forward(t), 1.0f);
    table.vectors[kPosition][i] = glm::vec4(t.GetPosition(), static_cast<float>(light->GetLightType()));
    table.vectors[kColor][i] = light->lightColor;
    put(kIntensity, light->lightIntensity);
    put(kSpread, light->lightSpread);
    put(kPointRadius, light->pointLightRadius);
    put(kPointFactor, light->pointLightFactor);
    put(kProjAngle, light->projLightAngle);
    put(kProjDistance, light->projLightDistance);
    put(kProjFactor1, light->projLightFactor1);
    put(kProjFactor2, light->projLightFactor2);
    put(kProjFactor3, light->projLightFactor3);
}

}  // namespace

// Only authored settings are copied; the last-seen type, forward and position are recorded by the
// copy's own Awake.
std::unique_ptr<Engine::Component> GlobalFakeLight::Clone() const {
    auto copy = std::make_unique<GlobalFakeLight>();
    copy->lightColor = lightColor;
    copy->lightIntensity = lightIntensity;
    copy->lightSpread = lightSpread;
    copy->pointLightRadius = pointLightRadius;
    copy->pointLightFactor = pointLightFactor;
    copy->projLightAngle = projLightAngle;
    copy->projLightDistance = projLightDistance;
    copy->projLightFactor1 = projLightFactor1;
    copy->projLightFactor2 = projLightFactor2;
    copy->projLightFactor3 = projLightFactor3;
    copy->debugLine = debugLine;
    copy->type = type;
    return copy;
}

void GlobalFakeLight::ReadFields(const Engine::ComponentFields& fields) {
    lightColor = fields.GetVector4("lightColor", lightColor);
    lightIntensity = fields.Get("lightIntensity", lightIntensity);
    lightSpread = fields.Get("lightSpread", lightSpread);
    pointLightRadius = fields.Get("pointLightRadius", pointLightRadius);
    pointLightFactor = fields.Get("pointLightFactor", pointLightFactor);
    projLightAngle = fields.Get("projLightAngle", projLightAngle);
    projLightDistance = fields.Get("projLightDistance", projLightDistance);
    projLightFactor1 = fields.Get("projLightFactor1", projLightFactor1);
    projLightFactor2 = fields.Get("projLightFactor2", projLightFactor2);
    projLightFactor3 = fields.Get("projLightFactor3", projLightFactor3);
    debugLine = fields.Get("debugLine", debugLine);
    type = static_cast<FakeLightType>(fields.Get("type", static_cast<int>(type)));
}

void GlobalFakeLight::Awake() {
    GetEngine().GetSystem<FakeLightTable>();  // made now so switching off can repack at the frame's end
    thisTransform = GetTransform();
    // Taken as the baseline for Update, so a light that has not moved since waking is not mistaken
    // for a moved one.
    lastType = type;
    lastForward = Forward(*thisTransform);
    lastPosition = thisTransform->GetPosition();
}

void GlobalFakeLight::MarkSwitched() {
    dirty = true;
    // The dirty flag alone would not do for a light going away, because its Update no longer runs
    // to act on it; the table's flag outlives the light. During engine shutdown the table is not
    // asked for.
    if (!GetEngine().IsShutDown()) GetEngine().GetSystem<FakeLightTable>().repackPending = true;
}

void GlobalFakeLight::OnEnable() {
    MarkSwitched();
}
void GlobalFakeLight::OnDisable() {
    MarkSwitched();
}
void GlobalFakeLight::OnDestroy() {
    MarkSwitched();
}

void GlobalFakeLight::Update() {
    const glm::vec3 forward = Forward(*GetTransform());
    const glm::vec3 position = GetTransform()->GetPosition();
    // An exact comparison, so the smallest move counts. A roll about the forward axis leaves
    // forward unchanged and is not seen; a new colour or intensity is not watched either and shows
    // at the next repack.
    if (forward != lastForward || position != lastPosition) {
        lastForward = forward;
        lastPosition = position;
        dirty = true;
    }
    if (type != lastType) {
        lastType = type;
        dirty = true;
    }
    if (!dirty) return;
    UpdateLight();
    dirty = false;
}

int GlobalFakeLight::GetLightType() const {
    switch (type) {
        case FakeLightType::Point:
            return 1;
        case FakeLightType::Proj:
            return 2;
        // Also catches numbers outside the enum, which ReadFields casts without a check.
        default:
            return 0;
    }
}

void GlobalFakeLight::Init(int maxLightNum) {
    // Zero is allowed and switches the uploads off, since UpdateLight and UpdateShaderProperty
    // return at once for it.
    if (maxLightNum < 0) throw Engine::ArgumentError("the fake light count cannot be negative");
    InitArray(maxLightNum);
    InitShaderPropertyID();
}

// maxLights and the list lengths must change together, because UpdateLight loops to maxLights and
// FillSlot indexes by it. Old contents are wiped, and the slots stay zero until the next repack.
void GlobalFakeLight::InitArray(int num) {
    if (num < 0) throw Engine::ArgumentError("the fake light count cannot be negative");
    FakeLightTable& table = Table();
    table.maxLights = num;
    for (auto& list : table.vectors) list.assign(static_cast<size_t>(num), glm::vec4(0.0f));
    for (auto& list : table.floats) list.assign(static_cast<size_t>(num), 0.0f);
}

void GlobalFakeLight::InitShaderPropertyID() {
    FakeLightTable& table = Table();
    for (size_t i = 0; i < kParamNames.size(); ++i)
        table.ids[i] = Engine::Shader::PropertyToID(kParamNames[i]);
}

int GlobalFakeLight::GetMaxFakeLight() {
    return Table().maxLights;
}

// Hands out the stored values for direct change; they reach the shaders at the next
// UpdateShaderProperty, not on assignment.
FakeAmbient& GlobalFakeLight::Ambient() {
    return Table().ambient;
}

void GlobalFakeLight::UpdateLight() {
    FakeLightTable& table = Table();
    // Cleared here so that a repack made from a light's Update spares Render a second one.
    table.repackPending = false;
    // Before Init there are no slots to write into.
    if (table.maxLights == 0) return;
    // Refreshes the ids on each repack, so slots made through InitArray alone work too.
    InitShaderPropertyID();
    std::vector<const GlobalFakeLight*> lights;
    for (Engine::Component* c : Engine::Engine::Current().FindObjectsOfClass("GlobalFakeLight"))
        if (c->IsActiveAndEnabled()) lights.push_back(static_cast<const GlobalFakeLight*>(c));
    // Visits every slot, so that those of departed lights are overwritten. With 4 slots, 2 lights
    // leave slots 2 and 3 empty, while of 6 lights the last two found are left out.
    for (size_t i = 0; i < static_cast<size_t>(table.maxLights); ++i)
        FillSlot(table, i, i < lights.size() ? lights[i] : nullptr);
    UpdateShaderProperty();
}

void GlobalFakeLight::UpdateShaderProperty() {
    FakeLightTable& table = Table();
    if (table.maxLights == 0) return;
    using Engine::Shader;
    // Each array goes up whole, at its full maxLights length, with unused slots holding the empty
    // values from FillSlot.
    for (int p = kDirection; p <= kColor; ++p) Shader::SetGlobalVectorArray(table.ids[p], table.vectors[p]);
    for (int p = kFirstFloatArray; p < kAmbientIntensity; ++p)
        Shader::SetGlobalFloatArray(table.ids[p], table.floats[static_cast<size_t>(p - kFirstFloatArray)]);
    Shader::SetGlobalFloat(table.ids[kAmbientIntensity], table.ambient.intensity);
    Shader::SetGlobalVector(table.ids[kAmbientSky], table.ambient.skyColor);
    Shader::SetGlobalVector(table.ids[kAmbientEquator], table.ambient.equatorColor);
    Shader::SetGlobalVector(table.ids[kAmbientGround], table.ambient.groundColor);
}

}  // namespace DynamicLighting
