// Script surface of timelines: the director, timeline assets with their
// tracks, clips and outputs, and the script-calling clip.
#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/PlayableTrack.h"
#include "engine/timeline/TimelineAsset.h"
#include "framework/script/CallLuaPlayable.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using TesselLua::Bind;
using TesselLua::ScriptState;

// Empty types that exist to give Bind a distinct C++ type for each table of constants; no object
// of them is needed.
struct PlayStateConstants {};
struct WrapModeConstants {};

// Exposes playback control and track binding. Properties given a getter alone, such as duration
// and state, cannot be assigned through this binding.
void BindDirector(ScriptState& state) {
    using Engine::PlayableDirector;
    Bind<PlayableDirector>(state, "Engine.PlayableDirector")
        .Base<Engine::Component>()
        .Property("playableAsset", &PlayableDirector::GetPlayableAsset, &PlayableDirector::SetPlayableAsset)
        .Property("time", &PlayableDirector::GetTime, &PlayableDirector::SetTime)
        .Property("duration", &PlayableDirector::GetDuration)
        .Property("state", [](const PlayableDirector& d) { return static_cast<int>(d.GetState()); })
        .Property("playOnAwake", &PlayableDirector::playOnAwake, &PlayableDirector::playOnAwake)
        .Property("initialTime", &PlayableDirector::initialTime, &PlayableDirector::initialTime)
        .Property(
            "extrapolationMode",
            [](const PlayableDirector& d) { return static_cast<int>(d.extrapolationMode); },
            [](PlayableDirector& d, int mode) {
                // Scripts pass a plain integer, so the range is checked before the cast; otherwise
                // a value such as 3 would become an enum value with no named constant in the
                // script table below. The accepted values 0, 1 and 2 are Hold, Loop and None
                // there.
                if (mode < 0 || mode > 2) throw Engine::ArgumentError("extrapolationMode must be 0..2");
                d.extrapolationMode = static_cast<Engine::DirectorWrapMode>(mode);
            })
        .Method("Play", [](PlayableDirector& d) { d.Play(); })
        .Method("Play", [](PlayableDirector& d,
                           std::shared_ptr<Engine::TimelineAsset> asset) { d.Play(std::move(asset)); })
        .Method("Pause", &PlayableDirector::Pause)
        .Method("Resume", &PlayableDirector::Resume)
        .Method("Stop", &PlayableDirector::Stop)
        .Method("Evaluate", &PlayableDirector::Evaluate)
        .Method("SetGenericBinding", &PlayableDirector::SetGenericBinding)
        .Method("GetGenericBinding", &PlayableDirector::GetGenericBinding)
        .Method("ClearGenericBinding", &PlayableDirector::ClearGenericBinding);

    // The state property returns the C++ enum as an integer, so scripts compare it with these
    // numbers. They are written out by hand and have to stay equal to the enum's values; the same
    // holds for the wrap modes that follow.
    Bind<PlayStateConstants>(state, "Engine.PlayState").Constant("Paused", 0).Constant("Playing", 1);
    Bind<WrapModeConstants>(state, "Engine.DirectorWrapMode")
        .Constant("Hold", 0)
        .Constant("Loop", 1)
        .Constant("None", 2);
}

