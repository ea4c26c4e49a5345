#include "engine/anim/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace Engine {

std::unique_ptr<Component> ParticleSystem::Clone() const {
    auto copy = std::make_unique<ParticleSystem>();
    copy->duration = duration;
    copy->loop = loop;
    copy->emissionRate = emissionRate;
    copy->startLifetime = startLifetime;
    copy->maxParticles = maxParticles;
    copy->playOnAwake = playOnAwake;
    return copy;
}

void ParticleSystem::Play() {
    m_controlled = true;
    if (m_playing) return;
    m_playing = true;
    m_time = 0.0f;
    m_toEmit = 0.0f;
}

void ParticleSystem::Stop() {
    m_controlled = true;
    m_playing = false;
    m_ages.clear();
}

void ParticleSystem::Update() {
    if (!m_simulated) {
        m_simulated = true;
        if (playOnAwake && !m_controlled) Play();
    }
    const auto dt = static_cast<float>(GetEngine().GetTime().deltaTime);
    for (float& age : m_ages) age += dt;
    std::erase_if(m_ages, [this](float age) { return age >= startLifetime; });
    if (!m_playing) return;
    float active = dt;
    if (!loop && m_time + dt >= duration) {
        active = std::max(0.0f, duration - m_time);
        m_playing = false;
    }
    m_time += dt;
    m_toEmit += emissionRate * active;
    while (m_toEmit >= 1.0f) {
        m_toEmit -= 1.0f;
        if (GetParticleCount() < maxParticles) m_ages.push_back(0.0f);
    }
}

}  // namespace Engine
