#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// Emits particles in game time: `emissionRate` per second while playing
// and `emissionEnabled`, each living `startLifetime` seconds, for `duration`
// seconds (or looping) after a `startDelay`. Particles are simulated (ages,
// count), not drawn. Template fields: the public fields by name.
class ComponentFields;

class ParticleSystem : public Component {
public:
    const char* ClassName() const override { return "ParticleSystem"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    float duration = 5.0f;
    bool loop = true;
    bool emissionEnabled = true;
    float emissionRate = 10.0f;  // over time, per second
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    int maxParticles = 1000;
    // Starts playing at its first frame unless Play or Stop was called before.
    bool playOnAwake = true;

    // Starts emitting from the beginning of the duration; no effect while playing.
    void Play();
    // Stops emitting and clears the particles.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    int GetParticleCount() const { return static_cast<int>(m_ages.size()); }
    // Seconds since Play.
    float GetTime() const { return m_time; }

protected:
    void Update() override;

private:
    bool m_playing = false;
    bool m_controlled = false;  // Play or Stop was called
    bool m_simulated = false;   // it has had its first frame
    float m_time = 0.0f;
    float m_toEmit = 0.0f;
    std::vector<float> m_ages;
};

}  // namespace Engine
