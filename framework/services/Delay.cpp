/*
 * Freezes effects and animators across an object tree, then lets them go after a delay. Awake
 * gathers the targets once, OnEnable holds them and schedules the release, and Hold does both
 * halves.
 */
#include "framework/services/Delay.h"

#include "engine/core/SceneObject.h"

namespace TesselFramework {

namespace {

template <class T>
void CollectInTree(const Engine::SceneObject& object, std::vector<Engine::Ref<T>>& out) {
    for (T* found : object.GetComponents<T>()) out.emplace_back(found);
    for (const auto& child : object.GetChildren()) CollectInTree(*child, out);
}

}  // namespace

std::unique_ptr<Engine::Component> Delay::Clone() const {
    auto copy = std::make_unique<Delay>();
    // Only the setting is copied; the copy gathers references to its own tree in its own Awake.
    copy->delayTime = delayTime;
    return copy;
}

void Delay::Awake() {
    m_particleSystem = GetSceneObject()->GetComponent<Engine::ParticleSystem>();
    m_animator = GetSceneObject()->GetComponent<Engine::Animator>();
    CollectInTree(*GetSceneObject(), m_particleSystems);
    CollectInTree(*GetSceneObject(), m_animators);
}

void Delay::OnEnable() {
    Hold(true);
    Invoke(
        "DelayFunc", [this] { Hold(false); }, delayTime);
}

void Delay::Hold(bool held) {
    // Held animators run at speed 0 and released ones at 1; no earlier speed is stored.
    const float speed = held ? 0.0f : 1.0f;
    auto apply = [&](Engine::ParticleSystem* ps) {
        // The object may have no particle system of its own, which leaves this reference null.
        if (!ps) return;
        if (held)
            ps->Stop();
        else
            ps->Play();
    };
    apply(m_particleSystem.Get());
    for (auto& ps : m_particleSystems) apply(ps.Get());
    if (m_animator) m_animator->SetSpeed(speed);
    for (auto& animator : m_animators)
        if (animator) animator->SetSpeed(speed);
}

}  // namespace TesselFramework
