/*
 * Creates tweens, steps them once per frame and retires them. The public factories all lead to
 * Add, which takes a tween from the pool or allocates one and appends it to m_tweens; Update
 * advances that list, then Compact removes the ended tweens and refills the pool. Callbacks may
 * add or kill tweens while the list is being walked, so the loops go by index up to a count taken
 * beforehand, and only Compact shrinks the list. Run catches what a callback throws and passes it
 * to Fail.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

const char* kHostName = "[TweenManager]";
// Enough for the bursts a screen starts at once; beyond it ended tweens are freed.
constexpr size_t kPoolLimit = 256;

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

}  // namespace

TweenManager& TweenManager::Of(Engine& engine) {
    // One-slot cache: the usual caller asks for the same engine's manager again and again.
    static Ref<TweenManager> cached;
    // The cached manager counts only while it belongs to this engine and is not about to be
    // destroyed; otherwise the search below decides.
    if (TweenManager* m = cached.Get(); m && &m->GetEngine() == &engine && !m->IsDestroyPending()) return *m;
    TweenManager* manager = nullptr;
    for (Component* c : engine.FindObjectsOfClass("TweenManager"))
        if ((manager = dynamic_cast<TweenManager*>(c))) break;
    if (!manager) {
        SceneObject* host = engine.CreateSceneObject(kHostName);
        engine.DontDestroyOnLoad(host);
        manager = host->AddComponent<TweenManager>();
    }
    cached = manager;
    return *manager;
}

void TweenManager::Init(bool recycleAllByDefault, bool useSafeMode, LogBehaviour logBehaviour) {
    // Recycling is copied into each tween as Add sets it up, while safe mode is read when a
    // failure occurs and so also governs tweens already running.
    m_recycleAll = recycleAllByDefault;
    m_safeMode = useSafeMode;
    m_logBehaviour = logBehaviour;
    Write(LogType::Log, std::string("[tween] initialised: recycling ") + OnOff(m_recycleAll) +
                            ", safe mode " + OnOff(m_safeMode));
}

std::shared_ptr<Tween> TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                                        double duration, Object* target) {
    if (!get || !set) throw NullObjectError("tween getter and setter must not be null");
    // Numbers share the vec3 path: the value travels in x, with y and z at zero.
    return Add([get = std::move(get)] { return glm::vec3(get(), 0.0f, 0.0f); },
               [set = std::move(set)](const glm::vec3& v) { set(v.x); }, glm::vec3(end, 0.0f, 0.0f), duration,
               target);
}

std::shared_ptr<Tween> TweenManager::Value(float start, float end, double duration,
                                           std::function<void(float)> set, Object* target) {
    // The getter returns the captured start, so a delay does not change where the tween begins.
    return To([start] { return start; }, std::move(set), end, duration, target);
}

std::shared_ptr<Tween> TweenManager::LocalMove(SceneObject* object, const glm::vec3& end, double duration) {
    if (!object) throw NullObjectError("LocalMove: object is null");
    Ref<Transform> transform(object->GetTransform());
    // The manager calls these only while the object lives.
    return Add([transform] { return transform->GetLocalPosition(); },
               [transform](const glm::vec3& p) { transform->SetLocalPosition(p); }, end, duration, object);
}

std::shared_ptr<Tween> TweenManager::Add(Tween::Getter get, Tween::Setter set, const glm::vec3& end,
                                         double duration, Object* target) {
    // Checked before the pool is touched, so a rejected duration takes no tween from it. NaN fails
    // the comparison and is rejected too.
    if (!(duration >= 0.0) || std::isinf(duration))
        throw ArgumentError("tween duration must be a non-negative number");
    std::shared_ptr<Tween> tween;
    if (m_pool.empty()) {
        tween.reset(new Tween());
    } else {
        tween = std::move(m_pool.back());
        m_pool.pop_back();
    }
    tween->Setup(std::move(get), std::move(set), end, duration, target, m_defaultEase, m_recycleAll);
    m_tweens.push_back(tween);
    return tween;
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    // A null target would otherwise match every active tween made without one.
    if (!target) throw NullObjectError("KillTweensOf: target is null");
    return Kill([target](const Tween& t) { return t.GetTarget() == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return Kill([](const Tween&) { return true; }, complete);
}

template <class Select>
int TweenManager::Kill(Select&& select, bool complete) {
    // Completion callbacks may add tweens; those are not part of this kill.
    int killed = 0;
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy rather than a reference, because a callback that adds a tween can reallocate
        // m_tweens, and the tween must outlive its own callback.
        std::shared_ptr<Tween> tween = m_tweens[i];
        if (!tween->IsActive() || !select(*tween)) continue;
        ++killed;
        Run(*tween, [&] { tween->Kill(complete); });
    }
    return killed;
}

void TweenManager::Update() {
    const Time& time = GetEngine().GetTime();
    const size_t count = m_tweens.size();  // tweens added by callbacks start next frame
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = m_tweens[i];
        // Tests m_active rather than IsActive(), which is also false for a lost target and would
        // skip the report. The target check precedes the pause check, so a paused tween is dropped
        // too.
        if (!tween->m_active) continue;
        if (tween->TargetLost()) {
            DropLostTarget(*tween);
            continue;
        }
        if (!tween->m_playing) continue;
        const double dt = tween->m_unscaled ? time.unscaledDeltaTime : time.deltaTime;
        Run(*tween, [&] { tween->Advance(dt); });
    }
    Compact();
}

void TweenManager::OnDestroy() {
    // Drops the callbacks without running OnComplete; handles still held elsewhere then report an
    // inactive tween.
    for (auto& tween : m_tweens) tween->Release();
}

template <class Fn>
void TweenManager::Run(Tween& tween, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        // Needed when fn throws before the tween has ended; if Complete has already released it, a
        // second release changes nothing.
        tween.Release();
        Fail(std::current_exception());
    }
}

void TweenManager::Fail(std::exception_ptr error) {
    if (!m_safeMode) {
        GetEngine().ReportException(this, "Update", error);
        return;
    }
    std::string text = "[tween] a tween callback failed and the tween was killed: ";
    std::string trace;
    try {
        // Rethrowing is how an exception_ptr gives up its type; Exception is tried first because
        // it also supplies a type name and stack trace.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        text += std::string(e.TypeName()) + ": " + e.what();
        trace = e.StackTrace();
    } catch (const std::exception& e) {
        text += e.what();
    } catch (...) {
        text += "unknown exception";
    }
    Write(LogType::Error, text, trace);
}

void TweenManager::DropLostTarget(Tween& tween) {
    tween.Release();
    const std::string text =
        "[tween] the target '" + tween.m_targetName + "' was destroyed; its tween was killed";
    if (m_safeMode)
        Write(LogType::Warning, text);
    else
        Fail(std::make_exception_ptr(NullObjectError(text)));
}

void TweenManager::Write(LogType type, const std::string& text, const std::string& trace) {
    if (type == LogType::Log && m_logBehaviour != LogBehaviour::Verbose) return;
    if (type == LogType::Warning && m_logBehaviour == LogBehaviour::ErrorsOnly) return;
    Console::Instance().Write(type, text, trace);
}

// Slides active tweens down in order: [active, ended, active] leaves kept = 2, and resize cuts the
// tail. An ended tween that is not pooled is freed here unless a handle still holds it.
void TweenManager::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        std::shared_ptr<Tween>& tween = m_tweens[i];
        if (tween->m_active) {
            if (kept != i) m_tweens[kept] = std::move(tween);
            ++kept;
        } else if (tween->m_recyclable && tween.use_count() == 1 && m_pool.size() < kPoolLimit) {
            // Only a tween nobody else holds is reused, so an old handle never
            // steers someone else's animation.
            m_pool.push_back(std::move(tween));
        }
    }
    m_tweens.resize(kept);
}

}  // namespace Engine
