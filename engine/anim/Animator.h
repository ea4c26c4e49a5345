#pragma once
#include <memory>
#include <string>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Component.h"

namespace Engine {

class ComponentFields;

// Plays one named state at a time; its time runs in game time times `speed`.
// Enabling the component starts `defaultState` when one is set.
//
// A state plays the controller's first clip of the state's name. Whenever
// the state's time passes an event of that clip (an event at 0 included, on
// the first frame), the event's function name is sent as a message with its
// text to the object's components; each event fires once per pass, so once
// for a clip played once and once per loop for a looping clip. An event no
// component receives is reported as a console warning.
//
// Template fields: "defaultState", "speed", and "controller" with the clips
// inline: {"name": ..., "clips": [{"name", "length", "loop",
// "events": [{"time", "functionName", "stringParameter"}]}]}.
class Animator : public Component {
public:
    const char* ClassName() const override { return "Animator"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    std::string defaultState;
    std::shared_ptr<RuntimeAnimatorController> runtimeAnimatorController;

    // Starts `stateName` from its beginning.
    void Play(const std::string& stateName);
    void Stop();
    bool IsPlaying() const { return m_playing; }
    const std::string& GetCurrentState() const { return m_state; }
    // Seconds of the current state played so far (scaled by speed).
    double GetStateTime() const { return m_stateTime; }
    // The clip the current state plays; null without a controller or clip of its name.
    std::shared_ptr<AnimationClip> GetCurrentClip() const;

    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void FireEvents(double from, double to);

    std::string m_state;
    bool m_playing = false;
    bool m_fresh = false;  // no time has been played since Play: events at 0 are due
    double m_stateTime = 0.0;
    float m_speed = 1.0f;
};

}  // namespace Engine
