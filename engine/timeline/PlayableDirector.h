#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

class ComponentFields;

// Director values as the engine numbers them.
enum class PlayState { Paused = 0, Playing = 1 };
// What happens when the time reaches the end: hold the last frame, start
// over, or stop.
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

// Plays a timeline asset on game time, once per frame. Playing makes a
// fresh behaviour for every clip (OnGraphStart on each), then each frame
// advances `time` by the frame's scaled delta and evaluates: clips the time
// left are paused first, then clips it entered are played, then every
// playing clip gets PrepareFrame and ProcessFrame with its track's binding.
// A clip plays over [start, end); while holding at the end, clips ending
// there stay played. Pause pauses every playing clip; Resume plays them
// again at the next evaluation; Stop pauses them, ends the graph
// (OnGraphStop) and rewinds to 0. Disabling or destroying the director stops it.
// Template fields: "playOnAwake", "extrapolationMode", "initialTime".
class PlayableDirector : public Component {
public:
    const char* ClassName() const override { return "PlayableDirector"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }

    const std::shared_ptr<TimelineAsset>& GetPlayableAsset() const { return m_asset; }
    // Replacing the asset stops what plays.
    void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);

    // Starts from `time` (resumes when paused mid-playback). Does nothing without an asset.
    void Play();
    void Play(std::shared_ptr<TimelineAsset> asset);
    void Pause();
    void Resume();
    void Stop();
    // Evaluates at the current time without advancing it.
    void Evaluate();

    PlayState GetState() const { return m_state; }
    double GetTime() const { return m_time; }
    // Jumps; the clips follow at the next evaluation.
    void SetTime(double time);
    double GetDuration() const { return m_asset ? m_asset->GetDuration() : 0.0; }

    // The object a track drives (any engine object; a key without a binding gives null).
    void SetGenericBinding(const Object* key, Object* value);
    Object* GetGenericBinding(const Object* key) const;
    void ClearGenericBinding(const Object* key);

    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    double initialTime = 0.0;

private:
    struct ClipPlayer {
        std::shared_ptr<TimelineClip> clip;
        std::shared_ptr<TrackAsset> track;
        std::shared_ptr<PlayableBehaviour> behaviour;
        bool playing = false;
    };

    void StartGraph();
    void EvaluateAt(double dt);
    bool ClipIsLive(const ClipPlayer& player) const;
    Playable PlayableOf(const ClipPlayer& player);
    // Pauses every playing clip; false when a callback ended the graph.
    bool PauseAll(const FrameData& info);

    std::shared_ptr<TimelineAsset> m_asset;
    PlayState m_state = PlayState::Paused;
    double m_time = 0.0;
    std::vector<ClipPlayer> m_graph;
    bool m_hasGraph = false;
    uint64_t m_graphId = 0;  // changes whenever the graph is made or ended
    int64_t m_startFrame = -1;
    std::map<int64_t, Ref<Object>> m_bindings;  // by the key's instance id
};

}  // namespace Engine
