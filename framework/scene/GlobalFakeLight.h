#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Component.h"

namespace Engine {
class ComponentFields;
}

namespace DynamicLighting {

enum class FakeLightType { Direction = 0, Point = 1, Proj = 2 };

// Scene-wide values published beside the lights; the game sets them.
struct FakeAmbient {
    float intensity = 1.0f;
    glm::vec4 skyColor{0, 0, 0, 1};
    glm::vec4 equatorColor{0, 0, 0, 1};
    glm::vec4 groundColor{0, 0, 0, 1};
};

// Marks its object as a light for the game's own shaders. Every enabled
// fake light of the running engine is packed into fixed-size global shader
// arrays ("globalFake_*") whenever one of them moves, turns, changes type or
// is switched on or off. The slots exist once Init has been called; until
// then nothing is published. Template fields: the settings below by name,
// "lightColor" as [r, g, b, a], "type" as a number.
class GlobalFakeLight : public Engine::Component {
public:
    const char* ClassName() const override { return "GlobalFakeLight"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Makes `maxLightNum` slots (a negative count raises ArgumentError) and
    // resolves the parameter names.
    static void Init(int maxLightNum);
    // Repacks every enabled light on an active object into the slots and publishes them.
    static void UpdateLight();
    static void UpdateShaderProperty();
    static void InitArray(int num);
    static void InitShaderPropertyID();
    static int GetMaxFakeLight();
    static FakeAmbient& Ambient();

    // The type as its number; 0 for a value outside the enumeration.
    int GetLightType() const;
    void SetDirty() { dirty = true; }

    glm::vec4 lightColor{1, 1, 1, 1};
    float lightIntensity = 1.0f;
    float lightSpread = 1.0f;
    float pointLightRadius = 1.0f;
    float pointLightFactor = 1.0f;
    float projLightAngle = 30.0f;
    float projLightDistance = 1.0f;
    float projLightFactor1 = 1.0f;
    float projLightFactor2 = 1.0f;
    float projLightFactor3 = 1.0f;
    bool debugLine = true;
    FakeLightType type = FakeLightType::Direction;

    Engine::Ref<Engine::Transform> thisTransform;
    glm::vec3 lastForward{0.0f};
    glm::vec3 lastPosition{0.0f};
    FakeLightType lastType = FakeLightType::Direction;
    bool dirty = true;

private:
    void MarkSwitched();
};

}  // namespace DynamicLighting
