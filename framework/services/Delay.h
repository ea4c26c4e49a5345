#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace TesselFramework {

// Holds back the particle effects and animations of its object and its
// descendants for `delayTime` seconds of game time each time it is enabled.
class Delay : public Engine::Component {
public:
    const char* ClassName() const override { return "Delay"; }
    std::unique_ptr<Engine::Component> Clone() const override;

    // Visible to scripts.
    float delayTime = 1.0f;

protected:
    // Finds the particle systems and animators, the object's own included.
    void Awake() override;
    void OnEnable() override;

private:
    void Hold(bool held);

    Engine::Ref<Engine::ParticleSystem> m_particleSystem;
    Engine::Ref<Engine::Animator> m_animator;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particleSystems;
    std::vector<Engine::Ref<Engine::Animator>> m_animators;
};

}  // namespace TesselFramework
