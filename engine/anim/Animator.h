#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Engine {

// Plays one named state at a time; its time runs in game time times `speed`.
// Enabling the component starts `defaultState` when one is set.
class Animator : public Component {
public:
    const char* ClassName() const override { return "Animator"; }
    std::unique_ptr<Component> Clone() const override;

    std::string defaultState;

    // Starts `stateName` from its beginning.
    void Play(const std::string& stateName);
    void Stop();
    bool IsPlaying() const { return m_playing; }
    const std::string& GetCurrentState() const { return m_state; }
    // Seconds of the current state played so far (scaled by speed).
    double GetStateTime() const { return m_stateTime; }

    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::string m_state;
    bool m_playing = false;
    double m_stateTime = 0.0;
    float m_speed = 1.0f;
};

}  // namespace Engine
