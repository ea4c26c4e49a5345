/*
 * Plays a named state by advancing a clock each Update and sending the clip events that the clock
 * passed as messages to the object's components. Play resets the clock and marks the state fresh;
 * FireEvents uses that mark to include events at the starting instant and to notice a restart made
 * by a receiver. LateUpdate then runs the inverse-kinematics handlers. Named parameters are stored
 * apart and do not affect playback. Messages and handlers can run code that destroys this
 * component, so both loops watch a Ref to it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {

// A looping clip fires at most this many passes in one frame, so a huge
// frame time on a tiny clip cannot stall the game.
constexpr double kMaxPassesPerFrame = 64.0;

// Absent keys take defaults, such as a length of 1 second; a value of the wrong type throws a JSON
// exception, which ReadFields turns into a FormatError.
std::shared_ptr<RuntimeAnimatorController> ReadController(const nlohmann::json& json) {
    auto controller = std::make_shared<RuntimeAnimatorController>();
    controller->name = json.value("name", std::string());
    for (const nlohmann::json& c : json.value("clips", nlohmann::json::array())) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = c.value("name", std::string());
        clip->length = c.value("length", clip->length);
        clip->isLooping = c.value("loop", false);
        for (const nlohmann::json& e : c.value("events", nlohmann::json::array()))
            clip->events.push_back({e.value("time", 0.0f), e.value("functionName", std::string()),
                                    e.value("stringParameter", std::string())});
        controller->animationClips.push_back(std::move(clip));
    }
    return controller;
}

}  // namespace

// Copies the setup only: the controller is shared with the original, while parameters, current
// state and clock start afresh.
std::unique_ptr<Component> Animator::Clone() const {
    auto copy = std::make_unique<Animator>();
    copy->defaultState = defaultState;
    copy->runtimeAnimatorController = runtimeAnimatorController;
    copy->m_speed = m_speed;
    return copy;
}

void Animator::ReadFields(const ComponentFields& fields) {
    defaultState = fields.Get("defaultState", defaultState);
    m_speed = fields.Get("speed", m_speed);
    const auto controller = fields.Json().find("controller");
    if (controller == fields.Json().end()) return;
    try {
        // Assigned only once the whole controller has been read, so a malformed one leaves the
        // previous controller in place.
        runtimeAnimatorController = ReadController(*controller);
    } catch (const nlohmann::json::exception& e) {
        throw FormatError(std::string("field 'controller': ") + e.what());
    }
}

// Naming the state already playing restarts it too.
void Animator::Play(const std::string& stateName) {
    m_state = stateName;
    m_playing = true;
    m_fresh = true;
    m_stateTime = 0.0;
}

// State name and clock stay as they were, so GetCurrentClip and GetStateTime still answer; only
// Play resumes, and from 0.
void Animator::Stop() {
    m_playing = false;
}

std::shared_ptr<AnimationClip> Animator::GetCurrentClip() const {
    // Looked up on each call, so a replaced controller takes effect at once.
    return runtimeAnimatorController ? runtimeAnimatorController->FindClip(m_state) : nullptr;
}

void Animator::OnEnable() {
    // Enabling again restarts the default state from 0; without one, the earlier state and clock
    // carry on.
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    if (!m_playing) return;
    const double from = m_stateTime;
    m_stateTime += GetEngine().GetTime().deltaTime * m_speed;
    // A clock that stands still or runs backwards passes no events, but a fresh state is still
    // checked so that events at 0 fire even when deltaTime is 0.
    if (m_stateTime > from || m_fresh) FireEvents(from, m_stateTime);
}

void Animator::LateUpdate() {
    // Handlers must set the weight again every frame to keep looking; the position is kept between
    // frames.
    m_lookAtWeight = 0.0f;
    const Ref<Animator> self(this);
    for (Component* c : GetSceneObject()->GetComponents<Component>()) {
        auto* handler = dynamic_cast<IAnimatorIKHandler*>(c);
        if (handler && c->IsEnabled()) handler->OnAnimatorIK(0);
        if (!self) return;  // a handler destroyed the animator
    }
}

void Animator::SetLookAtWeight(float weight) {
    m_lookAtWeight = std::clamp(weight, 0.0f, 1.0f);
}

Animator::Parameter* Animator::Writable(std::string_view name, ParameterKind kind) {
    auto it = m_parameters.find(name);
    // The first write fixes the kind, even when that write is a ResetTrigger, which creates the
    // trigger unset.
    if (it == m_parameters.end()) it = m_parameters.emplace(std::string(name), Parameter{kind}).first;
    if (it->second.kind == kind) return &it->second;
    Console::Instance().Warning("Animator parameter '" + std::string(name) + "' on '" +
                                GetSceneObject()->GetName() + "' is of another type");
    return nullptr;
}

const Animator::Parameter* Animator::Readable(std::string_view name, ParameterKind kind) const {
    const auto it = m_parameters.find(name);
    return it != m_parameters.end() && it->second.kind == kind ? &it->second : nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Writable(name, ParameterKind::Float)) p->number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterKind::Float);
    return p ? p->number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Writable(name, ParameterKind::Integer)) p->number = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterKind::Integer);
    return p ? static_cast<int>(p->number) : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Writable(name, ParameterKind::Bool)) p->flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterKind::Bool);
    // Bools and triggers are separate kinds, so a trigger is found only by this second lookup.
    if (!p) p = Readable(name, ParameterKind::Trigger);
    return p && p->flag;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Writable(name, ParameterKind::Trigger)) p->flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Writable(name, ParameterKind::Trigger)) p->flag = false;
}

// Collects the events in the window (from, to], closed at `from` when the state is fresh, then
// sends them. An event exactly on a frame boundary therefore fires in the earlier frame and not
// again in the next.
void Animator::FireEvents(double from, double to) {
    const bool inclusive = m_fresh;
    // Cleared before anything is sent, so finding it set during the sending loop means a receiver
    // called Play.
    m_fresh = false;
    const std::shared_ptr<AnimationClip> clip = GetCurrentClip();
    if (!clip || clip->events.empty()) return;
    // `due` points into this copy, so a receiver may change the clip's own list meanwhile. The
    // stable sort keeps events of equal time in their authored order.
    std::vector<AnimationClipEvent> events = clip->events;
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& l, const auto& r) { return l.time < r.time; });
    const double length = clip->length;
    const bool looping = clip->isLooping && length > 0.0;
    // With length 2, an event at 0.5 and a window from 1.5 to 4.6, passes 0 to 2 put it at 0.5,
    // 2.5 and 4.5; the last two fire.
    double firstPass = looping ? std::floor(from / length) : 0.0;
    const double lastPass = looping ? std::floor(to / length) : 0.0;
    // Drops the oldest passes of an overlong frame and keeps the newest.
    firstPass = std::max(firstPass, lastPass - kMaxPassesPerFrame);
    std::vector<const AnimationClipEvent*> due;
    for (double pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationClipEvent& e : events) {
            // A clip played once has only pass 0, so its event times are used as they are.
            const double at = pass * (looping ? length : 0.0) + e.time;
            if ((at > from || (inclusive && at == from)) && at <= to) due.push_back(&e);
        }
    const Ref<Animator> self(this);
    for (const AnimationClipEvent* e : due) {
        // A receiver may destroy the animator or start another state.
        if (!self || m_fresh) return;
        if (!GetSceneObject()->SendMessage(e->functionName, e->stringParameter))
            Console::Instance().Warning("Animation event '" + e->functionName + "' of clip '" + clip->name +
                                        "' on '" + GetSceneObject()->GetName() + "' has no receiver");
    }
}

}  // namespace Engine
