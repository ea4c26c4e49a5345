#pragma once
#include <exception>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Engine;

// What the tween library writes to the engine console: Default writes
// warnings and errors, Verbose adds information lines, ErrorsOnly drops
// warnings.
enum class LogBehaviour { Default, Verbose, ErrorsOnly };

// Advances every tween of one engine in the per-frame pass. It lives on a
// persistent object made on first use, so tweens survive scene loads.
class TweenManager : public Component {
public:
    // The manager of `engine`, created when there is none yet.
    static TweenManager& Of(Engine& engine);

    const char* ClassName() const override { return "TweenManager"; }

    // Settings for the tweens made from now on. Safe mode kills a tween whose
    // target was destroyed or whose callback raised, and reports it as a
    // warning or an error; without it both are reported as uncaught exceptions.
    // A later call replaces the settings.
    void Init(bool recycleAllByDefault, bool useSafeMode, LogBehaviour logBehaviour);
    bool RecycleAllByDefault() const { return m_recycleAll; }
    bool UseSafeMode() const { return m_safeMode; }
    LogBehaviour GetLogBehaviour() const { return m_logBehaviour; }
    // The ease new tweens start with (OutQuad unless changed).
    void SetDefaultEase(Ease ease) { m_defaultEase = ease; }
    Ease GetDefaultEase() const { return m_defaultEase; }

    // Tweens a number read by get and written by set to end over duration
    // seconds. With a target the tween ends when the target is destroyed.
    std::shared_ptr<Tween> To(std::function<float()> get, std::function<void(float)> set, float end,
                              double duration, Object* target = nullptr);
    // Tweens a number from start to end, handing every value to set.
    std::shared_ptr<Tween> Value(float start, float end, double duration, std::function<void(float)> set,
                                 Object* target = nullptr);
    // Moves the object's local position to end; the object is the target.
    std::shared_ptr<Tween> LocalMove(SceneObject* object, const glm::vec3& end, double duration);

    // Ends the active tweens of a target, or all; returns how many ended.
    int KillTweensOf(const Object* target, bool complete = false);
    int KillAll(bool complete = false);

    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Tween> Add(Tween::Getter get, Tween::Setter set, const glm::vec3& end, double duration,
                               Object* target);
    template <class Select>
    int Kill(Select&& select, bool complete);
    // Runs fn for tween; a failure ends the tween and is reported.
    template <class Fn>
    void Run(Tween& tween, Fn&& fn);
    void Fail(std::exception_ptr error);
    void DropLostTarget(Tween& tween);
    void Write(LogType type, const std::string& text, const std::string& trace = {});
    // Drops ended tweens from the list, keeping reusable ones in the pool.
    void Compact();

    std::vector<std::shared_ptr<Tween>> m_tweens;
    std::vector<std::shared_ptr<Tween>> m_pool;
    bool m_recycleAll = false;
    bool m_safeMode = true;
    LogBehaviour m_logBehaviour = LogBehaviour::Default;
    Ease m_defaultEase = Ease::OutQuad;
};

}  // namespace Engine
