/*
 * Simulates particles as a bare list of ages: Update ages them, drops the expired ones, then turns
 * the part of the frame inside the emission window into new ones. Play and Stop set the state
 * Update works from, and the fraction of a particle left over waits in m_toEmit for the next
 * frame.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"

namespace Engine {

// Copies the settings only, so the clone starts unplayed and without particles.
std::unique_ptr<Component> ParticleSystem::Clone() const {
    auto copy = std::make_unique<ParticleSystem>();
    copy->duration = duration;
    copy->loop = loop;
    copy->emissionEnabled = emissionEnabled;
    copy->emissionRate = emissionRate;
    copy->startDelay = startDelay;
    copy->startLifetime = startLifetime;
    copy->maxParticles = maxParticles;
    copy->playOnAwake = playOnAwake;
    return copy;
}

void ParticleSystem::ReadFields(const ComponentFields& fields) {
    duration = fields.Get("duration", duration);
    loop = fields.Get("loop", loop);
    emissionEnabled = fields.Get("emissionEnabled", emissionEnabled);
    emissionRate = fields.Get("emissionRate", emissionRate);
    startDelay = fields.Get("startDelay", startDelay);
    startLifetime = fields.Get("startLifetime", startLifetime);
    maxParticles = fields.Get("maxParticles", maxParticles);
    playOnAwake = fields.Get("playOnAwake", playOnAwake);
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
    // The part of this frame inside the emission window [delay, delay + duration).
    const float begin = std::max(m_time, startDelay);
    float end = m_time + dt;
    if (!loop && end >= startDelay + duration) {
        // Ends emission only; living particles go on ageing in later frames.
        end = startDelay + duration;
        m_playing = false;
    }
    // With startDelay 1, a frame from 0.9 to 1.1 counts 0.1 s; a frame ending before the delay
    // would come out negative, hence the max.
    const float active = std::max(0.0f, end - begin);
    m_time += dt;
    if (emissionEnabled) m_toEmit += emissionRate * active;
    while (m_toEmit >= 1.0f) {
        m_toEmit -= 1.0f;
        // At the limit the particle is dropped, not postponed, so no burst follows once there is
        // room.
        if (GetParticleCount() < maxParticles) m_ages.push_back(0.0f);
    }
}

}  // namespace Engine