// Exposes the asset side of a timeline: clips, tracks, output descriptions and the timeline
// itself. Base classes are bound ahead of the classes that name them, as TrackAsset is before its
// two track kinds.
void BindAssets(ScriptState& state) {
    using Engine::TrackAsset;
    Bind<Engine::PlayableAsset>(state, "Engine.PlayableAsset").Base<Engine::Object>();
    // The end property has no setter, so a script moves it by changing start or duration. The
    // asset property is likewise read-only: a script can reach the clip's asset and edit it, but
    // not swap it for another.
    Bind<Engine::TimelineClip>(state, "Engine.TimelineClip")
        .Property("start", &Engine::TimelineClip::start, &Engine::TimelineClip::start)
        .Property("duration", &Engine::TimelineClip::duration, &Engine::TimelineClip::duration)
        .Property("end", &Engine::TimelineClip::GetEnd)
        .Property("displayName", &Engine::TimelineClip::displayName, &Engine::TimelineClip::displayName)
        .Property("asset", &Engine::TimelineClip::asset);
    // Of the properties here, muted is the one a script may write; the duration and target type
    // come from getters.
    Bind<TrackAsset>(state, "Engine.TrackAsset")
        .Base<Engine::Object>()
        .Property("muted", &TrackAsset::muted, &TrackAsset::muted)
        .Property("duration", &TrackAsset::GetDuration)
        .Property("outputTargetType", &TrackAsset::GetOutputTargetType)
        .Method("GetClips", &TrackAsset::GetClips)
        .Method("CreateClip", &TrackAsset::CreateClip);
    // Adds nothing of its own; clips are made through the inherited CreateClip.
    Bind<Engine::PlayableTrack>(state, "Engine.PlayableTrack").Base<TrackAsset>();
    Bind<Engine::ActivationTrack>(state, "Engine.ActivationTrack")
        .Base<TrackAsset>()
        .Method("CreateActivationClip", &Engine::ActivationTrack::CreateActivationClip);
    // A description of one output, read-only throughout: changing what a track drives goes through
    // the director's SetGenericBinding, with sourceObject as the key.
    Bind<Engine::PlayableBinding>(state, "Engine.PlayableBinding")
        .Property("streamName", &Engine::PlayableBinding::streamName)
        .Property("sourceObject", &Engine::PlayableBinding::sourceObject)
        .Property("outputTargetType", &Engine::PlayableBinding::outputTargetType);

    using Engine::TimelineAsset;
    Bind<TimelineAsset>(state, "Engine.TimelineAsset")
        .Base<Engine::Object>()
        .Static("New", [](const std::string& name) { return std::make_shared<TimelineAsset>(name); })
        .Property("duration", &TimelineAsset::GetDuration)
        .Property("outputs",
                  [](const TimelineAsset& t) {
                      // Every read of outputs builds a new list, so a script that loops over it
                      // should keep the result in a local. Each binding is moved into its own
                      // shared object, which lets a script hold one output after the list is gone.
                      std::vector<std::shared_ptr<Engine::PlayableBinding>> outputs;
                      for (Engine::PlayableBinding& output : t.GetOutputs())
                          outputs.push_back(std::make_shared<Engine::PlayableBinding>(std::move(output)));
                      return outputs;
                  })
        .Method("GetRootTracks", &TimelineAsset::GetTracks)
        .Method("CreatePlayableTrack",
                [](TimelineAsset& t, const std::string& name) {
                    // The template argument picks the track kind, since a script cannot pass a C++
                    // type; a new track kind needs its own method here.
                    return t.CreateTrack<Engine::PlayableTrack>(name);
                })
        .Method("CreateActivationTrack", [](TimelineAsset& t, const std::string& name) {
            return t.CreateTrack<Engine::ActivationTrack>(name);
        });
}

// Exposes the script-calling clip in two parts: the asset, which scripts can create with New and
// fill in, and the behaviour, which has no constructor here.
void BindCallLuaPlayable(ScriptState& state) {
    using TesselFramework::CallLuaPlayableAsset;
    Bind<CallLuaPlayableAsset>(state, "TesselFramework.CallLuaPlayableAsset")
        .Base<Engine::PlayableAsset>()
        .Static("New", [] { return std::make_shared<CallLuaPlayableAsset>(); })
        .Property("method", &CallLuaPlayableAsset::method, &CallLuaPlayableAsset::method)
        .Property("args", &CallLuaPlayableAsset::args, &CallLuaPlayableAsset::args);
    using TesselFramework::CallLuaPlayable;
    // method and args can be changed on the behaviour itself, while m_playing is for reading only.
    Bind<CallLuaPlayable>(state, "TesselFramework.CallLuaPlayable")
        .Property("method", &CallLuaPlayable::method, &CallLuaPlayable::method)
        .Property("args", &CallLuaPlayable::args, &CallLuaPlayable::args)
        .Property("m_playing", &CallLuaPlayable::m_playing);
}

}  // namespace

// Registers all timeline classes in one script state. BindAssets comes before BindCallLuaPlayable
// because the latter names Engine.PlayableAsset, bound there, as a base.
TESSEL_LUA_BINDINGS(TimelineBindings) {
    BindDirector(state);
    BindAssets(state);
    BindCallLuaPlayable(state);
}
