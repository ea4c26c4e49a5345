// The helper API: physics, cameras, rendering, animation and timelines.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/vcam/LensSettings.h"
#include "engine/vcam/VirtualCameraBrain.h"
#include "framework/core/StringFormat.h"
#include "framework/script/LuaHelper.h"
#include "framework/script/LuaHelperSupport.h"

namespace TesselFramework {

using LuaHelperSupport::MainCamera;

// A miss gives a default-constructed RaycastHit, not nil, so a script has to tell a miss from the
// contents of the hit.
Engine::RaycastHit LuaHelper::RaycastRay(const Engine::Ray& ray, float distance) {
    return Engine::Physics::Raycast(Engine::Engine::Current(), ray, distance).value_or(Engine::RaycastHit{});
}

Engine::RaycastHit LuaHelper::RaycastRayWithMask(const Engine::Ray& ray, const std::string& layerName) {
    const int layer = Engine::LayerMask::NameToLayer(layerName);
    // Leaves before the shift below, which needs a layer of zero or more.
    if (layer < 0) {
        // Masking with the unknown layer's -1 would search layer 31 instead.
        Engine::Console::Instance().Warning("[LuaHelper]RaycastRayWithMask: no layer named '" + layerName +
                                            "'");
        return {};
    }
    // The mask has one bit per layer, so layer 5 becomes 1 << 5 = 32 and the other layers are
    // ignored. The distance is unlimited here, whereas RaycastRay takes it from the caller.
    return Engine::Physics::Raycast(Engine::Engine::Current(), ray, Engine::Physics::kInfinity, 1 << layer)
        .value_or(Engine::RaycastHit{});
}

// Turns the mouse position into a world point through the given camera, not the main one, and
// drops its z.
Engine::RaycastHit2D LuaHelper::Raycast2D(const Engine::Camera& camera) {
    Engine::Engine& engine = Engine::Engine::Current();
    const glm::vec2 pointer = engine.GetInput().GetMousePosition();
    const glm::vec3 world = camera.ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    // The zero direction gives the cast no way to travel, so it asks what lies at that point.
    return Engine::Physics2D::Raycast(engine, {world.x, world.y}, {0.0f, 0.0f});
}

// Works through the main camera, like ScreenToWorldPoint below; both throw NullObjectError when
// there is none.
glm::vec3 LuaHelper::WorldToScreenPoint(const glm::vec3& position) {
    return MainCamera().WorldToScreenPoint(position);
}

glm::vec3 LuaHelper::ScreenToWorldPoint(const glm::vec3& screen) {
    return MainCamera().ScreenToWorldPoint(screen);
}

glm::vec3 LuaHelper::GetSamplePosition(const glm::vec3& position, float maxDistance, int areaMask) {
    const auto hit =
        Engine::NavMesh::SamplePosition(Engine::Engine::Current(), position, maxDistance, areaMask);
    // A failed search gives the origin, the same value as a sample found at (0, 0, 0).
    return hit ? hit->position : glm::vec3(0.0f);
}

void LuaHelper::MaterialSetTexture(Engine::Material& material, std::shared_ptr<Engine::Texture2D> texture,
                                   const std::string& name) {
    material.SetTexture(name, std::move(texture));
}

void LuaHelper::MaterialSetFloat(Engine::Material& material, float value, const std::string& name) {
    material.SetFloat(name, value);
}

std::vector<std::shared_ptr<Engine::Material>> LuaHelper::GetMaterials(const Engine::Renderer& renderer) {
    return renderer.GetSharedMaterials();
}

std::shared_ptr<Engine::Material> LuaHelper::GetMaterial(const Engine::Renderer& renderer) {
    return renderer.GetSharedMaterial();
}

void LuaHelper::SetCameraLayerCullDistance(Engine::Camera& camera, int layer, float distance) {
    // Works on a local list: one entry is changed and the whole list is set again, which keeps the
    // distances of the other layers.
    std::vector<float> distances = camera.GetLayerCullDistances();
    // A camera without distances yet gets one zero per layer, so that there is an entry to write
    // to.
    if (distances.empty()) distances.assign(Engine::LayerMask::kLayerCount, 0.0f);
    // Valid layers run from 0 to size - 1. The size is cast to int so that the comparison stays
    // signed. A refused layer is logged and the camera keeps its distances.
    if (layer < 0 || layer > static_cast<int>(distances.size()) - 1) {
        Engine::Console::Instance().Error(StringFormat::Format(
            "[LuaHelper]SetCameraLayerCullDistance失败，reason:不支持的layer:{0}", {layer}));
        return;
    }
    distances[static_cast<std::size_t>(layer)] = distance;
    camera.SetLayerCullDistances(std::move(distances));
}

int LuaHelper::GetLinearFog() {
    return static_cast<int>(Engine::FogMode::Linear);
}

// The time until the last system has finished, or -1 as soon as one that emits is found to loop.
// For example, delay 0.5, duration 2 and lifetime 3 give 3.5, while delay 1, duration 5 and
// lifetime 1 give 6, so together they return 6. An empty list gives 0.
float LuaHelper::ParticleSystemLength(const std::vector<Engine::ParticleSystem*>& systems) {
    float longest = 0.0f;
    for (const Engine::ParticleSystem* system : systems) {
        // Comes before the loop test, so a looping system with emission switched off does not make
        // the result -1.
        if (!system || !system->emissionEnabled) continue;
        if (system->loop) return -1.0f;
        // A system with no emission rate counts for its particles' lifetime alone, whatever its
        // duration.
        const float running = system->emissionRate > 0.0f ? std::max(system->duration, system->startLifetime)
                                                          : system->startLifetime;
        longest = std::max(longest, system->startDelay + running);
    }
    return longest;
}

// Walks the tree from the top, parents before children. An inactive object ends its branch, so
// systems below it are left out.
std::vector<Engine::ParticleSystem*> LuaHelper::GetAllParticleSystem(Engine::SceneObject& object) {
    std::vector<Engine::ParticleSystem*> systems;
    // Declared as std::function because the lambda calls itself by name, which `auto` would not
    // allow.
    const std::function<void(Engine::SceneObject&)> collect = [&](Engine::SceneObject& at) {
        if (!at.IsActiveInHierarchy()) return;
        for (Engine::ParticleSystem* system : at.GetComponents<Engine::ParticleSystem>())
            systems.push_back(system);
        for (const auto& child : at.GetChildren()) collect(*child);
    };
    collect(object);
    // The object's own system once more at the end, as callers expect.
    if (Engine::ParticleSystem* own = object.GetComponent<Engine::ParticleSystem>()) systems.push_back(own);
    return systems;
}

float LuaHelper::GetAnimationLength(const Engine::RuntimeAnimatorController& controller,
                                    const std::string& clipName) {
    const auto clip = controller.FindClip(clipName);
    // An unknown clip has length 0, so a wait based on it ends at once.
    return clip ? clip->length : 0.0f;
}

void LuaHelper::SetVirtualCameraEaseTime(Engine::SceneObject& object, float seconds) {
    // Throws NullObjectError naming the object when it has no brain.
    auto& brain = LuaHelperSupport::Require<Engine::VirtualCameraBrain>(object, "VirtualCameraBrain");
    // Replaces the whole default blend, so a style set earlier becomes EaseInOut too.
    brain.m_DefaultBlend = {Engine::BlendDefinition::Style::EaseInOut, seconds};
}

Engine::LensSettings LuaHelper::GetLengthFromCamera(const Engine::Camera& camera) {
    return Engine::LensSettings::FromCamera(camera);
}

std::vector<std::shared_ptr<Engine::TrackAsset>> LuaHelper::GetPlayerTemplateBindingKeys(
    const Engine::PlayableDirector& director) {
    // One key per timeline output, in output order; a director with no playable asset gives an
    // empty list.
    std::vector<std::shared_ptr<Engine::TrackAsset>> keys;
    if (const auto& timeline = director.GetPlayableAsset())
        for (const Engine::PlayableBinding& output : timeline->GetOutputs())
            keys.push_back(output.sourceObject);
    return keys;
}

}  // namespace TesselFramework
