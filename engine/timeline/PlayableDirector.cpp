/*
 * Runs a timeline's clips by turning changes of time into behaviour callbacks. Play builds a graph
 * with one player per clip, Update moves the time, and EvaluateAt compares which clips should be
 * live with which are marked playing. Callbacks may call back into the director, so a clip's
 * playing flag changes before its callback runs, players are copied out of the graph first, and
 * m_graphId tells a loop that its graph was ended or replaced.
 */
#include "engine/timeline/PlayableDirector.h"

#include <cmath>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace Engine {

// The graph, play state and bindings are not copied; the copy starts idle at initialTime.
std::unique_ptr<Component> PlayableDirector::Clone() const {
    auto copy = std::make_unique<PlayableDirector>();
    copy->m_asset = m_asset;
    copy->playOnAwake = playOnAwake;
    copy->extrapolationMode = extrapolationMode;
    copy->initialTime = initialTime;
    copy->m_time = initialTime;
    return copy;
}

void PlayableDirector::ReadFields(const ComponentFields& fields) {
    playOnAwake = fields.Get("playOnAwake", playOnAwake);
    const int mode = fields.Get("extrapolationMode", static_cast<int>(extrapolationMode));
    if (mode < 0 || mode > 2)
        throw FormatError("field 'extrapolationMode': " + std::to_string(mode) + " is not 0..2");
    extrapolationMode = static_cast<DirectorWrapMode>(mode);
    initialTime = fields.Get("initialTime", initialTime);
    m_time = initialTime;
}

void PlayableDirector::Awake() {
    if (playOnAwake && m_asset) Play();
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
    if (asset == m_asset) return;
    Stop();
    m_asset = std::move(asset);
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
    SetPlayableAsset(std::move(asset));
    Play();
}

void PlayableDirector::Play() {
    if (!m_asset || m_state == PlayState::Playing) return;
    // A paused graph is kept, so playing again continues with the same behaviours and time.
    if (!m_hasGraph) StartGraph();
    if (!m_hasGraph) return;  // a graph-start callback stopped it again
    m_state = PlayState::Playing;
    // The frame that starts playback evaluates where it starts, and does not also advance.
    m_startFrame = GetEngine().GetTime().frameCount;
    EvaluateAt(0.0);
}

void PlayableDirector::StartGraph() {
    m_graph.clear();
    for (const auto& track : m_asset->GetTracks())
        for (const auto& clip : track->GetClips())
            m_graph.push_back({clip, track, clip->asset->CreatePlayable(*this, GetSceneObject()), false});
    m_hasGraph = true;
    const uint64_t id = ++m_graphId;
    // Iterates a copy because OnGraphStart may stop the director, which empties m_graph.
    const std::vector<ClipPlayer> players = m_graph;
    for (const ClipPlayer& player : players) {
        Playable playable = PlayableOf(player);
        player.behaviour->OnGraphStart(playable);
        if (m_graphId != id) return;
    }
}

void PlayableDirector::Pause() {
    if (m_state != PlayState::Playing) return;
    m_state = PlayState::Paused;
    PauseAll(FrameData{});
}

void PlayableDirector::Resume() {
    if (m_state == PlayState::Paused && m_hasGraph) m_state = PlayState::Playing;
}

void PlayableDirector::Stop() {
    if (!m_hasGraph) return;
    m_state = PlayState::Paused;
    // False means a callback already ended this graph, so there is nothing left here to end.
    if (!PauseAll(FrameData{})) return;
    // Taken out before the callbacks, so OnGraphStop finds the director without a graph and a
    // nested Stop returns at once.
    const std::vector<ClipPlayer> players = std::move(m_graph);
    m_graph.clear();
    m_hasGraph = false;
    ++m_graphId;
    // Rewinds before OnGraphStop, which therefore sees local times counted from initialTime: -2
    // for a clip starting at 2 when initialTime is 0.
    m_time = initialTime;
    for (const ClipPlayer& player : players) {
        Playable playable = PlayableOf(player);
        player.behaviour->OnGraphStop(playable);
    }
}

bool PlayableDirector::PauseAll(const FrameData& info) {
    const uint64_t id = m_graphId;
    for (size_t i = 0; i < m_graph.size(); ++i) {
        if (!m_graph[i].playing) continue;
        // Cleared first, so a nested pause does not report this clip twice.
        m_graph[i].playing = false;
        const ClipPlayer player = m_graph[i];
        Playable playable = PlayableOf(player);
        player.behaviour->OnBehaviourPause(playable, info);
        if (m_graphId != id) return false;
    }
    return true;
}

