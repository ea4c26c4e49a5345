/*
 * Runs a single tween through its life: configured, waiting out its delay, reading its start
 * value, writing blended values and ending. Setup must come first, because Advance and Complete
 * call the getter and setter it stores. Natural completion and a completing kill both go through
 * Complete, and every ending passes through Release, which clears the active flag and the
 * callbacks.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <glm/common.hpp>

#include "engine/core/Errors.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    // The negated comparison also rejects NaN, which a plain seconds < 0.0 test would let through.
    if (!(seconds >= 0.0) || std::isinf(seconds))
        throw ArgumentError("tween delay must be a non-negative number");
    m_delayLeft = seconds;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    m_unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops == 0 || loops < -1) throw ArgumentError("tween loops must be positive or -1 (endless)");
    m_loops = loops;
    m_loopType = type;
    return *this;
}

Tween& Tween::SetRecyclable(bool recyclable) {
    m_recyclable = recyclable;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    m_onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    // A tween with a lost target takes the Release path, so its getter and setter are not called
    // on a dead object.
    if (complete && IsActive())
        Complete();
    else
        Release();
}

void Tween::Setup(Getter get, Setter set, const glm::vec3& end, double duration, Object* target, Ease ease,
                  bool recyclable) {
    *this = Tween();
    m_get = std::move(get);
    m_set = std::move(set);
    m_end = end;
    m_duration = duration;
    m_target = target;
    // Remembers that a target was given, since a null m_target alone could mean either no target
    // or a destroyed one.
    m_hasTarget = target != nullptr;
    if (target) m_targetName = target->GetName();
    m_ease = ease;
    m_recyclable = recyclable;
    m_active = true;
}

void Tween::Begin() {
    m_start = m_get();
    m_begun = true;
}

void Tween::Advance(double dt) {
    if (m_delayLeft > 0.0) {
        m_delayLeft -= dt;
        if (m_delayLeft > 0.0) return;
        dt = -m_delayLeft;  // the rest of this step counts towards the tween
        m_delayLeft = 0.0;
    }
    if (!m_begun) Begin();
    m_elapsed += dt;
    // A zero duration completes at once, even when endless, which also keeps the code below from
    // dividing by zero.
    if (m_duration <= 0.0 || (m_loops > 0 && m_elapsed >= m_duration * m_loops)) {
        Complete();
        return;
    }
    // Endless tweens keep the elapsed time within two runs so it never loses
    // precision; two keeps the Yoyo direction.
    if (m_loops < 0) m_elapsed = std::fmod(m_elapsed, 2.0 * m_duration);
    // The whole part is the run index and the fraction its progress: 2.5 s into 2 s runs gives run
    // 1 and t = 0.25, which Yoyo turns into 0.75.
    const double run = std::floor(m_elapsed / m_duration);
    double t = m_elapsed / m_duration - run;
    if (m_loopType == LoopType::Yoyo && std::fmod(run, 2.0) == 1.0) t = 1.0 - t;
    m_set(glm::mix(m_start, m_end, EvaluateEase(m_ease, static_cast<float>(t))));
}

glm::vec3 Tween::FinalValue() const {
    const bool endsBackwards = m_loopType == LoopType::Yoyo && m_loops > 0 && m_loops % 2 == 0;
    return endsBackwards ? m_start : m_end;
}

void Tween::Complete() {
    // A kill during the delay still has to read the start value, because an even Yoyo count ends
    // on it.
    if (!m_begun) Begin();
    // Ended before the callbacks run, so they see an inactive tween and may
    // start new ones.
    Setter set = std::move(m_set);
    std::function<void()> onComplete = std::move(m_onComplete);
    const glm::vec3 value = FinalValue();
    Release();
    set(value);
    if (onComplete) onComplete();
}

void Tween::Release() {
    m_active = false;
    m_get = nullptr;
    m_set = nullptr;
    m_onComplete = nullptr;
}

}  // namespace Engine
