#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class TweenManager;

enum class LoopType { Restart, Yoyo };

// One animation of a value, from the value it has when the tween begins (after
// its delay) to an end value over a duration. TweenManager makes and advances
// tweens; callers hold them through shared_ptr, so a handle kept after the
// tween ended stays valid and reports IsActive() == false.
class Tween {
public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(const glm::vec3&)>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings, chained right after creation.
    Tween& SetEase(Ease ease);
    // Seconds to wait before the start value is read.
    Tween& SetDelay(double seconds);
    // An unscaled tween runs in real time, ignoring the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    // Number of runs, -1 for endless; Yoyo plays every second run backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Whether the manager may reuse this tween once it has ended.
    Tween& SetRecyclable(bool recyclable);
    // Runs once when the tween completes; never when it is killed without completing.
    Tween& OnComplete(std::function<void()> fn);

    // Ends the tween. With complete the value jumps to its final value and
    // OnComplete runs; a tween whose target is gone just ends.
    void Kill(bool complete = false);
    void Pause() { m_playing = false; }
    void Play() { m_playing = true; }

    // Neither completed nor killed, and its target (if it has one) alive.
    bool IsActive() const { return m_active && !TargetLost(); }
    bool IsPlaying() const { return IsActive() && m_playing; }
    Object* GetTarget() const { return m_target.Get(); }
    double GetDuration() const { return m_duration; }
    Ease GetEase() const { return m_ease; }
    bool IsUnscaled() const { return m_unscaled; }

private:
    friend class TweenManager;
    Tween() = default;
    Tween& operator=(Tween&&) = default;

    // Turns this (new or recycled) object into a fresh active tween.
    void Setup(Getter get, Setter set, const glm::vec3& end, double duration, Object* target, Ease ease,
               bool recyclable);
    bool TargetLost() const { return m_hasTarget && !m_target; }
    void Advance(double dt);
    void Begin();
    void Complete();
    glm::vec3 FinalValue() const;
    // Ends the tween and drops its callbacks, which may hold this tween's handle.
    void Release();

    Getter m_get;
    Setter m_set;
    std::function<void()> m_onComplete;
    Ref<Object> m_target;
    std::string m_targetName;  // for reports after the target is gone
    bool m_hasTarget = false;
    glm::vec3 m_start{0.0f};
    glm::vec3 m_end{0.0f};
    double m_duration = 0.0;
    double m_delayLeft = 0.0;
    double m_elapsed = 0.0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = Ease::Linear;
    bool m_unscaled = false;
    bool m_recyclable = false;
    bool m_begun = false;
    bool m_active = false;
    bool m_playing = true;
};

}  // namespace Engine