void PlayableDirector::SetTime(double time) {
    if (!std::isfinite(time)) throw ArgumentError("director time must be a finite number");
    m_time = time;
}

void PlayableDirector::Update() {
    if (m_state != PlayState::Playing || !m_hasGraph) return;
    if (m_startFrame == GetEngine().GetTime().frameCount) return;
    const double dt = GetEngine().GetTime().deltaTime;
    const double duration = GetDuration();
    double time = m_time + dt;
    if (time >= duration) {
        switch (extrapolationMode) {
            case DirectorWrapMode::Hold:
                time = duration;
                break;
            case DirectorWrapMode::Loop:
                // A time of 10.5 with length 10 gives 0.5; a zero length would make fmod return
                // NaN. A clip live on both sides of the wrap keeps playing with no pause in
                // between.
                time = duration > 0.0 ? std::fmod(time, duration) : 0.0;
                break;
            case DirectorWrapMode::None:
                Stop();
                return;
        }
    }
    m_time = time;
    EvaluateAt(dt);
}

void PlayableDirector::Evaluate() {
    // No clip is live unless the state is Playing, so a paused director processes no frames here.
    if (m_hasGraph) EvaluateAt(0.0);
}

bool PlayableDirector::ClipIsLive(const ClipPlayer& player) const {
    if (m_state != PlayState::Playing || player.track->muted) return false;
    const TimelineClip& clip = *player.clip;
    if (m_time >= clip.start && m_time < clip.GetEnd()) return true;
    const double duration = GetDuration();
    // The end lies outside [start, end), so holding at 10 of 10 needs this test: a clip over [6,
    // 10) stays live, one ending at 8 does not.
    return extrapolationMode == DirectorWrapMode::Hold && m_time >= duration && clip.GetEnd() >= duration &&
           clip.start <= m_time;
}

Playable PlayableDirector::PlayableOf(const ClipPlayer& player) {
    // Local time counts from the clip's start: at 5, a clip starting at 2 gets 3.
    return {m_time - player.clip->start, player.clip->duration, this, GetGenericBinding(player.track.get())};
}

void PlayableDirector::EvaluateAt(double dt) {
    const FrameData info{dt, 1.0f};
    const uint64_t id = m_graphId;
    // Callbacks may stop or restart playback: work on a copy and stop when the graph changes.
    const auto each = [&](auto&& visit) {
        for (size_t i = 0; i < m_graph.size(); ++i) {
            if (!visit(i) || m_graphId != id) return false;
        }
        return true;
    };
    const auto transition = [&](bool entering) {
        return each([&](size_t i) {
            ClipPlayer& slot = m_graph[i];
            const bool live = ClipIsLive(slot);
            // Skips clips whose state is already right and those that belong to the other pass.
            if (live == slot.playing || live != entering) return true;
            slot.playing = live;
            const ClipPlayer player = slot;
            Playable playable = PlayableOf(player);
            if (entering)
                player.behaviour->OnBehaviourPlay(playable, info);
            else
                player.behaviour->OnBehaviourPause(playable, info);
            return true;
        });
    };
    // Pausing must come first. With activation clips [0, 2) and [2, 4) on one track, time 2 hides
    // the object and then shows it; the other order would leave it hidden.
    if (!transition(false) || !transition(true)) return;
    each([&](size_t i) {
        // Read anew at each step, since an earlier callback may have paused this clip.
        if (!m_graph[i].playing) return true;
        const ClipPlayer player = m_graph[i];
        Playable playable = PlayableOf(player);
        player.behaviour->PrepareFrame(playable, info);
        if (m_graphId != id) return false;
        player.behaviour->ProcessFrame(playable, info, playable.binding);
        return true;
    });
}

void PlayableDirector::SetGenericBinding(const Object* key, Object* value) {
    if (!key) throw NullObjectError("SetGenericBinding needs a key");
    if (value)
        m_bindings[key->GetInstanceID()] = value;
    else
        m_bindings.erase(key->GetInstanceID());
}

Object* PlayableDirector::GetGenericBinding(const Object* key) const {
    if (!key) return nullptr;
    const auto found = m_bindings.find(key->GetInstanceID());
    return found == m_bindings.end() ? nullptr : found->second.Get();
}

void PlayableDirector::ClearGenericBinding(const Object* key) {
    if (key) m_bindings.erase(key->GetInstanceID());
}

}  // namespace Engine
