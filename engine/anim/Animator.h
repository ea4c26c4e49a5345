#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Component.h"

namespace Engine {

class ComponentFields;

// A component beside an animator that poses the character in the
// animator's inverse-kinematics pass (look-at and limb goals).
class IAnimatorIKHandler {
public:
    virtual ~IAnimatorIKHandler() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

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
// Parameters (floats, integers, bools, triggers) are what the authored
// content reads; a name keeps the kind it was first set with (a set of
// another kind is a console warning and changes nothing), and an unknown
// name reads as 0 or false. A trigger stays set until ResetTrigger: there
// are no transitions to consume it.
//
// After every Update, in LateUpdate, the inverse-kinematics pass clears the
// look-at weight and calls OnAnimatorIK(0) on the enabled components of the
// object that are IAnimatorIKHandlers; the weight and position they set are
// the pose of that frame.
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

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // True for a set bool or a set trigger.
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Look-at goal of the inverse-kinematics pass; the weight (clamped to
    // 0..1) blends from the animated pose (0) to facing the position (1).
    void SetLookAtWeight(float weight);
    float GetLookAtWeight() const { return m_lookAtWeight; }
    void SetLookAtPosition(const glm::vec3& position) { m_lookAtPosition = position; }
    const glm::vec3& GetLookAtPosition() const { return m_lookAtPosition; }

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    enum class ParameterKind { Float, Integer, Bool, Trigger };
    struct Parameter {
        ParameterKind kind;
        float number = 0.0f;  // floats and integers
        bool flag = false;    // bools and triggers
    };

    void FireEvents(double from, double to);
    // The parameter to write, made on first use; null (with a warning) when
    // the name is taken by another kind.
    Parameter* Writable(std::string_view name, ParameterKind kind);
    const Parameter* Readable(std::string_view name, ParameterKind kind) const;

    std::map<std::string, Parameter, std::less<>> m_parameters;
    float m_lookAtWeight = 0.0f;
    glm::vec3 m_lookAtPosition{0.0f};

    std::string m_state;
    bool m_playing = false;
    bool m_fresh = false;  // no time has been played since Play: events at 0 are due
    double m_stateTime = 0.0;
    float m_speed = 1.0f;
};

}  // namespace Engine
